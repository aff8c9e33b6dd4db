// t-z curves along the shaft and the q-z curve at the tip, and the soil
// values they take at a depth.
#include "settlement/curves.hpp"

#include <cmath>

#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/ordered_search.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "settlement/load_transfer.hpp"

namespace pile {

namespace {

constexpr double DEFAULT_Z_PEAK_RATIO = sp(0.01);
constexpr double DEFAULT_T_RESIDUAL = sp(0.9);
constexpr double DEFAULT_TIP_REFERENCE_RATIO = sp(0.05);
constexpr double PSF_PER_KPA = sp(20.89);

constexpr double DEFAULT_Z_RATIOS[10] = {0, sp(0.16), sp(0.31), sp(0.57), sp(0.8), 1, 2, 3, 5, 20};
constexpr double DEFAULT_CLAY_T_RATIOS[6] = {0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1};
constexpr double ARMY_CORPS_MOVEMENTS[10] = {0, sp(0.01), sp(0.02), sp(0.04), sp(0.06), sp(0.08), sp(0.12), sp(0.16),
                                             sp(0.5), 10};
constexpr double ARMY_CORPS_CLAY_T_RATIOS[10] = {0, sp(0.18), sp(0.38), sp(0.79), sp(0.97), 1, sp(0.97), sp(0.93),
                                                 sp(0.93), sp(0.93)};
constexpr double DEFAULT_QZ_Z_RATIOS[10] = {0, sp(0.0005), sp(0.001), sp(0.002), sp(0.013), sp(0.042), sp(0.073),
                                            sp(0.1), sp(0.15), sp(0.2)};
constexpr double DEFAULT_QZ_Q_RATIOS[10] = {0, sp(0.0625), sp(0.125), sp(0.25), sp(0.5), sp(0.75), sp(0.9), 1, 1, 1};
constexpr double ARMY_CORPS_TIP_MOVEMENTS[10] = {0, sp(0.0001), sp(0.005), sp(0.01), sp(0.05), sp(0.1), sp(0.2),
                                                 sp(0.5), 1, 2};

bool english() { return AnalysisOptions.unit_system == UnitSystem::ENGLISH; }
bool army_corps_family() { return AnalysisOptions.load_transfer_method == ListedMethod::ARMY_CORPS; }
double to_profile_depth(double depth) { return english() ? depth / 12.0 : depth; }

// The soil points are searched by halving (first_reaching): the run has
// snapped their depths before any curve is made, so that each lies at or
// below the one before, and each search's test fails down to the point it
// looks for and holds from there on.

// The value of a soil column at a depth by the layer pairs: a depth equal to
// a layer's top takes its top value, otherwise the first layer whose bottom
// lies below the depth interpolates (a layer of no thickness gives its top).
// With the depths in order, a pair whose top is at or below the depth has its
// bottom below it unless the top is the depth itself, so the first pair that
// either test picks is the first whose top is not above the depth or whose
// bottom is below it.
double layer_value_at_depth(const Array1<double, MAX_SOIL_POINTS>& v, double depth) {
    const double d = to_profile_depth(depth);
    const int n = SoilProfile.point_count;
    const auto& z = SoilProfile.depth;
    if (d <= 0) return v[1];
    if (d >= z[n]) return v[n];
    const int i = first_reaching(1, n / 2, [&](int pair) { return z[2 * pair - 1] >= d || z[2 * pair] > d; });
    if (i > n / 2) return 0.0;
    const int top = 2 * i - 1, bottom = 2 * i;
    if (d == z[top]) return v[top];
    if (z[bottom] == z[top]) return v[top];
    return from_lower_point(z[top], v[top], z[bottom], v[bottom], d);
}

std::int32_t type_code(double stored) { return truncate_to_int32(stored).value_or(0); }

// Every t-z curve starts at no load and no movement. Point 1 is set, not
// scaled from t_max, the reference movement or a multiplier, so that it stays
// (0, 0) when one of those is not a finite number.
void start_at_origin(int k) {
    TzCurveTable.load_transfer(1, k) = 0.0;
    TzCurveTable.movement(1, k) = 0.0;
}

}  // namespace

void set_unit_labels(std::int32_t unit_system) { set_unit_labels_for(unit_system); }

double interpolate_skin_friction_at_depth(double depth) {
    const double d = to_profile_depth(depth);
    const int n = DepthGrid.point_count;
    const double vi = AnalysisOptions.vertical_increment;
    const auto& f = DepthGrid.capped_unit_friction;
    double value;
    if (d <= 0.0 || n <= 1) {
        value = f[1];
    } else if (d >= (n - 1) * vi) {
        value = f[n];
    } else {
        // The first node from the second on not above the depth. The node
        // depths grow with their number, so the node is reached from the
        // quotient's guess by stepping toward it; the guess only saves steps.
        const double steps = d / vi;
        int i = steps > 1.0 && steps < n ? static_cast<int>(steps) + 1 : 2;
        while (i > 2 && !((i - 2) * vi < d)) --i;
        while ((i - 1) * vi < d) ++i;
        const double xi = (i - 1) * vi;
        if (xi == d) {
            value = f[i];
        } else {
            const double xp = (i - 2) * vi;
            value = from_lower_point(xp, f[i - 1], xi, f[i], d);
        }
    }
    return english() ? value * 1000.0 / 144.0 : value;
}

double interpolate_residual_ratio_at_depth(double depth) { return layer_value_at_depth(SoilProfile.t_residual, depth); }

double interpolate_reference_movement_at_depth(double depth) { return layer_value_at_depth(SoilProfile.z_peak, depth); }

std::int32_t find_soil_type_at_depth(double depth) {
    const double d = to_profile_depth(depth);
    const int n = SoilProfile.point_count;
    const auto& z = SoilProfile.depth;
    if (d <= 0) return type_code(SoilProfile.soil_type[1]);
    if (d >= z[n]) return type_code(SoilProfile.soil_type[n]);
    const int i = first_reaching(1, n / 2, [&](int pair) { return z[2 * pair] >= d; });
    return i <= n / 2 ? type_code(SoilProfile.soil_type[2 * i]) : 0;
}

double interpolate_friction_angle_at_depth(double depth) {
    const double d = to_profile_depth(depth);
    const int n = SoilProfile.point_count;
    const auto& z = SoilProfile.depth;
    const auto& phi = SoilProfile.friction_angle;
    // The first layer of some thickness whose bottom is not above the depth:
    // from the first layer whose bottom is not above it, past the thin ones.
    for (int j = first_reaching(1, n - 1, [&](int layer) { return z[layer + 1] >= d; }); j <= n - 1; ++j) {
        if (z[j + 1] - z[j] >= MIN_LAYER_THICKNESS) {
            return from_lower_point(z[j], phi[j], z[j + 1], phi[j + 1], d);
        }
    }
    return phi[n];
}

double army_corps_sand_stiffness(double phi) {
    if (phi <= 28) return 6000;
    if (phi <= 31) return 6000 + sp(1333.3) * (phi - 28);
    if (phi <= 32) return 10000;
    if (phi <= 34) return 10000 + sp(1333.3) * (phi - 32);
    if (phi <= 35) return 14000;
    if (phi <= 38) return 14000 + sp(1333.3) * (phi - 35);
    return 18000;
}

void make_clay_tz_curve(int k, double zc, double r) {
    const double t_max = TzCurveTable.t_max[k];
    start_at_origin(k);
    if (army_corps_family()) {
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            const double z = ARMY_CORPS_MOVEMENTS[p - 1];
            TzCurveTable.movement(p, k) = english() ? z : z / INCHES_PER_METRE;
            TzCurveTable.load_transfer(p, k) = ARMY_CORPS_CLAY_T_RATIOS[p - 1] * t_max;
        }
        return;
    }
    if (zc <= 0) zc = DEFAULT_Z_PEAK_RATIO * PileInput.outside_diameter;
    if (r <= 0) r = DEFAULT_T_RESIDUAL;
    for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
        TzCurveTable.movement(p, k) = DEFAULT_Z_RATIOS[p - 1] * zc;
        TzCurveTable.load_transfer(p, k) = (p <= 6 ? DEFAULT_CLAY_T_RATIOS[p - 1] : r) * t_max;
    }
}

void make_sand_tz_curve(int k, double zc) {
    const double t_max = TzCurveTable.t_max[k];
    start_at_origin(k);
    if (army_corps_family()) {
        // The hyperbola with z in inches and t in psf.
        const double t_ult = english() ? 144.0 * t_max : PSF_PER_KPA * t_max;
        const double e = army_corps_sand_stiffness(TzCurveTable.friction_angle[k]);
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            const double z = ARMY_CORPS_MOVEMENTS[p - 1];
            double t = 0.0;
            if (t_ult > sp(1e-9)) t = z / (1.0 / e + z / t_ult);
            if (english()) {
                TzCurveTable.load_transfer(p, k) = t / 144.0;
                TzCurveTable.movement(p, k) = z;
            } else {
                TzCurveTable.load_transfer(p, k) = t / PSF_PER_KPA;
                TzCurveTable.movement(p, k) = z / INCHES_PER_METRE;
            }
        }
        return;
    }
    if (zc <= 0) zc = DEFAULT_Z_PEAK_RATIO * PileInput.outside_diameter;
    for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
        TzCurveTable.movement(p, k) = DEFAULT_Z_RATIOS[p - 1] * zc;
        TzCurveTable.load_transfer(p, k) = (p <= 6 ? DEFAULT_CLAY_T_RATIOS[p - 1] : 1.0) * t_max;
    }
}

// The rows are searched from the first at every call: they stand in the
// input's order, which nothing checks, so they cannot be halved, and a
// position carried along the node curves would not serve the verification
// depths, which come in any order; the table has at most 100 rows.
void apply_tz_multipliers(int k, double depth) {
    // The rows are there only when the table is switched on with two or more.
    if (TzMultiplierTable.enabled != 1 || TzMultiplierTable.count < 2) return;
    const double d = to_profile_depth(depth);
    const int n = TzMultiplierTable.count;
    const auto& z = TzMultiplierTable.depth;
    double tm, zm;
    if (d <= z[1]) {
        tm = TzMultiplierTable.t_multiplier[1];
        zm = TzMultiplierTable.z_multiplier[1];
    } else if (d >= z[n]) {
        tm = TzMultiplierTable.t_multiplier[n];
        zm = TzMultiplierTable.z_multiplier[n];
    } else {
        int i = 2;
        while (z[i] < d) ++i;
        if (z[i] == d) {
            tm = TzMultiplierTable.t_multiplier[i];
            zm = TzMultiplierTable.z_multiplier[i];
        } else {
            const double w = interval_weight(z[i - 1], z[i], d);
            tm = at_weight(TzMultiplierTable.t_multiplier[i - 1], TzMultiplierTable.t_multiplier[i], w);
            zm = at_weight(TzMultiplierTable.z_multiplier[i - 1], TzMultiplierTable.z_multiplier[i], w);
        }
    }
    // Point 1 stays at the origin.
    for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
        TzCurveTable.load_transfer(p, k) = TzCurveTable.load_transfer(p, k) * tm;
        TzCurveTable.movement(p, k) = TzCurveTable.movement(p, k) * zm;
    }
}

void fill_tz_curve(int k, double depth) {
    TzCurveTable.number[k] = k;
    TzCurveTable.point_count[k] = TZ_CURVE_POINTS;
    const double zc = interpolate_reference_movement_at_depth(depth);
    const double r = interpolate_residual_ratio_at_depth(depth);
    if (TzCurveTable.curve_kind[k] == 2) make_clay_tz_curve(k, zc, r);
    else make_sand_tz_curve(k, zc);
    apply_tz_multipliers(k, depth);
}

void make_qz_curve(double q_ult, std::int32_t tip_type, double phi_tip, double z_r) {
    const double d = PileInput.outside_diameter;
    QzCurve.point_count = TZ_CURVE_POINTS;
    if (army_corps_family()) {
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            const double z_inches = ARMY_CORPS_TIP_MOVEMENTS[p - 1];
            const double z = english() ? z_inches : z_inches / INCHES_PER_METRE;
            QzCurve.tip_movement[p] = z;
            if (tip_type == 1 || tip_type == 3) {
                const double z_ref = z_r > 0 ? z_r : DEFAULT_TIP_REFERENCE_RATIO * d;
                const double e = phi_tip <= 31 ? sp(0.5) : (phi_tip <= 38 ? sp(0.333) : sp(0.25));
                QzCurve.tip_load[p] = q_ult * std::pow(z / z_ref, e);
            } else {
                double q = sp(0.5) * q_ult * std::sqrt(z / (sp(0.01) * d));
                if (q_ult < q) q = q_ult;
                QzCurve.tip_load[p] = q;
            }
        }
    } else {
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            QzCurve.tip_movement[p] = DEFAULT_QZ_Z_RATIOS[p - 1] * d;
            QzCurve.tip_load[p] = DEFAULT_QZ_Q_RATIOS[p - 1] * q_ult;
        }
    }
    // Like a t-z curve, the tip curve starts at no load and no movement, set
    // rather than scaled, so that it stays (0, 0) when the end bearing or a
    // multiplier is not a finite number.
    QzCurve.tip_movement[1] = 0.0;
    QzCurve.tip_load[1] = 0.0;
    if (QzMultipliers.enabled == 1) {
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            QzCurve.tip_load[p] = QzCurve.tip_load[p] * QzMultipliers.load_multiplier;
            QzCurve.tip_movement[p] = QzCurve.tip_movement[p] * QzMultipliers.movement_multiplier;
        }
    }
}

void write_tz_curve_heading() {
    TextFile& report = OpenFiles.report;
    write_record(report, "(8X,'T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ','TRANSFER   PILE MOVEMENT')");
    if (english()) {
        write_record(report, "(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)",
                     {UnitLabels.length, "PSI", UnitLabels.small_length});
    } else {
        write_record(report, "(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)",
                     {UnitLabels.length, UnitLabels.stress, UnitLabels.length});
    }
}

}  // namespace pile
