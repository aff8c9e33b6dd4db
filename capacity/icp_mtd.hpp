#pragma once
// ICP/MTD: the side resistance (unit skin friction per sublayer from the
// cone resistance, the ICP/MTD profiles on the depth grid) and the unit end
// bearing of a sand sublayer.
#include "capacity/charts.hpp"
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_icp();

// The ICP/MTD unit end bearing of a sand sublayer: the cone resistance
// reduced with the pile's diameter, one value for both ends.
EndBearingPair icp_unit_end_bearing(const SandEndBearing& sand, CptPosition& cpt);

}  // namespace pile
