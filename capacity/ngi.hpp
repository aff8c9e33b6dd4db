#pragma once
// NGI side resistance: unit skin friction per sublayer from the cone
// resistance, and the NGI profiles on the depth grid.

namespace pile {

void compute_skin_friction_ngi();

}  // namespace pile
