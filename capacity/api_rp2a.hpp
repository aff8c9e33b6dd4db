#pragma once
// API RP-2A: the side resistance (unit skin friction per sublayer, the API
// profiles on the depth grid) and the unit end bearing of a sand sublayer.
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_api();

// The API RP-2A unit end bearing of a sand sublayer, which Revised Lambda
// takes as well: Nq times the effective stress, limited by the user's maximum
// or else by the default limit against Nq.
EndBearingPair api_unit_end_bearing(const SandEndBearing& sand);

}  // namespace pile
