#pragma once
// The unit end bearing at the top and bottom of every sublayer, by the
// method under way, into SublayerResults.unit_end_bearing.
#include "capacity/charts.hpp"

namespace pile {

void compute_unit_end_bearing();

// The cone resistance of a sublayer as the end bearing and the annulus force
// take it, with its fallbacks (the profile at the sublayer's top, then the
// blow count at 2.1168 ksf / 100 kPa of atmospheric pressure), in ksf or kPa.
// `cpt` carries the profile lookups of one walk down the sublayers.
double end_bearing_sublayer_qc(int sublayer, CptPosition& cpt);

}  // namespace pile
