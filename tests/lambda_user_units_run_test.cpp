// Whole runs with the Revised Lambda method and the user-specified units
// ("GENERAL METHOD"): both tables and their plot rows against hand
// calculations in compression and tension, and a load-settlement analysis
// driven by each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.hpp"
#include "run/run_records.hpp"
#include "run_fixtures.hpp"
#include "settlement/load_transfer.hpp"
#include "test_support.hpp"

using namespace pile_test;
using pile::DepthGrid;
using pile::MethodProfiles;
using pile::ResultColumns;

namespace {

// The `count` rows of the table whose banner text is `banner`; its rows start
// `offset` records after that line.
std::vector<std::string> table_rows(const std::vector<std::string>& report, const std::string& banner,
                                    std::size_t offset, std::size_t count) {
    const std::size_t at = index_of(report, banner);
    if (at + offset + count > report.size()) {
        ADD_FAILURE() << "no table " << banner;
        return {};
    }
    return std::vector<std::string>(report.begin() + static_cast<long>(at + offset),
                                    report.begin() + static_cast<long>(at + offset + count));
}

const std::string GENERAL_BANNER = blanks(29) + "* GENERAL METHOD *";
const std::string LAMBDA_BANNER = blanks(28) + "*  LAMBDA 2 METHOD   *";
const std::string API_BANNER = blanks(28) + "*  API RP-2A (2010)  *";

// The "GENERAL METHOD" layout of a vertical pile (the other tables take
// vertical_row).
std::string general_row(const char* depth, const char* skin, const char* end, const char* ultimate) {
    return blanks(11) + rj(depth, 7) + blanks(6) + rj(skin, 8) + blanks(6) + rj(end, 8) + blanks(4) + rj(ultimate, 9);
}

// A 24-in closed-ended steel pipe pile, 8 ft long, in clay from 0 to 15 ft
// (su 600 psf, 120 pcf), a row every third node (nodes 1, 4, 7, 9), with
// Revised Lambda, API RP-2A and the user units selected. The user gives a
// unit skin friction of 500 psf at the ground to 1100 psf at 15 ft and a unit
// end bearing of 40000 to 55000 psf; LRFD factors 1.0 at the ground to 0.7
// (friction) and 0.25 (bearing) at 15 ft.
Deck clay_deck(int load_transfer = 4) {
    Deck d;
    d.counts = "1  3  2  1";
    d.pile_line = "0.0  0.0  24.0  0.0  29000000.0  8.0  0.0  0  0.0  0";
    d.options = "0.0  1.0  1  0.0  " + std::to_string(load_transfer) + "  0  0";
    d.methods = "0  0  1  1  1  0  0  0  0";
    d.depths = "15.0  0.0";
    d.soil = {
        "0.0  2.0  0.8  120.0  0.0  0.0",
        "0.0  0.0  600.0  300.0  1.0  25.0  0.0  500.0  40000.0  1.0  1.0  0.0  0.0  0.0",
        "15.0  2.0  0.8  120.0  0.0  0.0",
        "0.0  0.0  600.0  300.0  1.0  25.0  0.0  1100.0  55000.0  0.7  0.25  0.0  0.0  0.0",
    };
    return d;
}

// Hand calculation of the clay pile. Sublayer j (1 ft, mid-depth m = j - 0.5)
// has fs = 0.5 + 0.04 m ksf, qb = 40 + m ksf, friction factor 1 - 0.02 m,
// bearing factor b = 1 - 0.05 m. Perimeter 3.14159 x 2 = 6.28318 ft, tip area
// (2 ft)^2 x 0.7853975 = 3.14159 ft^2.
// User units: side(k) = sum over j < k of factor_j fs_j x 1 ft x p; tip(k) =
// qb of sublayer k - 1 (sublayer 1 at node 1) x A x b_k.
// Revised Lambda: mean stress 0.06 z, mean strength 0.6 ksf, ratio 10 / z
// (second form); Pi2 = 10 pi D (12 z)^2 (600 / 144 psi) / (452.389 in^2 x
// 29e6 psi); Q = lambda (0.06 z + 1.2) p z; the capacity W(k) sums
// (Q(k) - Q(k-1)) x the friction factor of sublayer k, F = (Q(k) - Q(k-1)) / p;
// end bearing 9 su x A = 16.964587 kip below node 1, times b_k.
//   node  user side  user tip    user total | Q         F         W         end       total
//   1      0.000000  124.053540  124.053540 |  0.000000 0.000000   0.000000  0.000000  0.000000
//   4     10.229017  110.152004  120.381021 | 12.758817 0.667228  12.125825 13.995784 26.121609
//   7     21.883060   96.486087  118.369147 | 26.237101 0.742286  24.114745 11.451096 35.565841
//   9     30.310061   85.804680  116.114742 | 36.118997 0.801295  32.413663  9.754637 42.168300
// The F column of every node: 0, 0.706610, 0.656792, 0.667228, 0.688543,
// 0.714308, 0.742286, 0.771459, 0.801295.
const double LAMBDA_F[10] = {0, 0, 0.706610, 0.656792, 0.667228, 0.688543, 0.714308, 0.742286, 0.771459, 0.801295};

TEST(LambdaAndUserUnitsRun, BothTablesAgainstTheHandCalculation) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(clay_deck());
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    const std::vector<std::string> report = crlf_records(o.report);
    // The tables in the order of the report: the user units first.
    const std::size_t general = index_of(report, GENERAL_BANNER), lambda = index_of(report, LAMBDA_BANNER),
                      api = index_of(report, API_BANNER);
    ASSERT_LT(general, lambda);
    ASSERT_LT(lambda, api);
    ASSERT_LT(api, report.size());
    const std::vector<std::string> general_rows = {
        general_row("0.00", "0.0", "124.1", "124.1"),
        general_row("3.00", "10.2", "110.2", "120.4"),
        general_row("6.00", "21.9", "96.5", "118.4"),
        general_row("8.00", "30.3", "85.8", "116.1"),
    };
    EXPECT_EQ(table_rows(report, GENERAL_BANNER, 6, 4), general_rows);
    const std::vector<std::string> lambda_rows = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "12.1", "14.0", "26.1"),
        vertical_row("6.00", "24.1", "11.5", "35.6"),
        vertical_row("8.00", "32.4", "9.8", "42.2"),
    };
    EXPECT_EQ(table_rows(report, LAMBDA_BANNER, 6, 4), lambda_rows);

    // Three curves; the user units' plot rows end with the sublayer's unit
    // skin friction, Revised Lambda's with its unit friction.
    const std::vector<std::string> plot = crlf_records(o.plot);
    ASSERT_GE(plot.size(), 13u);
    EXPECT_EQ(plot[0], rj("3", 12) + rj("4", 12) + rj("1", 12) + rj("4", 12));
    EXPECT_EQ(plot[1], plot_row("0.00", "0.0", "124.1", "124.1", "0.520"));
    EXPECT_EQ(plot[4], plot_row("8.00", "30.3", "85.8", "116.1", "0.840"));
    EXPECT_EQ(plot[5], plot_row("0.00", "0.0", "0.0", "0.0", "0.000"));
    EXPECT_EQ(plot[7], plot_row("6.00", "24.1", "11.5", "35.6", "0.742"));
    EXPECT_EQ(plot[8], plot_row("8.00", "32.4", "9.8", "42.2", "0.801"));

    // Full precision at the printed nodes.
    struct Node {
        int k;
        double user_side, user_tip, lambda_side, lambda_total;
    };
    const Node nodes[] = {
        {4, 10.229017, 110.152004, 12.125825, 26.121609},
        {7, 21.883060, 96.486087, 24.114745, 35.565841},
        {9, 30.310061, 85.804680, 32.413663, 42.168300},
    };
    for (const Node& n : nodes) {
        SCOPED_TRACE(n.k);
        EXPECT_NEAR(MethodProfiles.user_side_capacity[n.k], n.user_side, 1e-6);
        EXPECT_NEAR(MethodProfiles.user_tip_copy[n.k], n.user_tip, 1e-6);
        EXPECT_NEAR(ResultColumns.user_total[n.k], n.user_side + n.user_tip, 1e-6);
        EXPECT_NEAR(MethodProfiles.lambda_side_capacity[n.k], n.lambda_side, 1e-6);
        EXPECT_NEAR(ResultColumns.lambda_total[n.k], n.lambda_total, 1e-6);
    }
    for (int k = 1; k <= 9; ++k) {
        EXPECT_NEAR(MethodProfiles.saved_capped_friction(k, 3), LAMBDA_F[k], 1e-6) << k;
        EXPECT_NEAR(MethodProfiles.saved_capped_friction(k, 5), 0.5 + 0.04 * (k - 0.5), 1e-9) << k;
    }
}

// In tension (reduction factor 0.8) the user values are reduced as the
// sublayers are built, the user-units assembly puts the self weight in place
// of the tip capacity, and Revised Lambda's capacity is 0.8 times the
// compression one. Self weight: 0.49 kcf x 3.1416 ft^2 (the section the
// input echo computes with 0.7854) x z, times b_k.
//   node  user side  self weight | lambda W
//   4      8.183214   3.809975   |  9.700660
//   7     17.506448   6.234505   | 19.291796
//   9     24.248049   7.081166   | 25.930930
TEST(LambdaAndUserUnitsRun, TensionReducesBothAndPrintsTheSelfWeight) {
    TempWorkDir dir;
    Deck d = clay_deck();
    d.loading = "1  0.8";
    const RunOutcome o = run_deck(d);
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    const std::vector<std::string> report = crlf_records(o.report);
    const std::vector<std::string> general_rows = {
        general_row("0.00", "0.0", "0.0", "0.0"),
        general_row("3.00", "8.2", "3.8", "12.0"),
        general_row("6.00", "17.5", "6.2", "23.7"),
        general_row("8.00", "24.2", "7.1", "31.3"),
    };
    EXPECT_EQ(table_rows(report, GENERAL_BANNER, 6, 4), general_rows);
    const std::vector<std::string> lambda_rows = {
        vertical_row("0.00", "0.0", "0.0", "0.0"),
        vertical_row("3.00", "9.7", "3.8", "13.5"),
        vertical_row("6.00", "19.3", "6.2", "25.5"),
        vertical_row("8.00", "25.9", "7.1", "33.0"),
    };
    EXPECT_EQ(table_rows(report, LAMBDA_BANNER, 6, 4), lambda_rows);
    EXPECT_NEAR(MethodProfiles.user_tip_copy[9], 7.081166, 1e-6);
    EXPECT_NEAR(MethodProfiles.lambda_unit_friction[9], 0.8 * LAMBDA_F[9], 1e-6);
    EXPECT_NEAR(MethodProfiles.saved_capped_friction(9, 5), 0.8 * (0.5 + 0.04 * 8.5), 1e-9);
}

// Revised Lambda chosen for load transfer: its unit friction and its end
// bearing, divided back by the bearing factor, reach the grid although API
// RP-2A ran after it, and the analysis is complete.
TEST(LambdaAndUserUnitsRun, RevisedLambdaDrivesTheLoadSettlement) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(clay_deck(3));
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    ASSERT_EQ(DepthGrid.point_count, 9);
    for (int k = 1; k <= 9; ++k) EXPECT_NEAR(DepthGrid.capped_unit_friction[k], LAMBDA_F[k], 1e-6) << k;
    EXPECT_NEAR(DepthGrid.end_bearing[9], 16.964587, 1e-6);
    const std::vector<std::string> report = crlf_records(o.report);
    EXPECT_LT(index_of(report, blanks(22) + "LOAD VERSUS SETTLEMENT CURVE"), report.size()) << o.report;
    EXPECT_EQ(pile::LoadSettlementCurve.movement_count, 13);
    const std::vector<std::string> plot = crlf_records(o.plot);
    ASSERT_FALSE(plot.empty());
    EXPECT_EQ(plot[0], rj("3", 12) + rj("4", 12) + rj("1", 12) + rj("3", 12));
}

// The user units chosen for load transfer on a 24-in closed-ended pile, 20 ft
// in sand, with a uniform unit skin friction of 500 psf and unit end bearing
// of 40000 psf, a bearing factor of 0.8 and a tip movement of 3 in. The tip
// capacity is 40 ksf x 3.14159 ft^2 = 125.66360 kip (100.53088 kip in the
// table, divided back for the hand-over). At 3 in (beyond 0.1 D at the tip
// and far beyond the 0.24 in of the sand curves) the tip carries its full
// capacity and every element its full 500 / 144 psi: the head carries
// 125663.60 lb + 3.1416 x 24 in x 240 in x 500 / 144 psi = 188495.60 lb.
TEST(LambdaAndUserUnitsRun, UserUnitsDriveTheLoadSettlement) {
    TempWorkDir dir;
    Deck d;
    d.counts = "1  5  2  1";
    d.pile_line = "0.0  0.0  24.0  0.0  29000000.0  20.0  0.0";
    d.options = "0.0  1.0  1  0.0  5  0  0";
    d.methods = "0  0  0  0  1  0  0  0  0";
    d.depths = "40.0  0.0";
    d.soil = {
        "0.0  1.0  0.8  120.0  32.0  0.0",
        "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  500.0  40000.0  1.0  0.8  0.0  0.0  0.0",
        "40.0  1.0  0.8  120.0  32.0  0.0",
        "0.0  0.0  0.0  30.0  0.0  -1.0  0.0  500.0  40000.0  1.0  0.8  0.0  0.0  0.0",
    };
    d.tips = "1\r\n1\r\n3.0";
    const RunOutcome o = run_deck(d);
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    const std::vector<std::string> report = crlf_records(o.report);
    const std::vector<std::string> last_row = table_rows(report, GENERAL_BANNER, 6 + 4, 1);
    EXPECT_EQ(last_row, std::vector<std::string>{general_row("20.00", "62.8", "100.5", "163.4")});
    ASSERT_EQ(DepthGrid.point_count, 21);
    for (int k = 1; k <= 21; ++k) EXPECT_NEAR(DepthGrid.capped_unit_friction[k], 0.5, 1e-12) << k;
    EXPECT_NEAR(DepthGrid.end_bearing[21], 125.66360, 1e-5);
    ASSERT_EQ(pile::LoadSettlementCurve.movement_count, 1);
    EXPECT_NEAR(pile::LoadSettlementCurve.tip_load[1], 125663.60, 1e-2);
    EXPECT_NEAR(pile::LoadSettlementCurve.top_load[1], 188495.60, 1e-2);
}

}  // namespace
