#pragma once
// The per-method assembly: unit end bearing, end-bearing force and soil-plug
// friction per sublayer, their values at the grid nodes, then the end-bearing
// profile along the pile.

namespace pile {

void assemble_method_capacity();

}  // namespace pile
