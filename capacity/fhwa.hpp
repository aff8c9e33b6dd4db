#pragma once
// FHWA: the side resistance (unit skin friction per sublayer from the design
// charts, the FHWA unit-friction and side-capacity profiles on the grid) and
// the unit end bearing of a sand sublayer.
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_fhwa();

// The FHWA unit end bearing of a sand sublayer: alpha_t Nq times the
// effective stress held at 150 kPa, limited by twice the chart's limit (and
// the user's maximum).
EndBearingPair fhwa_unit_end_bearing(const SandEndBearing& sand);

}  // namespace pile
