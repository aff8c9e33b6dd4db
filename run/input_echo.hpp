#pragma once
// The input echo of the report: options and pile data, then the soil tables.

namespace pile {

void write_input_echo();

}  // namespace pile
