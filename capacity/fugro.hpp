#pragma once
// FUGRO (2004) side resistance: unit skin friction per sublayer from the
// cone resistance, and the FUGRO profiles on the depth grid.

namespace pile {

void compute_skin_friction_fugro();

}  // namespace pile
