// USACE (Army Corps) unit skin friction. Sand: K times the effective stress
// held at the critical depth times tan(delta), corrected for the batter.
// Clay: alpha times the undrained strength, alpha from the strength or, with
// the long-pile option, from the strength over the stress and the pile's
// slenderness. Silt: both parts added. Also the critical depth where the
// effective stress first passes a limit, when the input asks for it, and the
// USACE profiles on the depth grid. Also the unit end bearing in sand, held
// at the stress of the critical depth of its friction-angle band.
#include "capacity/army_corps.hpp"

#include <cmath>

#include "capacity/charts.hpp"
#include "capacity/side_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double DEGREES_PER_RADIAN = sp(57.2958);
constexpr double PI = sp(3.14159);
constexpr double TOLERANCE = sp(1e-6);

// Interface friction angle (degrees) by pile type; unknown positive codes
// are treated like steel.
double interface_friction_angle(double phi) {
    switch (PileInput.pile_type) {
        case PileType::STEEL_PIPE: return sp(0.75) * phi;
        case PileType::TIMBER: return sp(0.9) * phi;
        case PileType::PRECAST_CONCRETE: return sp(0.95) * phi;
        case PileType::H_PILE: return (phi + sp(0.75) * phi) / 2;
        default: return PileInput.pile_type <= 0 ? phi - 5 : sp(0.75) * phi;
    }
}

// The sand part at the top (e = 1) and bottom (e = 2) of sublayer i.
void sand_part(int i, double& top, double& bottom) {
    const double tan_delta = std::tan(interface_friction_angle(SublayerProfile.friction_angle[i]) / DEGREES_PER_RADIAN);
    double k = SublayerProfile.lateral_earth_pressure[i];
    // API RP-2A selected: the default K, whatever the soil's.
    if (MethodFlags[ListedMethod::API_RP2A] == 1 || k == 0.0) {
        k = AnalysisOptions.loading_type == LoadingType::TENSION ? sp(0.6) : sp(1.25);
    }
    const double beta = PileInput.batter_angle;
    double f[2];
    for (int e = 1; e <= 2; ++e) {
        const double s = SublayerProfile.limited_effective_stress(e, i);
        f[e - 1] = k * s * tan_delta;
        if (beta > 0) f[e - 1] = k * s * tan_delta * std::cos(beta) + s * tan_delta * std::sin(beta);
    }
    top = f[0];
    bottom = f[1];
}

// Long-pile factor F against the slenderness L/D: 1.0 up to 50, 0.7 from 120,
// linear between.
double long_pile_factor(double slenderness) {
    if (slenderness <= 50) return 1.0;
    if (slenderness >= 120) return sp(0.7);
    return 1.0 - (sp(0.3) * (slenderness - 50)) / 70;
}

double long_pile_alpha(int i, double slenderness) {
    const double psi = SublayerProfile.undisturbed_shear_strength[i] / SublayerProfile.limited_effective_stress(2, i);
    double alpha;
    if (psi - sp(0.35) <= 0) alpha = 1;
    else if (psi - sp(0.8) > 0) alpha = sp(0.6);
    else alpha = 1 - (psi - sp(0.35)) * sp(0.4) / sp(0.45);
    return alpha * long_pile_factor(slenderness);
}

// alpha of the clay part by strength band: 0.5 to 1.5 ksf, or 24 to 72 kPa.
double clay_alpha(int i, bool english, double slenderness) {
    const double su = SublayerProfile.undisturbed_shear_strength[i];
    const double low = english ? sp(0.5) : 24;
    const double high = english ? sp(1.5) : 72;
    if (su - low <= 0) return 1;
    if (su - high <= 0) {
        if (AnalysisOptions.usace_long_pile_option == 1) return long_pile_alpha(i, slenderness);
        return english ? 1 - (su - sp(0.5)) * sp(0.5) : 1 - ((su - 24) / 48) * sp(0.5);
    }
    return sp(0.5);
}

// Side increments node by node down the pile with the constant perimeter.
// The tension factor and the cap change the stored unit friction of the lower
// node before the next interval reads it; node 1 keeps its value.
void accumulate_side_capacity(double d, const Array1<double, MAX_GRID_NODES>& limit) {
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    const double c = sp(0.5) * AnalysisOptions.length_increment * (PI * d);
    auto& f = DepthGrid.unit_friction;
    DepthGrid.side_increment[1] = 0.0;
    DepthGrid.side_capacity[1] = 0.0;
    double w = 0.0;
    for (int k = 1; k <= n - 1; ++k) {
        if (tension) f[k + 1] = f[k + 1] * AnalysisOptions.tension_reduction_factor;
        double dq = (f[k] + f[k + 1]) * c;
        DepthGrid.side_increment[k + 1] = dq;
        if (limit[k + 1] < f[k + 1]) f[k + 1] = limit[k + 1];
        const double dq_limit = (limit[k] + limit[k + 1]) * c;
        if (dq - dq_limit > TOLERANCE) {
            dq = dq_limit;
            DepthGrid.side_increment[k + 1] = dq;
        }
        DepthGrid.side_capacity[k + 1] = DepthGrid.side_capacity[k] + dq;
        w = w + dq * SublayerProfile.lrfd_friction_factor[k + 1 <= nseg ? k + 1 : nseg];
        DepthGrid.weighted_side_capacity[k + 1] = w;
    }
    // The tables print the LRFD-weighted capacity.
    for (int k = 2; k <= n; ++k) DepthGrid.side_capacity[k] = DepthGrid.weighted_side_capacity[k];
}

}  // namespace

void compute_skin_friction_army_corps() {
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const bool at_stress = AnalysisOptions.usace_critical_depth_option == CriticalDepthOption::AT_STRESS;
    if (at_stress) AnalysisOptions.critical_depth = 0.0;
    const double d = english ? PileInput.outside_diameter / 12.0 : PileInput.outside_diameter / 1000.0;
    const double slenderness = PileInput.pile_length / d;
    // The plain effective stress at which the critical depth is reached; the
    // SI value is this method's own, not 3.5 x 47.88.
    const double critical_stress = english ? 3.5 : 168;
    double critical_depth = AnalysisOptions.critical_depth;
    const int nseg = SublayerProfile.count;

    static Array2<double, 2, MAX_SUBLAYERS> pairs;
    for (int i = 1; i <= nseg; ++i) {
        const double type = SublayerProfile.soil_type[i];
        const bool sand = type - 1 <= 0;
        const bool silt = type == SoilType::SILT;
        double top = 0.0;
        double bottom = 0.0;
        if (sand || silt) {
            sand_part(i, top, bottom);
            if (at_stress && SublayerProfile.effective_stress(2, i) > critical_stress && critical_depth < sp(1e-5)) {
                critical_depth = SublayerProfile.bottom_depth[i];
                AnalysisOptions.critical_depth = critical_depth;
            }
        }
        if (sand) {
            MethodProfiles.unit_friction_pairs(1, i, MethodCode::ARMY_CORPS) = top;
            MethodProfiles.unit_friction_pairs(2, i, MethodCode::ARMY_CORPS) = bottom;
        } else {
            const double alpha = clay_alpha(i, english, slenderness);
            const double fc = alpha * SublayerProfile.undisturbed_shear_strength[i];
            if (silt) {
                top = fc + top;
                bottom = fc + bottom;
            } else {
                top = fc;
                bottom = fc;
            }
            const double plug = alpha * SublayerProfile.remolded_shear_strength[i];
            MethodProfiles.unit_friction_pairs(1, i, MethodCode::ARMY_CORPS) = plug;
            MethodProfiles.unit_friction_pairs(2, i, MethodCode::ARMY_CORPS) = plug;
        }
        pairs(1, i) = top;
        pairs(2, i) = bottom;
    }

    compute_grid_unit_friction(pairs, DepthGrid.unit_friction);

    static Array1<double, MAX_GRID_NODES> limit;
    fill_node_friction_limits(limit);
    accumulate_side_capacity(d, limit);
}

ArmyCorpsBearingBands army_corps_bearing_bands() {
    const double d = PileInput.outside_diameter;
    const double diameter = AnalysisOptions.unit_system == UnitSystem::ENGLISH ? d / 12.0 : d / 1000.0;
    ArmyCorpsBearingBands bands;
    bands.d1 = 10.0 * diameter + 1.0;
    bands.d2 = 15.0 * diameter + 1.0;
    bands.d3 = 20.0 * diameter + 1.0;
    if (AnalysisOptions.usace_critical_depth_option > 0) bands.d1 = bands.d2 = bands.d3 = AnalysisOptions.critical_depth;
    return bands;
}

EndBearingPair army_corps_unit_end_bearing(const SandEndBearing& s, ArmyCorpsBearingBands& bands) {
    const int i = s.sublayer;
    const double phi = s.friction_angle;
    const double nq_ac = lookup_nq_army_corps(phi);
    const double z = SublayerProfile.top_depth[i];
    const double sb = SublayerProfile.limited_effective_stress(2, i);
    double& lim = bands.lim;
    if (phi <= 33 && z > bands.d1 && lim < sp(1e-5)) lim = sb;
    if (phi > 33 && z > bands.d2) {
        if (phi <= 36 && bands.h2 < sp(1e-5)) bands.h2 = sb;
        lim = bands.h2;
    }
    if (phi > 36 && z > bands.d3) {
        if (bands.h3 < sp(1e-5)) bands.h3 = sb;
        lim = bands.h3;
    }
    EndBearingPair q;
    q.top = nq_ac * s.stress_top;
    q.bottom = nq_ac * s.stress_bottom;
    if (s.stress_bottom > lim && lim > sp(1e-5)) q.top = q.bottom = nq_ac * lim;
    cap_at_given_maximum(q.top, s);
    cap_at_given_maximum(q.bottom, s);
    return q;
}

}  // namespace pile
