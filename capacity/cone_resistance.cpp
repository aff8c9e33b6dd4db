// What the cone-penetration methods share: the cone resistance of a sublayer
// with its fallbacks, the equivalent radius of the pile's end and a
// sublayer's height above the tip, and the ICP/MTD clay formula (with its
// interface-angle chart and report messages) that ICP/MTD, FUGRO and UWA use.
#include "capacity/cone_resistance.hpp"

#include <cmath>

#include "capacity/charts.hpp"
#include "capacity/side_resistance.hpp"
#include "common/constants.hpp"
#include "common/record_output.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double ATM_PRESSURE_ENGLISH = sp(2.0885546);  // 100 / 47.88 ksf
constexpr double ATM_PRESSURE_SI = 100.0;
constexpr double QC_PER_BLOW_FACTOR = sp(2.8);

// Interface friction angle of clay (degrees) against the plasticity index (%).
constexpr double INTERFACE_PI[17] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
// The angles fall from 34 degrees at PI 0 to 8.5 at PI 80. read_chart holds the end values outside
// that range and is linear between points, so PI 12.5 gives 28 degrees.
constexpr double INTERFACE_ANGLE[17] = {34,        32,        29,       27,        sp(24.5), sp(22.5),
                                        20,        sp(18.5),  17,       sp(15.2),  sp(14.7), 13,
                                        sp(12.3),  sp(11.5),  10,       sp(9.2),   sp(8.5)};

}  // namespace

double cone_atm_pressure() { return english_units() ? ATM_PRESSURE_ENGLISH : ATM_PRESSURE_SI; }

double sublayer_cone_resistance(int i, double atm_pressure, CptPosition& cpt) {
    const bool english = english_units();
    const double q = SublayerProfile.qc[i];
    // A qc of 1e-5 or more counts as given; anything smaller, zero included, falls through to the
    // CPT profile.
    if (q >= sp(1e-5)) return english ? q / 1000.0 : q;
    if (CptProfile.point_count > 0) {
        // The shared position lets a walk down the sublayers resume its search rather than restart
        // from the top, with the same answers.
        const double v = interpolate_cpt_qc_at_depth(SublayerProfile.top_depth[i], cpt);
        return english ? v / 1000.0 : v;
    }
    // The blow-count value is already in the unit of atm_pressure, so it is not divided by 1000.
    if (CptProfile.point_count == 0) return QC_PER_BLOW_FACTOR * atm_pressure * SublayerProfile.blow_count_or_ysr[i];
    return english ? q / 1000.0 : q;
}

double resolve_sublayer_qc(int i, CptPosition& cpt) { return sublayer_cone_resistance(i, cone_atm_pressure(), cpt); }

double lookup_icp_interface_angle(double plasticity_index) {
    return read_chart(INTERFACE_PI, INTERFACE_ANGLE, 17, plasticity_index);
}

// Sublayer 1 starts at the full pile length: with length 40 and increment 2, sublayer 6 gives 40 −
// 5 × 2 = 30.
double sublayer_height_above_tip(int i) { return PileInput.pile_length - (i - 1) * AnalysisOptions.length_increment; }

double raised_height_above_tip(int i) {
    const double height = sublayer_height_above_tip(i);
    double h = english_units() ? 12.0 * height : 1000.0 * height;
    // A node at or below the tip gets 1e-5 instead of a zero or negative height.
    if (h < sp(1e-5)) h = sp(1e-5);
    return h;
}

double icp_equivalent_radius() {
    const double d = PileInput.outside_diameter;
    const double di = PileInput.enhanced_end_inside_diameter;
    // With D = 24 in and Di = 22 in this gives sqrt((576 − 484) / 4) = sqrt(23) ≈ 4.80 in.
    return std::sqrt((d * d - di * di) / 4.0);
}

double icp_height_ratio(int i) {
    const double h = sublayer_height_above_tip(i);
    double r = (english_units() ? 12.0 * h : 1000.0 * h) / icp_equivalent_radius();
    // Near the tip h / R* is held at 8, so the (h/R*)^-0.2 term of the clay formula never exceeds
    // 8^-0.2 ≈ 0.66.
    if (r < 8.0) r = 8.0;
    return r;
}

double sand_interface_tangent(int i) {
    return std::tan((SublayerProfile.friction_angle[i] - 5) / DEGREES_PER_RADIAN);
}

FrictionPair compute_icp_clay_friction(int i) {
    if (!english_units()) {
        double sb = SublayerProfile.effective_stress(2, i);
        if (sb < ZERO_FLOOR) sb = ZERO_FLOOR;
        // The raised value is written back, so every later reader of the bottom stress sees it.
        SublayerProfile.effective_stress(2, i) = sb;
    }
    const double pi = SublayerProfile.plasticity_index[i];
    // This is only reported: the chart then clamps to its first point and gives 34 degrees.
    if (pi < 0.0) write_record(OpenFiles.report, "('ERROR - NO DATA FOUND FOR PLASTIC INDEX.')");
    // Without two positive strengths and a positive, finite sensitivity the
    // formula would give an infinite, undefined or meaningless friction (two
    // negative strengths make a positive ratio): the sublayer carries none.
    const double su = SublayerProfile.undisturbed_shear_strength[i];
    const double sur = SublayerProfile.remolded_shear_strength[i];
    const double st = su / sur;
    if (!(su > 0.0 && sur > 0.0 && st > 0.0 && std::isfinite(st))) {
        write_record(OpenFiles.report, "('ERROR - NO DATA FOUND FOR REMOLDED SHEAR STRENGTH.')");
        return {0.0, 0.0};
    }
    const double delta_f = lookup_icp_interface_angle(pi);
    const double r = icp_height_ratio(i);
    // The blow-count column serves here as the yield stress ratio. A sensitivity of 10 makes the
    // first factor 2 − 0.625 = 1.375.
    const double kc = (2.0 - sp(0.625) * std::log10(st)) * std::pow(SublayerProfile.blow_count_or_ysr[i], sp(0.42)) *
                      std::pow(r, sp(-0.2));
    const double t = std::tan(delta_f / DEGREES_PER_RADIAN);
    return {sp(0.8) * kc * SublayerProfile.effective_stress(1, i) * t,
            sp(0.8) * kc * SublayerProfile.effective_stress(2, i) * t};
}

void build_icp_family_profile(int method_code, FrictionPair (*sand)(int sublayer, CptPosition& cpt)) {
    // The array is static and reused between calls; each call rewrites entries 1 to count before
    // passing them on.
    static Array2<double, 2, MAX_SUBLAYERS> pairs;
    // A fresh position on each call, so the walk's first lookup starts at the top of the profile.
    CptPosition cpt;
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        const FrictionPair f = SublayerProfile.soil_type[i] <= 1.0 ? sand(i, cpt) : compute_icp_clay_friction(i);
        pairs(1, i) = f.top;
        pairs(2, i) = f.bottom;
        MethodProfiles.unit_friction_pairs(1, i, method_code) = f.top;
        MethodProfiles.unit_friction_pairs(2, i, method_code) = f.bottom;
    }
    build_side_resistance_profile(pairs, nullptr, false);
}

}  // namespace pile
