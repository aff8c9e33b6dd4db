#pragma once
// FHWA side resistance: unit skin friction per sublayer from the design
// charts, and the FHWA unit-friction and side-capacity profiles on the grid.

namespace pile {

void compute_skin_friction_fhwa();

}  // namespace pile
