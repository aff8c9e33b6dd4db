#pragma once
// USACE (Army Corps) side resistance: unit skin friction per sublayer, the
// critical depth at a limiting stress, and the profiles on the depth grid.

namespace pile {

void compute_skin_friction_army_corps();

}  // namespace pile
