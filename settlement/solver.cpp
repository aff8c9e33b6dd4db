// The load-transfer solver: from each assumed tip movement, element by
// element up to the pile head.
#include "settlement/solver.hpp"

#include <cmath>

#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "settlement/curves.hpp"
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

}  // namespace

int node_curve_at(double y, int from, int n) {
    const auto& depth = TzCurveTable.depth;
    if (depth[1] <= depth[n - 1]) {
        int k = from;
        while (k > 1 && depth[k - 1] >= y) --k;
        return k;
    }
    int k = 1;
    while (k <= n - 1 && depth[k] < y) ++k;
    return k > n - 1 ? n - 1 : k;
}

namespace {

// t at depth y from the head between the node curves, at movement w; k is
// node_curve_at(y, ..., n).
double load_transfer_at(int k, double y, double w, int n) {
    if (y == TzCurveTable.depth[k] || y > TzCurveTable.depth[n - 1]) return curve_value(k, w);
    if (k == 1) return 0.0;  // above the first node curve: in the stick-up
    const double d0 = TzCurveTable.depth[k - 1], d1 = TzCurveTable.depth[k];
    const double t0 = curve_value(k - 1, w), t1 = curve_value(k, w);
    if (d1 == d0) return t1;
    return from_lower_point(d0, t0, d1, t1, y);
}

// Geometry of the pile in the solver's internal units, worked out once per
// call and handed to each stage, so that every stage converts the input
// lengths alike.
struct SolverGeometry {
    bool english;
    double to_inches;
    double c;  // cosine of the batter
    bool stickup;
    double hs;  // vertical stick-up height
    double lv;  // depth of the tip below ground
    int n;      // nodes and elements
    double s_total;
    double sv;
    double dl;
    double dlv;
    double od;
    double id;
};

// The pile's axial stiffness: one value for a single section, else the rows of
// PileSectionTable.
struct SectionStiffness {
    bool single_section;
    double single_ae;
};

// Everything below works in inches (English) or metres (SI); the SI diameters
// are turned into metres in place because the verification curves, which run
// after this routine, read them so.
SolverGeometry set_up_geometry() {
    SolverGeometry g{};
    g.english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    set_unit_labels(AnalysisOptions.unit_system);
    g.to_inches = g.english ? 12.0 : 1.0;
    g.c = std::cos(PileInput.batter_angle);
    g.stickup = PileInput.stickup_length > sp(1e-6);
    g.hs = PileInput.stickup_length * g.to_inches * g.c;
    g.lv = PileInput.pile_length * g.to_inches * g.c;
    g.n = DepthGrid.point_count;
    TzSolverState.node_count = g.n;
    TzSolverState.tolerance = SETTLEMENT_TOLERANCE;
    TzSolverState.total_length = (PileInput.stickup_length + PileInput.pile_length) * g.to_inches;
    g.s_total = TzSolverState.total_length;
    g.sv = g.s_total * g.c;
    g.dl = g.s_total / g.n;
    g.dlv = g.sv / g.n;
    if (!g.english) {
        PileInput.outside_diameter = PileInput.outside_diameter / 1000.0;
        PileInput.inside_diameter = PileInput.inside_diameter / 1000.0;
    }
    g.od = PileInput.outside_diameter;
    g.id = PileInput.inside_diameter;
    return g;
}

// Layer curves, for the printout only: three in the stick-up (no friction
// there) and three per soil layer thick enough to hold them; the joints of
// zero thickness between input layers are skipped. Returns the curve count;
// first_soil_curve is the first curve that is not in the stick-up.
int build_layer_curves(const SolverGeometry& g, int& first_soil_curve) {
    const double delta = g.english ? sp(0.5) : sp(0.01);
    int count = 0;
    if (g.stickup) {
        const double depths[3] = {0.0, g.hs / 2, g.hs - delta};
        for (double d : depths) {
            ++count;
            TzCurveTable.depth[count] = d;
            TzCurveTable.curve_kind[count] = 2;
            TzCurveTable.friction_angle[count] = 0.0;
            TzCurveTable.t_max[count] = 0.0;
        }
    }
    first_soil_curve = count + 1;
    const auto& z = SoilProfile.depth;
    for (int j = 1; j <= SoilProfile.point_count - 1; ++j) {
        if (!(z[j + 1] - z[j] >= MIN_LAYER_THICKNESS)) continue;
        const double top = z[j] * g.to_inches, bottom = z[j + 1] * g.to_inches;
        const double t1 = SoilProfile.soil_type[j], t2 = SoilProfile.soil_type[j + 1];
        const int kind = (t1 == 1.0 && t2 == 1.0) ? 1 : ((t1 == 2.0 && t2 == 2.0) ? 2 : 3);
        const double p1 = SoilProfile.friction_angle[j], p2 = SoilProfile.friction_angle[j + 1];
        const double depths[3] = {top + delta, (top + bottom) / 2, bottom - delta};
        for (int m = 0; m < 3; ++m) {
            ++count;
            TzCurveTable.depth[count] = depths[m] + g.hs;
            TzCurveTable.curve_kind[count] = kind;
            TzCurveTable.friction_angle[count] =
                m == 1 ? (p1 + p2) / 2 : from_lower_point(top, p1, bottom, p2, depths[m]);
        }
    }
    TzCurveTable.curve_count = count;
    for (int k = 1; k <= count; ++k) {
        const double below_ground = TzCurveTable.depth[k] - g.hs;
        if (k >= first_soil_curve) TzCurveTable.t_max[k] = interpolate_skin_friction_at_depth(below_ground);
        fill_tz_curve(k, below_ground);
    }
    return count;
}

// The layer curves to the report and the plot-data file alike, the stick-up
// curves left out: they carry no friction and the reader asked about the soil.
void write_layer_curves(const SolverGeometry& g, int count, int first_soil_curve) {
    TextFile& report = OpenFiles.report;
    TextFile& plot = OpenFiles.plot;
    write_tz_curve_heading();
    write_free_values(plot, {count - (first_soil_curve - 1)});
    const RecordLayout curve_record = parse_layout(TZ_CURVE_RECORD);
    const RecordLayout point_record = parse_layout(TZ_POINT_RECORD);
    for (int k = first_soil_curve; k <= count; ++k) {
        const int running = k - first_soil_curve + 1;
        const double shown_depth = g.english ? (TzCurveTable.depth[k] - g.hs) / 12.0 : TzCurveTable.depth[k] - g.hs;
        write_record_to_both(report, plot, curve_record, {running, TZ_CURVE_POINTS, shown_depth});
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            write_record_to_both(report, plot, point_record,
                                 {TzCurveTable.load_transfer(p, k), TzCurveTable.movement(p, k)});
        }
    }
}

// Node curves, which the march uses, one per grid node from the ground surface
// to the tip; they take the slots of the layer curves, which are done with.
void build_node_curves(const SolverGeometry& g) {
    const int n = g.n;
    for (int k = 1; k <= n; ++k) {
        const double x = (k - 1) * g.lv / (n - 1);
        TzCurveTable.depth[k] = x + g.hs;
        TzCurveTable.t_max[k] = (g.stickup && k == 1) ? 0.0 : interpolate_skin_friction_at_depth(x);
        TzCurveTable.curve_kind[k] = find_soil_type_at_depth(x);
        TzCurveTable.friction_angle[k] = interpolate_friction_angle_at_depth(x);
        fill_tz_curve(k, x);
    }
}

// Axial stiffness along the pile: one area along the whole length, taken from
// the most specific input given, or the area table's rows as they stand.
SectionStiffness build_section_table(const SolverGeometry& g) {
    const double e = PileInput.elastic_modulus;
    SectionStiffness stiffness{AreaTable.area_option < 2, 0.0};
    if (stiffness.single_section) {
        double a;
        if (AreaTable.single_area > sp(1e-5)) a = AreaTable.single_area;
        else if (PileInput.tip_area > sp(1e-5)) a = g.english ? PileInput.tip_area * 144.0 : PileInput.tip_area;
        else a = (g.od * g.od - g.id * g.id) * QUARTER_PI_SHORT;
        stiffness.single_ae = a * e;
        PileSectionTable.distance[1] = 0.0;
        PileSectionTable.axial_stiffness[1] = stiffness.single_ae;
        PileSectionTable.distance[2] = g.s_total;
        PileSectionTable.axial_stiffness[2] = stiffness.single_ae;
        PileSectionTable.row_count = 1;
    } else {
        PileSectionTable.row_count = AreaTable.point_count;
        for (int i = 1; i <= AreaTable.point_count; ++i) {
            PileSectionTable.distance[i] = AreaTable.distance[i] * g.to_inches;
            PileSectionTable.axial_stiffness[i] = AreaTable.area[i] * e;
        }
    }
    TzSolverState.element_diameter = g.od;
    return stiffness;
}

// The tip curve from the chosen method's end bearing at the last grid point
// and the soil at the tip, printed and written whatever the print switch: the
// load-settlement table reads against it.
void build_and_write_tip_curve(const SolverGeometry& g) {
    const int n = g.n;
    const double q_ult = g.english ? DepthGrid.end_bearing[n] * 1000.0 : DepthGrid.end_bearing[n];
    const double tip_depth_ft = PileInput.pile_length * g.c;
    int tip_point = SoilProfile.point_count;
    for (int j = 1; j <= SoilProfile.point_count; ++j) {
        if (SoilProfile.depth[j] >= tip_depth_ft) {
            tip_point = j;
            break;
        }
    }
    const std::int32_t tip_type = truncate_to_int32(SoilProfile.soil_type[tip_point]).value_or(0);
    const double phi_tip = interpolate_friction_angle_at_depth(g.lv);
    const int tip_sublayer = n <= SublayerProfile.count ? n : SublayerProfile.count;
    make_qz_curve(q_ult, tip_type, phi_tip, SublayerProfile.tip_reference_movement[tip_sublayer]);
    TextFile& report = OpenFiles.report;
    if (g.english) {
        write_record(report, "(/,/,/,8X,'TIP   LOAD',8X,'TIP MOVEMENT',/,12X,A3,15X,A3,/)",
                     {UnitLabels.force, UnitLabels.small_length});
    } else {
        write_record(report, "(/,/,/,8X,'TIP   LOAD',8X,'TIP MOVEMENT',/,12X,A3,15X,A3,/)",
                     {UnitLabels.force, UnitLabels.length});
    }
    const RecordLayout tip_row = parse_layout("(E18.4,E19.4)");
    for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
        const double q = g.english ? QzCurve.tip_load[p] / 1000.0 : QzCurve.tip_load[p];
        write_record_to_both(report, OpenFiles.plot, tip_row, {q, QzCurve.tip_movement[p]});
    }
}

// The assumed tip movements: the user's, as given, or the default list (in
// inches, so divided down in SI). Their count heads the load-distribution rows.
int set_tip_movements(const SolverGeometry& g) {
    int movements;
    if (TipMovementList.enabled == 1) {
        movements = TipMovementList.count;
        for (int m = 1; m <= movements; ++m) LoadSettlementCurve.tip_movement[m] = TipMovementList.movement[m];
    } else {
        movements = 13;
        for (int m = 1; m <= movements; ++m) {
            LoadSettlementCurve.tip_movement[m] =
                g.english ? DEFAULT_TIP_MOVEMENTS[m - 1] : DEFAULT_TIP_MOVEMENTS[m - 1] / INCHES_PER_METRE;
        }
    }
    LoadSettlementCurve.movement_count = movements;
    write_free_values(OpenFiles.plot, {movements});
    return movements;
}

// One element's state at its lower boundary and the values found for it.
struct ElementSolution {
    double p_mid = 0.0;
    double p_top = 0.0;
    double w_top = 0.0;
    double w_new = 0.0;
    bool converged = false;
};

// The mid-element movement at which the load shed to the soil and the elastic
// shortening of the lower half of the element agree. The count of iterations
// is bounded and a movement that is no longer finite stops them, so that a
// curve that will not settle gives a message instead of a hang.
ElementSolution solve_element(const SolverGeometry& g, int curve, double y, double s, double d, double ae,
                              double zero_friction, double load, double movement) {
    ElementSolution e;
    const double dl = g.dl;
    double w_mid = movement;
    for (int iteration = 1; iteration <= MAX_ITERATIONS; ++iteration) {
        double t = load_transfer_at(curve, y, w_mid, g.n);
        if (zero_friction > s) t = 0.0;
        const double dq = sp(3.1416) * d * dl * t;
        e.p_mid = load + dq / 2;
        e.p_top = load + dq;
        e.w_top = movement + dl * e.p_mid / ae;
        e.w_new = movement + (dl / 4) * (load + (load + e.p_top) / 2) / ae;
        if (std::fabs(e.w_new - w_mid) <= SETTLEMENT_TOLERANCE) {
            e.converged = true;
            break;
        }
        if (!std::isfinite(e.w_new)) break;
        w_mid = e.w_new;
    }
    if (!e.converged) {
        // The element keeps the values of its last evaluation, at the last
        // finite mid-element movement.
        e.w_new = w_mid;
    }
    return e;
}

// One assumed tip movement: from the tip load on the q-z curve, element by
// element up to the head, every printing-increment-th element (and the tip's
// and the head's) written as a load-distribution row.
void march_for_tip_movement(const SolverGeometry& g, const SectionStiffness& stiffness, int m,
                            const RecordLayout& distribution_row) {
    TextFile& report = OpenFiles.report;
    TextFile& plot = OpenFiles.plot;
    const int n = g.n;
    const double zero_friction = PileInput.zero_friction_length * g.to_inches;
    const double taper = PileInput.taper_angle;
    const int p = AnalysisOptions.printing_increment;
    int curve = n - 1;
    const double z_tip = LoadSettlementCurve.tip_movement[m];
    const double q_tip = tip_load_at(z_tip);
    LoadSettlementCurve.tip_load[m] = q_tip;
    double load = q_tip;
    double movement = z_tip;
    int counter = p - 1;
    for (int i = 1; i <= n; ++i) {
        const double s = g.s_total - (i - 0.5) * g.dl;
        const double y = g.sv - (i - 0.5) * g.dlv;
        const double d = taper > 0 ? g.od - 2.0 * y * std::tan(taper * RADIANS_PER_DEGREE) : g.od;
        const double ae = axial_stiffness_at(s, stiffness.single_section, stiffness.single_ae);
        curve = node_curve_at(y, curve, n);
        const ElementSolution e = solve_element(g, curve, y, s, d, ae, zero_friction, load, movement);
        if (!e.converged) {
            write_record(report,
                         "(/,1X,'THE MID-ELEMENT MOVEMENT DID NOT CONVERGE FOR THE TIP MOVEMENT ',E12.4,1X,A3,"
                         "' IN ELEMENT ',I5,' (COUNTED FROM THE TIP)')",
                         {z_tip, g.english ? "IN." : "M. ", i});
        }
        load = e.p_top;
        movement = e.w_top;
        TzSolverState.element_diameter = d;
        ++counter;
        if (counter == p || i == n) {
            write_record(plot, distribution_row,
                         {g.english ? s / 12.0 : s, g.english ? e.p_mid / 1000.0 : e.p_mid, e.w_new});
            counter = 0;
        }
    }
    LoadSettlementCurve.top_load[m] = load;
    LoadSettlementCurve.top_movement[m] = movement;
}

}  // namespace

void solve_load_transfer(std::int32_t print_switch) {
    const SolverGeometry g = set_up_geometry();
    int first_soil_curve = 1;
    const int count = build_layer_curves(g, first_soil_curve);
    if (print_switch == 1) write_layer_curves(g, count, first_soil_curve);
    build_node_curves(g);
    const SectionStiffness stiffness = build_section_table(g);
    build_and_write_tip_curve(g);
    const int movements = set_tip_movements(g);
    const RecordLayout distribution_row = parse_layout("(3X,E10.3,3X,E10.3,3X,E10.3)");
    for (int m = 1; m <= movements; ++m) march_for_tip_movement(g, stiffness, m, distribution_row);
}

}  // namespace pile
