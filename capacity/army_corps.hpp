#pragma once
// USACE (Army Corps): the side resistance (unit skin friction per sublayer,
// the critical depth at a limiting stress, the profiles on the depth grid)
// and the unit end bearing of a sand sublayer.
#include "capacity/unit_end_bearing.hpp"

namespace pile {

void compute_skin_friction_army_corps();

// The critical depths of the USACE end bearing in its three friction-angle
// bands (up to 33, up to 36 and above 36 degrees), and the effective stress
// each band has held, carried down the sublayers.
struct ArmyCorpsBearingBands {
    double d1 = 0.0, d2 = 0.0, d3 = 0.0;
    double lim = 0.0, h2 = 0.0, h3 = 0.0;
};
// The bands at the start of a walk down the sublayers: 10, 15 and 20
// diameters (in ft or m) plus 1, or the critical depth the input gives.
ArmyCorpsBearingBands army_corps_bearing_bands();
// The USACE unit end bearing of a sand sublayer: Nq times the effective
// stress, held at the stress its band reached at the critical depth.
EndBearingPair army_corps_unit_end_bearing(const SandEndBearing& sand, ArmyCorpsBearingBands& bands);

}  // namespace pile
