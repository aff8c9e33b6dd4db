#pragma once
// NGI: the side resistance (unit skin friction per sublayer from the cone
// resistance, the NGI profiles on the depth grid) and the unit end bearing
// of a sand sublayer.
#include "capacity/charts.hpp"
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_ngi();

// The NGI unit end bearing of a sand sublayer from the cone resistance
// through the relative density at each end's effective stress.
EndBearingPair ngi_unit_end_bearing(const SandEndBearing& sand, CptPosition& cpt);

}  // namespace pile
