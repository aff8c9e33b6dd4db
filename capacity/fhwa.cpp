// FHWA unit skin friction. Sand: the design-chart formula from the displaced
// volume, delta/phi, the correction factor C_F and K_delta, the plain
// effective stress and the taper of the pile. Clay and silt: the undrained
// strength times an adhesion factor, chosen by the soil above the stratum and
// the penetration ratio into it. Then the unit friction on the depth grid and
// the side capacity with a perimeter that narrows with the taper. Also the
// unit end bearing in sand: alpha_t Nq times the effective stress held at a
// cap.
#include "capacity/fhwa.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "capacity/charts.hpp"
#include "capacity/fhwa_charts.hpp"
#include "capacity/side_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/ordered_search.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double SQUARE_FEET_PER_SQUARE_METRE = sp(0.0929);
constexpr double STRENGTH_OF_CASE_3 = sp(0.8);  // ksf: stiffer clay above the stratum
constexpr double TOLERANCE = sp(1e-6);

constexpr int CASE_UNDETERMINED = 0;

// What one call carries from sublayer to sublayer, in depth order.
struct CarriedValues {
    int adhesion_case = CASE_UNDETERMINED;
    double clay_thickness = 0.0;  // the soil layers of clay and silt counted so far
    double stratum_top = 0.0;     // of the last penetration ratio
    double stratum_bottom = 0.0;
    double adhesion_factor = 0.0;  // as the last chart lookup gave it
};

struct Geometry {
    bool english;
    double d;      // outside diameter in ft or m
    double taper;  // degrees
};

int plug_state(int i) { return PlugState(i, MethodCode::FHWA); }

// Displaced volume per unit length of sublayer i, in ft^3/ft; each step
// replaces the value when its condition holds.
double displaced_volume(int i, const Geometry& g) {
    const double od = PileInput.outside_diameter;
    const double id = PileInput.inside_diameter;
    const double tip = PileInput.tip_area;
    const double divisor = g.english ? 144.0 : 1000000.0;
    double v = 0.0;
    if (tip <= sp(1e-6)) {
        v = g.english ? (od * od - id * id) * QUARTER_PI / 144.0 : (od * od - id * id) * QUARTER_PI / 1000.0 / 1000.0;
    }
    if (tip > sp(1e-6)) v = tip;
    if (plug_state(i) == PlugCondition::PLUGGED) v = (g.english ? QUARTER_PI : QUARTER_PI_SHORT) * (od * od) / divisor;
    // The SI computation has no annulus step for an unplugged node.
    if (g.english && plug_state(i) == PlugCondition::UNPLUGGED) v = (od * od - id * id) * QUARTER_PI / 144.0;
    const bool closed_end_section = PileInput.enhanced_end_length > sp(0.001) &&
                                    PileInput.enhanced_end_inside_diameter < sp(1e-5);
    if (closed_end_section && g.taper > 0) {
        const double dt = g.d - 2 * std::tan(g.taper * RADIANS_PER_DEGREE) *
                                    (PileInput.stickup_length + SublayerProfile.bottom_depth[i]);
        v = dt * dt * QUARTER_PI;
    }
    if (closed_end_section && g.taper <= 0) v = QUARTER_PI_SHORT * (od * od) / divisor;
    if (PileInput.pile_type == PileType::H_PILE && tip > sp(1e-6)) v = tip;
    if (!g.english) v = v / SQUARE_FEET_PER_SQUARE_METRE;
    return v;
}

// K_delta of the sublayer's friction angle, linear between the four charts.
double k_delta(double phi, double taper, double v) {
    const double k25 = lookup_k_delta_phi25(taper, v);
    const double k30 = lookup_k_delta_phi30(taper, v);
    const double k35 = lookup_k_delta_phi35(taper, v);
    const double k40 = lookup_k_delta_phi40(taper, v);
    if (phi < 25) return k25;
    if (phi < 30) return k25 + (k30 - k25) * (phi - 25) / 5;
    if (phi < 35) return k30 + (k35 - k30) * (phi - 30) / 5;
    if (phi < 40) return k35 + (k40 - k35) * (phi - 35) / 5;
    return k40;
}

void sand_friction(int i, const Geometry& g, Array2<double, 2, MAX_SUBLAYERS>& pairs) {
    const double v = displaced_volume(i, g);
    const double phi = SublayerProfile.friction_angle[i];
    const double r = lookup_friction_angle_ratio(v, PileInput.pile_type);
    const double delta = phi * r;
    const double cf = lookup_k_delta_correction(r, phi);
    const double k = k_delta(phi, g.taper, v);
    const double w = g.taper / DEGREES_PER_RADIAN;
    for (int e = 1; e <= 2; ++e) {
        // The plain effective stress, not the one held at the critical depth.
        const double s = SublayerProfile.effective_stress(e, i);
        pairs(e, i) = s * cf * std::sin(delta / DEGREES_PER_RADIAN + w) * k / std::cos(w);
        MethodProfiles.unit_friction_pairs(e, i, MethodCode::FHWA) = pairs(e, i);
    }
}

// Penetration ratio of a clay or silt sublayer: the penetration into the clay
// over the mean diameter of the pile there. The clay thickness grows by a
// whole soil layer wherever a sublayer bottom lies within the tolerance of
// that layer's bottom.
double penetration_ratio(int i, const Geometry& g, CarriedValues& c) {
    const double b = SublayerProfile.bottom_depth[i];
    const double tolerance = g.english ? sp(0.95) : sp(0.28956);
    const auto& z = SoilProfile.depth;
    double top;
    double bottom;
    // The first soil layer that holds the bottom: its top above it, its
    // bottom (with the tolerance) not. The run has snapped the soil depths so
    // that they never decrease: only the first layer whose bottom reaches
    // this far can hold it (the tops of the later ones lie at or below that
    // one's), and that layer is found by halving.
    const int last = SoilProfile.point_count;
    int j = first_reaching(1, last - 1, [&](int layer) { return b <= z[layer + 1] + TOLERANCE; });
    if (j < last && !(z[j] < b)) j = last;
    if (j < SoilProfile.point_count) {
        if (std::fabs(z[j + 1] - b) < tolerance) {
            c.clay_thickness = c.clay_thickness + (z[j + 1] - z[j]);
            top = z[j + 1];
        } else {
            top = z[j];
        }
        bottom = z[j + 1];
    } else {
        bottom = c.stratum_bottom;
        top = g.english ? -sp(0.1) : c.stratum_top;
    }
    const double dm = g.d - std::tan(g.taper * RADIANS_PER_DEGREE) * (2 * PileInput.stickup_length + top + bottom);
    // A length compared with a depth, as the method has it.
    double reach = bottom;
    if (PileInput.pile_length < reach) reach = PileInput.pile_length;
    c.stratum_top = top;
    c.stratum_bottom = reach;
    return (c.clay_thickness - top + reach) / dm;
}

// The adhesion case in force at clay or silt sublayer i. A stratum keeps the
// case decided at its first sublayer until a sand sublayer or a user case.
// The input column of the user case also holds the USACE tip reference
// movement: only a value that truncates to 1, 2 or 3 is taken as a case.
void choose_adhesion_case(int i, CarriedValues& c) {
    if (c.adhesion_case == CASE_UNDETERMINED && SublayerProfile.count > 2 && i > 1) {
        if (SublayerProfile.soil_type[i - 1] - 1 < sp(1e-10)) {
            c.adhesion_case = 1;
        } else {
            double su = SublayerProfile.undisturbed_shear_strength[i - 1];
            if (AnalysisOptions.unit_system == UnitSystem::SI) su = su / KPA_PER_KSF;
            c.adhesion_case = su < STRENGTH_OF_CASE_3 ? 2 : 3;
        }
    }
    if (SublayerProfile.adhesion_case[i] > sp(1e-6)) {
        const std::optional<std::int32_t> user = truncate_to_int32(SublayerProfile.adhesion_case[i]);
        if (user && *user >= 1 && *user <= 3) c.adhesion_case = *user;
    }
}

void cohesive_friction(int i, const Geometry& g, CarriedValues& c, Array2<double, 2, MAX_SUBLAYERS>& pairs) {
    const double p = penetration_ratio(i, g, c);
    choose_adhesion_case(i, c);
    const double su = SublayerProfile.undisturbed_shear_strength[i];
    // A case still undetermined takes the factor of the last chart lookup.
    switch (c.adhesion_case) {
        case 1: c.adhesion_factor = lookup_adhesion_case1(su, p); break;
        case 2: c.adhesion_factor = lookup_adhesion_case2(su, p); break;
        case 3: c.adhesion_factor = lookup_adhesion_case3(su, p); break;
        default: break;
    }
    const double a = c.adhesion_factor;
    for (int e = 1; e <= 2; ++e) {
        pairs(e, i) = a * su;
        MethodProfiles.unit_friction_pairs(e, i, MethodCode::FHWA) = a * SublayerProfile.remolded_shear_strength[i];
    }
}

// The side capacity node by node down the pile. The tension factor and the
// cap change the stored unit friction of the lower node before the next
// interval reads it; node 1 keeps its value.
void accumulate_side_capacity(const Geometry& g, const Array1<double, MAX_GRID_NODES>& limit) {
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const double dz = AnalysisOptions.length_increment;
    const double dv = AnalysisOptions.vertical_increment;
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    auto& f = MethodProfiles.fhwa_unit_friction;
    auto& qs = MethodProfiles.fhwa_side_capacity;
    qs[1] = 0.0;
    double w = 0.0;
    for (int k = 1; k <= n - 1; ++k) {
        double p = PI * g.d;
        if (g.taper > 0) {
            p = PI * (g.d - 2 * (PileInput.stickup_length + k * dv) * std::tan(g.taper * RADIANS_PER_DEGREE));
        }
        if (tension) f[k + 1] = f[k + 1] * AnalysisOptions.tension_reduction_factor;
        double dq = (f[k] + f[k + 1]) * (dz / 2) * p;
        const double dq_limit = (limit[k] + limit[k + 1]) * (dz / 2) * p;
        if (limit[k + 1] < f[k + 1]) f[k + 1] = limit[k + 1];
        if (dq - dq_limit > TOLERANCE) dq = dq_limit;
        qs[k + 1] = qs[k] + dq;
        w = w + dq * SublayerProfile.lrfd_friction_factor[k + 1 <= nseg ? k + 1 : nseg];
        DepthGrid.weighted_side_capacity[k + 1] = w;
    }
    // The tables print the LRFD-weighted capacity.
    for (int k = 2; k <= n; ++k) qs[k] = DepthGrid.weighted_side_capacity[k];
}

}  // namespace

void compute_skin_friction_fhwa() {
    AnalysisState.current_method_code = MethodCode::FHWA;
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const Geometry g{english, english ? PileInput.outside_diameter / 12.0 : PileInput.outside_diameter / 1000.0,
                     PileInput.taper_angle};
    const int nseg = SublayerProfile.count;

    static Array2<double, 2, MAX_SUBLAYERS> pairs;
    CarriedValues carried;
    for (int i = 1; i <= nseg; ++i) {
        if (SublayerProfile.soil_type[i] - 1 <= 0) {
            sand_friction(i, g, pairs);
            carried.adhesion_case = CASE_UNDETERMINED;
        } else {
            cohesive_friction(i, g, carried, pairs);
        }
    }

    compute_grid_unit_friction(pairs, MethodProfiles.fhwa_unit_friction);

    static Array1<double, MAX_GRID_NODES> limit;
    fill_node_friction_limits(limit);
    accumulate_side_capacity(g, limit);
}

EndBearingPair fhwa_unit_end_bearing(const SandEndBearing& s) {
    const double phi = s.friction_angle;
    const double r = PileInput.pile_length / PileInput.outside_diameter;
    const double nq_fhwa = lookup_alpha_t(phi, r) * lookup_nq_fhwa(phi);
    const double ql = lookup_limit_end_bearing_fhwa(phi);
    double qlim = s.english ? 2.0 * ql : 2.0 * ql * KPA_PER_KSF;
    cap_at(qlim, s.max_unit_bearing);
    const double stress_cap = s.english ? sp(3.132832) : 150.0;
    double st = s.stress_top, sb = s.stress_bottom;
    if (st > stress_cap) st = stress_cap;
    if (sb > stress_cap) sb = stress_cap;
    EndBearingPair q;
    q.top = nq_fhwa * st;
    q.bottom = nq_fhwa * sb;
    cap_at(q.top, qlim);
    cap_at(q.bottom, qlim);
    return q;
}

}  // namespace pile
