// Whole runs at the edges of the input: soil values that no soil can have,
// and the names of names.dat as a file system and a terminal take them (a NUL
// byte, control characters, a symbolic link to nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;
namespace fs = std::filesystem;

namespace {

// The message of a refused input, as the console and the report show it.
std::string check_message(const std::string& what_is, const std::string& limit, const std::string& record) {
    const std::string lead(10, ' ');
    return "\r\n\r\n" + lead + "INPUT ERROR: " + what_is + "\r\n" + lead + "THE LIMIT IS " + limit + "\r\n" + lead +
           "RECORD: " + record + "\r\n" + lead + "COMPUTATION DOES NOT PROCEED\r\n";
}

// The default deck's soil records: point 1's first and second record are
// soil[0] and soil[1], point 2's soil[2] and soil[3].
const char* const SAND_A = "0.0  1.0  0.8  120.0  32.0  0.0";
const char* const SAND_B = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";

}  // namespace

// A value that no soil can have ends the run with the usual check message,
// after the checks that ran before, soil point by soil point, within a point
// K, friction angle, qc and the two LRFD factors, then the CPT profile.
TEST(InputChecks, SoilValuesThatNoSoilHasAreRefusedInTheirOrder) {
    struct Case {
        const char* name;
        void (*change)(Deck&, std::string& cpt);
        std::string message;
    };
    const std::string at_least_0 = "AT LEAST 0";
    const std::string angle_limit = "AT LEAST 0 AND BELOW 90 DEGREES";
    const Case cases[] = {
        {"a negative K", [](Deck& d, std::string&) { d.soil[0] = "0.0  1.0  -0.8  120.0  32.0  0.0"; },
         check_message("LATERAL EARTH PRESSURE COEFFICIENT (C2) IS -0.8", at_least_0, "SOIL POINT 1 (FIRST RECORD)")},
        {"a friction angle of 300 for 30.0",
         [](Deck& d, std::string&) { d.soil[2] = "100.0  1.0  0.8  120.0  300  0.0"; },
         check_message("FRICTION ANGLE (C4) IS 300", angle_limit, "SOIL POINT 2 (FIRST RECORD)")},
        {"a friction angle of 90", [](Deck& d, std::string&) { d.soil[0] = "0.0  1.0  0.8  120.0  90.0  0.0"; },
         check_message("FRICTION ANGLE (C4) IS 90", angle_limit, "SOIL POINT 1 (FIRST RECORD)")},
        {"a negative friction angle, shown as given",
         [](Deck& d, std::string&) { d.soil[0] = "0.0  1.0  0.8  120.0  -0.125  0.0"; },
         check_message("FRICTION ANGLE (C4) IS -0.125", angle_limit, "SOIL POINT 1 (FIRST RECORD)")},
        {"a negative qc in a soil point",
         [](Deck& d, std::string&) { d.soil[3] = "0.0  0.0  0.0  30.0  0.0  -1.0  -5.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0"; },
         check_message("CONE TIP RESISTANCE (E7) IS -5", at_least_0, "SOIL POINT 2 (SECOND RECORD)")},
        {"a negative LRFD factor on friction",
         [](Deck& d, std::string&) { d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  -1.0  1.0  0.0  0.0  0.0"; },
         check_message("LRFD FACTOR ON UNIT SKIN FRICTION (E10) IS -1", at_least_0, "SOIL POINT 1 (SECOND RECORD)")},
        {"a negative LRFD factor on end bearing",
         [](Deck& d, std::string&) { d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  -0.5  0.0  0.0  0.0"; },
         check_message("LRFD FACTOR ON UNIT END BEARING (E11) IS -0.5", at_least_0, "SOIL POINT 1 (SECOND RECORD)")},
        {"a negative qc in the CPT profile",
         [](Deck&, std::string& cpt) { cpt = "0  3\r\n0.0  0.0\r\n50.0  -100000.0\r\n100.0  200000.0\r\n"; },
         check_message("CONE TIP RESISTANCE IS -100000", at_least_0, "CPT POINT 2")},
        // The order: within a point, K before the friction angle before qc
        // before E10 before E11; an earlier point before a later one; the
        // soil points before the CPT profile; the checks that ran before
        // these before them all.
        {"K before the friction angle", [](Deck& d, std::string&) { d.soil[2] = "100.0  1.0  -1.0  120.0  95.0  0.0"; },
         check_message("LATERAL EARTH PRESSURE COEFFICIENT (C2) IS -1", at_least_0, "SOIL POINT 2 (FIRST RECORD)")},
        {"the friction angle before qc",
         [](Deck& d, std::string&) {
             d.soil[0] = "0.0  1.0  0.8  120.0  -2.0  0.0";
             d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  -7.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
         },
         check_message("FRICTION ANGLE (C4) IS -2", angle_limit, "SOIL POINT 1 (FIRST RECORD)")},
        {"qc before E10 before E11",
         [](Deck& d, std::string&) { d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  -7.0  0.0  0.0  -1.0  -1.0  0.0  0.0  0.0"; },
         check_message("CONE TIP RESISTANCE (E7) IS -7", at_least_0, "SOIL POINT 1 (SECOND RECORD)")},
        {"E10 before E11",
         [](Deck& d, std::string&) { d.soil[3] = "0.0  0.0  0.0  30.0  0.0  -1.0  0.0  0.0  0.0  -2.0  -3.0  0.0  0.0  0.0"; },
         check_message("LRFD FACTOR ON UNIT SKIN FRICTION (E10) IS -2", at_least_0, "SOIL POINT 2 (SECOND RECORD)")},
        {"a point's second record before the next point's first",
         [](Deck& d, std::string&) {
             d.soil[1] = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  -4.0  0.0  0.0  0.0";
             d.soil[2] = "100.0  1.0  -0.8  120.0  32.0  0.0";
         },
         check_message("LRFD FACTOR ON UNIT END BEARING (E11) IS -4", at_least_0, "SOIL POINT 1 (SECOND RECORD)")},
        {"the soil points before the CPT profile",
         [](Deck& d, std::string& cpt) {
             d.soil[2] = "100.0  1.0  0.8  120.0  91.0  0.0";
             cpt = "0  2\r\n0.0  -1.0\r\n100.0  200000.0\r\n";
         },
         check_message("FRICTION ANGLE (C4) IS 91", angle_limit, "SOIL POINT 2 (FIRST RECORD)")},
        {"the first of the CPT points", [](Deck&, std::string& cpt) { cpt = "0  3\r\n0.0  -1.0\r\n50.0  -2.0\r\n100.0  1.0\r\n"; },
         check_message("CONE TIP RESISTANCE IS -1", at_least_0, "CPT POINT 1")},
        {"the soil-depth order first",
         [](Deck& d, std::string&) {
             d.counts = "1  1  3  0";
             d.soil = {"0.0  1.0  -0.8  120.0  32.0  0.0", SAND_B, "50.0  1.0  0.8  120.0  32.0  0.0", SAND_B,
                       "40.0  1.0  0.8  120.0  32.0  0.0", SAND_B};
         },
         check_message("DEPTH IS 40", "NOT ABOVE THE DEPTH 50 OF AN EARLIER POINT", "SOIL POINT 3 (FIRST RECORD)")},
        {"a value written as NaN first",
         [](Deck& d, std::string&) {
             d.soil[0] = "0.0  1.0  -0.8  120.0  32.0  0.0";
             d.soil[3] = "0.0  0.0  0.0  30.0  NaN  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
         },
         check_message("VALUE 5 IS NaN", "A FINITE NUMBER", "SOIL POINT 2 (SECOND RECORD)")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        EXPECT_EQ(refusal_message(run_changed_deck(c.change)), c.message);
    }
}

// What a 0 or a negative number means where these checks do not look: the
// values at the edges of the checks, the limits below 0 (no limit), a
// negative E6 (no data), a negative E8 (downdrag) and a negative E5. Such a
// deck is read through to the depth check.
TEST(InputChecks, SoilValuesWithAMeaningAtOrBelowZeroPass) {
    struct Case {
        const char* name;
        std::string first, second;  // point 1's records
        std::string cpt;
    };
    const Case cases[] = {
        {"K, friction angle, qc and LRFD factors of 0", "0.0  1.0  0.0  120.0  0.0  0.0",
         "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0  0.0", CPT_FILE},
        {"a friction angle just below 90", "0.0  1.0  0.8  120.0  89.999  0.0", SAND_B, CPT_FILE},
        {"limits below 0, no E6, downdrag, a negative E5", "0.0  2.0  0.8  110.0  0.0  0.0",
         "-1.0  -2.0  900.0  400.0  -1.5  -1.0  0.0  -0.5  0.0  1.0  1.0  0.0  0.0  0.0", CPT_FILE},
        {"a CPT qc of 0", SAND_A, SAND_B, "0  2\r\n0.0  0.0\r\n100.0  0.0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        Deck deck = reading_deck();
        deck.soil[0] = c.first;
        deck.soil[1] = c.second;
        expect_read_through(run_deck(deck, c.cpt));
    }
}

// A name ends at its first NUL byte for the system that opens it: two names
// that differ only after one would both open the first part. Such a name is
// refused while names.dat is read, before any file is opened or created,
// with a message on standard error that names the record.
TEST(NamesFile, ANameHoldingANulByteIsRefusedBeforeAnyFileIsOpened) {
    const std::string nul(1, '\0');
    struct Case {
        std::string input, report, plot, cpt;
        std::string message;
    };
    const auto refused = [](const std::string& record, const std::string& shown) {
        return "IVESKO: the " + record + " '" + shown + "' holds a NUL byte, which no file name can hold; nothing was written\n";
    };
    const Case cases[] = {
        {"pile.dat" + nul + "x", "pile.out", "pile.plt", "cpt.dat",
         refused("NAME OF THE INPUT DATA FILE (RECORD 5)", "pile.dat?x")},
        // The plot data would overwrite the report, both opened as pile.out.
        {"pile.dat", "pile.out" + nul + "a", "pile.out" + nul + "b", "cpt.dat",
         refused("NAME OF THE REPORT FILE (RECORD 6)", "pile.out?a")},
        {"pile.dat", "pile.out", "new" + nul + ".plt", "cpt.dat",
         refused("NAME OF THE PLOT-DATA FILE (RECORD 7)", "new?.plt")},
        {"pile.dat", "pile.out", "pile.plt", nul + "cpt.dat", refused("NAME OF THE CPT PROFILE FILE (RECORD 8)", "?cpt.dat")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TempWorkDir dir;
        write_names_file(c.input, c.report, c.plot, c.cpt);
        write_file("pile.out", "old report\r\n");
        write_file("pile.plt", "old plot\r\n");
        write_file("cpt.dat", CPT_FILE);
        const RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.errors, c.message);
        EXPECT_EQ(o.console, "");
        EXPECT_EQ(o.report, "old report\r\n");
        EXPECT_EQ(o.plot, "old plot\r\n");
        EXPECT_FALSE(file_exists("pile.dat"));  // the input data file is not even created
        EXPECT_FALSE(file_exists("new.plt"));
    }

    // Zero bytes after a name are padding, which a host that writes fixed
    // fields may leave, and trimmed like blanks: the name opens as it stands.
    {
        TempWorkDir dir;
        write_names_file("pile.dat" + nul + nul, "pile.out " + nul, "pile.plt" + nul, "cpt.dat" + nul);
        write_file("pile.dat", Deck().text());
        write_file("cpt.dat", CPT_FILE);
        const RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 0) << o.errors;
        expect_header(o.report);
        EXPECT_NE(o.plot, "");
    }

    // The same of an answer on the console, when names.dat cannot be read.
    TempWorkDir dir;
    write_file("pile.out", "old report\r\n");
    RunOutcome o;
    {
        InterruptedNamesFile fifo(HOST_RECORDS);
        o = run_engine("pile.dat\npile.out" + nul + "a\npile.plt\n");
    }
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(o.errors, refused("CONSOLE ANSWER FOR THE REPORT FILE", "pile.out?a"));
    EXPECT_EQ(o.report, "old report\r\n");
    EXPECT_FALSE(file_exists("pile.dat"));
    EXPECT_FALSE(file_exists("pile.plt"));
}

// A file name is shown in a message with its control characters as '?', so
// that a name holding an escape sequence cannot clear or recolour the
// user's terminal: in a read failure, an open failure and the same-file check.
TEST(NamesFile, AMessageShowsTheControlCharactersOfANameAsQuestionMarks) {
    const std::string esc(1, '\x1b');
    struct Case {
        const char* name;
        std::string input, report;
        bool report_is_directory;
        std::string expected_part;
    };
    const Case cases[] = {
        {"a read failure", "in" + esc + "[2J" + esc + "[31mput.dat", "pile.out", false,
         "in file 'in?[2J?[31mput.dat', line 1 (past the end of the file), TITLE LINE 1 (RECORD 1); the file did not "
         "exist; it was created empty\n"},
        {"an open failure", "pile.dat", "out\adir\x7f", true, "for file 'out?dir?'\n"},
        {"the same-file check", "a\tb.dat", "./a\tb.dat", false,
         "the report file './a?b.dat' names the same file as the input data file 'a?b.dat'; nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        write_names_file(c.input, c.report, "pile.plt", "cpt.dat");
        write_file("pile.dat", Deck().text());
        write_file("a\tb.dat", Deck().text());
        write_file("cpt.dat", CPT_FILE);
        if (c.report_is_directory) fs::create_directory(c.report);
        const RunOutcome o = run_engine("", c.report_is_directory ? "none" : c.report);
        EXPECT_NE(o.result, 0);
        EXPECT_TRUE(contains(o.errors, c.expected_part)) << o.errors;
        for (char control : {'\x1b', '\a', '\t', '\x7f'}) {
            EXPECT_EQ(o.errors.find(control), std::string::npos) << static_cast<int>(control) << " in " << o.errors;
        }
    }
}

// An input file behind a symbolic link to nothing is created at the link's
// target; its read failure says so, while a link to a file that exists, even
// an empty one, does not.
TEST(ReadFailure, AMissingFileBehindALinkIsSaidToBeCreated) {
    struct Case {
        const char* name;
        bool target_exists;
    };
    for (const Case& c : {Case{"a link to nothing", false}, Case{"a link to an empty file", true}}) {
        SCOPED_TRACE(c.name);
        TempWorkDir dir;
        write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
        write_file("cpt.dat", CPT_FILE);
        fs::create_directory("elsewhere");
        if (c.target_exists) write_file("elsewhere/absent", "");
        fs::create_symlink("elsewhere/absent", "pile.dat");
        const RunOutcome o = run_engine();
        EXPECT_EQ(o.result, 3);
        const std::string message =
            "IVESKO: read failure 24, end-of-file during read, in file 'pile.dat', line 1 (past the end of the file), "
            "TITLE LINE 1 (RECORD 1)";
        const std::string note = "; the file did not exist; it was created empty";
        EXPECT_EQ(o.errors, message + (c.target_exists ? "" : note) + "\n");
        EXPECT_TRUE(file_exists("elsewhere/absent"));
        EXPECT_EQ(read_file("elsewhere/absent"), "");
    }
}
