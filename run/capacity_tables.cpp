// Capacity tables of the report and capacity rows of the plot-data file.
#include "run/capacity_tables.hpp"

#include <cmath>
#include <vector>

#include "common/constants.hpp"
#include "common/record_output.hpp"
#include "common/run_files.hpp"
#include "run/run_records.hpp"
#include "run/table_heading.hpp"

namespace pile {

namespace {

// Several methods point at the same arrays. API RP-2A, NGI, ICP, FUGRO and the default all read
// DepthGrid.side_capacity, DepthGrid.end_bearing and ResultColumns.method_total. Their tables
// therefore print whatever those arrays hold when the table is written.
struct TableSources {
    const Array1<double, MAX_GRID_NODES>* skin;
    const Array1<double, MAX_GRID_NODES>* end_bearing;
    const Array1<double, MAX_GRID_NODES>* ultimate;
    const Array1<double, MAX_GRID_NODES>* plug_length;  // none for the user units
    int plug_code;                                       // MethodCode of the plug mark; 0 none
    const char* title;                                   // composer title; nullptr for an own heading
};

// Any value not listed, including the UWA entry, takes the default branch with MethodCode::UWA.
// FUGRO and the default have a null title, so write_method_table calls write_own_table_heading for
// them, as it does for the user units. The user units' null plug_length and code 0 are never read,
// because the plug column is off for them.
TableSources sources_of(int listed) {
    switch (listed) {
        case ListedMethod::USER_UNITS:
            return {&MethodProfiles.user_side_capacity, &MethodProfiles.user_tip_capacity, &ResultColumns.user_total,
                    nullptr, 0, nullptr};
        case ListedMethod::FHWA:
            return {&MethodProfiles.fhwa_side_capacity, &MethodProfiles.fhwa_end_bearing, &ResultColumns.fhwa_total,
                    &MethodProfiles.fhwa_plug_length, MethodCode::FHWA, "*  FED. HWY. METHOD  *"};
        case ListedMethod::ARMY_CORPS:
            return {&DepthGrid.side_capacity, &MethodProfiles.army_corps_end_bearing, &ResultColumns.army_corps_total,
                    &MethodProfiles.army_corps_plug_length, MethodCode::ARMY_CORPS, "* ARMY CORPS METHOD  *"};
        case ListedMethod::REVISED_LAMBDA:
            return {&MethodProfiles.lambda_side_capacity, &DepthGrid.end_bearing, &ResultColumns.lambda_total,
                    &DepthGrid.plug_length, MethodCode::REVISED_LAMBDA, "*  LAMBDA 2 METHOD   *"};
        case ListedMethod::API_RP2A:
            return {&DepthGrid.side_capacity, &DepthGrid.end_bearing, &ResultColumns.method_total,
                    &DepthGrid.plug_length, MethodCode::API_RP2A, "*  API RP-2A (2010)  *"};
        case ListedMethod::NGI:
            return {&DepthGrid.side_capacity, &DepthGrid.end_bearing, &ResultColumns.method_total,
                    &DepthGrid.plug_length, MethodCode::NGI, "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *"};
        case ListedMethod::ICP_MTD:
            return {&DepthGrid.side_capacity, &DepthGrid.end_bearing, &ResultColumns.method_total,
                    &DepthGrid.plug_length, MethodCode::ICP_MTD, "*  IMPERIAL COLLEGE (MTD) METHOD  *"};
        case ListedMethod::FUGRO:
            return {&DepthGrid.side_capacity, &DepthGrid.end_bearing, &ResultColumns.method_total,
                    &DepthGrid.plug_length, MethodCode::FUGRO, nullptr};
        default:
            return {&DepthGrid.side_capacity, &DepthGrid.end_bearing, &ResultColumns.method_total,
                    &DepthGrid.plug_length, MethodCode::UWA, nullptr};
    }
}

// The unit friction of node k that a table saves for the hand-over and
// prints last in its plot row.
double unit_friction_of(int listed, int k) {
    // The user-units case indexes sublayers by node number, clamped to SublayerProfile.count. With
    // count 5, node 9 reads sublayer 5. Every method not named here uses the capped grid friction.
    switch (listed) {
        case ListedMethod::USER_UNITS: return SublayerProfile.unit_skin_friction[k <= SublayerProfile.count ? k : SublayerProfile.count];
        case ListedMethod::FHWA: return MethodProfiles.fhwa_unit_friction[k];
        case ListedMethod::ARMY_CORPS: return DepthGrid.unit_friction[k];
        case ListedMethod::REVISED_LAMBDA: return MethodProfiles.lambda_unit_friction[k];
        default: return DepthGrid.capped_unit_friction[k];
    }
}

// The plug column needs four things: an inside diameter of at least ZERO_FLOOR, a pile not marked
// closed-ended, a computed plug condition, and loading other than tension.
bool plug_column_printed() {
    return !(PileInput.inside_diameter < ZERO_FLOOR) && PileInput.closed_end != 1 &&
           AnalysisOptions.plug_condition == PlugCondition::COMPUTED &&
           AnalysisOptions.loading_type != LoadingType::TENSION;
}

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

}  // namespace

// Depth is measured vertically from node 1, so node 1 is always depth 0. With lengths 10 and 20
// and a batter of 0.2 rad (cos 0.980), node 2 is 9.80 deep. With elevation option 1 and reference
// 100, that becomes elevation 90.20.
void make_depth_column(Array1<double, MAX_GRID_NODES>& result, const Array1<double, MAX_GRID_NODES>& lengths, int n,
                       double batter_angle, double reference_elevation, std::int32_t elevation_option) {
    for (int k = 1; k <= n; ++k) {
        const double depth = (lengths[k] - lengths[1]) * std::cos(batter_angle);
        result[k] = elevation_option == 1 ? reference_elevation - depth : depth;
    }
}

// With elevation option 1 the result equals the depth column, which is an elevation. Otherwise the
// raw lengths are used, not offset by lengths[1].
void make_length_column(Array1<double, MAX_GRID_NODES>& result, const Array1<double, MAX_GRID_NODES>& lengths, int n,
                        double batter_angle, double reference_elevation, std::int32_t elevation_option) {
    for (int k = 1; k <= n; ++k) {
        result[k] = elevation_option == 1 ? reference_elevation - (lengths[k] - lengths[1]) * std::cos(batter_angle)
                                          : lengths[k];
    }
}

// p must be at least 1, since it divides. For n=10 and p=3, 9/3+1 gives 4 rows (nodes 1, 4, 7, 10)
// with no remainder. For n=11 and p=3, the remainder adds a fifth row for node 11. For n=1 there
// is one row.
int printed_row_count(int n, int p) {
    int rows = (n - 1) / p + 1;
    if ((n - 1) % p != 0) ++rows;
    return rows;
}

// Counts the tables the passes will write: every selected method of 1 to 4,
// the user units when some sublayer carries user values, the cone-penetration
// methods when they are enabled.
void write_plot_header(bool user_values_present) {
    int curves = 0;
    for (int m = 1; m <= 4; ++m) {
        if (MethodFlags[m] == 1) ++curves;
    }
    if (MethodFlags[5] == 1 && user_values_present) ++curves;
    if (AnalysisOptions.cpt_methods_enabled == 1) {
        for (int m = 6; m <= 9; ++m) {
            if (MethodFlags[m] == 1) ++curves;
        }
    }
    // The rows per curve use the same rule as the printing loop of write_method_table. The header
    // therefore matches the plot rows each table writes.
    write_free_values(OpenFiles.plot, {curves, printed_row_count(DepthGrid.point_count, AnalysisOptions.printing_increment),
                                      AnalysisOptions.unit_system, AnalysisOptions.load_transfer_method});
}

// The banner is three lines, stars then text then stars, all shifted by the same indent. Each star
// row is as wide as its text row: 18, 35 or 45 characters.
void write_own_table_heading(int listed) {
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    const bool battered = PileInput.batter_angle != 0.0;
    const bool general = listed == ListedMethod::USER_UNITS;
    // plug_column_printed already excludes tension, so the explicit tension test does not change
    // the result.
    const bool plug = !general && !tension && plug_column_printed();
    std::string banner_stars, banner_text;
    int indent;
    if (general) {
        indent = 29;
        banner_stars = std::string(18, '*');
        banner_text = "* GENERAL METHOD *";
    } else if (listed == ListedMethod::FUGRO) {
        indent = 20;
        banner_stars = std::string(35, '*');
        banner_text = "*    FUGRO 2004 (FUGRO) METHOD    *";
    } else {
        indent = 13;
        banner_stars = std::string(45, '*');
        banner_text = "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *";
    }
    std::string line1, line2;
    const std::string l(UnitLabels.length.view());
    const std::string f(UnitLabels.force.view());
    std::string units;
    // A battered pile gets an extra leading column for the length along the pile, beside the
    // vertical depth. Under tension, the end-bearing heading becomes self weight.
    if (battered) {
        if (tension) {
            line1 = "PILE LENGTH      DEPTH         SKIN          SELF      ULTIMATE";
            line2 = "BELOW GND.    BELOW GND.    FRICTION        WEIGHT     CAPACITY";
        } else {
            line1 = "PILE LENGTH      DEPTH         SKIN          END       ULTIMATE";
            line2 = general ? "BELOW GND.    BELOW GND.    FRICTION        BEARING    CAPACITY"
                            : "BELOW GND.    BELOW GND.    FRICTION       BEARING     CAPACITY";
        }
        // Each length column gets the length unit label and each force column the force unit
        // label. Fixed gaps separate them.
        units = l + blanks(10) + l + blanks(10) + f + blanks(11) + f + blanks(10) + f;
    } else {
        if (tension) {
            line1 = "   PILE          SKIN          SELF      ULTIMATE";
            line2 = "PENETRATION   FRICTION        WEIGHT     CAPACITY";
        } else {
            line1 = "   PILE          SKIN          END       ULTIMATE";
            line2 = "PENETRATION   FRICTION       BEARING     CAPACITY";
        }
        units = l + blanks(10) + f + blanks(11) + f + blanks(10) + f;
    }
    // The plug length is a length, so its unit row uses the length label.
    if (plug) {
        line1 += blanks(8) + "PLUG";
        line2 += blanks(7) + "LENGTH";
        units += blanks(10) + l;
    }
    // The layout writes three blank lines before the banner and one after. The two heading lines
    // follow at column 11 and the unit line at column 15.
    write_record(OpenFiles.report, "(/,/,/,A,/,A,/,A,/,/,10X,A,/,10X,A,/,14X,A)",
                 {blanks(indent) + banner_stars, blanks(indent) + banner_text, blanks(indent) + banner_stars, line1,
                  line2, units});
}

// Every call rebuilds the depth and length columns and saves the hand-over values for every node,
// even when write_table is false. Printing covers only node 1, every p-th node after it, and the
// last node.
void write_method_table(int listed, bool write_table) {
    const int n = DepthGrid.point_count;
    const int p = AnalysisOptions.printing_increment;
    const TableSources src = sources_of(listed);
    const bool general = listed == ListedMethod::USER_UNITS;
    const bool plug = !general && plug_column_printed();
    const bool battered = PileInput.batter_angle != 0.0;
    // Only the method chosen for load transfer copies its end bearing into
    // MethodProfiles.user_tip_capacity, overwriting it. The user units, FHWA, Army Corps and
    // revised lambda never do.
    const bool saves_end_bearing = !general && listed != ListedMethod::FHWA && listed != ListedMethod::ARMY_CORPS &&
                                   listed != ListedMethod::REVISED_LAMBDA &&
                                   listed == AnalysisOptions.load_transfer_method;

    if (write_table) {
        if (src.title != nullptr) {
            write_capacity_table_heading(OpenFiles.report, src.title, AnalysisOptions.unit_system,
                                         AnalysisOptions.loading_type, PileInput.batter_angle,
                                         AnalysisOptions.elevation_output, PileInput.inside_diameter,
                                         PileInput.closed_end, AnalysisOptions.plug_condition);
        } else {
            write_own_table_heading(listed);
        }
    }
    make_depth_column(ResultColumns.depth_column, DepthGrid.coordinate, n, PileInput.batter_angle,
                      AnalysisOptions.reference_elevation, AnalysisOptions.elevation_output);
    make_length_column(ResultColumns.length_column, DepthGrid.coordinate, n, PileInput.batter_angle,
                       AnalysisOptions.reference_elevation, AnalysisOptions.elevation_output);

    RecordLayout row;
    // The layout must match the values pushed below. The optional battered length comes first,
    // then an A1 plug mark and a plug length only when plug is set.
    if (general) {
        row = parse_layout(battered ? "(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)" : "(11X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)");
    } else if (battered) {
        row = parse_layout(plug ? "(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,A1,3X,F9.1,3X,F9.2)"
                                : "(11X,F7.2,6X,F7.2,6X,F8.1,6X,F8.1,4X,F9.1)");
    } else {
        row = parse_layout(plug ? "(11X,F7.2,6X,F8.1,6X,F8.1,A1,3X,F9.1,3X,F9.2)" : "(15X,F7.2,9X,F8.1,8X,F8.1,7X,F9.1)");
    }
    const RecordLayout plot_row = parse_layout("(2X,F7.2,2X,F8.1,2X,F8.1,2X,F9.1,2X,F9.3)");

    // Starting at p - 1 makes the first increment reach p, so node 1 prints. For p=3 and n=8 the
    // printed nodes are 1, 4, 7 and the last node 8.
    int counter = p - 1;
    for (int k = 1; k <= n; ++k) {
        const double friction = unit_friction_of(listed, k);
        // The friction is saved in this method's column for every node, printed or not.
        MethodProfiles.saved_capped_friction(k, listed) = friction;
        if (saves_end_bearing) MethodProfiles.user_tip_capacity[k] = (*src.end_bearing)[k];
        // For the user units saves_end_bearing is false, so this copies the user's own tip
        // capacity and not another method's.
        if (general) MethodProfiles.user_tip_copy[k] = MethodProfiles.user_tip_capacity[k];
        ++counter;
        if (counter != p && k != n) continue;
        counter = 0;
        // The counter is still reset, so the saving above continues node by node while nothing
        // reaches either file.
        if (!write_table) continue;
        const double skin = (*src.skin)[k];
        const double end = (*src.end_bearing)[k];
        const double ultimate = (*src.ultimate)[k];
        std::vector<RecordValue> values;
        if (battered) values.push_back(DepthGrid.coordinate[k]);
        values.push_back(ResultColumns.depth_column[k]);
        values.push_back(skin);
        values.push_back(end);
        if (plug) {
            // A star right after the end bearing marks a node whose plug state, for this table's
            // method code, is unplugged.
            values.push_back(PlugState(k, src.plug_code) == PlugCondition::UNPLUGGED ? "*" : " ");
            values.push_back(ultimate);
            values.push_back((*src.plug_length)[k]);
        } else {
            values.push_back(ultimate);
        }
        write_record(OpenFiles.report, row, values);
        // The plot row is written only for printed nodes, so each curve has printed_row_count
        // rows. Its first value is the length column, which holds lengths or elevations.
        write_record(OpenFiles.plot, plot_row, {ResultColumns.length_column[k], skin, end, ultimate, friction});
    }
}

}  // namespace pile
