#pragma once
// The unit end bearing at the top and bottom of every sublayer, by the
// method under way, into SublayerResults.unit_end_bearing; and what the
// methods' own rules for a sand sublayer share. The walk down the sublayers,
// the clay rule and the caps stay in one place; each method's sand rule
// stands beside its side resistance, in the method's own source.
#include "capacity/charts.hpp"

namespace pile {

void compute_unit_end_bearing();

// The cone resistance of a sublayer as the end bearing and the annulus force
// take it, with its fallbacks (the profile at the sublayer's top, then the
// blow count at 2.1168 ksf / 100 kPa of atmospheric pressure), in ksf or kPa.
// `cpt` carries the profile lookups of one walk down the sublayers.
double end_bearing_sublayer_qc(int sublayer, CptPosition& cpt);

// What a method's rule for a sand sublayer reads of it, in ksf or kPa.
struct SandEndBearing {
    int sublayer = 0;
    bool english = true;
    double atm_pressure = 0.0;  // 2.1168 ksf or 100 kPa
    double friction_angle = 0.0;
    double nq = 0.0;  // the sublayer's Nq: given, or API's chart at phi - 5
    double stress_top = 0.0;
    double stress_bottom = 0.0;
    double max_unit_bearing = 0.0;  // NO_LIMIT_VALUE when the user gives none
    bool has_maximum = false;
};

// Unit end bearing at the top and the bottom of one sublayer.
struct EndBearingPair {
    double top = 0.0;
    double bottom = 0.0;
};

// q limited to `limit` from above.
void cap_at(double& q, double limit);
// q limited to the user's maximum, when one is given and exceeds 0.001.
void cap_at_given_maximum(double& q, const SandEndBearing& sand);

}  // namespace pile
