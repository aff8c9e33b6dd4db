// The capacity tables of the report and the capacity rows of the plot-data
// file: the node columns, the printed nodes, every row layout written out
// column by column, the columns each method's table takes, the headings the
// user-units, FUGRO and UWA tables write themselves, the plot header and the
// values saved for the load-transfer hand-over. Then whole API RP-2A runs of a
// small vertical and a small battered pile checked against hand calculations,
// FHWA and USACE runs of a layered pile against hand calculations,
// the LRFD bearing factor, the hand-over to the load-transfer analysis, a
// load-transfer method that did not run, and repeated runs in one process.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/text_file.hpp"
#include "run/capacity_tables.hpp"
#include "run/run_records.hpp"
#include "run/table_heading.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

using pile::AnalysisOptions;
using pile::DepthGrid;
using pile::MethodFlags;
using pile::MethodProfiles;
using pile::PileInput;
using pile::PlugState;
using pile::ResultColumns;
using pile::SublayerProfile;

// The records of a file's bytes; every record must end with CR LF.
std::vector<std::string> split_records(const std::string& bytes) {
    EXPECT_TRUE(bytes.empty() || bytes.ends_with("\r\n")) << "bytes after the last CR LF";
    return crlf_records(bytes);
}

std::string joined(const std::vector<std::string>& records) {
    std::string out;
    for (const std::string& r : records) out += "[" + r + "]\n";
    return out;
}

struct Written {
    std::vector<std::string> report;
    std::vector<std::string> plot;
};

// What `write` sends to the report and the plot-data file, both opened on
// fresh files around it.
Written capture(const std::function<void()>& write) {
    pile::open_text_file(pile::OpenFiles.report, "table.out", pile::FileMode::Write);
    pile::open_text_file(pile::OpenFiles.plot, "table.plt", pile::FileMode::Write);
    write();
    pile::close_text_file(pile::OpenFiles.report);
    pile::close_text_file(pile::OpenFiles.plot);
    return {split_records(read_file("table.out")), split_records(read_file("table.plt"))};
}

// Both the composer's headings and the tables' own headings are ten records.
constexpr std::size_t HEADING_RECORDS = 10;

std::vector<std::string> rows_after_heading(const std::vector<std::string>& report) {
    if (report.size() < HEADING_RECORDS) {
        ADD_FAILURE() << "no complete heading:\n" << joined(report);
        return {};
    }
    return std::vector<std::string>(report.begin() + HEADING_RECORDS, report.end());
}

// Cleared records and an English table of a closed-ended vertical pile in
// compression, every node printed, no elevations, no load-transfer method.
class CapacityTable : public testing::Test {
protected:
    void SetUp() override {
        reset_records(MethodProfiles, SublayerProfile, PlugState, ResultColumns, DepthGrid, PileInput, AnalysisOptions,
                      MethodFlags);
        AnalysisOptions.unit_system = pile::UnitSystem::ENGLISH;
        pile::set_unit_labels_for(pile::UnitSystem::ENGLISH);
        AnalysisOptions.printing_increment = 1;
        AnalysisOptions.length_increment = 2.5;
        AnalysisOptions.loading_type = pile::LoadingType::COMPRESSION;
        PileInput.outside_diameter = 24.0;
        PileInput.closed_end = 1;
    }

    // n nodes, the lengths along the pile as the pass sequence leaves them.
    static void grid(int n, double dz) {
        DepthGrid.point_count = n;
        SublayerProfile.count = n + 3;
        for (int k = 1; k <= n; ++k) DepthGrid.coordinate[k] = (k - 1) * dz;
    }

    static void open_ended() {
        PileInput.inside_diameter = 22.5;
        PileInput.closed_end = 0;
        AnalysisOptions.plug_condition = pile::PlugCondition::COMPUTED;
    }

    TempWorkDir dir_;
};

// ------------------------------------------------------------ node columns

TEST(TableNodeColumns, DepthIsTheLengthFromTheFirstNodeAlongTheBatterAndElevationIsMeasuredDownFromE0) {
    const double c = std::cos(0.5);  // 0.8775825618903728
    struct Case {
        const char* what;
        std::array<double, 3> lengths;
        double batter;
        double e0;
        std::int32_t option;
        std::array<double, 3> depth, length;
    };
    const Case cases[] = {
        {"vertical", {0.0, 2.0, 4.0}, 0.0, 100.0, 0, {0.0, 2.0, 4.0}, {0.0, 2.0, 4.0}},
        {"battered", {0.0, 2.0, 4.0}, 0.5, 100.0, 0, {0.0, 2.0 * c, 4.0 * c}, {0.0, 2.0, 4.0}},
        {"battered, elevations", {0.0, 2.0, 4.0}, 0.5, 100.0, 1,
         {100.0, 100.0 - 2.0 * c, 100.0 - 4.0 * c}, {100.0, 100.0 - 2.0 * c, 100.0 - 4.0 * c}},
        // The depth counts from the first node; the length column is L(k) itself.
        {"first node not at 0", {3.0, 5.0, 7.0}, 0.0, 20.0, 0, {0.0, 2.0, 4.0}, {3.0, 5.0, 7.0}},
        {"first node not at 0, battered", {3.0, 5.0, 7.0}, 0.5, 20.0, 0, {0.0, 2.0 * c, 4.0 * c}, {3.0, 5.0, 7.0}},
        {"first node not at 0, elevations", {3.0, 5.0, 7.0}, 0.0, 20.0, 1, {20.0, 18.0, 16.0}, {20.0, 18.0, 16.0}},
        {"negative ground elevation", {0.0, 2.0, 4.0}, 0.0, -10.0, 1, {-10.0, -12.0, -14.0}, {-10.0, -12.0, -14.0}},
        // Only an option of exactly 1 gives elevations.
        {"option 2 is not the elevation option", {0.0, 2.0, 4.0}, 0.0, 100.0, 2, {0.0, 2.0, 4.0}, {0.0, 2.0, 4.0}},
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.what);
        pile::Array1<double, pile::MAX_GRID_NODES> lengths, depth, length;
        for (int k = 1; k <= 3; ++k) lengths[k] = cs.lengths[k - 1];
        depth[4] = length[4] = -7.0;  // beyond n: untouched
        pile::make_depth_column(depth, lengths, 3, cs.batter, cs.e0, cs.option);
        pile::make_length_column(length, lengths, 3, cs.batter, cs.e0, cs.option);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_NEAR(depth[k], cs.depth[k - 1], 1e-12) << "node " << k;
            EXPECT_NEAR(length[k], cs.length[k - 1], 1e-12) << "node " << k;
        }
        EXPECT_EQ(depth[4], -7.0);
        EXPECT_EQ(length[4], -7.0);
    }

    // No nodes: nothing is written.
    pile::Array1<double, pile::MAX_GRID_NODES> lengths, depth, length;
    lengths[1] = 1.0;
    depth[1] = length[1] = -7.0;
    for (int n : {0, -3}) {
        pile::make_depth_column(depth, lengths, n, 0.0, 50.0, 1);
        pile::make_length_column(length, lengths, n, 0.0, 50.0, 1);
        EXPECT_EQ(depth[1], -7.0);
        EXPECT_EQ(length[1], -7.0);
    }
}

// ---------------------------------------------------------- printed nodes

// The skin-friction column holds the node number, so each row names its node.
TEST_F(CapacityTable, PrintedNodesAreTheFirstEveryPthAndTheLast) {
    struct Case {
        int n, p;
        std::vector<int> nodes;
    };
    const Case cases[] = {
        {4, 1, {1, 2, 3, 4}},
        {1, 1, {1}},
        {1, 5, {1}},
        {11, 5, {1, 6, 11}},
        {12, 5, {1, 6, 11, 12}},
        {5, 2, {1, 3, 5}},
        {6, 2, {1, 3, 5, 6}},
        {4, 3, {1, 4}},   // p = n - 1
        {4, 10, {1, 4}},  // p greater than n - 1
        {2, 7, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.n << ", p = " << c.p);
        grid(c.n, 1.0);
        AnalysisOptions.printing_increment = c.p;
        for (int k = 1; k <= c.n; ++k) {
            DepthGrid.side_capacity[k] = k;
            DepthGrid.capped_unit_friction[k] = 0.001 * k;
        }
        EXPECT_EQ(pile::printed_row_count(c.n, c.p), static_cast<int>(c.nodes.size()));
        const Written w = capture([] { pile::write_method_table(pile::ListedMethod::API_RP2A, true); });
        const std::vector<std::string> rows = rows_after_heading(w.report);
        ASSERT_EQ(rows.size(), c.nodes.size()) << joined(w.report);
        ASSERT_EQ(w.plot.size(), c.nodes.size()) << joined(w.plot);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const std::string node = std::to_string(c.nodes[i]);
            // Vertical layout: the skin friction is the F8.1 in columns 32-39,
            // in the plot row the F8.1 in columns 12-19 and the unit friction
            // the F9.3 in columns 43-51.
            EXPECT_EQ(rows[i].substr(31, 8), rj(node + ".0", 8)) << rows[i];
            EXPECT_EQ(w.plot[i].substr(11, 8), rj(node + ".0", 8)) << w.plot[i];
            char friction[16];
            std::snprintf(friction, sizeof friction, "%.3f", 0.001 * c.nodes[i]);
            EXPECT_EQ(w.plot[i].substr(42, 9), rj(friction, 9)) << w.plot[i];
        }
    }
}

// ------------------------------------------------------------ row layouts

// The values of three nodes 2.5 ft apart, as the fields print them.
struct NodeText {
    const char *skin, *end, *ultimate, *plug, *friction;
    char mark;
};
const NodeText NODE_TEXT[3] = {
    {"0.0", "3.5", "3.5", "0.00", "0.293", '*'},
    {"11.7", "9.5", "21.2", "2.50", "0.464", ' '},
    {"1234.6", "9876.5", "11111.1", "5.00", "1.235", '*'},
};

// The same values in the arrays the API RP-2A and the user-units tables read.
void fill_three_nodes() {
    const double skin[3] = {0.0, 11.71, 1234.56};
    const double end[3] = {3.52, 9.48, 9876.54};
    const double ultimate[3] = {3.52, 21.19, 11111.1};
    const double plug[3] = {0.0, 2.5, 5.0};
    const double friction[3] = {0.2931, 0.4644, 1.2346};
    const int state[3] = {2, 1, 2};
    for (int k = 1; k <= 3; ++k) {
        DepthGrid.side_capacity[k] = MethodProfiles.user_side_capacity[k] = skin[k - 1];
        DepthGrid.end_bearing[k] = MethodProfiles.user_tip_capacity[k] = end[k - 1];
        ResultColumns.method_total[k] = ResultColumns.user_total[k] = ultimate[k - 1];
        DepthGrid.plug_length[k] = plug[k - 1];
        DepthGrid.capped_unit_friction[k] = SublayerProfile.unit_skin_friction[k] = friction[k - 1];
        PlugState(k, pile::MethodCode::API_RP2A) = state[k - 1];
    }
}

enum class Layout { Vertical, VerticalWithPlug, Battered, BatteredWithPlug, VerticalGeneral };

std::string expected_row(Layout layout, const std::string& length, const std::string& depth, const NodeText& v) {
    const std::string mark(1, v.mark);
    switch (layout) {
        case Layout::Vertical:
            return blanks(15) + rj(depth, 7) + blanks(9) + rj(v.skin, 8) + blanks(8) + rj(v.end, 8) + blanks(7) +
                   rj(v.ultimate, 9);
        case Layout::VerticalWithPlug:
            return blanks(11) + rj(depth, 7) + blanks(6) + rj(v.skin, 8) + blanks(6) + rj(v.end, 8) + mark +
                   blanks(3) + rj(v.ultimate, 9) + blanks(3) + rj(v.plug, 9);
        case Layout::Battered:
            return blanks(11) + rj(length, 7) + blanks(6) + rj(depth, 7) + blanks(6) + rj(v.skin, 8) + blanks(6) +
                   rj(v.end, 8) + blanks(4) + rj(v.ultimate, 9);
        case Layout::BatteredWithPlug:
            return blanks(11) + rj(length, 7) + blanks(6) + rj(depth, 7) + blanks(6) + rj(v.skin, 8) + blanks(6) +
                   rj(v.end, 8) + mark + blanks(3) + rj(v.ultimate, 9) + blanks(3) + rj(v.plug, 9);
        case Layout::VerticalGeneral:
            return blanks(11) + rj(depth, 7) + blanks(6) + rj(v.skin, 8) + blanks(6) + rj(v.end, 8) + blanks(4) +
                   rj(v.ultimate, 9);
    }
    return "";
}

std::string expected_plot_row(const std::string& first, const NodeText& v) {
    return blanks(2) + rj(first, 7) + blanks(2) + rj(v.skin, 8) + blanks(2) + rj(v.end, 8) + blanks(2) +
           rj(v.ultimate, 9) + blanks(2) + rj(v.friction, 9);
}

TEST_F(CapacityTable, EachPileAndLoadingGetsItsRowLayout) {
    using Texts = std::array<const char*, 3>;
    const Texts lengths = {"0.00", "2.50", "5.00"};
    // cos(0.3) = 0.955336: depths 2.388 and 4.777; elevations from 50.
    const Texts battered_depths = {"0.00", "2.39", "4.78"};
    struct Case {
        const char* what;
        int listed;
        double batter;
        double inside_diameter;
        std::int32_t closed_end, plug_condition, loading;
        std::int32_t elevations;
        Layout layout;
        Texts depth;
        Texts plot_first;
    };
    const int API = pile::ListedMethod::API_RP2A, GENERAL = pile::ListedMethod::USER_UNITS;
    const Case cases[] = {
        {"vertical, closed end", API, 0.0, 0.0, 1, 0, 0, 0, Layout::Vertical, lengths, lengths},
        {"vertical, open end, plug computed", API, 0.0, 22.5, 0, 0, 0, 0, Layout::VerticalWithPlug, lengths, lengths},
        {"loading type 2 is compression", API, 0.0, 22.5, 0, 0, 2, 0, Layout::VerticalWithPlug, lengths, lengths},
        {"open end, plugged by the input", API, 0.0, 22.5, 0, 1, 0, 0, Layout::Vertical, lengths, lengths},
        {"open end, unplugged by the input", API, 0.0, 22.5, 0, 2, 0, 0, Layout::Vertical, lengths, lengths},
        {"open end in tension", API, 0.0, 22.5, 0, 0, 1, 0, Layout::Vertical, lengths, lengths},
        {"open section flagged closed", API, 0.0, 22.5, 1, 0, 0, 0, Layout::Vertical, lengths, lengths},
        // The zero floor is the single-precision 1e-10, a little above the double 1e-10.
        {"inside diameter 1e-10, below the floor", API, 0.0, 1e-10, 0, 0, 0, 0, Layout::Vertical, lengths, lengths},
        {"inside diameter 2e-10", API, 0.0, 2e-10, 0, 0, 0, 0, Layout::VerticalWithPlug, lengths, lengths},
        {"battered, closed end", API, 0.3, 0.0, 1, 0, 0, 0, Layout::Battered, battered_depths, lengths},
        {"battered, open end", API, 0.3, 22.5, 0, 0, 0, 0, Layout::BatteredWithPlug, battered_depths, lengths},
        {"battered, open end in tension", API, 0.3, 22.5, 0, 0, 1, 0, Layout::Battered, battered_depths, lengths},
        {"negative batter", API, -0.3, 0.0, 1, 0, 0, 0, Layout::Battered, battered_depths, lengths},
        {"user units, open end, plug computed", GENERAL, 0.0, 22.5, 0, 0, 0, 0, Layout::VerticalGeneral, lengths,
         lengths},
        {"user units, closed end", GENERAL, 0.0, 0.0, 1, 0, 0, 0, Layout::VerticalGeneral, lengths, lengths},
        {"user units, battered open end", GENERAL, 0.3, 22.5, 0, 0, 0, 0, Layout::Battered, battered_depths, lengths},
        // Elevations go into the depth field and the plot row's first
        // column; the pile-length field keeps L(k).
        {"vertical, elevations", API, 0.0, 0.0, 1, 0, 0, 1, Layout::Vertical, {"50.00", "47.50", "45.00"},
         {"50.00", "47.50", "45.00"}},
        {"battered, elevations", API, 0.3, 22.5, 0, 0, 0, 1, Layout::BatteredWithPlug, {"50.00", "47.61", "45.22"},
         {"50.00", "47.61", "45.22"}},
        {"user units, elevations", GENERAL, 0.0, 0.0, 1, 0, 0, 1, Layout::VerticalGeneral,
         {"50.00", "47.50", "45.00"}, {"50.00", "47.50", "45.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid(3, 2.5);
        fill_three_nodes();
        PileInput.batter_angle = c.batter;
        PileInput.inside_diameter = c.inside_diameter;
        PileInput.closed_end = c.closed_end;
        AnalysisOptions.plug_condition = c.plug_condition;
        AnalysisOptions.loading_type = c.loading;
        AnalysisOptions.elevation_output = c.elevations;
        AnalysisOptions.reference_elevation = 50.0;
        const int listed = c.listed;
        const Written w = capture([listed] { pile::write_method_table(listed, true); });
        const std::vector<std::string> rows = rows_after_heading(w.report);
        ASSERT_EQ(rows.size(), 3u) << joined(w.report);
        ASSERT_EQ(w.plot.size(), 3u) << joined(w.plot);
        for (int k = 1; k <= 3; ++k) {
            EXPECT_EQ(rows[k - 1], expected_row(c.layout, lengths[k - 1], c.depth[k - 1], NODE_TEXT[k - 1]))
                << "node " << k;
            EXPECT_EQ(w.plot[k - 1], expected_plot_row(c.plot_first[k - 1], NODE_TEXT[k - 1])) << "node " << k;
        }
    }
}

// ------------------------------------------------- columns of each method

// Every array a table may read holds values that name the array: the
// skin-friction candidates 100 + k, 200 + k, ..., the end-bearing candidates
// 1000 + k, ..., the ultimate capacities 10000 + k, ..., plug lengths 10 + k,
// ..., unit frictions 1.00k, 2.00k, .... The plug mark of each method comes
// from its own MethodCode column of PlugState: "*" at odd nodes there, and
// the opposite in every other column.
TEST_F(CapacityTable, EachMethodsTablePrintsItsOwnProfilesAndPlugMark) {
    const int n = 4;
    grid(n, 1.0);
    AnalysisOptions.printing_increment = 2;  // nodes 1, 3, 4
    open_ended();
    struct Case {
        int listed;
        const char* banner;  // record 5 of the heading
        double skin, end, ultimate, plug, friction;
        int code;  // 0: no plug column
    };
    const Case cases[] = {
        {1, "                            *  FED. HWY. METHOD  *", 200, 2000, 20000, 20, 3, 1},
        {2, "                            * ARMY CORPS METHOD  *", 100, 3000, 30000, 30, 2, 2},
        {3, "                            *  LAMBDA 2 METHOD   *", 300, 1000, 40000, 10, 4, 3},
        {4, "                            *  API RP-2A (2010)  *", 100, 1000, 10000, 10, 1, 4},
        {5, "                             * GENERAL METHOD *", 400, 4000, 50000, 0, 5, 0},
        {6, "                            *  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *", 100, 1000, 10000, 10,
         1, 5},
        {7, "                            *  IMPERIAL COLLEGE (MTD) METHOD  *", 100, 1000, 10000, 10, 1, 6},
        {8, "                    *    FUGRO 2004 (FUGRO) METHOD    *", 100, 1000, 10000, 10, 1, 7},
        {9, "             *  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *", 100, 1000, 10000, 10, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ListedMethod " << c.listed);
        for (int k = 1; k <= n; ++k) {
            DepthGrid.side_capacity[k] = 100 + k;
            MethodProfiles.fhwa_side_capacity[k] = 200 + k;
            MethodProfiles.lambda_side_capacity[k] = 300 + k;
            MethodProfiles.user_side_capacity[k] = 400 + k;
            DepthGrid.end_bearing[k] = 1000 + k;
            MethodProfiles.fhwa_end_bearing[k] = 2000 + k;
            MethodProfiles.army_corps_end_bearing[k] = 3000 + k;
            MethodProfiles.user_tip_capacity[k] = 4000 + k;
            ResultColumns.lambda_end_bearing[k] = 5000 + k;
            ResultColumns.method_total[k] = 10000 + k;
            ResultColumns.fhwa_total[k] = 20000 + k;
            ResultColumns.army_corps_total[k] = 30000 + k;
            ResultColumns.lambda_total[k] = 40000 + k;
            ResultColumns.user_total[k] = 50000 + k;
            DepthGrid.plug_length[k] = 10 + k;
            MethodProfiles.fhwa_plug_length[k] = 20 + k;
            MethodProfiles.army_corps_plug_length[k] = 30 + k;
            DepthGrid.capped_unit_friction[k] = 1 + 0.001 * k;
            DepthGrid.unit_friction[k] = 2 + 0.001 * k;
            MethodProfiles.fhwa_unit_friction[k] = 3 + 0.001 * k;
            MethodProfiles.lambda_unit_friction[k] = 4 + 0.001 * k;
            SublayerProfile.unit_skin_friction[k] = 5 + 0.001 * k;
            for (int code = 1; code <= 9; ++code) {
                const bool odd = k % 2 == 1;
                PlugState(k, code) = (code == c.code) == odd ? 2 : 1;
            }
        }
        const int listed = c.listed;
        const Written w = capture([listed] { pile::write_method_table(listed, true); });
        ASSERT_GE(w.report.size(), HEADING_RECORDS);
        EXPECT_EQ(w.report[4], c.banner);
        const std::vector<std::string> rows = rows_after_heading(w.report);
        ASSERT_EQ(rows.size(), 3u) << joined(w.report);
        ASSERT_EQ(w.plot.size(), 3u) << joined(w.plot);
        const int nodes[3] = {1, 3, 4};
        for (int i = 0; i < 3; ++i) {
            const int k = nodes[i];
            std::istringstream row(rows[i]);
            std::string depth, skin, end, ultimate, plug;
            row >> depth >> skin >> end >> ultimate >> plug;
            EXPECT_EQ(depth, std::to_string(k - 1) + ".00") << rows[i];
            EXPECT_EQ(std::stod(skin), c.skin + k) << rows[i];
            const std::string mark = c.code != 0 && k % 2 == 1 ? "*" : "";
            EXPECT_EQ(end, std::to_string(static_cast<int>(c.end) + k) + ".0" + mark) << rows[i];
            EXPECT_EQ(std::stod(ultimate), c.ultimate + k) << rows[i];
            if (c.code != 0) {
                EXPECT_EQ(std::stod(plug), c.plug + k) << rows[i];
            } else {
                EXPECT_EQ(plug, "") << "no plug column: " << rows[i];
            }
            std::istringstream plot(w.plot[i]);
            double first, p_skin, p_end, p_ultimate, p_friction;
            plot >> first >> p_skin >> p_end >> p_ultimate >> p_friction;
            EXPECT_EQ(first, k - 1.0);
            EXPECT_EQ(p_skin, c.skin + k);
            EXPECT_EQ(p_end, c.end + k);
            EXPECT_EQ(p_ultimate, c.ultimate + k);
            EXPECT_NEAR(p_friction, c.friction + 0.001 * k, 1e-9) << w.plot[i];
        }
    }
}

// ------------------------------------------------ values for the hand-over

// Whatever is printed, each table saves its unit friction at every node in
// its ListedMethod slot; the API RP-2A and cone-penetration tables also keep
// their end bearing in the user tip capacity when theirs is the load-transfer
// method, and the user-units table copies its tip capacity first. A table
// that is not printed writes nothing to either file.
TEST_F(CapacityTable, TableSavesTheHandOverValuesEvenWhenNotPrinted) {
    const int n = 4;
    grid(n, 1.0);
    AnalysisOptions.printing_increment = 2;  // node 2 is not printed
    struct Case {
        int listed, load_transfer;
        double friction;   // base of the unit friction the table saves
        bool saves_end;    // user tip capacity := the method's end bearing
        bool copies_user;  // user tip copy := the user tip capacity
    };
    const Case cases[] = {
        {1, 1, 3, false, false}, {2, 2, 2, false, false}, {3, 3, 4, false, false},
        {4, 4, 1, true, false},  {5, 5, 5, false, true},  {6, 6, 1, true, false},
        {7, 7, 1, true, false},  {8, 8, 1, true, false},  {9, 9, 1, true, false},
        // Another method chosen for load transfer: the end bearing stays.
        {4, 1, 1, false, false}, {4, 6, 1, false, false}, {9, 0, 1, false, false},
        {5, 4, 5, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ListedMethod " << c.listed << ", load transfer " << c.load_transfer);
        for (int k = 1; k <= n; ++k) {
            DepthGrid.end_bearing[k] = 1000 + k;
            MethodProfiles.user_tip_capacity[k] = 4000 + k;
            MethodProfiles.user_tip_copy[k] = -1.0;
            DepthGrid.capped_unit_friction[k] = 1 + 0.001 * k;
            DepthGrid.unit_friction[k] = 2 + 0.001 * k;
            MethodProfiles.fhwa_unit_friction[k] = 3 + 0.001 * k;
            MethodProfiles.lambda_unit_friction[k] = 4 + 0.001 * k;
            SublayerProfile.unit_skin_friction[k] = 5 + 0.001 * k;
            for (int m = 1; m <= 9; ++m) MethodProfiles.saved_capped_friction(k, m) = -1.0;
        }
        AnalysisOptions.load_transfer_method = c.load_transfer;
        const int listed = c.listed;
        const Written w = capture([listed] { pile::write_method_table(listed, false); });
        EXPECT_TRUE(w.report.empty()) << joined(w.report);
        EXPECT_TRUE(w.plot.empty()) << joined(w.plot);
        for (int k = 1; k <= n; ++k) {
            SCOPED_TRACE(testing::Message() << "node " << k);
            for (int m = 1; m <= 9; ++m) {
                EXPECT_EQ(MethodProfiles.saved_capped_friction(k, m), m == c.listed ? c.friction + 0.001 * k : -1.0)
                    << "slot " << m;
            }
            EXPECT_EQ(MethodProfiles.user_tip_copy[k], c.copies_user ? 4000.0 + k : -1.0);
            // The end bearing is saved at least at the printed nodes, the last
            // one among them.
            if (k != 2) {
                EXPECT_EQ(MethodProfiles.user_tip_capacity[k], c.saves_end ? 1000.0 + k : 4000.0 + k);
            }
        }
    }
}

// -------------------------------------------------- headings of their own

TEST_F(CapacityTable, UserUnitsFugroAndUwaWriteTheirOwnHeadings) {
    const std::string PILE_LENGTH_DEPTH = "PILE LENGTH" + blanks(6) + "DEPTH" + blanks(9) + "SKIN" + blanks(10);
    const std::string BELOW_BELOW = "BELOW GND." + blanks(4) + "BELOW GND." + blanks(4) + "FRICTION";
    const std::string VERTICAL_FIRST = blanks(3) + "PILE" + blanks(10) + "SKIN" + blanks(10);
    struct Lines {
        std::string line1, line2;
    };
    // Column lines by variant; FUGRO and UWA set BEARING one column further
    // left than the user-units table in the battered compression heading.
    const Lines battered_general = {PILE_LENGTH_DEPTH + "END" + blanks(7) + "ULTIMATE",
                                    BELOW_BELOW + blanks(8) + "BEARING" + blanks(4) + "CAPACITY"};
    const Lines battered_cpt = {PILE_LENGTH_DEPTH + "END" + blanks(7) + "ULTIMATE",
                                BELOW_BELOW + blanks(7) + "BEARING" + blanks(5) + "CAPACITY"};
    const Lines vertical = {VERTICAL_FIRST + "END" + blanks(7) + "ULTIMATE",
                            "PENETRATION" + blanks(3) + "FRICTION" + blanks(7) + "BEARING" + blanks(5) + "CAPACITY"};
    const Lines tension_battered = {PILE_LENGTH_DEPTH + "SELF" + blanks(6) + "ULTIMATE",
                                    BELOW_BELOW + blanks(8) + "WEIGHT" + blanks(5) + "CAPACITY"};
    const Lines tension_vertical = {VERTICAL_FIRST + "SELF" + blanks(6) + "ULTIMATE",
                                    "PENETRATION" + blanks(3) + "FRICTION" + blanks(8) + "WEIGHT" + blanks(5) +
                                        "CAPACITY"};
    struct Banner {
        int listed, indent;
        std::string stars, title;
    };
    const Banner banners[] = {
        {5, 29, std::string(18, '*'), "* GENERAL METHOD *"},
        {8, 20, std::string(35, '*'), "*    FUGRO 2004 (FUGRO) METHOD    *"},
        {9, 13, std::string(45, '*'), "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *"},
    };
    struct Case {
        const char* what;
        int listed;
        std::int32_t units, loading;
        double batter;
        bool open;  // open end, plug condition 0
        std::int32_t plug_condition;
        const Lines* lines;
        bool plug_column;
    };
    const Case cases[] = {
        {"compression, battered", 5, 1, 0, 0.2, false, 0, &battered_general, false},
        {"compression, battered, open end", 5, 1, 0, 0.2, true, 0, &battered_general, false},
        {"compression, vertical", 5, 1, 0, 0.0, false, 0, &vertical, false},
        {"compression, vertical, open end", 5, 1, 0, 0.0, true, 0, &vertical, false},
        {"tension, battered", 5, 1, 1, 0.2, true, 0, &tension_battered, false},
        {"tension, vertical", 5, 1, 1, 0.0, true, 0, &tension_vertical, false},
        {"loading type 2, vertical, SI", 5, 2, 2, 0.0, true, 0, &vertical, false},
        {"compression, battered", 8, 1, 0, 0.2, false, 0, &battered_cpt, false},
        {"compression, battered, open end", 8, 1, 0, 0.2, true, 0, &battered_cpt, true},
        {"compression, vertical", 8, 1, 0, 0.0, false, 0, &vertical, false},
        {"compression, vertical, open end", 8, 1, 0, 0.0, true, 0, &vertical, true},
        {"compression, vertical, open end plugged by the input", 8, 1, 0, 0.0, true, 1, &vertical, false},
        {"tension, battered, open end", 8, 1, 1, 0.2, true, 0, &tension_battered, false},
        {"tension, vertical, open end", 8, 1, 1, 0.0, true, 0, &tension_vertical, false},
        {"loading type 2, battered, open end, SI", 8, 2, 2, 0.2, true, 0, &battered_cpt, true},
        {"compression, battered", 9, 1, 0, 0.2, false, 0, &battered_cpt, false},
        {"compression, battered, open end, SI", 9, 2, 0, 0.2, true, 0, &battered_cpt, true},
        {"compression, vertical, open end", 9, 1, 0, 0.0, true, 0, &vertical, true},
        {"compression, vertical, open end unplugged by the input", 9, 1, 0, 0.0, true, 2, &vertical, false},
        {"tension, battered, SI", 9, 2, 1, 0.2, false, 0, &tension_battered, false},
        {"tension, vertical", 9, 1, 1, 0.0, false, 0, &tension_vertical, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ListedMethod " << c.listed << ", " << c.what);
        AnalysisOptions.unit_system = c.units;
        pile::set_unit_labels_for(c.units);
        AnalysisOptions.loading_type = c.loading;
        PileInput.batter_angle = c.batter;
        PileInput.inside_diameter = c.open ? 22.5 : 0.0;
        PileInput.closed_end = c.open ? 0 : 1;
        AnalysisOptions.plug_condition = c.plug_condition;
        const int listed = c.listed;
        const Written w = capture([listed] { pile::write_own_table_heading(listed); });
        EXPECT_TRUE(w.plot.empty());

        const Banner* b = nullptr;
        for (const Banner& candidate : banners)
            if (candidate.listed == c.listed) b = &candidate;
        ASSERT_NE(b, nullptr);
        const std::string L = c.units == 1 ? "FT." : "M. ";
        const std::string F = c.units == 1 ? "KIP" : "KN.";
        const bool battered = c.batter != 0.0;
        std::string units = battered ? L + blanks(10) + L + blanks(10) + F + blanks(11) + F + blanks(10) + F
                                     : L + blanks(10) + F + blanks(11) + F + blanks(10) + F;
        std::string line1 = c.lines->line1, line2 = c.lines->line2;
        if (c.plug_column) {
            line1 += blanks(8) + "PLUG";
            line2 += blanks(7) + "LENGTH";
            units += blanks(10) + L;
        }
        const std::vector<std::string> expected = {
            "", "", "", blanks(b->indent) + b->stars, blanks(b->indent) + b->title, blanks(b->indent) + b->stars, "",
            blanks(10) + line1, blanks(10) + line2, blanks(14) + units,
        };
        EXPECT_EQ(w.report, expected) << joined(w.report);
    }
}

// The table writer opens the user-units, FUGRO and UWA tables with their own
// headings, and the other six with the composer's.
TEST_F(CapacityTable, TablesOpenWithTheirHeadings) {
    grid(2, 1.0);
    for (int listed : {5, 8, 9}) {
        const Written own = capture([listed] { pile::write_own_table_heading(listed); });
        const Written table = capture([listed] { pile::write_method_table(listed, true); });
        ASSERT_EQ(table.report.size(), HEADING_RECORDS + 2);
        EXPECT_EQ(std::vector<std::string>(table.report.begin(), table.report.begin() + HEADING_RECORDS), own.report);
    }
    const Written api = capture([] { pile::write_method_table(pile::ListedMethod::API_RP2A, true); });
    const Written composer = capture([] {
        pile::write_capacity_table_heading(pile::OpenFiles.report, "*  API RP-2A (2010)  *", 1, 0, 0.0, 0, 0.0, 1, 0);
    });
    ASSERT_EQ(api.report.size(), HEADING_RECORDS + 2);
    EXPECT_EQ(std::vector<std::string>(api.report.begin(), api.report.begin() + HEADING_RECORDS), composer.report);
}

// ------------------------------------------------------------ plot header

TEST_F(CapacityTable, PlotHeaderCountsTheCurvesThatFollow) {
    // A selected method counts when its table is written: methods 1 to 4
    // always, the user units when some sublayer has user values, the
    // cone-penetration methods when they are enabled.
    struct Case {
        const char* what;
        std::array<int, 9> flags;
        bool user_values;
        std::int32_t cpt_enabled;
        int n, p;
        std::int32_t units, load_transfer;
        int curves;
    };
    const Case cases[] = {
        {"API RP-2A only", {0, 0, 0, 1, 0, 0, 0, 0, 0}, false, 0, 16, 5, 1, 4, 1},
        {"nothing selected", {0, 0, 0, 0, 0, 0, 0, 0, 0}, true, 1, 11, 5, 2, 4, 0},
        {"every method", {1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 1, 12, 5, 1, 9, 9},
        {"every method, no user values", {1, 1, 1, 1, 1, 1, 1, 1, 1}, false, 1, 12, 5, 1, 9, 8},
        {"every method, cone-penetration methods not enabled", {1, 1, 1, 1, 1, 1, 1, 1, 1}, true, 0, 12, 5, 1, 3, 5},
        {"the first-pass methods", {1, 1, 1, 0, 0, 0, 0, 0, 0}, false, 0, 12, 5, 2, 1, 3},
        {"user units without user values", {0, 0, 0, 1, 1, 0, 0, 0, 0}, false, 0, 1, 1, 2, 5, 1},
        {"cone-penetration methods not enabled", {0, 0, 0, 1, 0, 1, 1, 1, 1}, false, 0, 4, 10, 1, 0, 1},
        {"FUGRO alone of the enabled cone-penetration methods", {0, 0, 0, 1, 0, 0, 0, 1, 0}, false, 1, 4, 10, 1, 8, 2},
        {"a flag of 2 is not a selection", {2, 2, 2, 2, 2, 2, 2, 2, 2}, true, 1, 4, 1, 1, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int m = 1; m <= 9; ++m) MethodFlags[m] = c.flags[m - 1];
        AnalysisOptions.cpt_methods_enabled = c.cpt_enabled;
        DepthGrid.point_count = c.n;
        AnalysisOptions.printing_increment = c.p;
        AnalysisOptions.unit_system = c.units;
        AnalysisOptions.load_transfer_method = c.load_transfer;
        const bool user_values = c.user_values;
        const Written w = capture([user_values] { pile::write_plot_header(user_values); });
        EXPECT_TRUE(w.report.empty());
        const std::vector<std::string> expected = {
            rj(std::to_string(c.curves), 12) + rj(std::to_string(pile::printed_row_count(c.n, c.p)), 12) +
            rj(std::to_string(c.units), 12) + rj(std::to_string(c.load_transfer), 12)};
        EXPECT_EQ(w.plot, expected);
    }
    EXPECT_EQ(pile::printed_row_count(16, 5), 4);
    EXPECT_EQ(pile::printed_row_count(11, 5), 3);
    EXPECT_EQ(pile::printed_row_count(12, 5), 4);
}

// ============================================================== whole runs

// A 24-in closed-ended steel pipe pile, 8 ft long, no stick-up, in clay from
// 0 to 15 ft (su 600 psf, effective unit weight 120 pcf), no tip averaging
// (ten values on the pile-data line, the last 0), a length increment of 1 ft
// and a row every third node, API RP-2A selected and chosen for load transfer.
Deck vertical_clay_deck(const std::string& lrfd_top = "1.0  1.0", const std::string& lrfd_bottom = "1.0  1.0") {
    Deck d;
    d.counts = "1  3  2  1";
    d.pile_line = "0.0  0.0  24.0  0.0  29000000.0  8.0  0.0  0  0.0  0";
    d.enhanced_end = "0.0  0.0  0.0";
    d.options = "0.0  1.0  1  0.0  4  0  0";
    d.methods = "0  0  0  1  0  0  0  0  0";
    d.depths = "15.0  0.0";
    d.soil = {
        "0.0  2.0  0.8  120.0  0.0  0.0",
        "0.0  0.0  600.0  300.0  1.0  25.0  0.0  0.0  0.0  " + lrfd_top + "  0.0  0.0  0.0",
        "15.0  2.0  0.8  120.0  0.0  0.0",
        "0.0  0.0  600.0  300.0  1.0  25.0  0.0  0.0  0.0  " + lrfd_bottom + "  0.0  0.0  0.0",
    };
    return d;
}

// Hand calculation of the clay pile. The bottom stress of sublayer j is
// 0.12 j ksf, so psi = 0.6 / (0.12 j) = 5 / j; alpha = 0.5 psi^-0.25 for
// psi > 1 and 0.5 psi^-0.5 for psi <= 1, and f_j = alpha x 0.6 ksf:
//   j = 1..8: 0.200622, 0.238581, 0.264034, 0.283722, 0.300000 (psi 1),
//             0.328634, 0.354965, 0.379473.
// Node 1 takes the top of sublayer 1, node k >= 2 the bottom of sublayer k-1;
// no limit in clay. Perimeter 3.14159 x 24 / 12 = 6.28318 ft, increments
// (f(k-1) + f(k)) / 2 x 1 ft x 6.28318.
const double CLAY_FRICTION[10] = {0, 0.200622, 0.200622, 0.238581, 0.264034,
                                  0.283722, 0.300000, 0.328634, 0.354965, 0.379473};
const double CLAY_SKIN[10] = {0, 0.0, 1.260545, 2.640342, 4.219351, 5.940176, 7.773993, 9.748902, 11.896487, 14.203791};
// End bearing: 9 su = 5.4 ksf on At = 0.7853975 x 2^2 = 3.14159 ft^2, the
// mean over the increment above the node: 0 at node 1, 16.964587 kip below.
const double CLAY_END = 16.964587;

// The rows of a report's table with a composer's heading of a 22-character
// title: after the banner, asterisks, an empty record and three label lines.
std::vector<std::string> table_rows(const std::string& report, const std::string& title, std::size_t count) {
    const std::vector<std::string> records = split_records(report);
    const std::string banner = blanks(28) + title;
    std::size_t at = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i] != banner) continue;
        EXPECT_EQ(at, records.size()) << "a second table " << title;
        at = i;
    }
    if (at + 6 + count > records.size()) {
        ADD_FAILURE() << "no table " << title << " of " << count << " rows:\n" << report;
        return {};
    }
    // Exactly `count` rows: the record after them is not a row.
    if (at + 6 + count < records.size()) {
        EXPECT_EQ(records[at + 6 + count], "");
    }
    return std::vector<std::string>(records.begin() + static_cast<long>(at) + 6,
                                    records.begin() + static_cast<long>(at + 6 + count));
}

std::vector<std::string> api_rows(const std::string& report, std::size_t count) {
    return table_rows(report, "*  API RP-2A (2010)  *", count);
}

std::string plot_header(int curves, int rows, int units, int load_transfer) {
    return rj(std::to_string(curves), 12) + rj(std::to_string(rows), 12) + rj(std::to_string(units), 12) +
           rj(std::to_string(load_transfer), 12);
}

const char* const NOT_COMPUTED_MESSAGE =
    "\r\n\r\n          THE METHOD CHOSEN FOR UNIT LOAD TRANSFERS WAS NOT COMPUTED IN THIS RUN"
    "\r\n          NO LOAD-TRANSFER ANALYSIS IS MADE\r\n";

TEST(ApiTableRun, VerticalClayPileAgainstTheHandCalculation) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(vertical_clay_deck());
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // Nodes 1, 4, 7 and 9 (n = 9, a row every third node and the last);
    // ultimate = skin + end bearing: 21.183938, 26.713488, 31.168377.
    const std::vector<std::string> expected = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "4.2", "17.0", "21.2"),
        vertical_row("6.00", "9.7", "17.0", "26.7"),
        vertical_row("8.00", "14.2", "17.0", "31.2"),
    };
    EXPECT_EQ(api_rows(o.report, 4), expected);
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_GE(plot.size(), 5u) << o.plot;
    EXPECT_EQ(plot[0], plot_header(1, 4, 1, 4));
    EXPECT_EQ(plot[1], plot_row("0.00", "0.0", "0.0", "0.0", "0.201"));
    EXPECT_EQ(plot[2], plot_row("3.00", "4.2", "17.0", "21.2", "0.264"));
    EXPECT_EQ(plot[3], plot_row("6.00", "9.7", "17.0", "26.7", "0.329"));
    EXPECT_EQ(plot[4], plot_row("8.00", "14.2", "17.0", "31.2", "0.379"));

    // The same values at full precision in the records the table read.
    ASSERT_EQ(DepthGrid.point_count, 9);
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE(testing::Message() << "node " << k);
        const double end = k == 1 ? 0.0 : CLAY_END;
        EXPECT_NEAR(DepthGrid.side_capacity[k], CLAY_SKIN[k], 1e-6);
        EXPECT_NEAR(ResultColumns.method_total[k], CLAY_SKIN[k] + end, 1e-6);
        EXPECT_NEAR(MethodProfiles.saved_capped_friction(k, 4), CLAY_FRICTION[k], 1e-6);
        EXPECT_EQ(DepthGrid.coordinate[k], k - 1.0);
        EXPECT_EQ(ResultColumns.depth_column[k], k - 1.0);
    }
}

TEST(ApiTableRun, BatteredSandPileAgainstTheHandCalculation) {
    TempWorkDir dir;
    // The same pile, 20 ft long at a batter of 20 degrees, in sand from 0 to
    // 30 ft (K 0.8, phi 30, Nq 20, 120 pcf), a row every fifth node.
    Deck d = vertical_clay_deck();
    d.counts = "1  5  2  1";
    d.pile_line = "0.0  0.0  24.0  0.0  29000000.0  20.0  0.0  0  0.0  0";
    d.enhanced_end = "0.0  0.0  20.0";
    d.depths = "30.0  0.0";
    d.soil = {
        "0.0  1.0  0.8  120.0  30.0  20.0",
        "0.0  0.0  0.0  0.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
        "30.0  1.0  0.8  120.0  30.0  20.0",
        "0.0  0.0  0.0  0.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
    };
    const RunOutcome o = run_deck(d);
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // Hand calculation. Nodes lie c = cos(20 deg) = 0.939693 ft apart in
    // depth; the stress at node k is 0.12 c (k - 1) ksf. Sand: f = K
    // tan(phi - 5) sigma = 0.8 tan(25 deg) sigma = 0.373046 sigma, far below
    // the caps (1.7 ksf); f(k) = 0.042066 (k - 1) ksf. The increments run
    // along the pile (1 ft), so Qs(k) = 6.28318 x 0.042066 (k - 1)^2 / 2
    // = 0.132154 (k - 1)^2 kip. End bearing: Nq sigma averaged over the
    // sublayer above the node, times At = 3.14159 ft^2:
    // 3.14159 x 20 x 0.12 c (k - 1.5) = 7.085110 (k - 1.5) kip.
    //   node  L      depth     skin      end        ultimate   f
    //   6     5.00   4.69846   3.30384   31.88299   35.18683   0.21033
    //   11   10.00   9.39693  13.21536   67.30854   80.52390   0.42066
    //   16   15.00  14.09539  29.73456  102.73409  132.46865   0.63099
    //   21   20.00  18.79385  52.86143  138.15964  191.02107   0.84132
    auto row = [](const char* length, const char* depth, const char* skin, const char* end, const char* ultimate) {
        return blanks(11) + rj(length, 7) + blanks(6) + rj(depth, 7) + blanks(6) + rj(skin, 8) + blanks(6) +
               rj(end, 8) + blanks(4) + rj(ultimate, 9);
    };
    const std::vector<std::string> expected = {
        row("0.00", "0.00", "0.0", "0.0", "0.0"),          row("5.00", "4.70", "3.3", "31.9", "35.2"),
        row("10.00", "9.40", "13.2", "67.3", "80.5"),      row("15.00", "14.10", "29.7", "102.7", "132.5"),
        row("20.00", "18.79", "52.9", "138.2", "191.0"),
    };
    EXPECT_EQ(api_rows(o.report, 5), expected);
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_GE(plot.size(), 6u) << o.plot;
    EXPECT_EQ(plot[0], plot_header(1, 5, 1, 4));
    // The plot row's first column is the length along the pile.
    EXPECT_EQ(plot[1], plot_row("0.00", "0.0", "0.0", "0.0", "0.000"));
    EXPECT_EQ(plot[2], plot_row("5.00", "3.3", "31.9", "35.2", "0.210"));
    EXPECT_EQ(plot[3], plot_row("10.00", "13.2", "67.3", "80.5", "0.421"));
    EXPECT_EQ(plot[4], plot_row("15.00", "29.7", "102.7", "132.5", "0.631"));
    EXPECT_EQ(plot[5], plot_row("20.00", "52.9", "138.2", "191.0", "0.841"));

    ASSERT_EQ(DepthGrid.point_count, 21);
    EXPECT_NEAR(ResultColumns.depth_column[21], 18.793852, 1e-6);
    EXPECT_NEAR(DepthGrid.side_capacity[21], 52.86143, 1e-5);
    EXPECT_NEAR(DepthGrid.end_bearing[21], 138.15964, 1e-5);
    EXPECT_NEAR(ResultColumns.method_total[16], 132.46865, 1e-5);
    EXPECT_NEAR(DepthGrid.capped_unit_friction[11], 0.420658, 1e-6);
}

// LRFD factors from 1.0 at the ground surface to 0.7 (friction) and 0.25
// (bearing) at 15 ft, interpolated at mid-sublayer: the bearing factor of
// sublayer k is 1 - 0.05 (k - 0.5), the friction factor 1 - 0.02 (k - 0.5).
Deck lrfd_deck() { return vertical_clay_deck("1.0  1.0", "0.7  0.25"); }

TEST(ApiTableRun, EndBearingTakesTheBearingFactorOfTheSublayerBelowEachNode) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(lrfd_deck());
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // Node 4: skin 4.002014 (each increment ending at node k weighted with the
    // friction factor of sublayer k), end bearing 16.964587 x 0.825 =
    // 13.995784, ultimate 17.997798. Node 7: 8.918232, x 0.675 = 11.451096,
    // 20.369328. Node 9: 12.658742, x 0.575 = 9.754637, 22.413380.
    const std::vector<std::string> expected = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "4.0", "14.0", "18.0"),
        vertical_row("6.00", "8.9", "11.5", "20.4"),
        vertical_row("8.00", "12.7", "9.8", "22.4"),
    };
    EXPECT_EQ(api_rows(o.report, 4), expected);
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_GE(plot.size(), 5u);
    EXPECT_EQ(plot[4], plot_row("8.00", "12.7", "9.8", "22.4", "0.379"));
    EXPECT_NEAR(ResultColumns.method_total[9], 22.413380, 1e-6);
    EXPECT_NEAR(ResultColumns.method_total[4], 17.997798, 1e-6);

    // The reduced-resistance switch changes the echo only: from the
    // computation banner on, report and plot-data file are the same.
    Deck reduced = lrfd_deck();
    reduced.options = "0.0  1.0  1  0.0  4  0  1";
    const RunOutcome r = run_deck(reduced);
    ASSERT_EQ(r.result, 0);
    const std::string banner = "* COMPUTATION RESULT *";
    ASSERT_NE(o.report.find(banner), std::string::npos);
    EXPECT_EQ(r.report.substr(r.report.find(banner)), o.report.substr(o.report.find(banner)));
    EXPECT_EQ(r.plot, o.plot);
    EXPECT_NE(after_header(r.report), after_header(o.report)) << "the echo states the switch";
}

TEST(ApiTableRun, TensionPrintsTheFactoredSelfWeightWithoutAPlugColumn) {
    TempWorkDir dir;
    // The LRFD clay run on an open-ended pipe (ID 22.5 in) in tension with a
    // reduction factor of 0.7, plug computed.
    Deck d = lrfd_deck();
    d.counts = "1  3  2  0";
    d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  8.0  0.0  0  0.0  0";
    d.loading = "1  0.7";
    const RunOutcome o = run_deck(d);
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // Skin friction: 0.7 times the compression values, 2.801410, 6.242762
    // and 8.861119 at nodes 4, 7 and 9. Self weight of the steel section
    // (24^2 - 22.5^2) x 0.7854 / 144 = 0.380428 ft^2 at 0.49 kcf, no water
    // table: 0.186410 kip per ft of depth, times the bearing factor of the
    // node: 0.559229 x 0.825 = 0.461364, 1.118459 x 0.675 = 0.754960,
    // 1.491278 x 0.575 = 0.857485; ultimate 3.262774, 6.997722, 9.718604.
    const std::vector<std::string> expected = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "2.8", "0.5", "3.3"),
        vertical_row("6.00", "6.2", "0.8", "7.0"),
        vertical_row("8.00", "8.9", "0.9", "9.7"),
    };
    EXPECT_EQ(api_rows(o.report, 4), expected);
    EXPECT_TRUE(contains(o.report, "SELF")) << "tension heading";
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_GE(plot.size(), 5u);
    EXPECT_EQ(plot[4], plot_row("8.00", "8.9", "0.9", "9.7", "0.266"));
    EXPECT_NEAR(ResultColumns.method_total[9], 9.718604, 1e-5);
}

// ------------------------------------------------------ FHWA and USACE runs

// A 12-in closed-ended steel pipe, 18 ft long, no stick-up, no tip
// averaging, a length increment of 1 ft and a row every fifth node, in sand
// (phi 32, K 1.0, 120 pcf) from 0 to 3 ft over clay (su 2500 psf, sur 1250
// psf, 120 pcf) to 25 ft; FHWA and USACE selected. `column` is the clay's
// adhesion-case (or tip reference movement) column.
Deck layered_deck(int load_transfer, const std::string& column = "0.0") {
    Deck d;
    d.counts = "1  5  4  1";
    d.pile_line = "0.0  0.0  12.0  0.0  29000000.0  18.0  0.0  0  0.0  0";
    d.enhanced_end = "0.0  0.0  0.0";
    d.options = "0.0  1.0  1  0.0  " + std::to_string(load_transfer) + "  0  0";
    d.methods = "1  1  0  0  0  0  0  0  0";
    d.depths = "25.0  0.0";
    const std::string sand = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    const std::string clay = "0.0  0.0  2500.0  1250.0  0.0  25.0  0.0  0.0  0.0  1.0  1.0  " + column + "  0.0  0.0";
    d.soil = {"0.0  1.0  1.0  120.0  32.0  0.0",  sand, "3.0  1.0  1.0  120.0  32.0  0.0",  sand,
              "3.0  2.0  0.8  120.0  0.0  0.0",   clay, "25.0  2.0  0.8  120.0  0.0  0.0", clay};
    return d;
}

// Hand calculation of the layered pile (D = 1 ft, p = 3.14159 ft, sigma' =
// 0.12 z ksf, nodes at z = 0 .. 18 ft). End bearing of both methods below
// 3 ft: 9 su = 22.5 ksf on At = 0.7853975 ft^2, 17.671444 kip (0 at node 1).
//
// FHWA. Sand: a closed 12-in pipe displaces 0.7854 ft^3/ft, and at phi 32
// f = 0.32686 sigma' (the charts' delta/phi 0.58738, C_F 0.78648, K_delta
// 1.28985): 0.039223, 0.078446, 0.117670 ksf at nodes 2 to 4. Clay below
// sand takes adhesion case 1; the penetration ratio is (0 - 3 + min(18, 25))
// / 1 = 15, so a = 0.875 + (20 - 15)(1 - 0.875) / 10 = 0.9375 at 2.5 ksf and
// f = 2.34375 ksf from node 5 on. Qs at nodes 6, 11, 16, 19: 11.78399,
// 48.59950, 85.41501, 107.50432 kip.
//
// USACE. Sand: K sigma' tan(0.75 x 32 deg) = 0.445229 sigma': 0.053427,
// 0.106855, 0.160282 ksf; clay: alpha 0.5 (su above 1.5 ksf), f = 1.25 ksf.
// Qs: 6.89756, 26.53250, 46.16744, 57.94840 kip.
const int LAYERED_NODES[5] = {1, 6, 11, 16, 19};
const double LAYERED_FHWA_SKIN[5] = {0.0, 11.78399, 48.59950, 85.41501, 107.50432};
const double LAYERED_USACE_SKIN[5] = {0.0, 6.89756, 26.53250, 46.16744, 57.94840};
const double LAYERED_END = 17.671444;
const double LAYERED_FHWA_FRICTION[5] = {0.0, 0.32686 * 0.12, 0.32686 * 0.24, 0.32686 * 0.36, 2.34375};
const double LAYERED_USACE_FRICTION[5] = {0.0, 0.053427, 0.106855, 0.160282, 1.25};

TEST(FhwaUsaceTableRun, LayeredPileAgainstTheHandCalculationWithEachDrivingTheLoadTransfer) {
    const std::vector<std::string> fhwa = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),       vertical_row("5.00", "11.8", "17.7", "29.5"),
        vertical_row("10.00", "48.6", "17.7", "66.3"),   vertical_row("15.00", "85.4", "17.7", "103.1"),
        vertical_row("18.00", "107.5", "17.7", "125.2"),
    };
    const std::vector<std::string> usace = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),      vertical_row("5.00", "6.9", "17.7", "24.6"),
        vertical_row("10.00", "26.5", "17.7", "44.2"),  vertical_row("15.00", "46.2", "17.7", "63.8"),
        vertical_row("18.00", "57.9", "17.7", "75.6"),
    };
    for (const int load_transfer : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "load-transfer method " << load_transfer);
        TempWorkDir dir;
        const RunOutcome o = run_deck(layered_deck(load_transfer));
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        EXPECT_EQ(table_rows(o.report, "*  FED. HWY. METHOD  *", 5), fhwa);
        EXPECT_EQ(table_rows(o.report, "* ARMY CORPS METHOD  *", 5), usace);
        // FHWA before USACE, both before the load-settlement section.
        const std::size_t f = o.report.find("*  FED. HWY. METHOD  *");
        const std::size_t u = o.report.find("* ARMY CORPS METHOD  *");
        const std::size_t s = o.report.find("LOAD VERSUS SETTLEMENT CURVE");
        EXPECT_LT(f, u);
        EXPECT_LT(u, s);
        EXPECT_NE(s, std::string::npos);

        const std::vector<std::string> plot = split_records(o.plot);
        ASSERT_GE(plot.size(), 11u) << o.plot;
        EXPECT_EQ(plot[0], plot_header(2, 5, 1, load_transfer));
        EXPECT_EQ(plot[2], plot_row("5.00", "11.8", "17.7", "29.5", "2.344"));
        EXPECT_EQ(plot[5], plot_row("18.00", "107.5", "17.7", "125.2", "2.344"));
        EXPECT_EQ(plot[6], plot_row("0.00", "0.0", "0.0", "0.0", "0.000"));
        EXPECT_EQ(plot[10], plot_row("18.00", "57.9", "17.7", "75.6", "1.250"));

        ASSERT_EQ(DepthGrid.point_count, 19);
        for (int r = 0; r < 5; ++r) {
            const int k = LAYERED_NODES[r];
            SCOPED_TRACE(testing::Message() << "node " << k);
            const double end = k == 1 ? 0.0 : LAYERED_END;
            EXPECT_NEAR(MethodProfiles.fhwa_side_capacity[k], LAYERED_FHWA_SKIN[r], 1e-4);
            EXPECT_NEAR(ResultColumns.fhwa_total[k], LAYERED_FHWA_SKIN[r] + end, 1e-4);
            EXPECT_NEAR(ResultColumns.army_corps_total[k], LAYERED_USACE_SKIN[r] + end, 1e-5);
            EXPECT_NEAR(MethodProfiles.fhwa_end_bearing[k], end, 1e-6);
            EXPECT_NEAR(MethodProfiles.army_corps_end_bearing[k], end, 1e-6);
        }
        // The hand-over: the chosen method's unit friction at every node and
        // its end bearing at the tip.
        const double* friction = load_transfer == 1 ? LAYERED_FHWA_FRICTION : LAYERED_USACE_FRICTION;
        for (int k = 1; k <= 19; ++k) {
            EXPECT_NEAR(DepthGrid.capped_unit_friction[k], friction[k <= 4 ? k - 1 : 4], 1e-5) << "node " << k;
            EXPECT_EQ(DepthGrid.capped_unit_friction[k], MethodProfiles.saved_capped_friction(k, load_transfer));
        }
        EXPECT_NEAR(DepthGrid.end_bearing[19], LAYERED_END, 1e-6);
    }
}

TEST(FhwaUsaceTableRun, TipMovementInTheAdhesionColumnLeavesTheFhwaTableAlone) {
    TempWorkDir dir;
    const RunOutcome plain = run_deck(layered_deck(1));
    ASSERT_EQ(plain.result, 0) << plain.report;
    const std::vector<std::string> rows = table_rows(plain.report, "*  FED. HWY. METHOD  *", 5);
    const auto friction = MethodProfiles.fhwa_unit_friction;
    // 0.5 in of tip reference movement truncates to no case.
    const RunOutcome movement = run_deck(layered_deck(1, "0.5"));
    ASSERT_EQ(movement.result, 0) << movement.report;
    EXPECT_EQ(table_rows(movement.report, "*  FED. HWY. METHOD  *", 5), rows);
    for (int k = 1; k <= 19; ++k) EXPECT_EQ(MethodProfiles.fhwa_unit_friction[k], friction[k]) << k;
    // A case of 2.7 is case 2: a = 0.272 + 0.5 (0.656 - 0.272) = 0.464 at
    // P 15, f = 1.16 ksf in the clay.
    const RunOutcome user_case = run_deck(layered_deck(1, "2.7"));
    ASSERT_EQ(user_case.result, 0) << user_case.report;
    EXPECT_NE(table_rows(user_case.report, "*  FED. HWY. METHOD  *", 5), rows);
    EXPECT_NEAR(MethodProfiles.fhwa_unit_friction[10], 1.16, 1e-6);
}

TEST(FhwaUsaceTableRun, ARunDoesNotTakeTheAdhesionFactorOfAnEarlierOne) {
    // Clay from the surface: sublayer 1 has no adhesion case, and its
    // friction is 0 whatever the run before left.
    Deck clay_only = layered_deck(1);
    clay_only.soil[0] = "0.0  2.0  0.8  120.0  0.0  0.0";
    clay_only.soil[1] = clay_only.soil[5];
    clay_only.soil[2] = "3.0  2.0  0.8  120.0  0.0  0.0";
    clay_only.soil[3] = clay_only.soil[5];
    TempWorkDir dir;
    const RunOutcome first = run_deck(clay_only);
    ASSERT_EQ(first.result, 0) << first.report;
    EXPECT_EQ(MethodProfiles.fhwa_unit_friction[2], 0.0);
    ASSERT_EQ(run_deck(layered_deck(2)).result, 0);
    const RunOutcome again = run_deck(clay_only);
    ASSERT_EQ(again.result, 0);
    EXPECT_EQ(MethodProfiles.fhwa_unit_friction[2], 0.0);
    EXPECT_EQ(after_header(again.report), after_header(first.report));
    EXPECT_EQ(again.plot, first.plot);
}

TEST(FhwaUsaceTableRun, LayeredExampleShowsBothTablesAndTheUsaceLoadSettlementCurve) {
    TempWorkDir dir;
    copy_example("layered_fhwa_usace");
    const RunOutcome o = run_engine();
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // 57 ft embedded, a row every fifth node and the last: 13 rows.
    EXPECT_EQ(table_rows(o.report, "*  FED. HWY. METHOD  *", 13).size(), 13u);
    EXPECT_EQ(table_rows(o.report, "* ARMY CORPS METHOD  *", 13).size(), 13u);
    EXPECT_TRUE(contains(o.report, "LOAD VERSUS SETTLEMENT CURVE"));
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot[0], plot_header(2, 13, 1, 2));
}

// ---------------------------------------------------------------- hand-over

TEST(LoadTransferHandOver, ApiFrictionAndUnfactoredEndBearingReachTheGrid) {
    struct Case {
        const char* what;
        Deck deck;
        double tip;  // end bearing of the last node handed over
        bool table;  // API RP-2A table printed
    };
    Deck not_printed = lrfd_deck();
    not_printed.methods = "0  0  0  0  0  0  0  0  0";
    Deck zero_factor = vertical_clay_deck("1.0  0.0", "1.0  0.0");
    const Case cases[] = {
        // 9.754637 / 0.575: the factored value divided back.
        {"bearing factors from 1.0 to 0.25", lrfd_deck(), CLAY_END, true},
        // Saved although the table is not printed.
        {"API RP-2A not selected", not_printed, CLAY_END, false},
        // A factor of 0 cannot be divided out: the end bearing before
        // factoring is handed over, not 0 / 0.
        {"bearing factor 0", zero_factor, CLAY_END, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        const RunOutcome o = run_deck(c.deck);
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        EXPECT_FALSE(contains(o.report, "NOT COMPUTED IN THIS RUN"));
        ASSERT_EQ(DepthGrid.point_count, 9);
        for (int k = 1; k <= 9; ++k) {
            EXPECT_NEAR(DepthGrid.capped_unit_friction[k], CLAY_FRICTION[k], 1e-6) << "node " << k;
            EXPECT_EQ(DepthGrid.capped_unit_friction[k], MethodProfiles.saved_capped_friction(k, 4)) << "node " << k;
        }
        EXPECT_NEAR(DepthGrid.end_bearing[9], c.tip, 1e-6);
        const std::vector<std::string> plot = split_records(o.plot);
        ASSERT_FALSE(plot.empty());
        EXPECT_EQ(plot[0], plot_header(c.table ? 1 : 0, 4, 1, 4));
        EXPECT_EQ(contains(o.report, "*  API RP-2A (2010)  *"), c.table);
    }

    // With a bearing factor of 0 the table prints no end bearing.
    TempWorkDir dir;
    const RunOutcome o = run_deck(zero_factor);
    const std::vector<std::string> expected = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "4.2", "0.0", "4.2"),
        vertical_row("6.00", "9.7", "0.0", "9.7"),
        vertical_row("8.00", "14.2", "0.0", "14.2"),
    };
    EXPECT_EQ(api_rows(o.report, 4), expected);
}

// A load-transfer method outside 1 to 9 hands nothing over: the grid keeps
// what the last method assembled, the factored API RP-2A end bearing.
TEST(LoadTransferHandOver, MethodOutsideTheListHandsNothingOver) {
    TempWorkDir dir;
    Deck d = lrfd_deck();
    d.options = "0.0  1.0  1  0.0  0  0  0";
    const RunOutcome o = run_deck(d);
    EXPECT_FALSE(contains(o.report, "NOT COMPUTED IN THIS RUN")) << o.report;
    EXPECT_FALSE(contains(o.console, "NOT COMPUTED IN THIS RUN"));
    ASSERT_EQ(DepthGrid.point_count, 9);
    EXPECT_NEAR(DepthGrid.end_bearing[9], 9.754637, 1e-6);
    EXPECT_NEAR(DepthGrid.capped_unit_friction[9], CLAY_FRICTION[9], 1e-6);
    const std::vector<std::string> plot = split_records(o.plot);
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot[0], plot_header(1, 4, 1, 0));
}

// A chosen method that did not run leaves nothing to hand over: after the
// capacity tables the report and the console say so, no load-transfer
// analysis follows, and the run ends with result 1.
TEST(LoadTransferHandOver, ChosenMethodThatDidNotRunEndsTheRunAfterTheTables) {
    struct Case {
        const char* what;
        std::string options, methods;
        int load_transfer;
    };
    const Case cases[] = {
        // Selected, but no sublayer carries a user value.
        {"user units without user values", "0.0  1.0  1  0.0  5  0  0", "0  0  0  1  1  0  0  0  0", 5},
        // The cone-penetration switch is off.
        {"NGI, cone-penetration methods off", "0.0  1.0  1  0.0  6  0  0", "0  0  0  1  0  1  0  0  0", 6},
        // The switch is on, but no cone-penetration method is selected.
        {"ICP/MTD, no cone-penetration method selected", "0.0  1.0  1  0.0  7  1  0", "0  0  0  1  0  0  0  0  0", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        Deck d = vertical_clay_deck();
        d.options = c.options;
        d.methods = c.methods;
        const RunOutcome o = run_deck(d);
        EXPECT_EQ(o.result, 1) << o.report << o.console << o.errors;
        // The API RP-2A table is written in full before the message, which
        // ends the report.
        EXPECT_EQ(api_rows(o.report, 4).size(), 4u);
        const std::string message = NOT_COMPUTED_MESSAGE;
        ASSERT_GE(o.report.size(), message.size());
        EXPECT_EQ(o.report.substr(o.report.size() - message.size()), message) << o.report;
        EXPECT_TRUE(contains(o.console, message)) << o.console;
        // The plot-data file holds the header and the API RP-2A curve only.
        const std::vector<std::string> plot = split_records(o.plot);
        ASSERT_EQ(plot.size(), 5u) << o.plot;
        EXPECT_EQ(plot[0], plot_header(1, 4, 1, c.load_transfer));
        EXPECT_EQ(plot[4], plot_row("8.00", "14.2", "17.0", "31.2", "0.379"));
        EXPECT_EQ(o.errors, "");
    }
}

// --------------------------------------------------------- repeated runs

// An open-ended pipe pile with every method selected: the plug decision and
// the pass-start assemblies read what the run computed before them.
Deck open_ended_deck(int load_transfer) {
    Deck d = lrfd_deck();
    d.counts = "1  2  2  0";
    d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  8.0  0.0";
    d.options = "0.0  1.0  1  0.0  " + std::to_string(load_transfer) + "  0  0";
    d.methods = "1  1  1  1  1  1  1  1  1";
    return d;
}

// A run gives the same files whatever ran before it in the process: the
// open-ended pile, then a battered pile with FHWA driving the load-transfer
// analysis, then the open-ended pile again.
TEST(RepeatedTableRuns, SameInputGivesTheSameFilesAfterADifferentRun) {
    TempWorkDir dir;
    const RunOutcome first = run_deck(open_ended_deck(4));
    ASSERT_EQ(first.result, 0) << first.report;
    Deck other = lrfd_deck();
    other.pile_line = "0.0  0.0  24.0  22.5  29000000.0  11.0  1.0";
    other.enhanced_end = "0.0  0.0  10.0";
    other.options = "0.0  1.0  1  0.0  1  0  0";
    const RunOutcome between = run_deck(other);
    EXPECT_EQ(between.result, 0) << between.report;
    const RunOutcome again = run_deck(open_ended_deck(4));
    ASSERT_EQ(again.result, 0);
    expect_header(again.report);
    EXPECT_EQ(after_header(again.report), after_header(first.report));
    EXPECT_EQ(again.plot, first.plot);
    EXPECT_EQ(again.console, first.console);
}

// The profiles, plug states, saved slots and result columns that a run
// computes stay in the records after it. A later run must not read any of
// them before it writes them: with every such slot left holding other values
// (as runs of other methods would leave them), a run gives the files of the
// first run of the process, and a load-transfer method that does not run in
// it is still reported as not computed.
TEST(RepeatedTableRuns, WhatEarlierRunsLeftInTheComputedRecordsIsNotRead) {
    // NGI does not run: the input leaves the cone-penetration methods off.
    for (int load_transfer : {4, 1, 2, 6}) {
        SCOPED_TRACE(testing::Message() << "load-transfer method " << load_transfer);
        TempWorkDir dir;
        const RunOutcome clean = run_deck(open_ended_deck(load_transfer));
        ASSERT_EQ(clean.result, load_transfer == 6 ? 1 : 0) << clean.report;

        MethodProfiles.unit_friction_pairs.fill(0.777);
        for (auto* column : {&MethodProfiles.lambda_unit_friction, &MethodProfiles.lambda_side_capacity,
                             &MethodProfiles.fhwa_unit_friction, &MethodProfiles.fhwa_side_capacity,
                             &MethodProfiles.fhwa_end_bearing, &MethodProfiles.fhwa_plug_length,
                             &MethodProfiles.army_corps_end_bearing, &MethodProfiles.army_corps_plug_length,
                             &MethodProfiles.user_side_capacity, &MethodProfiles.user_tip_capacity,
                             &MethodProfiles.user_tip_copy, &ResultColumns.fhwa_total, &ResultColumns.army_corps_total,
                             &ResultColumns.lambda_total, &ResultColumns.user_total, &ResultColumns.method_total,
                             &ResultColumns.lambda_end_bearing})
            column->fill(77.7);
        MethodProfiles.saved_capped_friction.fill(0.777);
        PlugState.state.fill(pile::PlugCondition::UNPLUGGED);
        pile::HandOver.ran.fill(1);
        pile::HandOver.unfactored_end_bearing.fill(77.7);

        const RunOutcome later = run_deck(open_ended_deck(load_transfer));
        EXPECT_EQ(later.result, clean.result);
        EXPECT_EQ(after_header(later.report), after_header(clean.report));
        EXPECT_EQ(later.plot, clean.plot);
    }
}

}  // namespace
