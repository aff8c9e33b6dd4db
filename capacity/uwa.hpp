#pragma once
// UWA side resistance: unit skin friction per sublayer from the cone
// resistance, and the UWA profiles on the depth grid.

namespace pile {

void compute_skin_friction_uwa();

}  // namespace pile
