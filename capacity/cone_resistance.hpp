#pragma once
// The cone-penetration methods NGI, ICP/MTD, FUGRO and UWA, and what they
// share: the cone resistance of a sublayer with its fallbacks, the pile's
// equivalent radius and a sublayer's height above the tip, and the ICP/MTD
// clay formula that ICP/MTD, FUGRO and UWA all use.
#include "capacity/charts.hpp"
#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

// Unit skin friction at the top and the bottom of one sublayer.
struct FrictionPair {
    double top = 0.0;
    double bottom = 0.0;
};

// Whether the run is in English units: the cone methods and the unit end
// bearing, which switch their atmospheric pressures and unit factors on it.
inline bool english_units() { return AnalysisOptions.unit_system == UnitSystem::ENGLISH; }

// Atmospheric pressure of the cone methods' side resistance: 100 / 47.88 ksf
// (single precision) or 100 kPa. The end bearing keeps its own 2.1168 ksf.
double cone_atm_pressure();

// The cone resistance of a sublayer: its own qc when given, else the CPT
// profile at its top depth, else (an empty profile) 2.8 atmospheres per blow
// of its blow count at the atmospheric pressure passed. English qc values come
// in psf and are returned in ksf; the blow-count value is already in ksf.
// `cpt` carries the profile lookups of one walk down the sublayers.
double sublayer_cone_resistance(int sublayer, double atm_pressure, CptPosition& cpt);
// The same at the cone methods' own atmospheric pressure.
double resolve_sublayer_qc(int sublayer, CptPosition& cpt);

// Interface friction angle (degrees) of clay against its plasticity index.
double lookup_icp_interface_angle(double plasticity_index);

// Height above the tip of the node at the top of a sublayer, along the pile
// (ft / m); zero or negative below the tip.
double sublayer_height_above_tip(int sublayer);
// The same in inches or millimetres, raised to at least 1e-5 (FUGRO, UWA).
double raised_height_above_tip(int sublayer);
// Equivalent radius sqrt((D^2 - Di^2) / 4) of the pile's end (in / mm).
double icp_equivalent_radius();
// h / R* of a sublayer, both in inches or millimetres, raised to 8.
double icp_height_ratio(int sublayer);

// The friction of a sublayer from the rule for one end at that end's
// effective stress: the bottom end first, then the top.
template <typename AtStress>
FrictionPair at_sublayer_ends(int sublayer, AtStress at) {
    FrictionPair f;
    f.bottom = at(SublayerProfile.effective_stress(2, sublayer));
    f.top = at(SublayerProfile.effective_stress(1, sublayer));
    return f;
}

// tan(phi - 5 degrees) of a sand sublayer, the interface friction of ICP/MTD
// and UWA.
double sand_interface_tangent(int sublayer);

// ICP/MTD clay unit friction of a clay or silt sublayer, with its report
// messages (no plasticity index, no usable remolded strength). In SI the
// sublayer's bottom effective stress is first raised to 1e-10 in place.
FrictionPair compute_icp_clay_friction(int sublayer);

// The sublayer pairs of a method whose clay and silt take the ICP/MTD clay
// formula: `sand` for sand sublayers, stored under the method's code, then
// the grid profile without node limits or tension factor. `sand` is given the
// CPT walk of the loop down the sublayers.
void build_icp_family_profile(int method_code, FrictionPair (*sand)(int sublayer, CptPosition& cpt));

}  // namespace pile
