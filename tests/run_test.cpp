// Whole runs of the engine in a fresh working directory: names.dat and its
// console fallback, the order in which the run's files are opened, what each
// early end leaves behind, the read and write failures, internal errors,
// results that are not finite numbers, the overwrite check, the input
// checks, the depth checks, the entry point's floating-point environment and
// a second run in the same process.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "run/ivesko.h"
#include "run/run_pile_analysis.hpp"
#include "run_fixtures.hpp"
#include "settlement/load_transfer.hpp"
#include "test_support.hpp"

using namespace pile_test;
namespace fs = std::filesystem;

namespace {

// A quotient that the compiler cannot fold, so the rounding mode of the
// moment applies.
[[gnu::noinline]] double divide_at_run_time(double a, double b) {
    volatile double x = a, y = b;
    return x / y;
}

}  // namespace

// ------------------------------------------------------------------ entry

TEST(Entry, RejectedCallOpensNothingAndTouchesNoRecord) {
    struct Case {
        std::int32_t first, second, expected;
    };
    const Case cases[] = {
        {IVESKO_FIRST_VALUE + 1, IVESKO_SECOND_VALUE, IVESKO_RESULT_BAD_CALLER},
        {0, IVESKO_SECOND_VALUE + 7, IVESKO_RESULT_BAD_CALLER},  // the first check decides
        {IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE + 1, IVESKO_RESULT_STOPPED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << ", " << c.second);
        TempWorkDir dir;
        pile::RunFiles.input_file_name.assign("before");
        pile::AnalysisOptions.water_table_depth = 12.5;
        EXPECT_EQ(IVESKO(c.first, c.second), c.expected);
        EXPECT_FALSE(file_exists("names.dat"));
        EXPECT_TRUE(fs::is_empty(dir.path()));
        EXPECT_EQ(pile::RunFiles.input_file_name.trimmed(), "before");
        EXPECT_EQ(pile::AnalysisOptions.water_table_depth, 12.5);
    }
}

TEST(Entry, ExampleRunsToTheEndWithResultZero) {
    TempWorkDir dir;
    copy_example(PIPE_PILE_EXAMPLE);
    write_file("pile.plt", "an earlier run's plot data\r\n");
    std::int32_t result;
    std::string console;
    {
        ConsoleCapture capture;
        result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
        console = capture.output();
    }
    EXPECT_EQ(result, IVESKO_RESULT_COMPLETE);
    expect_header(read_file("pile.out"));
    EXPECT_TRUE(contains(console, PROGRESS_LINE)) << console;
    EXPECT_NE(read_file("pile.plt"), "an earlier run's plot data\r\n");
    // The records the run sets before it reads.
    EXPECT_EQ(pile::ReportMarks.blank_mark, ' ');
    EXPECT_EQ(pile::ReportMarks.star_mark, '*');
    // What was allocated for the pile-data line is released at the end.
    EXPECT_EQ(pile::PileDataValues.count, 0);
    EXPECT_EQ(pile::PileDataValues.values.capacity(), 0u);
}

// The caller's floating-point environment does not reach the run, and the
// run's does not reach the caller: a caller that traps on inexact results and
// rounds upward gets its environment back, and the run reads and computes
// with every exception masked, rounding to nearest.
TEST(Entry, RunsInItsOwnFloatingPointEnvironment) {
    TempWorkDir dir;
    // A tip area whose division by 144 rounds differently upward and to nearest.
    double area = 0.0, nearest = 0.0;
    for (int k = 145; k < 400 && area == 0.0; ++k) {
        std::fesetround(FE_UPWARD);
        double up = divide_at_run_time(k, 144.0);
        std::fesetround(FE_TONEAREST);
        double near = divide_at_run_time(k, 144.0);
        if (up != near) {
            area = k;
            nearest = near;
        }
    }
    ASSERT_NE(area, 0.0);
    Deck deck = reading_deck();
    deck.pile_line = "0.0  " + std::to_string(static_cast<int>(area)) + ".0  24.0  22.5  29000000.0  80.0  5.0";
    write_run_files(deck);

    std::int32_t result;
    int rounding_after, traps_after, flags_after;
    {
        ConsoleCapture console;
        StderrCapture errors;
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(FE_UNDERFLOW);  // a flag the caller had raised
        std::fesetround(FE_UPWARD);
#if defined(__GLIBC__)
        feenableexcept(FE_INEXACT);
#endif
        result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
#if defined(__GLIBC__)
        traps_after = fegetexcept();
        fedisableexcept(FE_ALL_EXCEPT);
#else
        traps_after = FE_INEXACT;
#endif
        rounding_after = std::fegetround();
        flags_after = std::fetestexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    EXPECT_EQ(result, 1);  // the reading deck stops at the depth check
    EXPECT_EQ(rounding_after, FE_UPWARD);
    EXPECT_EQ(traps_after, FE_INEXACT);
    EXPECT_EQ(flags_after, FE_UNDERFLOW);  // none of the run's own flags leak out
    EXPECT_EQ(pile::PileInput.tip_area, nearest);
}

// ------------------------------------------------------------------ names.dat

TEST(NamesFile, MissingIsCreatedEmptyAndEndsTheRunAsAReadFailure) {
    TempWorkDir dir;
    pile::RunFiles.input_file_name.assign("pile.dat");
    RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 3);
    ASSERT_TRUE(file_exists("names.dat"));
    EXPECT_EQ(fs::file_size("names.dat"), 0u);
    EXPECT_FALSE(file_exists("pile.out"));
    EXPECT_TRUE(contains(o.errors, "24")) << o.errors;
    EXPECT_TRUE(contains(o.errors, "end-of-file during read")) << o.errors;
    EXPECT_TRUE(contains(o.errors, "names.dat")) << o.errors;
    EXPECT_EQ(o.console, "");
    // The placeholder name set before names.dat is read is all the run got to.
    EXPECT_EQ(pile::RunFiles.input_file_name.trimmed(), "ucheck");
}

TEST(NamesFile, ShortOrMalformedEndsTheRunBeforeAnyOutputFileIsOpened) {
    const std::vector<std::string> full = {"HOST", "project", "pile", "1", "pile.dat", "pile.out", "pile.plt", "cpt.dat"};
    struct Case {
        std::string names;
        const char* failure;
    };
    std::vector<Case> cases;
    for (std::size_t k = 0; k < full.size(); ++k) {
        std::string text;
        for (std::size_t i = 0; i < k; ++i) text += full[i] + "\r\n";
        cases.push_back({text, "end-of-file during read"});
    }
    // Where it ends: a host record, a name record.
    cases[2].failure = "line 3 (past the end of the file), HOST RECORD 3";
    cases[6].failure = "line 7 (past the end of the file), NAME OF THE PLOT-DATA FILE (RECORD 7)";
    // Record 4 must hold an integer.
    cases.push_back({"HOST\r\nproject\r\npile\r\nfour\r\npile.dat\r\npile.out\r\npile.plt\r\ncpt.dat\r\n",
                     "list-directed I/O syntax error, in file 'names.dat', line 4, value 1 of HOST RECORD 4 (AN "
                     "INTEGER): 'four'"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        TempWorkDir dir;
        write_file("names.dat", c.names);
        write_file("pile.dat", Deck().text());
        write_file("pile.plt", "old plot\r\n");
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 3);
        EXPECT_TRUE(contains(o.errors, c.failure)) << o.errors;
        EXPECT_TRUE(contains(o.errors, "names.dat")) << o.errors;
        EXPECT_FALSE(file_exists("pile.out"));
        EXPECT_EQ(o.plot, "old plot\r\n");
        EXPECT_EQ(o.console, "");  // an end of file does not lead to the console
    }
}

TEST(NamesFile, TrailingBlanksAreNotPartOfTheNames) {
    TempWorkDir dir;
    // A name is the record's first 255 characters: what lies beyond them is
    // not part of it either.
    write_file("names.dat", crlf_lines({"HOST", "project", "pile", "1", "pile.dat      ", "pile.out   ",
                                        "pile.plt" + std::string(247, ' ') + "beyond", "cpt.dat "}));
    write_file("pile.dat", Deck().text());
    write_file("cpt.dat", CPT_FILE);
    RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 0) << o.errors;
    EXPECT_EQ(pile::CptProfile.point_count, 3);
    std::vector<std::string> entries;
    for (const auto& e : fs::directory_iterator(dir.path())) entries.push_back(e.path().filename().string());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, (std::vector<std::string>{"cpt.dat", "names.dat", "pile.dat", "pile.out", "pile.plt"}));
    expect_header(o.report);
}

TEST(NamesFile, NamesMayBePathsAndTheHeaderShowsTheInputFilesDirectory) {
    TempWorkDir dir;
    fs::create_directories("in/data");
    fs::create_directories("out");
    const std::string report = (fs::current_path() / "out" / "job.report").string();
    write_names_file("in/data/pile.dat", report, "out/job.plt", "in/cpt.dat");
    write_file("in/data/pile.dat", Deck().text());
    write_file("in/cpt.dat", CPT_FILE);
    RunOutcome o = run_engine("", report, "out/job.plt");
    EXPECT_EQ(o.result, 0) << o.errors;
    std::vector<std::string> header = header_records(o.report);
    ASSERT_GE(header.size(), 4u);
    EXPECT_EQ(header[0], "     Path to file locations      : " + (fs::current_path() / "in" / "data").string() + "/");
    EXPECT_EQ(header[2], "     Name of output file         : job.report");
    EXPECT_EQ(header[3], "     Name of plot output file    : job.plt");
    EXPECT_EQ(pile::CptProfile.point_count, 3);
}

TEST(NamesFile, BlankCptNameGivesAnEmptyProfileAndOpensNoFile) {
    TempWorkDir dir;
    write_run_files(Deck());
    ASSERT_EQ(run_engine().result, 0);
    ASSERT_EQ(pile::CptProfile.point_count, 3);

    write_names_file("pile.dat", "pile.out", "pile.plt", "   ");
    fs::remove("cpt.dat");
    RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 0) << o.errors;
    EXPECT_EQ(pile::CptProfile.point_count, 0);
    EXPECT_FALSE(file_exists("cpt.dat"));
}

// ------------------------------------------------------------------ console fallback

TEST(ConsoleFallback, ReadErrorOnANameRecordAsksForTheFirstThreeNames) {
    // The read error comes at record 5, 6, 7 or 8; names read before it are
    // replaced by the answers, and the CPT profile's name is never asked.
    for (int read_before_error = 0; read_before_error <= 3; ++read_before_error) {
        SCOPED_TRACE(read_before_error);
        TempWorkDir dir;
        const char* given[] = {"other.dat", "other.out", "other.plt"};
        std::string names = HOST_RECORDS;
        for (int i = 0; i < read_before_error; ++i) names += std::string(given[i]) + "\r\n";
        write_file("pile.dat", Deck().text());
        pile::RunFiles.cpt_file_name.assign("");
        pile::CptProfile.point_count = 5;
        RunOutcome o;
        {
            InterruptedNamesFile fifo(names);
            o = run_engine("pile.dat\nrun.out\r\nrun.plt\n", "run.out", "run.plt");
        }
        EXPECT_EQ(o.result, 0) << o.errors;
        const std::string prompts = std::string(PROMPT_INPUT) + PROMPT_OUTPUT + PROMPT_PLOT;
        EXPECT_EQ(o.console.rfind(prompts, 0), 0u) << o.console;
        EXPECT_FALSE(contains(o.console.substr(prompts.size()), "ENTER")) << o.console;
        expect_header(o.report, "pile.dat", "run.out", "run.plt");
        EXPECT_FALSE(file_exists("other.out"));
        EXPECT_FALSE(file_exists("other.plt"));
        EXPECT_EQ(pile::CptProfile.point_count, 0);  // no CPT name in this run: an empty profile
    }
}

// The console does not ask for the CPT profile: the run has none, also after
// a run in the same process that named one.
TEST(ConsoleFallback, GivesAnEmptyCptProfileAlsoAfterARunThatNamedOne) {
    TempWorkDir dir;
    write_run_files(Deck());
    const RunOutcome named = run_engine();
    ASSERT_EQ(named.result, 0);
    ASSERT_EQ(pile::CptProfile.point_count, 3);

    fs::remove("names.dat");
    RunOutcome o;
    {
        InterruptedNamesFile fifo(HOST_RECORDS);
        o = run_engine("pile.dat\npile.out\npile.plt\n");
    }
    EXPECT_EQ(o.result, 0) << o.errors;
    EXPECT_EQ(pile::CptProfile.point_count, 0);
    EXPECT_TRUE(pile::RunFiles.cpt_file_name.is_blank());
}

TEST(ConsoleFallback, EndOfConsoleInputIsAReadFailure) {
    const char* prompts[] = {PROMPT_INPUT, PROMPT_OUTPUT, PROMPT_PLOT};
    const char* answers[] = {"", "pile.dat\n", "pile.dat\npile.out\n"};
    for (int answered = 0; answered < 3; ++answered) {
        SCOPED_TRACE(answered);
        TempWorkDir dir;
        write_file("pile.dat", Deck().text());
        RunOutcome o;
        {
            InterruptedNamesFile fifo(HOST_RECORDS);
            o = run_engine(answers[answered]);
        }
        EXPECT_EQ(o.result, 3);
        std::string expected_console;
        for (int i = 0; i <= answered; ++i) expected_console += prompts[i];
        EXPECT_EQ(o.console, expected_console);
        EXPECT_TRUE(contains(o.errors, "end-of-file during read")) << o.errors;
        EXPECT_TRUE(contains(o.errors, "console")) << o.errors;
        EXPECT_FALSE(file_exists("pile.out"));
        EXPECT_FALSE(file_exists("pile.plt"));
    }
}

TEST(ConsoleFallback, ReadErrorOnTheHostRecordsEndsTheRun) {
    // Only the four name records lead to the console; a read error before them
    // ends the run like an end of file.
    TempWorkDir dir;
    RunOutcome o;
    {
        InterruptedNamesFile fifo("HOST\r\nproject\r\n");
        o = run_engine("pile.dat\npile.out\npile.plt\n");
    }
    EXPECT_EQ(o.result, 3);
    EXPECT_EQ(o.console, "");
    EXPECT_TRUE(contains(o.errors, "39")) << o.errors;
    EXPECT_TRUE(contains(o.errors, "names.dat")) << o.errors;
}

// ------------------------------------------------------------------ order of opens and early ends

// Each of the run's files named as a directory, which cannot be opened: what
// was already opened shows the order report, input data file, plot-data
// file, CPT profile file, and that nothing is read before the last of them.
TEST(RunFiles, OpenedInOrderBeforeAnythingIsRead) {
    struct Case {
        const char* directory;  // the file that cannot be opened
        bool report_has_header;
        bool plot_emptied;
        bool input_created;
    };
    const Case cases[] = {
        {"pile.out", false, false, false},
        {"pile.dat", true, false, false},
        {"pile.plt", true, false, true},
        {"cpt.dat", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directory);
        TempWorkDir dir;
        write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
        Deck failing;  // would fail an input check if it were read
        failing.counts = "1  1  1  0";
        if (std::string(c.directory) != "pile.dat") write_file("pile.dat", failing.text());
        if (std::string(c.directory) != "pile.plt") write_file("pile.plt", "old plot\r\n");
        if (std::string(c.directory) != "cpt.dat") write_file("cpt.dat", CPT_FILE);
        fs::create_directory(c.directory);
        if (std::string(c.directory) == "pile.plt") fs::remove("pile.dat");  // shows whether it was opened
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 3);
        EXPECT_TRUE(contains(o.errors, c.directory)) << o.errors;
        EXPECT_EQ(o.console, "");
        if (c.report_has_header) {
            expect_header(o.report);
            EXPECT_EQ(after_header(o.report), "");
        }
        if (std::string(c.directory) != "pile.plt") {
            EXPECT_EQ(o.plot, c.plot_emptied ? "" : "old plot\r\n");
        } else {
            EXPECT_EQ(file_exists("pile.dat"), c.input_created);
        }
    }
}

TEST(RunFiles, EveryEarlyEndLeavesTheHeaderItsMessageAndAnEmptyPlotFile) {
    Deck bad_count;
    bad_count.counts = "1  1  1  0";
    Deck too_shallow;
    too_shallow.depths = "50.0  0.0";
    Deck short_deck = Deck();
    std::string cut = short_deck.text();
    cut = cut.substr(0, cut.find("0  1.0\r\n"));  // ends before the loading record
    struct Case {
        const char* name;
        std::string input;  // "-" for no input file
        std::string cpt;    // "-" for no CPT file
        std::int32_t result;
        bool message_after_header;
    };
    const Case cases[] = {
        {"input missing", "-", CPT_FILE, 3, false},
        {"input short", cut, CPT_FILE, 3, false},
        {"CPT missing", Deck().text(), "-", 3, false},
        {"input check", bad_count.text(), CPT_FILE, 1, true},
        {"depth check", too_shallow.text(), CPT_FILE, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
        if (c.input != "-") write_file("pile.dat", c.input);
        if (c.cpt != "-") write_file("cpt.dat", c.cpt);
        write_file("pile.plt", "an earlier run's plot data\r\n");
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, c.result);
        expect_header(o.report);
        if (c.message_after_header) {
            EXPECT_TRUE(contains(after_header(o.report), "COMPUTATION DOES NOT PROCEED")) << o.report;
        } else {
            EXPECT_EQ(after_header(o.report), "");
        }
        EXPECT_TRUE(file_exists("pile.plt"));
        EXPECT_EQ(o.plot, "");
        if (c.input == "-") {
            ASSERT_TRUE(file_exists("pile.dat"));  // created empty by its open
            EXPECT_EQ(fs::file_size("pile.dat"), 0u);
        }
        if (c.cpt == "-") {
            ASSERT_TRUE(file_exists("cpt.dat"));
            EXPECT_EQ(fs::file_size("cpt.dat"), 0u);
        }
    }
}

// ------------------------------------------------------------------ read failures

TEST(ReadFailure, InputDataFileShortOrWithABadTokenEndsTheRunWithResultThree) {
    const std::string full = Deck().text();
    struct Case {
        const char* name;
        std::string input;
        const char* failure;
    };
    std::vector<Case> cases;
    // Cut after each of the first records, inside a soil point and before
    // the last record: every cut is an end of file.
    std::size_t pos = 0;
    for (int records = 0; records < 30; ++records) {
        std::size_t end = full.find("\r\n", pos);
        if (end == std::string::npos) break;
        cases.push_back({"cut", full.substr(0, pos), "end-of-file during read"});
        pos = end + 2;
    }
    Deck d;
    d.counts = "1  1  x  0";
    cases.push_back({"token among the counts", d.text(), "list-directed I/O syntax error"});
    d = Deck();
    d.options = "0.0  1.0  one  0.0  4  0  0";
    cases.push_back({"token among the options", d.text(), "list-directed I/O syntax error"});
    d = Deck();
    d.pile_line = "0.0  0.0  24.0in  22.5  29000000.0  80.0  5.0";
    cases.push_back({"pile-data token", d.text(), "list-directed I/O syntax error"});
    d = Deck();
    d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0..0";
    cases.push_back({"soil token", d.text(), "list-directed I/O syntax error"});
    d = Deck();
    d.depths = "1e999  0.0";
    cases.push_back({"overflow", d.text(), "input conversion error"});
    d = Deck();
    d.counts = "1  1  2  4000000000";
    cases.push_back({"integer beyond 32 bits", d.text(), "input conversion error"});
    d = Deck();
    d.tips = "1\r\n3\r\n0.1\r\n0.2";
    cases.push_back({"table shorter than its count", d.text(), "end-of-file during read"});

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ": " << c.input);
        TempWorkDir dir;
        write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
        write_file("pile.dat", c.input);
        write_file("cpt.dat", CPT_FILE);
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 3);
        EXPECT_TRUE(contains(o.errors, c.failure)) << o.errors;
        EXPECT_TRUE(contains(o.errors, "pile.dat")) << o.errors;
        expect_header(o.report);
        EXPECT_EQ(after_header(o.report), "");
        EXPECT_EQ(o.plot, "");
        EXPECT_EQ(o.console, "");
    }
}

namespace {

// A run over the given input data file and CPT profile (a file not given is
// not written, so the run creates it empty) must end on a read failure with
// the message "IVESKO: read failure " + `message` on standard error. names.dat
// is the usual one naming pile.dat and cpt.dat unless its bytes are given.
void expect_read_failure_message(const std::optional<std::string>& input, const std::optional<std::string>& cpt,
                                 const std::string& message, const std::optional<std::string>& names = std::nullopt) {
    TempWorkDir dir;
    if (names) write_file("names.dat", *names);
    else write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
    if (input) write_file("pile.dat", *input);
    if (cpt) write_file("cpt.dat", *cpt);
    const RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 3);
    EXPECT_EQ(o.errors, "IVESKO: read failure " + message + "\n");
}

// The default deck's input data file with one change.
std::string deck_with(void (*change)(Deck&)) {
    Deck d;
    change(d);
    return d.text();
}

}  // namespace

// The message of a read failure says where the reading stopped: the line of
// the file, the value of the record it was reading (the record named as the
// input checks name it) and the text it could not read; of an input file
// that was missing and created empty, that it was.
TEST(ReadFailure, TheMessageNamesTheLineTheValueAndTheText) {
    struct Case {
        const char* name;
        std::optional<std::string> input;
        std::optional<std::string> cpt;
        const char* message;  // after "IVESKO: read failure "
    };
    const std::string deck = Deck().text();
    const Case cases[] = {
        {"a token that is not a number", deck_with([](Deck& d) {
             d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0..0  0.0  1.0  1.0  0.0  0.0  0.0";
         }),
         CPT_FILE,
         "59, list-directed I/O syntax error, in file 'pile.dat', line 11, value 8 of SOIL POINT 1 (SECOND "
         "RECORD): '0..0'"},
        {"a repeated token on a record's second line",
         deck_with([](Deck& d) { d.soil[2] = "100.0  1.0  0.8\r\n2*120x  0.0"; }), CPT_FILE,
         "59, list-directed I/O syntax error, in file 'pile.dat', line 13, value 4 of SOIL POINT 2 (FIRST "
         "RECORD): '2*120x'"},
        {"a number that cannot be converted", deck_with([](Deck& d) { d.depths = "100.0  1e999"; }), CPT_FILE,
         "64, input conversion error, in file 'pile.dat', line 9, value 2 of DEEPEST SOIL DEPTH AND AREA (RECORD "
         "9): '1e999'"},
        {"a token on the pile-data line",
         deck_with([](Deck& d) { d.pile_line = "0.0  0.0  24.0in  22.5  29000000.0  80.0  5.0"; }), CPT_FILE,
         "59, list-directed I/O syntax error, in file 'pile.dat', line 5, value 3 of PILE-DATA LINE (RECORD 5): "
         "'24.0in'"},
        // The third movement reads the q-z switch's 0, so the file ends in
        // the record after it.
        {"a table shorter than its count", deck_with([](Deck& d) { d.tips = "1\r\n3\r\n0.1\r\n0.2"; }), CPT_FILE,
         "24, end-of-file during read, in file 'pile.dat', line 25 (past the end of the file), value 1 of Q-Z "
         "MULTIPLIER SWITCH"},
        {"a file that ends in its titles", Deck().title1 + "\r\n", CPT_FILE,
         "24, end-of-file during read, in file 'pile.dat', line 2 (past the end of the file), TITLE LINE 2 "
         "(RECORD 2)"},
        {"a CPT profile short of a value", deck, "0  2\r\n0.0  0.0\r\n10.0\r\n",
         "24, end-of-file during read, in file 'cpt.dat', line 4 (past the end of the file), value 2 of CPT "
         "POINT 2"},
        {"a missing input data file", std::nullopt, CPT_FILE,
         "24, end-of-file during read, in file 'pile.dat', line 1 (past the end of the file), TITLE LINE 1 "
         "(RECORD 1); the file did not exist; it was created empty"},
        {"a missing CPT profile", deck, std::nullopt,
         "24, end-of-file during read, in file 'cpt.dat', line 1 (past the end of the file), value 1 of FIRST "
         "RECORD OF THE CPT PROFILE; the file did not exist; it was created empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_read_failure_message(c.input, c.cpt, c.message);
    }
}

// Every line counts, whatever it ends with or holds: LF alone, an empty line
// inside a record that goes on, a last line without its end. A long token is
// shown cut to 60 bytes (never inside a character), a control character in
// it as '?'.
TEST(ReadFailure, TheLineCountsEveryKindOfLineAndTheTokenIsShownSafely) {
    auto lf_only = [](std::string text) {
        for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
        return text;
    };
    std::string unended = Deck().text();
    unended.erase(unended.rfind("\r\n0\r\n"));  // ends in the tip-movement switch, without its CR LF
    struct Case {
        const char* name;
        std::string input;
        std::string message;  // after "IVESKO: read failure "
    };
    const Case cases[] = {
        {"LF record ends", lf_only(deck_with([](Deck& d) {
             d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  x";
         })),
         "59, list-directed I/O syntax error, in file 'pile.dat', line 11, value 14 of SOIL POINT 1 (SECOND RECORD): "
         "'x'"},
        {"an empty line inside a record",
         deck_with([](Deck& d) { d.soil[2] = "100.0  1.0\r\n\r\n0.8  120x  32.0  0.0"; }),
         "59, list-directed I/O syntax error, in file 'pile.dat', line 14, value 4 of SOIL POINT 2 (FIRST RECORD): "
         "'120x'"},
        {"a last line without its end", unended,
         "24, end-of-file during read, in file 'pile.dat', line 21 (past the end of the file), value 1 of Q-Z "
         "MULTIPLIER SWITCH"},
        {"a long token with a control character",
         deck_with([](Deck& d) { d.depths = "100.0  " + std::string(20, '7') + "\x1b" + std::string(49, '7'); }),
         "59, list-directed I/O syntax error, in file 'pile.dat', line 9, value 2 of DEEPEST SOIL DEPTH AND AREA "
         "(RECORD 9): '" + std::string(20, '7') + "?" + std::string(39, '7') + "...'"},
        {"a long token cut before a character of two bytes",
         deck_with([](Deck& d) { d.depths = "100.0  " + std::string(59, '1') + "\xc3\xa9" + "11"; }),
         "59, list-directed I/O syntax error, in file 'pile.dat', line 9, value 2 of DEEPEST SOIL DEPTH AND AREA "
         "(RECORD 9): '" + std::string(59, '1') + "...'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expect_read_failure_message(c.input, std::string(CPT_FILE), c.message);
    }
}

// The token a message shows: at most 60 bytes, then "..."; a cut inside a
// UTF-8 character steps back to its first byte, at most 3 bytes, since no
// character is longer (a longer run of continuation bytes is no UTF-8 and is
// cut where it stands); control characters and DEL as '?'. Each token is the
// cross-section area of record 9, one token as the reader splits them.
TEST(ReadFailure, TheTokenShownIsCutAtSixtyBytesOnACharacterBoundary) {
    const std::string ones_56(56, '1'), ones_57(57, '1'), ones_58(58, '1'), ones_59(59, '1'), ones_60(60, '1');
    const std::string degree = "\xc2\xb0";              // U+00B0, two bytes
    const std::string euro = "\xe2\x82\xac";            // U+20AC, three bytes
    const std::string face = "\xf0\x9f\x98\x80";        // U+1F600, four bytes
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string token;
        std::string shown;
    };
    const Case cases[] = {
        {"60 bytes, shown whole", ones_59 + "x", ones_59 + "x"},
        {"61 bytes, the first 60 and an ellipsis", ones_60 + "x", ones_60 + "..."},
        {"a whole character of two bytes in a short token", "80" + degree, "80" + degree},
        {"a character of two bytes that ends at byte 60 stays whole", ones_58 + degree + "11",
         ones_58 + degree + "..."},
        {"a character of two bytes over the cut, the token's last: back 1", ones_59 + degree, ones_59 + "..."},
        {"a character of three bytes, two of them before the cut: back 2", ones_58 + euro + "1", ones_58 + "..."},
        {"a character of four bytes, three of them before the cut: back 3", ones_57 + face + "1", ones_57 + "..."},
        {"a lead byte and four continuation bytes over the cut, no UTF-8: cut at 60",
         ones_56 + "\xf0\x80\x80\x80\x80" + "1", ones_56 + "\xf0\x80\x80\x80" + "..."},
        {"70 Latin-1 degree signs: 60 of them", std::string(70, '\xb0'), std::string(60, '\xb0') + "..."},
        {"DEL", "1\x7f" "0", "1?0"},
        {"the edges of the control characters: 0x1F and DEL hidden, '~' and bytes from 0x80 shown",
         "1\x1f~\x7f\x80\xff", "1?~?\x80\xff"},
        {"a CR inside the line and a NUL", "1\r2" + nul + "3", "1?2?3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deck d;
        d.depths = "100.0  " + c.token;
        expect_read_failure_message(d.text(), std::string(CPT_FILE),
                                    "59, list-directed I/O syntax error, in file 'pile.dat', line 9, value 2 of "
                                    "DEEPEST SOIL DEPTH AND AREA (RECORD 9): '" + c.shown + "'");
    }
}

// Every record a read can fail in is named in the message by its own name,
// with the line of the file and the value of the record: a bad token where a
// record holds values, an end of the file where a record is read as text
// (a title, the pile-data line) and in each record of names.dat, whose
// values are file names. The tables have a row 2 that fails, so that a row
// number one off shows.
// The default deck's lines: 1 to 3 titles, 4 counts, 5 pile data, 6 enhanced
// end, 7 options, 8 methods, 9 depths, 10 to 13 the two soil points, 14
// verification switch, 15 loading, 16 plug, 17 area count, 18 critical
// depth, 19 t-z switch, 20 tip-movement switch, 21 q-z switch.
TEST(ReadFailure, EachRecordIsNamedWithItsLineAndValue) {
    const Deck deck;
    struct Case {
        std::string record;  // as the message must name it
        long line;
        int value;           // 0: a record read as text
        std::string token;   // empty: the file ends before the line
        std::string input = Deck().text();
        std::string cpt = CPT_FILE;
        std::optional<std::string> names = std::nullopt;  // the usual names.dat
        std::string file = "pile.dat";
    };
    std::vector<Case> cases = {
        {"TITLE LINE 3 (RECORD 3)", 3, 0, "", crlf_lines({deck.title1, deck.title2})},
        {"UNIT SYSTEM AND COUNTS (RECORD 4)", 4, 4, "O", deck_with([](Deck& d) { d.counts = "1  1  2  O"; })},
        {"PILE-DATA LINE (RECORD 5)", 5, 0, "", crlf_lines({deck.title1, deck.title2, deck.title3, deck.counts})},
        {"PILE-DATA LINE (RECORD 5)", 5, 10, "1.5x", deck_with([](Deck& d) {
             d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  0  0.0  1.5x";
         })},
        {"ENHANCED END AND BATTER (RECORD 6)", 6, 3, "5deg",
         deck_with([](Deck& d) { d.enhanced_end = "0.0  0.0  5deg"; })},
        {"LENGTHS, PILE TYPE AND OPTIONS (RECORD 7)", 7, 7, "no",
         deck_with([](Deck& d) { d.options = "0.0  1.0  1  0.0  4  0  no"; })},
        {"METHOD SELECTIONS (RECORD 8)", 8, 9, "y", deck_with([](Deck& d) { d.methods = "0  0  0  1  0  0  0  0  y"; })},
        {"DEEPEST SOIL DEPTH AND AREA (RECORD 9)", 9, 1, "80.O", deck_with([](Deck& d) { d.depths = "80.O  0.0"; })},
        {"SOIL POINT 1 (FIRST RECORD)", 10, 6, "0.0x",
         deck_with([](Deck& d) { d.soil[0] = "0.0  1.0  0.8  120.0  32.0  0.0x"; })},
        {"SOIL POINT 2 (SECOND RECORD)", 13, 7, "1O", deck_with([](Deck& d) {
             d.soil[3] = "0.0  0.0  0.0  30.0  0.0  -1.0  1O  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
         })},
        {"VERIFICATION SWITCH", 14, 1, "l", deck_with([](Deck& d) { d.verification = "l"; })},
        {"VERIFICATION DEPTH COUNT", 15, 1, "three", deck_with([](Deck& d) { d.verification = "1\r\nthree"; })},
        {"VERIFICATION DEPTH 2", 17, 1, "2O.0",
         deck_with([](Deck& d) { d.verification = "1\r\n3\r\n10.0\r\n2O.0\r\n30.0"; })},
        {"LOADING TYPE AND FACTOR", 15, 2, "1.0.", deck_with([](Deck& d) { d.loading = "0  1.0."; })},
        {"ICP CLAY, PLUG AND LONG-PILE OPTIONS", 16, 3, "n", deck_with([](Deck& d) { d.plug = "0  0  n"; })},
        {"AREA COUNT AND OPTION", 17, 2, "#", deck_with([](Deck& d) { d.area = "0  #"; })},
        {"AREA ROW 2", 19, 2, "1O.0",
         deck_with([](Deck& d) { d.area = "3  1\r\n0.0  10.0\r\n10.0  1O.0\r\n20.0  10.0"; })},
        {"CRITICAL DEPTH OPTION AND DEPTH", 18, 2, "2O.0", deck_with([](Deck& d) { d.critical = "0  2O.0"; })},
        {"T-Z MULTIPLIER SWITCH", 19, 1, "yes", deck_with([](Deck& d) { d.tz = "yes"; })},
        {"T-Z MULTIPLIER COUNT", 20, 1, "2x", deck_with([](Deck& d) { d.tz = "1\r\n2x"; })},
        {"T-Z MULTIPLIER ROW 2", 22, 3, "l.0", deck_with([](Deck& d) {
             d.tz = "1\r\n3\r\n0.0  1.0  1.0\r\n50.0  1.0  l.0\r\n100.0  1.0  1.0";
         })},
        {"TIP MOVEMENT SWITCH", 20, 1, "on", deck_with([](Deck& d) { d.tips = "on"; })},
        {"TIP MOVEMENT COUNT", 21, 1, "x3", deck_with([](Deck& d) { d.tips = "1\r\nx3"; })},
        {"TIP MOVEMENT 2", 23, 1, "0.2in", deck_with([](Deck& d) { d.tips = "1\r\n3\r\n0.1\r\n0.2in\r\n0.3"; })},
        {"Q-Z MULTIPLIER SWITCH", 21, 1, "1x", deck_with([](Deck& d) { d.qz = "1x"; })},
        {"Q-Z MULTIPLIERS", 22, 2, "O.75", deck_with([](Deck& d) { d.qz = "1\r\n1.5  O.75"; })},
    };
    // The CPT profile: its first record, then the third point, on line 4.
    Case cpt_case{"FIRST RECORD OF THE CPT PROFILE", 1, 2, "3x"};
    cpt_case.cpt = "0  3x\r\n0.0  0.0\r\n50.0  100000.0\r\n100.0  200000.0\r\n";
    cpt_case.file = "cpt.dat";
    cases.push_back(cpt_case);
    cpt_case = Case{"CPT POINT 3", 4, 2, "2OOOOO.0"};
    cpt_case.cpt = "0  3\r\n0.0  0.0\r\n50.0  100000.0\r\n100.0  2OOOOO.0\r\n";
    cpt_case.file = "cpt.dat";
    cases.push_back(cpt_case);
    // names.dat ending after each of its first seven records: every record
    // but the fourth, an integer, is read as text.
    const std::string names_records[] = {"HOST", "project", "pile", "1", "pile.dat", "pile.out", "pile.plt"};
    const char* names_record_names[] = {"HOST RECORD 1",
                                        "HOST RECORD 2",
                                        "HOST RECORD 3",
                                        "HOST RECORD 4 (AN INTEGER)",
                                        "NAME OF THE INPUT DATA FILE (RECORD 5)",
                                        "NAME OF THE REPORT FILE (RECORD 6)",
                                        "NAME OF THE PLOT-DATA FILE (RECORD 7)",
                                        "NAME OF THE CPT PROFILE FILE (RECORD 8)"};
    for (int kept = 0; kept <= 7; ++kept) {
        Case names_case{names_record_names[kept], kept + 1, kept == 3 ? 1 : 0, ""};
        names_case.names = "";
        for (int i = 0; i < kept; ++i) *names_case.names += names_records[i] + "\r\n";
        names_case.file = "names.dat";
        cases.push_back(names_case);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.record << ", line " << c.line);
        std::string message;
        if (c.token.empty()) {
            message = "24, end-of-file during read, in file '" + c.file + "', line " + std::to_string(c.line) +
                      " (past the end of the file), ";
        } else {
            message = "59, list-directed I/O syntax error, in file '" + c.file + "', line " + std::to_string(c.line) +
                      ", ";
        }
        if (c.value > 0) message += "value " + std::to_string(c.value) + " of ";
        message += c.record;
        if (!c.token.empty()) message += ": '" + c.token + "'";
        expect_read_failure_message(c.input, c.cpt, message, c.names);
    }
}

TEST(ReadFailure, CptProfileShortOrWithABadTokenEndsTheRunWithResultThree) {
    struct Case {
        const char* cpt;
        const char* failure;
    };
    const Case cases[] = {
        {"", "end-of-file during read"},
        {"0\r\n", "end-of-file during read"},
        {"0  3\r\n0.0  0.0\r\n50.0  100000.0\r\n", "end-of-file during read"},
        {"0  3\r\n0.0  0.0\r\n50.0\r\n", "end-of-file during read"},
        {"0  two\r\n", "list-directed I/O syntax error"},
        {"0  2\r\n0.0  0.0\r\n10.0  1.0e400\r\n", "input conversion error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cpt);
        TempWorkDir dir;
        write_run_files(Deck(), c.cpt);
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 3);
        EXPECT_TRUE(contains(o.errors, c.failure)) << o.errors;
        EXPECT_TRUE(contains(o.errors, "cpt.dat")) << o.errors;
        expect_header(o.report);
        EXPECT_EQ(after_header(o.report), "");
        EXPECT_EQ(o.plot, "");
    }
}

// ------------------------------------------------------------------ write failures

// A report or plot-data file that cannot be written whole (a full disk) is no
// success: the run ends with result 3 and names the file and the system's
// error on standard error, whether a write fails during the run or only the
// flush when the file is closed. The other file keeps what was written.
TEST(WriteFailure, AFullDiskEndsTheRunWithResultThree) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    struct Case {
        const char* name;
        const char* report;
        const char* plot;
        bool complete;  // a whole analysis, or a run that an input check stops
    };
    const Case cases[] = {
        {"report, a write during the run", "/dev/full", "pile.plt", true},
        {"report, only the close", "/dev/full", "pile.plt", false},
        {"plot-data file, a write during the run", "pile.out", "/dev/full", true},
    };
    const std::string message = std::string("IVESKO: write failure ") + std::to_string(ENOSPC) + ", " +
                                std::strerror(ENOSPC) + ", for file '/dev/full'\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        Deck deck;
        if (!c.complete) deck.counts = "1  1  1  0";
        write_run_files(deck);
        write_names_file("pile.dat", c.report, c.plot, "cpt.dat");
        const RunOutcome o = run_engine("", "pile.out", "pile.plt");
        EXPECT_EQ(o.result, 3);
        EXPECT_EQ(o.errors, message);
        if (std::string(c.plot) == "pile.plt") {
            EXPECT_TRUE(file_exists("pile.plt"));
        } else {
            EXPECT_NE(after_header(o.report).find("COMPUTATION RESULT"), std::string::npos) << o.report;
        }
    }
    // An input check stops the run before anything reaches the plot-data
    // file: nothing of it is lost, and the check's result stands.
    TempWorkDir dir;
    Deck stopped;
    stopped.counts = "1  1  1  0";
    write_run_files(stopped);
    write_names_file("pile.dat", "pile.out", "/dev/full", "cpt.dat");
    const RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.errors, "");
}

// ------------------------------------------------------------------ internal errors

// An internal fault ends the run, never the host's process: the run frame
// catches it, names the array and the index (or repeats the fault's own
// message) on standard error and leaves result 3.
TEST(InternalError, EndsTheRunWithResultThreeAndAMessage) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::string message;
    };
    pile::Array1<double, 4> local;
    const Case cases[] = {
        {"an array of a record", [] { pile::index_out_of_range(&pile::SublayerProfile.top_depth, 501, 1, 500, "index"); },
         "index 501 of SublayerProfile.top_depth outside 1..500"},
        {"an array of the load-transfer records",
         [] { pile::index_out_of_range(&pile::TzCurveTable.movement, 0, 1, 10, "first index"); },
         "first index 0 of TzCurveTable.movement outside 1..10"},
        {"a place in a record that is no listed array",
         [] { pile::index_out_of_range(&pile::SoilProfile.point_count, 2, 1, 1, "index"); },
         "index 2 of an array at byte 0 of SoilProfile outside 1..1"},
        {"an array of a routine", [&local] { pile::index_out_of_range(&local, 5, 1, 4, "index"); },
         "index 5 of an array outside the program-wide records outside 1..4"},
        {"another fault", [] { pile::write_record(pile::console_output(), "(I3)", {1, 2}); },
         "a record layout with 1 value fields given 2 values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int32_t result = 0;
        std::string errors;
        const long counted = pile::internal_error_count();
        {
            ConsoleCapture console;
            StderrCapture capture;
            pile::run_stage(result, c.fault);
            errors = capture.text();
        }
        EXPECT_EQ(result, 3);
        EXPECT_EQ(errors, "IVESKO: internal error: " + c.message + "\n");
        EXPECT_EQ(pile::internal_error_count(), counted + 1);
    }
    // A stage that ends the run on its input is no internal error.
    std::int32_t result = 0;
    const long counted = pile::internal_error_count();
    pile::run_stage(result, [] { throw pile::RunAbort{1}; });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(pile::internal_error_count(), counted);
    if (pile::CHECKED_INDEX) {
        result = 0;
        StderrCapture capture;
        pile::run_stage(result, [] { pile::SoilProfile.depth[81] = 1.0; });
        EXPECT_EQ(result, 3);
        EXPECT_EQ(capture.text(), "IVESKO: internal error: index 81 of SoilProfile.depth outside 1..80\n");
    }
}

// ------------------------------------------------------------------ non-finite results

// A modulus of elasticity just above 0 passes the input check, but the pile's
// stiffness underflows and its movements become infinite: the fields keep
// their text, the report and the console end with the note, and the result
// is 1. The next run starts without the note.
TEST(NonFiniteResults, ARunThatWritesNaNOrInfinityEndsWithANoteAndResultOne) {
    TempWorkDir dir;
    Deck deck;
    deck.pile_line = "0.0  0.0  24.0  22.5  4.9E-324  80.0  5.0";
    const RunOutcome o = run_deck(deck);
    EXPECT_EQ(o.result, 1) << o.errors;
    EXPECT_EQ(o.errors, "");
    EXPECT_TRUE(contains(o.report, "Infinity"));
    EXPECT_TRUE(contains(o.plot, "Infinity"));
    const std::string note =
        "\r\n\r\n          SOME RESULTS ABOVE ARE NOT FINITE NUMBERS (NaN OR Infinity)\r\n          CHECK THE INPUT DATA\r\n";
    ASSERT_GE(o.report.size(), note.size());
    EXPECT_EQ(o.report.substr(o.report.size() - note.size()), note);
    ASSERT_GE(o.console.size(), note.size());
    EXPECT_EQ(o.console.substr(o.console.size() - note.size()), note);
    EXPECT_FALSE(contains(o.plot, "SOME RESULTS"));

    const RunOutcome next = run_deck(Deck());
    EXPECT_EQ(next.result, 0);
    EXPECT_FALSE(contains(next.report, "NOT FINITE"));
    EXPECT_FALSE(contains(next.report, "Inf"));
}

// Soil points at 0.2 and 0.5 ft with a length increment of 1 ft: the depth
// snapping leaves the first layer without thickness, and the run still writes
// numbers only.
TEST(NonFiniteResults, AFirstLayerSnappedToNoThicknessGivesNumbers) {
    TempWorkDir dir;
    Deck deck;
    deck.counts = "1  1  4  0";
    const std::string values = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    deck.soil = {"0.2  1.0  0.8  120.0  32.0  0.0", values, "0.5  1.0  0.8  120.0  32.0  0.0", values,
                 "0.5  1.0  0.8  120.0  34.0  0.0", values, "100.0  1.0  0.8  120.0  34.0  0.0", values};
    const RunOutcome o = run_deck(deck);
    EXPECT_EQ(o.result, 0) << o.errors;
    EXPECT_EQ(pile::written_field_counts().non_finite, 0);
    EXPECT_FALSE(contains(o.report, "NaN"));
    EXPECT_FALSE(contains(o.plot, "NaN"));
}

// ------------------------------------------------------------------ overwrite check

TEST(OverwriteCheck, AnOutputNamingAnInputOrTheOtherOutputStopsTheRunBeforeWriting) {
    struct Case {
        const char* input;
        const char* report;
        const char* plot;
        const char* cpt;
    };
    const Case cases[] = {
        {"pile.dat", "pile.dat", "pile.plt", "cpt.dat"},
        {"pile.dat", "cpt.dat", "pile.plt", "cpt.dat"},
        {"pile.dat", "pile.out", "pile.dat", "cpt.dat"},
        {"pile.dat", "pile.out", "cpt.dat", "cpt.dat"},
        {"pile.dat", "pile.out", "pile.out", "cpt.dat"},
        {"pile.dat", "./pile.dat", "pile.plt", "cpt.dat"},
        {"pile.dat", "pile.out", "sub/../cpt.dat", "cpt.dat"},
        {"pile.dat", "link.dat", "pile.plt", "cpt.dat"},     // a symbolic link to the input
        {"pile.dat", "pile.out", "hard.dat", "cpt.dat"},     // a second name of the CPT file
        {"pile.dat", "new.out", "./new.out", "cpt.dat"},     // neither output exists yet
        {"pile.dat", "sub/../new.out", "new.out", "cpt.dat"},
        {"pile.dat", "names.dat", "pile.plt", "cpt.dat"},    // the host's file of file names
        {"pile.dat", "pile.out", "./names.dat", "cpt.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.report << " / " << c.plot);
        TempWorkDir dir;
        fs::create_directory("sub");
        write_names_file(c.input, c.report, c.plot, c.cpt);
        const std::string names = read_file("names.dat");
        const std::string deck = Deck().text();
        write_file("pile.dat", deck);
        write_file("cpt.dat", CPT_FILE);
        write_file("pile.out", "old report\r\n");
        write_file("pile.plt", "old plot\r\n");
        fs::create_symlink("pile.dat", "link.dat");
        fs::create_hard_link("cpt.dat", "hard.dat");
        RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 1);
        EXPECT_NE(o.errors, "");
        EXPECT_EQ(o.console, "");
        EXPECT_EQ(read_file("names.dat"), names);
        EXPECT_EQ(read_file("pile.dat"), deck);
        EXPECT_EQ(read_file("cpt.dat"), CPT_FILE);
        EXPECT_EQ(read_file("pile.out"), "old report\r\n");
        EXPECT_EQ(read_file("pile.plt"), "old plot\r\n");
        EXPECT_FALSE(file_exists("new.out"));
    }
}

// ------------------------------------------------------------------ input checks

// Input that the engine cannot hold ends the run with result 1. The message
// names the value, its limit and the record; it goes to the console and to
// the report after the header, and the plot-data file stays empty.
TEST(InputChecks, EachRejectedValueEndsTheRunWithItsMessage) {
    struct Case {
        const char* name;
        void (*change)(Deck&, std::string& cpt);
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"one soil point", [](Deck& d, std::string&) { d.counts = "1  1  1  0"; }, {"SOIL POINTS", "IS 1", "2"}},
        {"81 soil points", [](Deck& d, std::string&) { d.counts = "1  1  81  0"; }, {"SOIL POINTS", "IS 81", "80"}},
        {"soil point above an earlier one",
         [](Deck& d, std::string&) {
             d.counts = "1  1  4  0";
             d.soil = {"0.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 1 0.8 120 32 0",
                       "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "40.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0",
                       "100.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0"};
         },
         {"IS 40", "DEPTH 50", "3"}},
        {"soil point 1e-5 above an earlier one",
         [](Deck& d, std::string&) {
             d.counts = "1  1  4  0";
             d.soil = {"0.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 1 0.8 120 32 0",
                       "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "49.99999 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0",
                       "100.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0"};
         },
         {"IS 49.99999", "DEPTH 50"}},
        {"101 verification depths", [](Deck& d, std::string&) { d.verification = "1\r\n101"; }, {"IS 101", "100"}},
        {"101 area rows", [](Deck& d, std::string&) { d.area = "101  2"; }, {"IS 101", "100"}},
        {"101 t-z multiplier rows", [](Deck& d, std::string&) { d.tz = "1\r\n101"; }, {"IS 101", "100"}},
        {"24 tip movements", [](Deck& d, std::string&) { d.tips = "1\r\n24"; }, {"IS 24", "23"}},
        {"1001 CPT points", [](Deck&, std::string& cpt) { cpt = "0  1001\r\n"; }, {"IS 1001", "1000"}},
        {"six values on the pile-data line",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0"; }, {"IS 6", "7"}},
        {"a slash after six values",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0 / 5.0"; }, {"IS 6", "7"}},
        {"unit system 3", [](Deck& d, std::string&) { d.counts = "3  1  2  0"; }, {"UNIT SYSTEM", "IS 3"}},
        {"unit system 0", [](Deck& d, std::string&) { d.counts = "0  1  2  0"; }, {"UNIT SYSTEM", "IS 0"}},
        {"printing increment 0", [](Deck& d, std::string&) { d.counts = "1  0  2  0"; }, {"PRINTING", "IS 0", "1"}},
        {"length increment 0", [](Deck& d, std::string&) { d.options = "0.0  0.0  1  0.0  4  0  0"; }, {"INCREMENT", "IS 0"}},
        {"length increment negative", [](Deck& d, std::string&) { d.options = "0.0  -1.0  1  0.0  4  0  0"; },
         {"INCREMENT", "IS -1"}},
        {"batter 90", [](Deck& d, std::string&) { d.enhanced_end = "0.0  0.0  90.0"; }, {"BATTER", "IS 90"}},
        {"batter -90.5", [](Deck& d, std::string&) { d.enhanced_end = "0.0  0.0  -90.5"; }, {"BATTER", "-90.5"}},
        {"stick-up above the length",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  80.5"; },
         {"EMBEDDED", "IS -0.5"}},
        {"outside diameter 0", [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  0.0  0.0  29000000.0  80.0  5.0"; },
         {"OUTSIDE DIAMETER", "IS 0"}},
        {"outside diameter negative",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  -24.0  -25.0  29000000.0  80.0  5.0"; },
         {"OUTSIDE DIAMETER", "IS -24"}},
        {"inside diameter negative",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  -1.0  29000000.0  80.0  5.0"; },
         {"INSIDE DIAMETER", "IS -1", "24"}},
        {"inside diameter equal to the outside",
         [](Deck& d, std::string&) {
             d.pile_line = "0.0  0.0  24.0  24.0  29000000.0  80.0  5.0";
             d.enhanced_end = "10.0  20.0  0.0";  // an enhanced end that passes its own check
         },
         {"INSIDE DIAMETER", "IS 24"}},
        {"modulus of elasticity 0",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  0.0  80.0  5.0"; },
         {"MODULUS OF ELASTICITY (VALUE 5) IS 0", "GREATER THAN 0", "PILE-DATA LINE"}},
        {"modulus of elasticity negative",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  -29000000.0  80.0  5.0"; },
         {"MODULUS OF ELASTICITY (VALUE 5) IS -2.9E+07"}},
        {"enhanced-end inside diameter negative", [](Deck& d, std::string&) { d.enhanced_end = "10.0  -1.0  0.0"; },
         {"ENHANCED", "IS -1"}},
        {"enhanced-end inside diameter equal to the outside",
         [](Deck& d, std::string&) { d.enhanced_end = "10.0  24.0  0.0"; }, {"ENHANCED", "IS 24"}},
        // A value written as INF or NaN is named by its record, its position
        // and its text, wherever it stands: also where the reader replaces
        // what it stored (a limit below 1e-10, the enhanced end of a pile
        // without one, a sand point's E5), and the first one of both files.
        {"NaN in a soil record",
         [](Deck& d, std::string&) { d.soil[1] = "0.0  0.0  NaN  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0"; },
         {"VALUE 3 IS NaN", "RECORD: SOIL POINT 1 (SECOND RECORD)"}},
        {"infinity on the pile-data line",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  Infinity  80.0  5.0"; },
         {"VALUE 5 IS Infinity", "RECORD: PILE-DATA LINE (RECORD 5)"}},
        {"NaN repeated on the pile-data line",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  2*NaN"; },
         {"VALUE 8 IS NaN", "RECORD: PILE-DATA LINE (RECORD 5)"}},
        {"infinite deepest soil depth", [](Deck& d, std::string&) { d.depths = "inf  0.0"; },
         {"VALUE 1 IS inf", "RECORD: DEEPEST SOIL DEPTH AND AREA (RECORD 9)"}},
        {"infinite tip movement", [](Deck& d, std::string&) { d.tips = "1\r\n2\r\n0.1\r\n-INF"; },
         {"VALUE 1 IS -INF", "RECORD: TIP MOVEMENT 2"}},
        {"NaN in the CPT profile", [](Deck&, std::string& cpt) { cpt = "0  2\r\n0.0  0.0\r\n10.0  nan\r\n"; },
         {"VALUE 2 IS nan", "RECORD: CPT POINT 2"}},
        {"a friction limit of -INF, below 1e-10 like a limit of 0",
         [](Deck& d, std::string&) { d.soil[1] = "-INF  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0"; },
         {"VALUE 1 IS -INF", "RECORD: SOIL POINT 1 (SECOND RECORD)"}},
        {"a bearing limit of -Infinity",
         [](Deck& d, std::string&) { d.soil[3] = "0.0  -Infinity  0.0  30.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0"; },
         {"VALUE 2 IS -Infinity", "RECORD: SOIL POINT 2 (SECOND RECORD)"}},
        {"an end inside diameter replaced for a pile without an enhanced end",
         [](Deck& d, std::string&) { d.enhanced_end = "0.0  NaN  0.0"; },
         {"VALUE 2 IS NaN", "RECORD: ENHANCED END AND BATTER (RECORD 6)"}},
        {"an enhanced-end length of -INF, below 1e-5",
         [](Deck& d, std::string&) { d.enhanced_end = "-INF  0.0  0.0"; },
         {"VALUE 1 IS -INF", "RECORD: ENHANCED END AND BATTER (RECORD 6)"}},
        {"E5 of a sand point, which its blow count overwrites",
         [](Deck& d, std::string&) { d.soil[1] = "0.0  0.0  0.0  20.0  INF  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0"; },
         {"VALUE 5 IS INF", "RECORD: SOIL POINT 1 (SECOND RECORD)"}},
        {"the first of several, the input data file's before the CPT profile's",
         [](Deck& d, std::string& cpt) {
             d.soil[2] = "100.0  1.0  0.8  NaN  32.0  Infinity";
             d.tips = "1\r\n1\r\nINF";
             cpt = "0  2\r\n0.0  0.0\r\n10.0  nan\r\n";
         },
         {"VALUE 4 IS NaN", "RECORD: SOIL POINT 2 (FIRST RECORD)"}},
        {"elevation switch beyond 32 bits",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  3.0E9"; },
         {"IS 3E+09"}},
        {"tip-averaging code beyond 32 bits",
         [](Deck& d, std::string&) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  0  0.0  -1.0D10"; },
         {"IS -1E+10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        const std::string message = refusal_message(run_changed_deck(c.change));
        EXPECT_TRUE(contains(message, "COMPUTATION DOES NOT PROCEED")) << message;
        for (const std::string& f : c.fragments) EXPECT_TRUE(contains(message, f)) << f << " in " << message;
    }
}

// Values at the edge of each check pass it: such a deck is read through to
// the depth check.
TEST(InputChecks, ValuesAtTheLimitsPass) {
    struct Case {
        const char* name;
        void (*change)(Deck&);
    };
    const Case cases[] = {
        {"two soil points", [](Deck&) {}},
        {"80 soil points",
         [](Deck& d) {
             d.counts = "1  1  80  0";
             d.soil.clear();
             for (int i = 0; i < 80; ++i) {
                 // layers of 2.5 ft, each point pair a layer's top and bottom
                 d.soil.push_back(std::to_string((i + 1) / 2 * 2.5) + "  1.0  0.8  120.0  32.0  0.0");
                 d.soil.push_back("0 0 0 20 0 -1 0 0 0 1 1 0 0 0");
             }
         }},
        {"equal depths are a layer joint",
         [](Deck& d) {
             d.counts = "1  1  4  0";
             d.soil = {"0.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 1 0.8 120 32 0",
                       "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0",
                       "100.0 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0"};
         }},
        {"a point a hair above the one before",
         [](Deck& d) {
             d.counts = "1  1  4  0";
             d.soil = {"0.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 1 0.8 120 32 0",
                       "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "49.9999995 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0",
                       "100.0 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0"};
         }},
        {"100 verification depths",
         [](Deck& d) {
             d.verification = "1\r\n100";
             for (int i = 0; i < 100; ++i) d.verification += "\r\n" + std::to_string(i * 0.5);
         }},
        {"23 tip movements",
         [](Deck& d) {
             d.tips = "1\r\n23";
             for (int i = 1; i <= 23; ++i) d.tips += "\r\n" + std::to_string(i * 0.01);
         }},
        {"batter -89.9", [](Deck& d) { d.enhanced_end = "0.0  0.0  -89.9"; }},
        {"no embedded length", [](Deck& d) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  5.0  5.0"; }},
        {"closed inside diameter 0", [](Deck& d) { d.pile_line = "0.0  0.0  24.0  0.0  29000000.0  80.0  5.0"; }},
        {"a modulus of elasticity just above 0",
         [](Deck& d) { d.pile_line = "0.0  0.0  24.0  22.5  4.9E-324  80.0  5.0"; }},
        {"printing increment 1 given as a real", [](Deck& d) { d.counts = "1  1.7  2  0"; }},
        {"elevation switch at the 32-bit limits",
         [](Deck& d) { d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  -2147483648.9"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        Deck deck = reading_deck();
        c.change(deck);
        expect_read_through(run_deck(deck));
    }
}

// ------------------------------------------------------------------ depth checks

namespace {

std::string report_depth_message(const std::string& deepest_f72, const std::string& check_f102, const char* label) {
    return "\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE " + deepest_f72 + " " + label +
           "\r\n          IS LESS THAN PILE EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER " + check_f102 + " " +
           label + "\r\n";
}

std::string console_depth_message(const std::string& check_f102, const char* label) {
    return std::string("\r\n\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL INFORMATION\r\n") +
           "          WAS PROVIDED AT THE DEPTH " + check_f102 + " " + label + "\r\n" +
           "          PLEASE NOTE THAT SOIL SHOULD EXTEND AT LEAST THE \r\n" +
           "           PILE LENGTH PLUS TWO PILE DIAMETERS\r\n";
}

Deck with_soil_to(Deck d, const std::string& last_depth, const std::string& deepest) {
    d.soil[2] = last_depth + d.soil[2].substr(d.soil[2].find("  "));
    d.depths = deepest + "  0.0";
    return d;
}

}  // namespace

// The 24-in pile is 80 ft long with 5 ft of stick-up: 75 ft embedded plus two
// diameters (4 ft) is 79 ft. At 60 degrees of batter the vertical embedded
// depth is half of 75 ft: 37.5 + 4 = 41.5 ft. The 610-mm SI pile is 24 m long
// with 1 m of stick-up: 23 + 1.22 = 24.22 m.
TEST(DepthChecks, CompareTheVerticalTipDepthPlusTwoDiametersWithTheSoil) {
    Deck battered;
    battered.enhanced_end = "0.0  0.0  60.0";
    struct Case {
        const char* name;
        Deck deck;
        std::int32_t result;
        std::string console;
        std::string report_tail;
    };
    const std::string report79 = report_depth_message("  78.99", "     79.00", "FT.");
    const Case cases[] = {
        {"equal to both depths", with_soil_to(Deck(), "79.0", "79.0"), 0, PROGRESS_LINE, ""},
        {"deepest soil depth exceeded", with_soil_to(Deck(), "100.0", "78.99"), 1, "", report79},
        {"exceeded by a hair", with_soil_to(Deck(), "100.0", "78.999999"), 1, "",
         report_depth_message("  79.00", "     79.00", "FT.")},
        {"last soil point exceeded", with_soil_to(Deck(), "78.99", "100.0"), 1, console_depth_message("     79.00", "FT."),
         ""},
        {"both exceeded", with_soil_to(Deck(), "78.99", "78.99"), 1, console_depth_message("     79.00", "FT."), report79},
        // The deepest soil depth used must reach the pile's length along its
        // axis (75 ft) for the grid to stay within the computed sublayers.
        {"battered pile within the soil", with_soil_to(battered, "41.5", "75.0"), 0, PROGRESS_LINE, ""},
        {"battered pile below the deepest soil", with_soil_to(battered, "100.0", "41.4"), 1, "",
         report_depth_message("  41.40", "     41.50", "FT.")},
        {"battered pile below the last point", with_soil_to(battered, "41.4", "100.0"), 1,
         console_depth_message("     41.50", "FT."), ""},
        {"SI pile below both", with_soil_to(si_deck(), "24.0", "24.0"), 1, console_depth_message("     24.22", "M. "),
         report_depth_message("  24.00", "     24.22", "M. ")},
        {"SI pile within the soil", with_soil_to(si_deck(), "24.5", "24.5"), 0, PROGRESS_LINE, ""},
        {"deepest depth too wide for F7.2", with_soil_to(Deck(), "100.0", "-1000.0"), 1, "",
         report_depth_message("*******", "     79.00", "FT.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        RunOutcome o = run_deck(c.deck);
        EXPECT_EQ(o.result, c.result) << o.errors;
        expect_header(o.report);
        if (c.result == 0) {
            EXPECT_TRUE(contains(o.console, PROGRESS_LINE)) << o.console;
            EXPECT_FALSE(contains(o.report, "COMPUTATION DOES NOT PROCEED")) << o.report;
            EXPECT_FALSE(contains(o.console, "COMPUTATION DOES NOT PROCEED")) << o.console;
        } else {
            EXPECT_EQ(o.console, c.console);
            EXPECT_EQ(after_header(o.report), c.report_tail);
            EXPECT_EQ(o.plot, "");
        }
    }
}

// ------------------------------------------------------------------ a second run in the same process

TEST(SecondRun, DefaultsAreSetAgainAtTheStartOfEveryRun) {
    TempWorkDir dir;
    Deck first = reading_deck();
    first.soil[0] = "0.0  1.0  0.8  60.0  32.0  0.0";  // light from the surface: the water table at 0
    first.loading = "1  0.7";
    expect_read_through(run_deck(first));
    ASSERT_EQ(pile::AnalysisOptions.water_table_depth, 0.0);
    ASSERT_EQ(pile::AnalysisOptions.tension_reduction_factor, 0.7);
    pile::ReportMarks.blank_mark = 'x';
    pile::ReportMarks.star_mark = 'y';

    Deck second = reading_deck();
    second.loading = "1 /";  // the factor is not given
    expect_read_through(run_deck(second));
    EXPECT_EQ(pile::AnalysisOptions.water_table_depth, 99999.0);
    EXPECT_EQ(pile::AnalysisOptions.tension_reduction_factor, 1.0);
    EXPECT_EQ(pile::AnalysisOptions.loading_type, 1);
    EXPECT_EQ(pile::ReportMarks.blank_mark, ' ');
    EXPECT_EQ(pile::ReportMarks.star_mark, '*');
}

// A value written as INF or NaN refuses the run that reads it and no later
// one: the note of the token goes with the run, in both files.
TEST(SecondRun, AnInfinityRefusedInOneRunIsNotHeldAgainstTheNext) {
    TempWorkDir dir;
    Deck first;
    first.soil[1] = "-INF  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    const RunOutcome refused = run_deck(first, "0  2\r\n0.0  0.0\r\n50.0  NaN\r\n");
    ASSERT_EQ(refused.result, 1);
    ASSERT_TRUE(contains(refused.report, "VALUE 1 IS -INF")) << refused.report;
    const RunOutcome cpt_only = run_deck(Deck(), "0  2\r\n0.0  0.0\r\n50.0  NaN\r\n");
    EXPECT_EQ(cpt_only.result, 1);
    EXPECT_TRUE(contains(cpt_only.report, "VALUE 2 IS NaN")) << cpt_only.report;
    const RunOutcome clean = run_deck(Deck());
    EXPECT_EQ(clean.result, 0) << clean.report;
}

// What a job's messages say of its own files goes with that job: that an
// input file was missing and created empty, or that a CPT profile held a
// value written as NaN. Each case is two jobs in one process and one working
// directory; a file a job does not give stays as the job before left it (in
// the first job: missing).
TEST(SecondRun, ANoteOfOneJobsFilesIsNotCarriedIntoTheNext) {
    struct Job {
        std::optional<std::string> names, input, cpt;
        std::int32_t result;
        std::string errors;       // standard error, whole
        std::string stop_message; // of result 1: the report after its header and the console
    };
    struct Case {
        const char* name;
        Job first, second;
    };
    const std::string names = crlf_lines({"HOST", "project", "pile", "1", "pile.dat", "pile.out", "pile.plt", "cpt.dat"});
    const std::string deck = Deck().text();
    std::string short_deck = deck;
    short_deck.erase(short_deck.find("0  1.0\r\n"));  // ends after the verification switch, line 14
    const std::string created = "; the file did not exist; it was created empty";
    const std::string input_missing =
        "IVESKO: read failure 24, end-of-file during read, in file 'pile.dat', line 1 (past the end of the file), "
        "TITLE LINE 1 (RECORD 1)";
    const std::string cpt_nan = "0  2\r\n0.0  0.0\r\n50.0  NaN\r\n";
    const Case cases[] = {
        {"input missing, then short",
         {names, std::nullopt, CPT_FILE, 3, input_missing + created + "\n", ""},
         {std::nullopt, short_deck, std::nullopt, 3,
          "IVESKO: read failure 24, end-of-file during read, in file 'pile.dat', line 15 (past the end of the file), "
          "value 1 of LOADING TYPE AND FACTOR\n",
          ""}},
        {"input missing, then the empty file that job created",
         {names, std::nullopt, CPT_FILE, 3, input_missing + created + "\n", ""},
         {std::nullopt, std::nullopt, std::nullopt, 3, input_missing + "\n", ""}},
        {"CPT profile missing, then short",
         {names, deck, std::nullopt, 3,
          "IVESKO: read failure 24, end-of-file during read, in file 'cpt.dat', line 1 (past the end of the file), "
          "value 1 of FIRST RECORD OF THE CPT PROFILE" + created + "\n",
          ""},
         {std::nullopt, std::nullopt, std::string("0  3\r\n0.0  0.0\r\n"), 3,
          "IVESKO: read failure 24, end-of-file during read, in file 'cpt.dat', line 3 (past the end of the file), "
          "value 1 of CPT POINT 2\n",
          ""}},
        {"names.dat missing, then short",
         {std::nullopt, deck, CPT_FILE, 3,
          "IVESKO: read failure 24, end-of-file during read, in file 'names.dat', line 1 (past the end of the "
          "file), HOST RECORD 1" + created + "\n",
          ""},
         {std::string(HOST_RECORDS) + "pile.dat\r\n", std::nullopt, std::nullopt, 3,
          "IVESKO: read failure 24, end-of-file during read, in file 'names.dat', line 6 (past the end of the "
          "file), NAME OF THE REPORT FILE (RECORD 6)\n",
          ""}},
        // The second job names no CPT profile, so none is read: the file
        // with the NaN stays in the folder unread.
        {"NaN in the CPT profile, then no CPT profile named",
         {names, deck, cpt_nan, 1, "",
          "\r\n\r\n          INPUT ERROR: VALUE 2 IS NaN\r\n          THE LIMIT IS A FINITE NUMBER\r\n"
          "          RECORD: CPT POINT 2\r\n          COMPUTATION DOES NOT PROCEED\r\n"},
         {crlf_lines({"HOST", "project", "pile", "1", "pile.dat", "pile.out", "pile.plt", ""}), std::nullopt,
          std::nullopt, 0, "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        for (const Job* job : {&c.first, &c.second}) {
            SCOPED_TRACE(job == &c.first ? "first job" : "second job");
            if (job->names) write_file("names.dat", *job->names);
            if (job->input) write_file("pile.dat", *job->input);
            if (job->cpt) write_file("cpt.dat", *job->cpt);
            const RunOutcome o = run_engine();
            EXPECT_EQ(o.result, job->result) << o.errors << o.console;
            EXPECT_EQ(o.errors, job->errors);
            if (job->result == 1) {
                EXPECT_EQ(after_header(o.report), job->stop_message);
                EXPECT_EQ(o.console, job->stop_message);
            }
            if (job->result == 0) {
                EXPECT_TRUE(contains(o.report, "COMPUTATION RESULT")) << o.report;
                EXPECT_FALSE(contains(o.report, "DOES NOT PROCEED")) << o.report;
                EXPECT_EQ(pile::CptProfile.point_count, 0);
            }
        }
    }
}

// Every run starts from the records of a freshly loaded library: what a
// null value, a slash or a switch that is off leaves out is 0, never what an
// earlier run in the process read.
TEST(SecondRun, NullValuesAndSwitchedOffRecordsStartFromZero) {
    TempWorkDir dir;
    Deck first = reading_deck();
    first.counts = "1  1  4  0";
    first.soil = {"0.0 1 0.8 120 32 0", "0 0 0 20 0 -1 0 0 0 1 1 0 0 0", "50.0 1 0.8 120 32 0",
                  "0 0 0 20 0 -1 12000 0 0 1 1 0 0 0", "50.0 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0",
                  "100.0 2 0.8 110 0 0", "0 0 900 400 0 20 0 0 0 1 1 0 0 0"};
    first.options = "2.0  0.5  1  0.0  4  0  0";
    first.plug = "1  2  1";
    first.verification = "1\r\n2\r\n10.0\r\n20.0";
    first.tz = "1\r\n2\r\n0.0  1.0  1.0\r\n100.0  0.5  2.0";
    first.tips = "1\r\n3\r\n0.1\r\n0.2\r\n0.5";
    first.qz = "1\r\n1.5  0.75";
    expect_read_through(run_deck(first));

    Deck second = reading_deck();
    second.options = ",0.5,1,0.0,4,0,0";  // no zero-friction length
    second.plug = "0,,0";                 // no plug condition
    second.soil[3] = "0,0,0,30,0,-1,,0,0,1,1,0,0,0";  // no cone resistance at point 2
    expect_read_through(run_deck(second));

    EXPECT_EQ(pile::PileInput.zero_friction_length, 0.0);
    EXPECT_EQ(pile::AnalysisOptions.plug_condition, 0);
    EXPECT_EQ(pile::SoilProfile.qc[2], 0.0);
    EXPECT_EQ(pile::VerificationDepths.count, 0);
    EXPECT_EQ(pile::TzMultiplierTable.enabled, 0);
    EXPECT_EQ(pile::TzMultiplierTable.count, 0);
    EXPECT_EQ(pile::TzMultiplierTable.z_multiplier[2], 0.0);
    EXPECT_EQ(pile::TipMovementList.count, 0);
    EXPECT_EQ(pile::TipMovementList.movement[3], 0.0);
    EXPECT_EQ(pile::QzMultipliers.load_multiplier, 0.0);
    EXPECT_EQ(pile::QzMultipliers.movement_multiplier, 0.0);
    EXPECT_EQ(pile::SoilProfile.point_count, 2);
    EXPECT_EQ(pile::SoilProfile.depth[3], 0.0);
    EXPECT_EQ(pile::SoilProfile.soil_type[3], 0.0);
}

// Three inputs that leave a value out, each run alone and right after a run
// that gave that value: both runs write the same files.
TEST(SecondRun, AValueLeftOutNeverComesFromTheRunBefore) {
    struct Case {
        const char* name;
        Deck before, leaving_out;
    };
    std::vector<Case> cases(3);
    cases[0].name = "a length increment given as a null: rejected";
    cases[0].leaving_out.options = "0.0,,1,0.0,4,0,0";
    cases[1].name = "a null elevation switch (pile-data value 8): depths, not elevations";
    cases[1].before.pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0  1  100.0";
    cases[1].leaving_out.pile_line = "0.0,0.0,24.0,22.5,29000000.0,80.0,5.0,,100.0";
    cases[2].name = "a slash after a soil point's friction angle: Nq estimated";
    cases[2].before.soil[0] = "0.0  1.0  0.8  120.0  32.0  40.0";
    cases[2].leaving_out.soil[0] = "0.0  1.0  0.8  120.0  32.0 /";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        const RunOutcome alone = run_deck(c.leaving_out);
        const RunOutcome before = run_deck(c.before);
        ASSERT_EQ(before.result, 0) << before.errors;
        ASSERT_NE(after_header(before.report), after_header(alone.report));
        const RunOutcome after = run_deck(c.leaving_out);
        EXPECT_EQ(after.result, alone.result);
        EXPECT_EQ(after.console, alone.console);
        EXPECT_EQ(after_header(after.report), after_header(alone.report));
        EXPECT_EQ(after.plot, alone.plot);
    }
    // What each case left out, as a fresh library reads it.
    TempWorkDir dir;
    const RunOutcome increment = run_deck(cases[0].leaving_out);
    EXPECT_EQ(increment.result, 1);
    EXPECT_TRUE(contains(increment.report, "INPUT ERROR: LENGTH INCREMENT IS 0\r\n")) << increment.report;
    EXPECT_EQ(run_deck(cases[1].leaving_out).result, 0);
    EXPECT_EQ(pile::AnalysisOptions.elevation_output, 0);
    EXPECT_EQ(run_deck(cases[2].leaving_out).result, 0);
    EXPECT_EQ(pile::SoilProfile.bearing_capacity_factor[1], 0.0);
}

TEST(SecondRun, UnitLabelsFollowEachRunsUnitSystem) {
    TempWorkDir dir;
    expect_read_through(run_deck(reading_deck()));
    EXPECT_EQ(pile::UnitLabels.length.view(), "FT.");
    EXPECT_EQ(pile::UnitLabels.unit_weight.view(), "LB/FT^3");
    expect_read_through(run_deck(reading_deck(si_deck())));
    EXPECT_EQ(pile::UnitLabels.length.view(), "M. ");
    EXPECT_EQ(pile::UnitLabels.small_length.view(), "MM.");
    EXPECT_EQ(pile::UnitLabels.force.view(), "KN.");
    EXPECT_EQ(pile::UnitLabels.stress.view(), "KPA");
    EXPECT_EQ(pile::UnitLabels.unit_weight.view(), "KN/M^3 ");
    EXPECT_EQ(pile::UnitLabels.area.view(), "M2 ");
    expect_read_through(run_deck(reading_deck()));
    EXPECT_EQ(pile::UnitLabels.small_length.view(), "IN.");
    EXPECT_EQ(pile::UnitLabels.force.view(), "KIP");
    EXPECT_EQ(pile::UnitLabels.stress.view(), "KSF");
    EXPECT_EQ(pile::UnitLabels.area.view(), "IN2");
}

TEST(SecondRun, RepeatedCompleteRunsWriteTheSameFiles) {
    TempWorkDir dir;
    copy_example(PIPE_PILE_EXAMPLE);
    std::string reports[2], plots[2];
    for (int run = 0; run < 2; ++run) {
        ConsoleCapture console;
        ASSERT_EQ(IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE), IVESKO_RESULT_COMPLETE);
        reports[run] = read_file("pile.out");
        plots[run] = read_file("pile.plt");
    }
    EXPECT_EQ(after_header(reports[1]), after_header(reports[0]));
    EXPECT_EQ(plots[1], plots[0]);

    // A failing run in between changes nothing for the run after it.
    Deck failing;
    failing.counts = "1  1  1  0";
    write_file("pile.dat", failing.text());
    {
        ConsoleCapture console;
        ASSERT_EQ(IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE), IVESKO_RESULT_STOPPED);
    }
    write_file("pile.dat", example_file(PIPE_PILE_EXAMPLE, "pile.dat"));
    {
        ConsoleCapture console;
        ASSERT_EQ(IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE), IVESKO_RESULT_COMPLETE);
    }
    EXPECT_EQ(after_header(read_file("pile.out")), after_header(reports[0]));
    EXPECT_EQ(read_file("pile.plt"), plots[0]);
}
