// The load-transfer solver: from each assumed tip movement, element by
// element up to the pile head.
#include <cmath>

#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "settlement/load_transfer.hpp"

namespace pile {

namespace {

constexpr double SETTLEMENT_TOLERANCE = sp(1e-4);
constexpr int MAX_ITERATIONS = 1000;
constexpr double DEFAULT_TIP_MOVEMENTS[13] = {sp(0.0001), sp(0.001), sp(0.005), sp(0.01), sp(0.02), sp(0.05), sp(0.08),
                                              sp(0.1),    sp(0.2),   sp(0.5),   sp(0.8),  1,        2};

// t of curve k at a movement, held at the end values outside the curve.
// Searched from the first point at every call, as is the tip curve below: the
// movements a march asks for go back and forth while an element converges,
// and a curve's movements need not grow from point to point (a multiplier
// below zero turns them around), so no position carries from one call to the
// next.
double curve_value(int k, double w) {
    const auto& z = TzCurveTable.movement;
    const auto& t = TzCurveTable.load_transfer;
    if (w <= z(1, k)) return t(1, k);
    for (int j = 2; j <= TZ_CURVE_POINTS; ++j) {
        if (z(j, k) >= w) {
            if (z(j, k) == w || z(j, k) == z(j - 1, k)) return t(j, k);
            return from_lower_point(z(j - 1, k), t(j - 1, k), z(j, k), t(j, k), w);
        }
    }
    return t(TZ_CURVE_POINTS, k);
}

double tip_load_at(double w) {
    const auto& z = QzCurve.tip_movement;
    const auto& q = QzCurve.tip_load;
    if (w <= z[1]) return q[1];
    for (int j = 2; j <= TZ_CURVE_POINTS; ++j) {
        if (z[j] >= w) {
            if (z[j] == z[j - 1]) return q[j];
            return from_lower_point(z[j - 1], q[j - 1], z[j], q[j], w);
        }
    }
    return q[TZ_CURVE_POINTS];
}

// Axial stiffness at a distance s from the pile head. Searched from the top
// for every element although the march's distances only shrink: the rows are
// the area table's as given, in no checked order, and the first row from the
// second on that reaches s is the one read.
double axial_stiffness_at(double s, bool single_section, double single_ae) {
    if (single_section) return single_ae;
    const int n = PileSectionTable.row_count;
    const auto& x = PileSectionTable.distance;
    const auto& ae = PileSectionTable.axial_stiffness;
    if (n == 1) return ae[1];
    int r;
    if (x[2] >= s) {
        r = 2;
    } else {
        r = 3;
        while (r <= n && x[r] < s) ++r;
        if (r > n) return ae[n];
    }
    if (x[r] == x[r - 1]) return ae[r];
    return from_lower_point(x[r - 1], ae[r - 1], x[r], ae[r], s);
}

// The node curve that the load transfer at depth y from the head reads: the
// first of curves 1 to n - 1 at or below y, or n - 1 when all lie above it.
// `from` is the answer for the element below (n - 1 for the lowest one): the
// node curves are laid at equal steps down the pile and the march goes up it,
// so the answer only moves up, and a march walks the curves once in all.
int node_curve_at(double y, int from) {
    int k = from;
    while (k > 1 && TzCurveTable.depth[k - 1] >= y) --k;
    return k;
}

// t at depth y from the head between the node curves, at movement w; k is
// node_curve_at(y, ...).
double load_transfer_at(int k, double y, double w, int n) {
    if (y == TzCurveTable.depth[k] || y > TzCurveTable.depth[n - 1]) return curve_value(k, w);
    if (k == 1) return 0.0;  // above the first node curve: in the stick-up
    const double d0 = TzCurveTable.depth[k - 1], d1 = TzCurveTable.depth[k];
    const double t0 = curve_value(k - 1, w), t1 = curve_value(k, w);
    if (d1 == d0) return t1;
    return from_lower_point(d0, t0, d1, t1, y);
}

}  // namespace

void solve_load_transfer(std::int32_t print_switch) {
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    set_unit_labels(AnalysisOptions.unit_system);
    const double to_inches = english ? 12.0 : 1.0;
    const double c = std::cos(PileInput.batter_angle);
    const bool stickup = PileInput.stickup_length > sp(1e-6);
    const double hs = PileInput.stickup_length * to_inches * c;
    const double lv = PileInput.pile_length * to_inches * c;
    const int n = DepthGrid.point_count;
    TzSolverState.node_count = n;
    TzSolverState.tolerance = SETTLEMENT_TOLERANCE;
    TzSolverState.total_length = (PileInput.stickup_length + PileInput.pile_length) * to_inches;
    const double s_total = TzSolverState.total_length;
    const double sv = s_total * c;
    const double dl = s_total / n;
    const double dlv = sv / n;
    if (!english) {
        PileInput.outside_diameter = PileInput.outside_diameter / 1000.0;
        PileInput.inside_diameter = PileInput.inside_diameter / 1000.0;
    }
    const double od = PileInput.outside_diameter;
    const double id = PileInput.inside_diameter;

    // Layer curves, for the printout.
    const double delta = english ? sp(0.5) : sp(0.01);
    int count = 0;
    if (stickup) {
        const double depths[3] = {0.0, hs / 2, hs - delta};
        for (double d : depths) {
            ++count;
            TzCurveTable.depth[count] = d;
            TzCurveTable.curve_kind[count] = 2;
            TzCurveTable.friction_angle[count] = 0.0;
            TzCurveTable.t_max[count] = 0.0;
        }
    }
    const int first_soil_curve = count + 1;
    const auto& z = SoilProfile.depth;
    for (int j = 1; j <= SoilProfile.point_count - 1; ++j) {
        if (!(z[j + 1] - z[j] >= MIN_LAYER_THICKNESS)) continue;
        const double top = z[j] * to_inches, bottom = z[j + 1] * to_inches;
        const double t1 = SoilProfile.soil_type[j], t2 = SoilProfile.soil_type[j + 1];
        const int kind = (t1 == 1.0 && t2 == 1.0) ? 1 : ((t1 == 2.0 && t2 == 2.0) ? 2 : 3);
        const double p1 = SoilProfile.friction_angle[j], p2 = SoilProfile.friction_angle[j + 1];
        const double depths[3] = {top + delta, (top + bottom) / 2, bottom - delta};
        for (int m = 0; m < 3; ++m) {
            ++count;
            TzCurveTable.depth[count] = depths[m] + hs;
            TzCurveTable.curve_kind[count] = kind;
            TzCurveTable.friction_angle[count] =
                m == 1 ? (p1 + p2) / 2 : from_lower_point(top, p1, bottom, p2, depths[m]);
        }
    }
    TzCurveTable.curve_count = count;
    for (int k = 1; k <= count; ++k) {
        const double below_ground = TzCurveTable.depth[k] - hs;
        if (k >= first_soil_curve) TzCurveTable.t_max[k] = interpolate_skin_friction_at_depth(below_ground);
        fill_tz_curve(k, below_ground);
    }

    TextFile& report = OpenFiles.report;
    TextFile& plot = OpenFiles.plot;
    if (print_switch == 1) {
        write_record(report, "(8X,'T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD ','TRANSFER   PILE MOVEMENT')");
        if (english) {
            write_record(report, "(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)",
                         {UnitLabels.length, "PSI", UnitLabels.small_length});
        } else {
            write_record(report, "(11X,'NO.',6X,'POINTS',8X,A3,14X,A3,13X,A3,/)",
                         {UnitLabels.length, UnitLabels.stress, UnitLabels.length});
        }
        write_free_values(plot, {count - (first_soil_curve - 1)});
        const RecordLayout curve_record = parse_layout("(8X,I5,I11,E16.4)");
        const RecordLayout point_record = parse_layout("(40X,E17.4,E16.4)");
        for (int k = first_soil_curve; k <= count; ++k) {
            const int running = k - first_soil_curve + 1;
            const double shown_depth = english ? (TzCurveTable.depth[k] - hs) / 12.0 : TzCurveTable.depth[k] - hs;
            write_record_to_both(report, plot, curve_record, {running, TZ_CURVE_POINTS, shown_depth});
            for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
                write_record_to_both(report, plot, point_record,
                                     {TzCurveTable.load_transfer(p, k), TzCurveTable.movement(p, k)});
            }
        }
    }

    // Node curves, which the march uses; they take the slots of the layer curves.
    for (int k = 1; k <= n; ++k) {
        const double x = (k - 1) * lv / (n - 1);
        TzCurveTable.depth[k] = x + hs;
        TzCurveTable.t_max[k] = (stickup && k == 1) ? 0.0 : interpolate_skin_friction_at_depth(x);
        TzCurveTable.curve_kind[k] = find_soil_type_at_depth(x);
        TzCurveTable.friction_angle[k] = interpolate_friction_angle_at_depth(x);
        fill_tz_curve(k, x);
    }

    // Axial stiffness along the pile.
    const double e = PileInput.elastic_modulus;
    const bool single_section = AreaTable.area_option < 2;
    double single_ae = 0.0;
    if (single_section) {
        double a;
        if (AreaTable.single_area > sp(1e-5)) a = AreaTable.single_area;
        else if (PileInput.tip_area > sp(1e-5)) a = english ? PileInput.tip_area * 144.0 : PileInput.tip_area;
        else a = (od * od - id * id) * QUARTER_PI_SHORT;
        single_ae = a * e;
        PileSectionTable.distance[1] = 0.0;
        PileSectionTable.axial_stiffness[1] = single_ae;
        PileSectionTable.distance[2] = s_total;
        PileSectionTable.axial_stiffness[2] = single_ae;
        PileSectionTable.row_count = 1;
    } else {
        PileSectionTable.row_count = AreaTable.point_count;
        for (int i = 1; i <= AreaTable.point_count; ++i) {
            PileSectionTable.distance[i] = AreaTable.distance[i] * to_inches;
            PileSectionTable.axial_stiffness[i] = AreaTable.area[i] * e;
        }
    }
    TzSolverState.element_diameter = od;

    // Tip curve.
    const double q_ult = english ? DepthGrid.end_bearing[n] * 1000.0 : DepthGrid.end_bearing[n];
    const double tip_depth_ft = PileInput.pile_length * c;
    int tip_point = SoilProfile.point_count;
    for (int j = 1; j <= SoilProfile.point_count; ++j) {
        if (SoilProfile.depth[j] >= tip_depth_ft) {
            tip_point = j;
            break;
        }
    }
    const std::int32_t tip_type = truncate_to_int32(SoilProfile.soil_type[tip_point]).value_or(0);
    const double phi_tip = interpolate_friction_angle_at_depth(lv);
    const int tip_sublayer = n <= SublayerProfile.count ? n : SublayerProfile.count;
    make_qz_curve(q_ult, tip_type, phi_tip, SublayerProfile.tip_reference_movement[tip_sublayer]);
    if (english) {
        write_record(report, "(/,/,/,8X,'TIP   LOAD',8X,'TIP MOVEMENT',/,12X,A3,15X,A3,/)",
                     {UnitLabels.force, UnitLabels.small_length});
    } else {
        write_record(report, "(/,/,/,8X,'TIP   LOAD',8X,'TIP MOVEMENT',/,12X,A3,15X,A3,/)",
                     {UnitLabels.force, UnitLabels.length});
    }
    const RecordLayout tip_row = parse_layout("(E18.4,E19.4)");
    for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
        const double q = english ? QzCurve.tip_load[p] / 1000.0 : QzCurve.tip_load[p];
        write_record_to_both(report, plot, tip_row, {q, QzCurve.tip_movement[p]});
    }

    // Assumed tip movements.
    int movements;
    if (TipMovementList.enabled == 1) {
        movements = TipMovementList.count;
        for (int m = 1; m <= movements; ++m) LoadSettlementCurve.tip_movement[m] = TipMovementList.movement[m];
    } else {
        movements = 13;
        for (int m = 1; m <= movements; ++m) {
            LoadSettlementCurve.tip_movement[m] =
                english ? DEFAULT_TIP_MOVEMENTS[m - 1] : DEFAULT_TIP_MOVEMENTS[m - 1] / INCHES_PER_METRE;
        }
    }
    LoadSettlementCurve.movement_count = movements;
    write_free_values(plot, {movements});

    const RecordLayout distribution_row = parse_layout("(3X,E10.3,3X,E10.3,3X,E10.3)");
    const double zero_friction = PileInput.zero_friction_length * to_inches;
    const double taper = PileInput.taper_angle;
    const int p = AnalysisOptions.printing_increment;
    for (int m = 1; m <= movements; ++m) {
        int curve = n - 1;
        const double z_tip = LoadSettlementCurve.tip_movement[m];
        const double q_tip = tip_load_at(z_tip);
        LoadSettlementCurve.tip_load[m] = q_tip;
        double load = q_tip;
        double movement = z_tip;
        int counter = p - 1;
        for (int i = 1; i <= n; ++i) {
            const double s = s_total - (i - 0.5) * dl;
            const double y = sv - (i - 0.5) * dlv;
            const double d = taper > 0 ? od - 2.0 * y * std::tan(taper * RADIANS_PER_DEGREE) : od;
            const double ae = axial_stiffness_at(s, single_section, single_ae);
            curve = node_curve_at(y, curve);
            double w_mid = movement;
            double p_mid = 0.0, p_top = 0.0, w_top = 0.0, w_new = 0.0;
            bool converged = false;
            for (int iteration = 1; iteration <= MAX_ITERATIONS; ++iteration) {
                double t = load_transfer_at(curve, y, w_mid, n);
                if (zero_friction > s) t = 0.0;
                const double dq = sp(3.1416) * d * dl * t;
                p_mid = load + dq / 2;
                p_top = load + dq;
                w_top = movement + dl * p_mid / ae;
                w_new = movement + (dl / 4) * (load + (load + p_top) / 2) / ae;
                if (std::fabs(w_new - w_mid) <= SETTLEMENT_TOLERANCE) {
                    converged = true;
                    break;
                }
                if (!std::isfinite(w_new)) break;
                w_mid = w_new;
            }
            if (!converged) {
                // The element keeps the values of its last evaluation, at the
                // last finite mid-element movement.
                w_new = w_mid;
                write_record(report,
                             "(/,1X,'THE MID-ELEMENT MOVEMENT DID NOT CONVERGE FOR THE TIP MOVEMENT ',E12.4,1X,A3,"
                             "' IN ELEMENT ',I5,' (COUNTED FROM THE TIP)')",
                             {z_tip, english ? "IN." : "M. ", i});
            }
            load = p_top;
            movement = w_top;
            TzSolverState.element_diameter = d;
            ++counter;
            if (counter == p || i == n) {
                write_record(plot, distribution_row,
                             {english ? s / 12.0 : s, english ? p_mid / 1000.0 : p_mid, w_new});
                counter = 0;
            }
        }
        LoadSettlementCurve.top_load[m] = load;
        LoadSettlementCurve.top_movement[m] = movement;
    }
}

}  // namespace pile
