#pragma once
// UWA: the side resistance (unit skin friction per sublayer from the cone
// resistance, the UWA profiles on the depth grid) and the unit end bearing
// of a sand sublayer.
#include "capacity/charts.hpp"
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_uwa();

// The UWA unit end bearing of a sand sublayer from the cone resistance and
// the effective area ratio, with a floor, one value for both ends.
EndBearingPair uwa_unit_end_bearing(const SandEndBearing& sand, CptPosition& cpt);

}  // namespace pile
