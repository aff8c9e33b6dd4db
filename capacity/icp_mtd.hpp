#pragma once
// ICP/MTD side resistance: unit skin friction per sublayer from the cone
// resistance, and the ICP/MTD profiles on the depth grid.

namespace pile {

void compute_skin_friction_icp();

}  // namespace pile
