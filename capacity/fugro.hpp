#pragma once
// FUGRO (2004): the side resistance (unit skin friction per sublayer from the
// cone resistance, the FUGRO profiles on the depth grid) and the unit end
// bearing of a sand sublayer.
#include "capacity/charts.hpp"
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_fugro();

// The FUGRO unit end bearing of a sand sublayer from the cone resistance and
// the area ratio of the pile's end, one value for both ends.
EndBearingPair fugro_unit_end_bearing(const SandEndBearing& sand, CptPosition& cpt);

}  // namespace pile
