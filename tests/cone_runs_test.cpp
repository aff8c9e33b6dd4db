// Whole runs with the cone-penetration methods: their four tables and plot
// curves against hand calculations, the hand-over of each to the
// load-transfer analysis, an end plate under shafts of different inside
// diameters, the messages between the tables, tension, and the switch that
// leaves them out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/records.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

using pile::DepthGrid;

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// The `count` rows of the table whose banner record holds `title`: the
// records from the first row (node 1 at the surface) on.
std::vector<std::string> table_rows(const std::vector<std::string>& report, const std::string& title, int count) {
    std::size_t at = 0;
    while (at < report.size() && report[at].find(title) == std::string::npos) ++at;
    while (at < report.size() && report[at] != vertical_row("0.00", "0.0", "0.0", "0.0")) ++at;
    if (at + count > report.size()) return {};
    return std::vector<std::string>(report.begin() + static_cast<long>(at),
                                    report.begin() + static_cast<long>(at) + count);
}

const char* const NGI_TITLE = "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *";
const char* const ICP_TITLE = "*  IMPERIAL COLLEGE (MTD) METHOD  *";
const char* const FUGRO_TITLE = "*    FUGRO 2004 (FUGRO) METHOD    *";
const char* const UWA_TITLE = "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *";
const char* const PI_MESSAGE = "ERROR - NO DATA FOUND FOR PLASTIC INDEX.";

// A 610-mm closed-ended steel pipe, 4 m embedded, no stick-up, no tip
// averaging, in sand (K 0.8, 10 kN/m^3, phi 32) with no cone resistance at
// the soil points: the CPT profile file gives qc = 5000 + 1000 z kPa. Length
// increment 1 m, a row per node, LRFD bearing factor 0.8, the four
// cone-penetration methods selected, the switch on.
Deck closed_sand_deck(int load_transfer) {
    Deck d = si_deck();
    d.counts = "2  1  2  1";
    d.pile_line = "0.0  0.0  610.0  0.0  200000000.0  4.0  0.0  0  0.0  0";
    d.options = "0.0  1.0  1  0.0  " + std::to_string(load_transfer) + "  1  0";
    d.methods = "0  0  0  0  0  1  1  1  1";
    d.depths = "8.0  0.0";
    d.soil = {
        "0.0  1.0  0.8  10.0  32.0  0.0",
        "0.0  0.0  0.0  0.0  0.0  -1.0  0.0  0.0  0.0  1.0  0.8  0.0  0.0  0.0",
        "10.0  1.0  0.8  10.0  32.0  0.0",
        "0.0  0.0  0.0  0.0  0.0  -1.0  0.0  0.0  0.0  1.0  0.8  0.0  0.0  0.0",
    };
    return d;
}
const char* const CPT_PROFILE = "0  2\r\n0.0  5000.0\r\n10.0  15000.0\r\n";

// Hand calculation of that pile. Sublayer i (1 m) has its top at i - 1 m,
// stresses 10 (i - 1) and 10 i kPa, qc = 5000 + 1000 (i - 1) kPa; node 1 reads
// the top of sublayer 1, node k >= 2 the bottom of sublayer k - 1. Side
// increments (f(k-1) + f(k)) / 2 x 1 m x 3.14159 x 0.61 m. End bearing: the
// mean unit end bearing of the sublayer above the node on 0.7853975 x 0.61^2
// m^2, times 0.8 in the table:
//   NGI     0.8 qc / (1 + Dr^2) at each end;
//   ICP/MTD qc (1 - 0.5 log10(610 / 36));
//   FUGRO   8.5 x 100 x sqrt(qc / 100);
//   UWA     0.6 qc (closed: Ar = 1).
// The unit friction (ksf / kPa) per node and the unfactored tip end bearing:
struct MethodHand {
    const char* title;
    int listed;
    double friction[5];
    double tip_end_bearing;
    const char* rows[5][4];  // skin, end bearing, ultimate of nodes 1..5 and the plot friction
};
const MethodHand HAND[4] = {
    // NGI: z / L = (i - 1) / 4, F_tip 1.6, F_load 1.3, F_mat 1.0; sublayer 1
    // has no friction.
    {NGI_TITLE, 6, {0.0, 0.0, 32.685624, 68.552215, 109.216299}, 1222.2479,
     {{"0.0", "0.0", "0.0", "0.000"}, {"0.0", "288.2", "288.2", "0.000"}, {"31.3", "690.4", "721.7", "32.686"},
      {"128.3", "842.9", "971.2", "68.552"}, {"298.7", "977.8", "1276.5", "109.216"}}},
    // ICP/MTD: h / R* = 4000 / 305, 3000 / 305 and 8 below; the dilation
    // term carries the surface.
    {ICP_TITLE, 7, {1.781544, 22.377637, 32.583683, 43.054098, 50.978437}, 901.2560,
     {{"0.0", "0.0", "0.0", "1.782"}, {"23.1", "450.6", "473.8", "22.378"}, {"75.8", "540.8", "616.6", "32.584"},
      {"148.3", "630.9", "779.2", "43.054"}, {"238.4", "721.0", "959.4", "50.978"}}},
    // FUGRO: r = 13.11, 9.84, 6.56 and 3.28 (the reduced form).
    {FUGRO_TITLE, 8, {0.0, 35.162185, 56.591794, 97.048080, 172.104806}, 2221.8417,
     {{"0.0", "0.0", "0.0", "0.000"}, {"33.7", "1405.2", "1438.9", "35.162"}, {"121.6", "1539.3", "1660.9", "56.592"},
      {"268.8", "1662.7", "1931.5", "97.048"}, {"526.7", "1777.5", "2304.2", "172.105"}}},
    // UWA: h / D = 6.56, 4.92, 3.28 and 2 (raised); the stress floor carries
    // the surface.
    {UWA_TITLE, 9, {29.854190, 31.232640, 43.237953, 61.369478, 89.091360}, 1402.7828,
     {{"0.0", "0.0", "0.0", "29.854"}, {"58.5", "701.4", "759.9", "31.233"}, {"129.9", "841.7", "971.6", "43.238"},
      {"230.1", "981.9", "1212.1", "61.369"}, {"374.3", "1122.2", "1496.5", "89.091"}}},
};

TEST(ConeMethodRuns, ClosedPileInSandFromTheCptProfileWithEachMethodForLoadTransfer) {
    for (int load_transfer = 6; load_transfer <= 9; ++load_transfer) {
        SCOPED_TRACE(testing::Message() << "load-transfer method " << load_transfer);
        TempWorkDir dir;
        const RunOutcome o = run_deck(closed_sand_deck(load_transfer), CPT_PROFILE);
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        const std::vector<std::string> report = crlf_records(o.report);
        const std::vector<std::string> plot = crlf_records(o.plot);
        ASSERT_GE(plot.size(), 21u);
        EXPECT_EQ(plot[0], rj("4", 12) + rj("5", 12) + rj("2", 12) + rj(std::to_string(load_transfer), 12));

        // The tables stand in the order NGI, ICP/MTD, FUGRO, UWA, before the
        // load-settlement section; their curves follow the header in the
        // same order.
        std::size_t previous = 0;
        for (int m = 0; m < 4; ++m) {
            const MethodHand& h = HAND[m];
            const std::size_t at = o.report.find(h.title);
            ASSERT_NE(at, std::string::npos) << h.title;
            EXPECT_GT(at, previous) << h.title;
            previous = at;
            std::vector<std::string> rows, curve;
            for (int k = 0; k < 5; ++k) {
                const std::string depth = std::to_string(k) + ".00";
                rows.push_back(vertical_row(depth, h.rows[k][0], h.rows[k][1], h.rows[k][2]));
                curve.push_back(plot_row(depth, h.rows[k][0], h.rows[k][1], h.rows[k][2], h.rows[k][3]));
            }
            EXPECT_EQ(table_rows(report, h.title, 5), rows) << h.title;
            EXPECT_EQ(std::vector<std::string>(plot.begin() + 1 + 5 * m, plot.begin() + 6 + 5 * m), curve) << h.title;
        }
        EXPECT_GT(o.report.find("LOAD VERSUS SETTLEMENT CURVE"), previous);
        EXPECT_EQ(count_of(o.report, "NO DATA FOUND"), 0u);

        // The chosen method's unit friction and its end bearing, divided back
        // by the bearing factor, are what the load-transfer analysis read.
        const MethodHand& chosen = HAND[load_transfer - 6];
        ASSERT_EQ(DepthGrid.point_count, 5);
        for (int k = 1; k <= 5; ++k) {
            EXPECT_NEAR(DepthGrid.capped_unit_friction[k], chosen.friction[k - 1], 1e-6 * chosen.friction[k - 1] + 1e-9)
                << "node " << k;
        }
        EXPECT_NEAR(DepthGrid.end_bearing[5], chosen.tip_end_bearing, 1e-6 * chosen.tip_end_bearing);
    }
}

TEST(ConeMethodRuns, EndPlateHidesTheShaftInsideDiameterFromTheFourMethods) {
    // The pile above as a pipe with an end plate: record 6 gives an end
    // section 1 m long without an inside diameter. The four methods read the
    // end section's inside diameter, so the shaft's, 381 mm or none, leaves
    // their tables as worked out for the closed pile. Closed-ended (record 4),
    // nothing else in these tables reads the shaft's inside diameter under
    // compression; open-ended, the shaft's brings the plug column and the
    // plug decision with it, and only the skin friction and the unit friction
    // must stay.
    struct Case {
        const char* what;
        int closed_end;
        const char* inside;
    };
    const Case cases[] = {{"closed, shaft ID 381 mm", 1, "381.0"},
                          {"closed, shaft ID 0", 1, "0.0"},
                          {"open, shaft ID 381 mm", 0, "381.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        Deck d = closed_sand_deck(6);
        d.counts = "2  1  2  " + std::to_string(c.closed_end);
        d.pile_line = std::string("0.0  0.0  610.0  ") + c.inside + "  200000000.0  4.0  0.0  0  0.0  0";
        d.enhanced_end = "1.0  0.0  0.0";
        const RunOutcome o = run_deck(d, CPT_PROFILE);
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        const std::vector<std::string> report = crlf_records(o.report);
        const std::vector<std::string> plot = crlf_records(o.plot);
        ASSERT_GE(plot.size(), 21u);
        // The skin friction and the unit friction of a plot row, without the
        // end bearing and the ultimate capacity.
        auto friction_fields = [](const std::string& row) { return row.substr(0, 19) + row.substr(40); };
        for (int m = 0; m < 4; ++m) {
            const MethodHand& h = HAND[m];
            std::vector<std::string> rows, curve, read;
            for (int k = 0; k < 5; ++k) {
                const std::string depth = std::to_string(k) + ".00";
                rows.push_back(vertical_row(depth, h.rows[k][0], h.rows[k][1], h.rows[k][2]));
                curve.push_back(plot_row(depth, h.rows[k][0], h.rows[k][1], h.rows[k][2], h.rows[k][3]));
            }
            read.assign(plot.begin() + 1 + 5 * m, plot.begin() + 6 + 5 * m);
            if (c.closed_end == 1) {
                EXPECT_EQ(table_rows(report, h.title, 5), rows) << h.title;
                EXPECT_EQ(read, curve) << h.title;
            } else {
                for (int k = 0; k < 5; ++k) {
                    EXPECT_EQ(friction_fields(read[k]), friction_fields(curve[k])) << h.title << " node " << k + 1;
                }
            }
        }
    }
}

// A 24-in open-ended pipe, 6 ft embedded, in clay without plasticity index
// (su 1000 psf, sur 500 psf, YSR 2, 110 pcf) to 4 ft over sand with qc
// 150000 psf at its soil points (phi 34, 60 pcf, which also puts the water
// table at 4 ft), length increment 2 ft, in tension. Only FUGRO is selected
// and chosen for load transfer.
Deck open_tension_deck(const std::string& cpt_switch) {
    Deck d;
    d.counts = "1  1  4  0";
    d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  6.0  0.0  0  0.0  0";
    d.options = "0.0  2.0  1  0.0  8  " + cpt_switch + "  0";
    d.methods = "0  0  0  0  0  0  0  1  0";
    d.depths = "12.0  0.0";
    const std::string clay = "0.0  0.0  1000.0  500.0  2.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    const std::string sand = "0.0  0.0  0.0  0.0  0.0  -1.0  150000.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    d.soil = {"0.0  2.0  0.8  110.0  0.0  0.0",  clay, "4.0  2.0  0.8  110.0  0.0  0.0",  clay,
              "4.0  1.0  0.8  60.0  34.0  0.0",  sand, "20.0  1.0  0.8  60.0  34.0  0.0", sand};
    d.loading = "1  0.7";
    return d;
}

TEST(ConeMethodRuns, OpenPileInTensionWithOnlyFugroSelected) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(open_tension_deck("1"));
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    // All four routines ran: ICP/MTD, FUGRO and UWA each report both clay
    // sublayers, two messages before the FUGRO table (ICP/MTD's) and two
    // before its heading (its own), two after it (UWA's); NGI reports none.
    const std::size_t table = o.report.find(FUGRO_TITLE);
    ASSERT_NE(table, std::string::npos);
    EXPECT_EQ(count_of(o.report.substr(0, table), PI_MESSAGE), 4u);
    EXPECT_EQ(count_of(o.report.substr(table), PI_MESSAGE), 2u);
    for (const char* title : {NGI_TITLE, ICP_TITLE, UWA_TITLE}) EXPECT_EQ(o.report.find(title), std::string::npos);
    EXPECT_NE(o.report.find("PENETRATION   FRICTION        WEIGHT     CAPACITY"), std::string::npos);

    // Hand calculation. Clay by the ICP/MTD formula (St 2, YSR 2, 34
    // degrees): h / R* = 72 / 4.175823 and 48 / 4.175823; sand in tension:
    // 0.045 x 150 x (sigma / 2.0885546)^0.15 x (24 / 4.175823)^-0.85. Node
    // frictions 0, 0.162831, 0.353172, 1.253159 ksf; increments over 2 ft of
    // 6.28318 ft perimeter. Self weight of (24^2 - 22.5^2) x 0.7854 / 144 =
    // 0.380428 ft^2 of steel at 0.49 kcf, buoyant (0.4276 kcf) below the
    // water table at 4 ft: 0.372820, 0.745640, 1.070981 kip.
    const std::vector<std::string> rows = {
        vertical_row("0.00", "0.0", "0.0", "0.0"), vertical_row("2.00", "1.0", "0.4", "1.4"),
        vertical_row("4.00", "4.3", "0.7", "5.0"), vertical_row("6.00", "14.4", "1.1", "15.4")};
    EXPECT_EQ(table_rows(crlf_records(o.report), FUGRO_TITLE, 4), rows);
    const std::vector<std::string> plot = crlf_records(o.plot);
    ASSERT_GE(plot.size(), 5u);
    EXPECT_EQ(plot[0], rj("1", 12) + rj("4", 12) + rj("1", 12) + rj("8", 12));
    EXPECT_EQ(plot[4], plot_row("6.00", "14.4", "1.1", "15.4", "1.253"));
    const double friction[4] = {0.0, 0.162831, 0.353172, 1.253159};
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(DepthGrid.capped_unit_friction[k], friction[k - 1], 1e-6) << k;
    EXPECT_NEAR(DepthGrid.end_bearing[4], 1.070981, 1e-6);
}

TEST(ConeMethodRuns, SwitchOffRunsNoneOfThem) {
    TempWorkDir dir;
    const RunOutcome o = run_deck(open_tension_deck("0"));
    // FUGRO, chosen for load transfer, did not run: no message of the cone
    // methods, no table, and the run ends after the tables.
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(count_of(o.report, PI_MESSAGE), 0u);
    EXPECT_EQ(o.report.find(FUGRO_TITLE), std::string::npos);
    EXPECT_NE(o.report.find("WAS NOT COMPUTED IN THIS RUN"), std::string::npos);
    EXPECT_EQ(crlf_records(o.plot).at(0), rj("0", 12) + rj("4", 12) + rj("1", 12) + rj("8", 12));
}

// The example of the cone-penetration methods runs through: all four tables,
// then the load-settlement analysis by ICP/MTD.
TEST(ConeMethodRuns, ExampleShowsTheFourTablesAndALoadSettlementCurve) {
    TempWorkDir dir;
    copy_example("cpt_pipe_pile_si");
    const RunOutcome o = run_engine();
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    std::size_t previous = 0;
    for (const char* title : {NGI_TITLE, ICP_TITLE, FUGRO_TITLE, UWA_TITLE, "LOAD VERSUS SETTLEMENT CURVE"}) {
        const std::size_t at = o.report.find(title);
        ASSERT_NE(at, std::string::npos) << title;
        EXPECT_GT(at, previous) << title;
        previous = at;
    }
    EXPECT_EQ(crlf_records(o.plot).at(0), rj("5", 12) + rj("21", 12) + rj("2", 12) + rj("7", 12));
}

}  // namespace
