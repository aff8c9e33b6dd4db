#pragma once
// API RP-2A side resistance: unit skin friction per sublayer and the API
// profiles on the depth grid.

namespace pile {

void compute_skin_friction_api();

}  // namespace pile
