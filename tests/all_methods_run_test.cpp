// Whole runs with every design method selected: the example that runs all
// nine, the order of its tables and plot curves, the hand-over of each
// method to the load-transfer analysis, and runs in one process that must not
// depend on the runs before them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "capacity/end_bearing_records.hpp"
#include "common/records.hpp"
#include "run/capacity_tables.hpp"
#include "run/run_records.hpp"
#include "run_fixtures.hpp"
#include "settlement/load_transfer.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

const char* const ALL_METHODS = "all_methods_cpt";

RunOutcome run_example(const std::string& example) {
    copy_example(example);
    return run_engine();
}

std::vector<double> numbers_of(const std::string& record) {
    std::vector<double> values;
    const char* p = record.c_str();
    char* end = nullptr;
    for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
        values.push_back(v);
        p = end;
    }
    return values;
}

// Two runs wrote the same report (but for the date and time) and the same
// plot-data file.
void expect_same_files(const RunOutcome& later, const RunOutcome& earlier) {
    expect_header(later.report);
    EXPECT_EQ(after_header(later.report), after_header(earlier.report));
    EXPECT_EQ(later.plot, earlier.plot);
}

void replace_once(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    ASSERT_EQ(text.find(from, at + 1), std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The example's pile: 60 ft embedded, a length increment of 1 ft and a row
// every fifth node give 61 nodes and 13 printed rows per table (nodes 1, 6,
// ..., 61).
constexpr int NODES = 61;
constexpr int ROWS = 13;

// The banner texts of the nine tables in the order of the report.
const char* const TITLES[9] = {
    "* GENERAL METHOD *",
    "*  FED. HWY. METHOD  *",
    "* ARMY CORPS METHOD  *",
    "*  LAMBDA 2 METHOD   *",
    "*  API RP-2A (2010)  *",
    "*  NORWEIGIAN GEOTECHNICAL INSTITUTE (NGI) METHOD  *",
    "*  IMPERIAL COLLEGE (MTD) METHOD  *",
    "*    FUGRO 2004 (FUGRO) METHOD    *",
    "*  UNIV. OF WESTERN AUSTRALIA (UWA) METHOD  *",
};

// Where the table of each method (by its number in the input's list) stands
// among the nine: the user units come first, then methods 1 to 4, then 6 to 9.
int table_position(int listed) {
    if (listed == pile::ListedMethod::USER_UNITS) return 0;
    return listed < pile::ListedMethod::USER_UNITS ? listed : listed - 1;
}

// The example runs all nine methods: their tables in the report's order, the
// load-settlement analysis by FUGRO, then the verification curves; in the
// plot-data file the header counts nine curves of 13 rows, which follow it,
// and the layer t-z curves come next.
TEST(AllMethodsExample, NineTablesInOrderThenTheLoadTransferAndTheVerificationCurves) {
    TempWorkDir dir;
    const RunOutcome o = run_example(ALL_METHODS);
    ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
    EXPECT_EQ(o.errors, "");
    std::size_t previous = 0;
    std::vector<std::string> sections(std::begin(TITLES), std::end(TITLES));
    for (const char* s : {"LOAD VERSUS SETTLEMENT CURVE", "(t-z) CURVES FOR VERIFICATION",
                          "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE"})
        sections.push_back(s);
    for (const std::string& title : sections) {
        const std::size_t at = o.report.find(title);
        ASSERT_NE(at, std::string::npos) << title;
        EXPECT_GT(at, previous) << title;
        EXPECT_EQ(o.report.find(title, at + 1), std::string::npos) << title;
        previous = at;
    }

    const std::vector<std::string> plot = crlf_records(o.plot);
    ASSERT_GT(plot.size(), 2u + 9 * ROWS);
    EXPECT_EQ(plot[0], rj("9", 12) + rj("13", 12) + rj("1", 12) + rj("8", 12));
    for (int c = 0; c < 9; ++c) {
        // Each curve runs from the surface (length 0, no capacity) to the tip.
        const std::vector<double> first = numbers_of(plot[1 + c * ROWS]);
        const std::vector<double> last = numbers_of(plot[c * ROWS + ROWS]);
        ASSERT_EQ(first.size(), 5u) << TITLES[c];
        ASSERT_EQ(last.size(), 5u) << TITLES[c];
        EXPECT_EQ(first[0], 0.0) << TITLES[c];
        EXPECT_EQ(last[0], 60.0) << TITLES[c];
    }
    // Three soil layers thick enough for curves, three curves each.
    EXPECT_EQ(plot[1 + 9 * ROWS], rj("9", 12));
    // No field of the run overflowed or held a non-finite number (every
    // number of the report's tables and curves is in the plot-data file too).
    EXPECT_EQ(o.plot.find('*'), std::string::npos);
    for (const char* bad : {"NaN", "Infinity"}) EXPECT_EQ(o.report.find(bad), std::string::npos) << bad;
}

// Whichever method drives the load transfer, the analysis gets that method's
// unit friction as its table saved it and its end bearing without the LRFD
// factor. The example with a bearing factor of 0.8 in the sand at the tip:
// the grid then holds the friction of the method's plot rows at the printed
// nodes and, at the tip, the end bearing of its last row divided by 0.8. (The
// second pass builds the sublayers at the tip as the first did, so the
// first-pass methods hand over the end bearing their tables show.)
TEST(AllMethodsExample, EachMethodHandsOverItsOwnFrictionAndUnfactoredEndBearing) {
    const std::string original = example_file(ALL_METHODS, "pile.dat");
    for (int s = 1; s <= 9; ++s) {
        SCOPED_TRACE(testing::Message() << "load-transfer method " << s);
        TempWorkDir dir;
        std::string pile_dat = original;
        replace_once(pile_dat, "0.0  1.0  1  0.0  8  1  0", "0.0  1.0  1  0.0  " + std::to_string(s) + "  1  0");
        for (const char* point : {"0.0  1500.0  120000.0  1.0  1.0", "0.0  2200.0  160000.0  1.0  1.0"}) {
            std::string changed = point;
            changed.replace(changed.size() - 3, 3, "0.8");
            replace_once(pile_dat, point, changed);
        }
        copy_example(ALL_METHODS, &pile_dat);
        const RunOutcome o = run_engine();
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        const std::vector<std::string> plot = crlf_records(o.plot);
        ASSERT_GT(plot.size(), 9u * ROWS);
        EXPECT_EQ(plot[0], rj("9", 12) + rj("13", 12) + rj("1", 12) + rj(std::to_string(s), 12));
        ASSERT_EQ(pile::DepthGrid.point_count, NODES);
        const int first_row = 1 + table_position(s) * ROWS;
        for (int r = 0; r < ROWS; ++r) {
            const int k = 1 + 5 * r;
            const std::vector<double> row = numbers_of(plot[first_row + r]);
            ASSERT_EQ(row.size(), 5u);
            EXPECT_NEAR(pile::DepthGrid.capped_unit_friction[k], row[4], 0.0005) << "node " << k;
            if (k == NODES) {
                EXPECT_NEAR(pile::DepthGrid.end_bearing[k], row[2] / 0.8, 0.05 / 0.8);
            }
        }
    }
}

// A second run of the example in the process writes the same files as the
// first, but for the date and time of the report.
TEST(AllMethodsExample, SecondRunWritesTheSameFiles) {
    TempWorkDir dir;
    const RunOutcome first = run_example(ALL_METHODS);
    ASSERT_EQ(first.result, 0) << first.report;
    const RunOutcome second = run_example(ALL_METHODS);
    ASSERT_EQ(second.result, 0);
    expect_same_files(second, first);
    EXPECT_EQ(second.console, first.console);
}

// Runs of the other examples (other units, pile sizes, methods and grids) in
// between change neither the example's files nor theirs.
TEST(AllMethodsExample, OtherRunsInBetweenChangeNoResult) {
    TempWorkDir dir;
    const RunOutcome reference = run_example(ALL_METHODS);
    ASSERT_EQ(reference.result, 0) << reference.report;
    int others = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PILE_EXAMPLES_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name == ALL_METHODS || !std::filesystem::exists(entry.path() / "names.dat")) continue;
        SCOPED_TRACE(name);
        ++others;
        const RunOutcome other = run_example(name);
        ASSERT_EQ(other.result, 0) << other.report;
        expect_same_files(run_example(ALL_METHODS), reference);
        expect_same_files(run_example(name), other);
    }
    EXPECT_GE(others, 7);
}

// ------------------------------------------------- state cleared at run start

// Every record that the passes and the load-transfer analysis compute, with a
// copy of what a run of the example leaves in it.
template <typename Record>
struct Kept {
    static_assert(std::is_trivially_copyable_v<Record>);
    Record& live;
    std::unique_ptr<Record> copy = std::make_unique<Record>();
    void keep() { std::memcpy(static_cast<void*>(copy.get()), static_cast<const void*>(&live), sizeof(Record)); }
    // Every value, slots beyond what the run uses included, becomes one that
    // a freshly loaded engine does not hold. It is assigned, as the engine
    // assigns its records, so that the bytes between the members (which hold
    // no value) stay as the engine's own assignments leave them and the byte
    // comparison below sees the values only.
    void scramble() {
        const auto other = std::make_unique<Record>();
        std::memset(static_cast<void*>(other.get()), 0x3F, sizeof(Record));
        live = *other;
    }
    bool same() const { return std::memcmp(copy.get(), &live, sizeof(Record)) == 0; }
};

template <typename... Records>
struct ComputedState {
    std::tuple<Kept<Records>...> records;
    explicit ComputedState(Records&... r) : records(Kept<Records>{r}...) {}
    void keep() {
        std::apply([](auto&... k) { (k.keep(), ...); }, records);
    }
    void scramble() {
        std::apply([](auto&... k) { (k.scramble(), ...); }, records);
    }
    // The position (from 0) of each record that differs from its copy.
    std::vector<int> differing() const {
        std::vector<int> out;
        int i = 0;
        std::apply([&](const auto&... k) { ((k.same() ? void() : out.push_back(i), ++i), ...); }, records);
        return out;
    }
};

// What a run computes does not depend on what the records held before it:
// a run of the example after every computed record was filled with other
// bytes (as a long earlier run of other sizes and methods would leave them)
// writes the same files and leaves every one of those records, to its last
// slot, as a run after a clean start leaves it. A record that the run start
// does not clear keeps the other bytes in the slots the run does not use.
TEST(AllMethodsExample, EveryComputedRecordIsClearedAtTheRunStart) {
    using namespace pile;
    ComputedState state(SublayerProfile, DepthGrid, MethodProfiles, PlugState, SublayerResults, PlugWork, HandOver,
                        ResultColumns, TzCurveTable, QzCurve, PileSectionTable, LoadSettlementCurve, TzSolverState);
    TempWorkDir dir;
    const RunOutcome clean = run_example(ALL_METHODS);
    ASSERT_EQ(clean.result, 0) << clean.report;
    state.keep();
    state.scramble();
    const RunOutcome later = run_example(ALL_METHODS);
    ASSERT_EQ(later.result, 0) << later.report;
    expect_same_files(later, clean);
    EXPECT_EQ(state.differing(), std::vector<int>{})
        << "records by position: SublayerProfile, DepthGrid, MethodProfiles, PlugState, SublayerResults, PlugWork, "
           "HandOver, ResultColumns, TzCurveTable, QzCurve, PileSectionTable, LoadSettlementCurve, TzSolverState";
}

}  // namespace
