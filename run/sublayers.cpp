// The computation start of a run and the sublayers of each pass.
#include <cmath>
#include <optional>

#include "capacity/charts.hpp"
#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/ordered_search.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/single_precision.hpp"
#include "run/input_checks.hpp"
#include "run/run_records.hpp"
#include "run/sublayers.hpp"

namespace pile {

namespace {

constexpr double SU_FROM_QC_DIVISOR = 15.0;
constexpr double CRITICAL_DEPTH_DIAMETERS[3] = {10.0, 15.0, 20.0};
constexpr double CRITICAL_DEPTH_PHI_LIMITS[2] = {33.0, 36.0};

// The soil value of column v at depth d within the layer between points w and
// w + 1; a layer of no thickness (two points snapped together) gives its top
// value.
double interpolate(const Array1<double, MAX_SOIL_POINTS>& v, int w, double d) {
    const auto& z = SoilProfile.depth;
    if (z[w + 1] == z[w]) return v[w];
    return from_lower_point_by_slope(z[w], v[w], z[w + 1], v[w + 1], d);
}

// A friction or bearing limit (E1, E2) at depth d. A point without a limit
// holds the marker 9999999, which is not a value to interpolate toward: a
// line from it to a real limit would give huge limits inside the layer and a
// huge negative one below its lower point. Where either point has none, the
// sublayer has none.
double interpolate_limit(const Array1<double, MAX_SOIL_POINTS>& v, int w, double d) {
    if (v[w] == NO_LIMIT_VALUE || v[w + 1] == NO_LIMIT_VALUE) return NO_LIMIT_VALUE;
    return interpolate(v, w, d);
}

// Number of grid nodes of the embedded pile; the input checks have made sure
// the quotient is finite and positive, but the conversion still guards it.
std::optional<std::int32_t> grid_node_count() {
    std::optional<std::int32_t> n = truncate_to_int32(PileInput.pile_length / AnalysisOptions.length_increment + sp(1e-6));
    if (!n || *n == 2147483647) return std::nullopt;
    return *n + 1;
}

}  // namespace

void snap_soil_depths() {
    const double dz = AnalysisOptions.length_increment;
    auto& z = SoilProfile.depth;
    for (int i = 1; i <= SoilProfile.point_count - 1; ++i) {
        const double g = z[i + 1] - z[i];
        if (g < dz / 2) {
            z[i + 1] = z[i];
        } else if (g < dz) {
            z[i + 1] = z[i] + dz;
        }
    }
}

bool start_computation() {
    ResultColumns.lambda_total.fill(0.0);
    ResultColumns.army_corps_total.fill(0.0);
    SublayerSetup.friction_angle_estimate = 0.0;
    SublayerSetup.critical_depth_running = 0.0;

    std::optional<std::int32_t> nseg =
        truncate_to_int32(AnalysisOptions.deepest_soil_depth / AnalysisOptions.length_increment + sp(1e-6));
    snap_soil_depths();
    if (!nseg) {
        write_console_and_report("(/,/,1X,'THE NUMBER OF SEGMENTS (DEEPEST SOIL DEPTH / LENGTH INCREMENT) IS',"
                                 "' BEYOND THE INTEGER RANGE',/,1X,'INCREASE THE LENGTH OF SEGMENT')",
                                 {});
        return false;
    }
    SublayerSetup.segment_count = *nseg;
    const std::int32_t nseg_value = *nseg;

    if (nseg_value > MAX_SUBLAYERS) {
        write_console_and_report("(/,/,1X,'YOUR NUMBERS OF SEGMENT ',I4,' IS LARGER THAN',/,1X,'DEFAULT VALUE 500. YOU "
                                 "MIGHT WANT TO CHANGE THE LENGTH OF ',/,1X,'SEGMENT OR CONSULT VORNEK, INC. FOR "
                                 "CHANGING THE DEFAULT VALUE')",
                                 {nseg_value});
        return false;
    }
    if (nseg_value < 1) {
        write_console_and_report("(/,/,1X,'THE LENGTH OF SEGMENT ',F10.2,1X,A3,' IS LONGER THAN THE DEEPEST SOIL',"
                                 "' DEPTH ',F10.2,1X,A3,/,1X,'NO SEGMENT CAN BE BUILT. REDUCE THE LENGTH OF SEGMENT')",
                                 {AnalysisOptions.length_increment, UnitLabels.length, AnalysisOptions.deepest_soil_depth,
                                  UnitLabels.length});
        return false;
    }

    // Node k of the grid reads sublayer k; one node more than the sublayers
    // ends on the bottom of the last one, any further node below the soil
    // that was cut into sublayers.
    std::optional<std::int32_t> nodes = grid_node_count();
    if (!nodes || *nodes > nseg_value + 1) {
        const std::int32_t shown = nodes ? *nodes : 2147483647;
        write_console_and_report("(/,/,1X,'THE PILE NEEDS ',I10,' NODES BUT THE SOIL IS CUT INTO ONLY ',I4,"
                                 "' SEGMENTS.',/,1X,'GIVE A DEEPEST SOIL DEPTH OF AT LEAST THE PILE LENGTH ALONG ITS "
                                 "AXIS (',F10.2,1X,A3,')')",
                                 {shown, nseg_value, PileInput.pile_length, UnitLabels.length});
        return false;
    }

    // The sublayers interpolate between the soil points: the last point must
    // lie below the top of the last sublayer (the tops summed as the builder
    // sums them).
    const double vi = AnalysisOptions.length_increment * std::cos(PileInput.batter_angle);
    double last_top = 0.0;
    for (int i = 1; i < nseg_value; ++i) last_top = last_top + vi;
    const double last_point = SoilProfile.depth[SoilProfile.point_count];
    if (!(last_point - last_top > sp(1e-6))) {
        write_console_and_report("(/,/,1X,'THE LAST SOIL POINT AT ',F10.2,1X,A3,' DOES NOT REACH BELOW THE TOP OF THE',"
                                 "/,1X,'LAST COMPUTATION SEGMENT AT ',F10.2,1X,A3,/,1X,'EXTEND THE SOIL PROFILE OR "
                                 "REDUCE THE DEEPEST SOIL DEPTH USED FOR THE COMPUTATION')",
                                 {last_point, UnitLabels.length, last_top, UnitLabels.length});
        return false;
    }

    AnalysisOptions.vertical_increment = vi;
    AnalysisState.pass_number = 1;
    return true;
}

void build_sublayers() {
    const int nseg = SublayerSetup.segment_count;
    const double vi = AnalysisOptions.vertical_increment;
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const int last_layer = SoilProfile.point_count - 1;
    auto& s = SublayerProfile;
    const auto& z = SoilProfile.depth;

    // Geometry and soil values, one walk down the soil points.
    int w = 1;
    double top = 0.0;
    for (int i = 1; i <= nseg; ++i) {
        while (w < last_layer && !(z[w + 1] - top > sp(1e-6))) ++w;
        const double m = top + vi / 2;
        s.top_depth[i] = top;
        s.bottom_depth[i] = top + vi;
        s.thickness[i] = vi;
        s.soil_type[i] = SoilProfile.soil_type[w];
        s.lateral_earth_pressure[i] = interpolate(SoilProfile.lateral_earth_pressure, w, m);
        if (s.lateral_earth_pressure[i] == 0.0) s.lateral_earth_pressure[i] = DEFAULT_K;
        s.effective_unit_weight[i] = interpolate(SoilProfile.effective_unit_weight, w, m);
        s.friction_angle[i] = interpolate(SoilProfile.friction_angle, w, m);
        s.bearing_capacity_factor[i] = interpolate(SoilProfile.bearing_capacity_factor, w, m);
        s.max_unit_friction[i] = interpolate_limit(SoilProfile.max_unit_friction, w, m);
        s.max_unit_bearing[i] = interpolate_limit(SoilProfile.max_unit_bearing, w, m);
        s.undisturbed_shear_strength[i] = interpolate(SoilProfile.undisturbed_shear_strength, w, m);
        s.remolded_shear_strength[i] = interpolate(SoilProfile.remolded_shear_strength, w, m);
        s.blow_count_or_ysr[i] = interpolate(SoilProfile.blow_count_or_ysr, w, m);
        s.plasticity_index[i] = interpolate(SoilProfile.plasticity_index, w, m);
        s.qc[i] = interpolate(SoilProfile.qc, w, m);
        s.lrfd_friction_factor[i] = interpolate(SoilProfile.lrfd_friction_factor, w, m);
        s.lrfd_bearing_factor[i] = interpolate(SoilProfile.lrfd_bearing_factor, w, m);
        s.unit_skin_friction[i] = interpolate(SoilProfile.unit_skin_friction, w, m) * AnalysisOptions.tension_reduction_factor;
        s.unit_end_bearing[i] = interpolate(SoilProfile.unit_end_bearing, w, m) * AnalysisOptions.tension_reduction_factor;
        if (english) {
            s.unit_skin_friction[i] = s.unit_skin_friction[i] / 1000.0;
            s.unit_end_bearing[i] = s.unit_end_bearing[i] / 1000.0;
        }
        s.adhesion_case[i] = interpolate(SoilProfile.adhesion_case_or_tip_movement, w, m);
        s.tip_reference_movement[i] = interpolate(SoilProfile.adhesion_case_or_tip_movement, w, m);
        top = s.bottom_depth[i];
    }

    s.count = nseg;
    DepthGrid.point_count = grid_node_count().value_or(1);
    const bool at_stress = AnalysisOptions.usace_critical_depth_option == CriticalDepthOption::AT_STRESS;
    if (at_stress) AnalysisOptions.critical_depth = 0.0;

    // Effective stresses from the top, with the values that depend on them.
    const double threshold = english ? 3.5 : sp(167.58);
    for (int i = 1; i <= nseg; ++i) {
        const double top_stress = i == 1 ? 0.0 : s.effective_stress(2, i - 1);
        double increase = (s.bottom_depth[i] - s.top_depth[i]) * s.effective_unit_weight[i];
        if (english) increase = increase / 1000.0;
        s.effective_stress(1, i) = top_stress;
        s.effective_stress(2, i) = top_stress + increase;
        const double bottom_stress = s.effective_stress(2, i);

        if (s.friction_angle[i] < ZERO_FLOOR) {
            if (s.blow_count_or_ysr[i] > 0) {
                const double psi = english ? bottom_stress * 1000.0 / 144.0 : bottom_stress / sp(6.8948);
                compute_friction_angle_from_spt(SublayerSetup.friction_angle_estimate, s.blow_count_or_ysr[i], psi);
            }
            s.friction_angle[i] = SublayerSetup.friction_angle_estimate;
        }
        if (s.undisturbed_shear_strength[i] < ZERO_FLOOR) {
            const double qc = english ? s.qc[i] / 1000.0 : s.qc[i];
            s.undisturbed_shear_strength[i] = qc / SU_FROM_QC_DIVISOR;
        }
        if (at_stress && i >= 2 && AnalysisOptions.critical_depth < sp(1e-5) && bottom_stress > threshold) {
            AnalysisOptions.critical_depth = s.bottom_depth[i];
        }
    }

    // Critical depth per sublayer, carried in the running value: clay keeps
    // the value of the nearest non-clay sublayer above it.
    static Array1<double, MAX_SUBLAYERS> critical;
    const double diameter = english ? PileInput.outside_diameter / 12.0 : PileInput.outside_diameter / 1000.0;
    double& h = SublayerSetup.critical_depth_running;
    for (int i = 2; i <= nseg; ++i) {
        const double type = s.soil_type[i];
        if (type < 1.5 || type > 2.5) {
            const double phi = s.friction_angle[i];
            if (phi < CRITICAL_DEPTH_PHI_LIMITS[0]) h = CRITICAL_DEPTH_DIAMETERS[0] * diameter;
            else if (phi < CRITICAL_DEPTH_PHI_LIMITS[1]) h = CRITICAL_DEPTH_DIAMETERS[1] * diameter;
            else h = CRITICAL_DEPTH_DIAMETERS[2] * diameter;
        }
        if (AnalysisOptions.usace_critical_depth_option > 0) h = AnalysisOptions.critical_depth;
        critical[i] = h;
    }

    // Limited effective stress: held below the critical depth at the stress
    // of that depth, carried on linearly from the sublayer above it.
    s.limited_effective_stress(1, 1) = 0.0;
    s.limited_effective_stress(2, 1) = s.effective_stress(2, 1);
    const bool no_critical_depth = at_stress && AnalysisOptions.critical_depth < sp(1e-5);
    // The sublayer that holds a critical depth is the first from the second
    // on whose bottom is not above it. The critical depth changes from
    // sublayer to sublayer, up and down, so no position carries; it is found
    // by halving over the deepest bottom reached from the second sublayer on,
    // which never decreases and passes the critical depth first at the same
    // sublayer as the bottoms themselves.
    static Array1<double, MAX_SUBLAYERS> deepest_bottom;
    for (int j = 2; j <= nseg; ++j) {
        const double b = s.bottom_depth[j];
        deepest_bottom[j] = j == 2 || deepest_bottom[j - 1] < b ? b : deepest_bottom[j - 1];
    }
    for (int i = 2; i <= nseg; ++i) {
        s.limited_effective_stress(1, i) = s.limited_effective_stress(2, i - 1);
        const double hi = critical[i];
        if (no_critical_depth || s.bottom_depth[i] < hi) {
            s.limited_effective_stress(2, i) = s.effective_stress(2, i);
            continue;
        }
        const int j = first_reaching(2, i - 1, [hi](int m) { return !(deepest_bottom[m] < hi); });
        double carried = (hi - s.top_depth[j - 1]) * s.effective_unit_weight[j - 1];
        if (english) carried = carried / 1000.0;
        s.limited_effective_stress(2, i) = s.effective_stress(1, j - 1) + carried;
    }
}

}  // namespace pile
