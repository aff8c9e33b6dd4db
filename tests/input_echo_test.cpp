// The input echo of the report: the banner and titles, the method and option
// lines, the pile type, tip averaging, axial stiffness and area, the pile
// property blocks, the soil table in its seven variants with its marks and
// footnotes, the limits, LRFD, cone-penetration and load-transfer tables, and
// the stored values the echo leaves for the computation (embedded length,
// computed area, batter in radians).
//
// Every expected record is written out from the layouts, field by field: a
// number field is its hand-computed digits right-justified in the field's
// width, so a shifted column or a wrong value fails the whole record.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/text_file.hpp"
#include "run/input_echo.hpp"
#include "run/input_reader.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

// ------------------------------------------------------------------ helpers

// A record that begins with ten blanks.
std::string ten(const std::string& s) { return blanks(10) + s; }

// Fills `s` with trailing blanks up to `width` characters. For example, "Test pile" (9 characters)
// padded to 70 gets 61 blanks, which is how the echo writes the project title into its full field.
std::string padded(const std::string& s, int width) { return s + blanks(width - static_cast<int>(s.size())); }

// `run_echo` uses this record as the end marker of the input echo. It expects it two records after
// a record holding just "1".
const std::string COMPUTATION_BANNER = ten("* COMPUTATION RESULT *");

// The echo of a whole run: the records after the report header up to the
// three empty records and the "1" of the computation banner.
std::vector<std::string> run_echo(const Deck& deck) {
    // The whole deck runs, computation included. Any error text fails the test, but the search for
    // the echo still goes on so that later checks can report too.
    const RunOutcome o = run_deck(deck);
    EXPECT_EQ(o.errors, "");
    // These are the records of the report after its header, in the order they were written. The
    // scan below indexes into this vector.
    const std::vector<std::string> r = crlf_records(after_header(o.report));
    // Starting at 3 keeps r[i - 3] inside the vector, and `i + 2 < size` keeps r[i + 2] inside it.
    // For example, with the banner at 12, the "1" at 10 and empty records at 7, 8 and 9, the echo
    // is records 0 to 6.
    for (std::size_t i = 3; i + 2 < r.size(); ++i) {
        // All five conditions must hold, so an isolated "1" or a lone empty record inside the echo
        // cannot end it early.
        if (r[i] == "1" && r[i + 2] == COMPUTATION_BANNER && r[i - 1].empty() && r[i - 2].empty() &&
            r[i - 3].empty()) {
            // The three empty records before the "1" belong to the banner, not to the echo, so the
            // cut is at i - 3.
            return std::vector<std::string>(r.begin(), r.begin() + static_cast<long>(i - 3));
        }
    }
    // This is a non-fatal failure that shows the whole report and console output. Returning every
    // record makes the caller's comparison fail visibly instead of reading an empty vector.
    ADD_FAILURE() << "no computation banner in the report:\n" << o.report << o.console;
    // The returned records still include the report past the echo, so any expected-versus-actual
    // diff shows everything that was written.
    return r;
}

// The echo written by write_input_echo over the records exactly as the input
// reader stored them: the deck is read by a run that stops at the depth check
// right after reading, the pile-data values that the run released are parsed
// again, and the echo goes to a file of its own.
std::vector<std::string> direct_echo(const Deck& deck) {
    // The run must get through reading. Otherwise the stored records that `write_input_echo` reads
    // below would be those of an earlier case in the same process.
    expect_read_through(run_deck(reading_deck(deck)));
    // The count matters as much as the values: the tip-averaging lines depend on how many values
    // the pile-data line holds. Nine, ten and eleven values give different records.
    pile::parse_real_list(pile::RunFiles.pile_data_line.view(), pile::PileDataValues.values,
                          pile::PileDataValues.count);
    // The echo is written through the report slot of `OpenFiles` into a file of its own name. This
    // keeps it apart from the report the reading run wrote.
    pile::open_text_file(pile::OpenFiles.report, "echo.out", pile::FileMode::Write);
    pile::write_input_echo();
    // The file is closed before `read_file` reads it back.
    pile::close_text_file(pile::OpenFiles.report);
    // The parsed values are cleared so the next `direct_echo` in the same test loop starts with
    // none. The cases of a loop share one process and these globals.
    pile::PileDataValues.values.clear();
    pile::PileDataValues.count = 0;
    // The result has no report header, so `block`, `between` and `to_end` can work on it directly.
    return crlf_records(read_file("echo.out"));
}

// The records from the one equal to `anchor` up to, not including, the next
// empty record (or the end of the echo).
std::vector<std::string> block(const std::vector<std::string>& echo, const std::string& anchor) {
    // The `echo.size()` check below is how this file detects an absent record, since `index_of` is
    // compared against that size everywhere.
    std::size_t i = index_of(echo, anchor);
    // A missing anchor gives a one-record vector naming it, so `EXPECT_EQ` shows a readable
    // mismatch instead of the test indexing past the end.
    if (i == echo.size()) return {"<no record \"" + anchor + "\">"};
    std::vector<std::string> out;
    // The anchor record itself is always included. Collection stops at the first empty record,
    // which is how the echo separates its blocks.
    for (; i < echo.size() && !echo[i].empty(); ++i) out.push_back(echo[i]);
    return out;
}

// The records from `first` up to, not including, `stop`.
std::vector<std::string> between(const std::vector<std::string>& echo, const std::string& first,
                                 const std::string& stop) {
    // Only the first occurrence of `first` is used, and the search for `stop` starts at that
    // record itself.
    const std::size_t i = index_of(echo, first);
    if (i == echo.size()) return {"<no record \"" + first + "\">"};
    std::vector<std::string> out;
    for (std::size_t k = i; k < echo.size(); ++k) {
        // `stop` itself is excluded. A block that ends with empty records therefore keeps them, as
        // the pile-property cases expect ("", "") before the soil heading.
        if (echo[k] == stop) return out;
        out.push_back(echo[k]);
    }
    // Reaching the end without `stop` is reported as a text record, so a missing closing heading
    // fails the comparison with its name.
    return {"<no record \"" + stop + "\" after \"" + first + "\">"};
}

// The records from `first` to the end of the echo.
std::vector<std::string> to_end(const std::vector<std::string>& echo, const std::string& first) {
    const std::size_t i = index_of(echo, first);
    if (i == echo.size()) return {"<no record \"" + first + "\">"};
    // Everything from `first` on is returned, trailing empty records and notes included. This is
    // why the load-transfer tests can check how the echo ends.
    return std::vector<std::string>(echo.begin() + static_cast<long>(i), echo.end());
}

// Record k of a block, or a text that names what is missing.
std::string nth(const std::vector<std::string>& records, std::size_t k) {
    // An index past the end gives a text naming the index and the block size. A short block
    // therefore fails the comparison instead of throwing.
    return k < records.size() ? records[k] : "<no record " + std::to_string(k) + " in a block of " +
                                                 std::to_string(records.size()) + ">";
}

// Each record is wrapped in bars so that trailing blanks, which many headings carry, show in a
// failure message.
std::string echo_text(const std::vector<std::string>& echo) {
    std::string out;
    for (const std::string& r : echo) out += "|" + r + "|\n";
    return out;
}

// The soil point records of a deck: the first record, then the second.
std::vector<std::string> soil_points(std::initializer_list<std::pair<std::string, std::string>> points) {
    // Each point becomes two consecutive deck records, its first record then its second, which is
    // the order the deck expects.
    std::vector<std::string> out;
    for (const auto& p : points) {
        out.push_back(p.first);
        out.push_back(p.second);
    }
    return out;
}

// A second soil record with the given limits, strengths, blow count or YSR,
// plasticity index, cone resistance, user values, LRFD factors, Z peak and T
// residual (adhesion case 0).
std::string second_record(const std::string& e1_to_e9, const std::string& lrfd = "1.0  1.0",
                          const std::string& z_and_t = "0.0  0.0") {
    // For example, `second_record("E")` gives "E  1.0  1.0  0.0  0.0  0.0": the two LRFD factors
    // of 1.0, then adhesion case 0, then Z peak and T residual, both 0.0.
    return e1_to_e9 + "  " + lrfd + "  0.0  " + z_and_t;
}

// Texts of the layouts.
const std::string STARS_21 = std::string(21, '*');
// This is 63 blank characters in total, a record distinct from the empty record "". The tests tell
// the two apart when they check the spacing between tables.
const std::string BLANK_63 = ten(blanks(53));
// Like most headings below, this one ends in blanks that the echo writes. The comparisons are
// exact, so the trailing blanks are part of each expected record.
const std::string LOAD_TRANSFER_HEADING = ten("METHOD FOR UNIT LOAD TRANSFERS : ");
const std::string CAPACITY_HEADING = ten("COMPUTATION METHOD(S) FOR PILE CAPACITY : ");
const std::string LOADING_HEADING = ten("TYPE OF LOADING : ");
const std::string PILE_TYPE_HEADING = ten("PILE TYPE : ");
// This heading starts with one blank after the ten, unlike the others.
const std::string TIP_HEADING = ten(" AVERAGE DEPTH TO ESTIMATE TIP RESISTANCE: ");
const std::string STIFFNESS_HEADING = ten("DATA FOR AXIAL STIFFNESS : ");
const std::string CIRCULAR_HEADING = ten("CIRCULAR PILE PROPERTIES : ");
const std::string NONCIRCULAR_HEADING = ten("NONCIRCULAR PILE PROPERTIES : ");
const std::string SOIL_HEADING = ten("SOIL INFORMATIONS :");
// Only the first of the three limits heading records serves as the anchor for `between` and
// `index_of`. The other two are in `LIMITS_HEADINGS`.
const std::string LIMITS_HEADING = ten("MAXIMUM   MAXIMUM   UNDISTURB  REMOLDED ");
const std::string LRFD_HEADING = ten("         LRFD FACTOR  LRFD FACTOR    ");
// The cone-penetration table is found by this record alone. It is absent from the echo unless the
// cone methods are switched on.
const std::string CPT_HEADING = ten("        PLASTIC    YIELD      Qc                             ");
// This is the first record of the load-transfer parameter table. `to_end` starts from it because
// that table can be the last thing in the echo.
const std::string TZ_HEADING = ten(" DEPTH     Z PEAK      T RESIDUAL                          ");

// The same text appears under both the load-transfer heading and the capacity heading, so one
// constant serves both blocks.
const std::string API_LINE = ten("- API RP 2A (American Petroleum Institute)");
const std::string UNFACTORED = ten("  Unfactored Unit Side Friction and Unit Side Resistance are used.");

// The value field is 10 wide after the label, then one blank and the unit. "0.290E+08" has nine
// characters, so it gets one leading blank.
std::string modulus_record(const std::string& digits, const std::string& label) {
    return ten("- MODULUS OF ELASTICITY     =") + rj(digits, 10) + " " + label;
}
// SI units are three characters wide, such as "M2 " with its trailing blank, matching the English
// "IN2".
std::string area_record(const std::string& digits, const std::string& label) {
    return ten("- CROSS SECTION AREA        =") + rj(digits, 10) + " " + label;
}
// The property records share one layout: a fixed label ending in "=", a 10-wide value and a unit.
// Only the label text differs.
std::string od_record(const std::string& d, const std::string& u) {
    return ten("- OUTSIDE DIAMETER, OD      =") + rj(d, 10) + " " + u;
}
std::string id_record(const std::string& d, const std::string& u) {
    return ten("- INTERNAL DIAMETER, ID     =") + rj(d, 10) + " " + u;
}
std::string tl_record(const std::string& d, const std::string& u) {
    return ten("- TOTAL PILE LENGTH, TL     =") + rj(d, 10) + " " + u;
}
// Batter is always shown in degrees with a fixed "DEG" label, whatever the unit system.
std::string batter_record(const std::string& d) { return ten("- BATTER ANGLE              =") + rj(d, 10) + " DEG"; }
std::string psl_record(const std::string& d, const std::string& u) {
    return ten("- PILE STICKUP LENGTH, PSL  =") + rj(d, 10) + " " + u;
}
std::string zfl_record(const std::string& d, const std::string& u) {
    return ten("- ZERO FRICTION LENGTH, ZFL =") + rj(d, 10) + " " + u;
}
std::string perimeter_record(const std::string& d, const std::string& u) {
    return ten("- PERIMETER OF PILE         =") + rj(d, 10) + " " + u;
}
std::string tip_area_record(const std::string& d, const std::string& u) {
    return ten("- TIP AREA OF PILE          =") + rj(d, 10) + " " + u;
}
// The label runs over two records, and the value sits on the second with the length unit.
std::vector<std::string> increment_records(const std::string& d, const std::string& u) {
    return {ten("- INCREMENT OF PILE LENGTH"), ten("  USED IN COMPUTATION       =") + rj(d, 10) + " " + u};
}
// The printing increment is a count, so its record has no unit after the field.
std::string printing_record(const std::string& n) { return ten("- PRINTING INCREMENT        =") + rj(n, 10); }
// Four records: two labels split over two records each, carrying the length of the enhanced end
// section and its internal diameter.
std::vector<std::string> enhanced_records(const std::string& length, const std::string& lu, const std::string& id,
                                          const std::string& du) {
    return {ten("- LENGTH OF ENHANCED "), ten("  END SECTION               =") + rj(length, 10) + " " + lu,
            ten("- INTERNAL DIAMETER OF "), ten("  ENHANCED END SECTION      =") + rj(id, 10) + " " + du};
}
// The leading empty record separates the plug block from the records above it. The heading and the
// one condition text follow.
std::vector<std::string> plug_records(const std::string& text) {
    return {"", ten("PLUGGED/UNPLUGGED CONDITIONS : "), ten(text)};
}

// The parts are joined in the given order into one vector of records.
std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The beginning of a soil row: depth and type text.
std::string soil_row(const std::string& depth, const std::string& type) {
    // For example, `soil_row("0.00", "SAND")` is ten blanks, "   0.00" (right-justified in 7),
    // three blanks, then "SAND". The caller appends the rest of the row.
    return ten(rj(depth, 7) + blanks(3) + type);
}

// A limits row from its field texts.
std::string limits_row(const std::string& fmax, char fmark, const std::string& qmax, char qmark, const std::string& su,
                       const std::string& sr, const std::string& blow, const std::string& fuser,
                       const std::string& quser) {
    // The row starts with nine blanks, not ten. Each limit field is followed by a one-character
    // mark, either '*' for a default limit or a blank. The widths add up to
    // 9+9+1+9+1+11+10+7+11+10 = 78 characters.
    return blanks(9) + rj(fmax, 9) + fmark + rj(qmax, 9) + qmark + rj(su, 11) + rj(sr, 10) + rj(blow, 7) +
           rj(fuser, 11) + rj(quser, 10);
}

std::string lrfd_row(const std::string& depth, const std::string& f, const std::string& q) {
    // Depth in 7, one blank, the friction factor in 8, four blanks, then the bearing factor in 8.
    return ten(rj(depth, 7) + blanks(1) + rj(f, 8) + blanks(4) + rj(q, 8));
}

std::string tz_row(const std::string& depth, const std::string& z, const std::string& zmark, const std::string& t,
                   const std::string& tmark) {
    // Each mark is two characters: "* " for a defaulted Z peak, "**" for a defaulted T residual,
    // or two blanks.
    return ten(rj(depth, 7) + blanks(3) + rj(z, 7) + blanks(1) + zmark + blanks(4) + rj(t, 6) + blanks(1) + tmark);
}

std::string units_line(const std::string& u) {
    // Six copies of the unit at fixed gaps, one over each limit column. With three-character units
    // such as "KSF", the record is 12 + 18 + 44 = 74 characters.
    return blanks(12) + u + blanks(7) + u + blanks(8) + u + blanks(7) + u + blanks(15) + u + blanks(7) + u;
}

// The note starts with an empty record. The limits tests append it only when a row shows a default
// limit marked '*'.
const std::vector<std::string> LIMIT_NOTE = {
    "", ten("* MAXIMUM UNIT FRICTION AND/OR MAXIMUM UNIT BEARING "),
    ten("  WERE SET TO LARGE VALUES INDICATING THAT VESKO"), ten("  USES THE LIMITS SPECIFIED BY EACH SELECTED"),
    ten("  CRITERIA (IF ANY).")};

// The three limits heading records. Tests follow them with `units_line` and the rows.
const std::vector<std::string> LIMITS_HEADINGS = {
    LIMITS_HEADING, ten("UNIT      UNIT      SHEAR      SHEAR     BLOW   UNIT SKIN  UNIT END"),
    ten("FRICTION  BEARING   STRENGTH   STRENGTH  COUNT  FRICTION   BEARING")};

// The three LRFD heading records. The unit record that follows names the depth unit only.
const std::vector<std::string> LRFD_HEADINGS = {LRFD_HEADING, ten("          ON UNIT      ON UNIT       "),
                                                ten(" DEPTH    FRICTION     BEARING   ")};

// This is the soil heading variant with the input bearing capacity factor column alone. It is used
// when no FHWA or USACE chart column is shown.
const std::string INPUT_ONLY_H1 = ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING");
const std::string INPUT_ONLY_H2 = ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY");
const std::string INPUT_ONLY_H3 = ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR");

// This note explains the "* " mark after a K that the program assumed.
const std::string ASSUMED_NOTE = ten("*  VALUE ASSUMED BY THE PROGRAM ");
// This note explains the "**" mark after an estimated Nq.
const std::string ESTIMATED_NOTE = ten("** VALUE ESTIMATED BY THE PROGRAM BASED ON FRICTION ANGLE");

}  // namespace

// ------------------------------------------------------------- whole echoes

// The default deck: a 24-in open-ended steel pipe, 80 ft with 5 ft of
// stick-up, API RP-2A only, compression, two sand points with Nq 0 and no
// limits. Every record of the echo, in order.
TEST(InputEchoRun, WholeEchoOfTheDefaultPipePile) {
    // Each test runs in its own working folder, so files written by `run_deck` and `direct_echo`
    // do not reach other tests.
    TempWorkDir dir;
    // The full run is used here, not `direct_echo`, so the records are those the computation run
    // writes before its banner.
    const std::vector<std::string> echo = run_echo(Deck());
    // Area option 0: (24 x 24 - 22.5 x 22.5) x 0.7854 = 69.75 x 0.7854 = 54.78 in2.
    // Nq 0 at a friction angle of 32: API Nq at 27 degrees, 20 + 2/5 x 20 = 28.
    // Z peak 0: 0.01 x 24 in = 0.240.
    const std::string sand_row_tail =
        rj("0.80", 10) + "  " + rj("120.00", 11) + rj("32.00", 13) + rj("28.00", 10) + "**";
    // Blocks are listed in echo order. Each starts with its separating empty record, and the first
    // block carries the records that open the report echo.
    const std::vector<std::string> expected = concat({
        {"", "", "", "1", ten(STARS_21), ten("* INPUT INFORMATION *"), ten(STARS_21)},
        {"", ten("PROJECT DESCRIPTION   :"), ten(padded("Test pile", 70)), ten("DESIGNER   : " + padded("Designer", 60)),
         ten("JOB NUMBER : " + padded("Job 1", 60))},
        {"", LOAD_TRANSFER_HEADING, API_LINE, UNFACTORED},
        {"", CAPACITY_HEADING, API_LINE},
        {"", LOADING_HEADING, ten("- COMPRESSION  ")},
        {"", PILE_TYPE_HEADING, ten("Steel pipe pile or non-tapered portion of monotube pile"), ten("- Open-Ended Pile")},
        {"", TIP_HEADING, ten("- USE 1.5 DIAMETERS ABOVE AND BELOW TIP")},
        {"", STIFFNESS_HEADING, modulus_record("0.290E+08", "PSI"), area_record("54.78", "IN2")},
        {"", CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
         batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
        increment_records("1.00", "FT."),
        {printing_record("1")},
        enhanced_records("80.00", "FT.", "22.50", "IN."),
        plug_records("Internal Pile Plug Calculated by Program"),
        {"", "", SOIL_HEADING, BLANK_63, INPUT_ONLY_H1, INPUT_ONLY_H2, INPUT_ONLY_H3,
         blanks(12) + "FT." + blanks(24) + "LB/FT^3",
         soil_row("0.00", "SAND") + sand_row_tail, soil_row("100.00", "SAND") + sand_row_tail},
        {"", ESTIMATED_NOTE},
        {"", ""},
        LIMITS_HEADINGS,
        {units_line("KSF"),
         limits_row("0.10E+08", '*', "0.10E+08", '*', "0.00", "0.00", "20.00", "0.00", "0.00"),
         limits_row("0.10E+08", '*', "0.10E+08", '*', "0.00", "0.00", "30.00", "0.00", "0.00")},
        LIMIT_NOTE,
        {"", ""},
        LRFD_HEADINGS,
        {blanks(12) + "FT.", lrfd_row("0.00", "1.000", "1.000"), lrfd_row("100.00", "1.000", "1.000")},
        {"", "", BLANK_63, "", TZ_HEADING, blanks(14) + "FT." + blanks(6) + "IN.",
         tz_row("0.00", "0.240", "* ", "0.00", "  "), tz_row("100.00", "0.240", "* ", "0.00", "  ")},
        {"", ten("* DEFAULT VALUE = 0.01 D")},
    });
    // `echo_text` shows the actual records with visible ends when the comparison fails.
    EXPECT_EQ(echo, expected) << echo_text(echo);
}

// An SI run after an English run in the same process prints the SI labels in
// every block, the modulus label that the echo sets itself included.
TEST(InputEchoRun, SiRunAfterAnEnglishRunShowsSiLabelsEverywhere) {
    TempWorkDir dir;
    // The English run comes first so that every unit label is set to its English form. The SI run
    // must then replace each one, including the modulus label.
    const std::vector<std::string> english = run_echo(Deck());
    EXPECT_EQ(nth(block(english, STIFFNESS_HEADING), 1), modulus_record("0.290E+08", "PSI"));

    const std::vector<std::string> echo = run_echo(si_deck());
    // (610 x 610 - 570 x 570) x 0.7854 / 1000 / 1000 = 47200 x 0.7854e-6 = 0.0371 m2.
    EXPECT_EQ(block(echo, STIFFNESS_HEADING),
              (std::vector<std::string>{STIFFNESS_HEADING, modulus_record("0.200E+09", "KPA"), area_record("0.04", "M2 ")}));
    // `between` stops at the soil heading, so the two empty records that separate the blocks are
    // part of the expected vector.
    EXPECT_EQ(between(echo, CIRCULAR_HEADING, SOIL_HEADING),
              concat({{CIRCULAR_HEADING, od_record("610.00", "MM."), id_record("570.00", "MM."), tl_record("24.00", "M. "),
                       batter_record("0.00"), psl_record("1.00", "M. "), zfl_record("0.00", "M. ")},
                      increment_records("0.50", "M. "),
                      {printing_record("1")},
                      enhanced_records("24.00", "M. ", "570.00", "MM."),
                      plug_records("Internal Pile Plug Calculated by Program"),
                      {"", ""}}));
    const std::vector<std::string> soil = block(echo, SOIL_HEADING);
    // Eight records: the heading, `BLANK_63`, three heading records, the unit record and two rows.
    // A different count would misalign the indexed checks below.
    ASSERT_EQ(soil.size(), 8u) << echo_text(echo);
    // The SI unit record keeps the English positions; "KN/M^3 " carries a trailing blank to match
    // the width of "LB/FT^3".
    EXPECT_EQ(soil[5], blanks(12) + "M. " + blanks(24) + "KN/M^3 ");
    EXPECT_EQ(soil[6], soil_row("0.00", "SAND") + rj("0.80", 10) + "  " + rj("19.00", 11) + rj("32.00", 13) +
                           rj("28.00", 10) + "**");
    // Index 3 of the limits block is the unit record after the three headings.
    EXPECT_EQ(nth(block(echo, LIMITS_HEADING), 3), units_line("KPA"));
    // The LRFD unit record names only the depth unit, "M. " here.
    EXPECT_EQ(nth(block(echo, LRFD_HEADING), 3), blanks(12) + "M. ");
    // Z peak 0: 0.01 x 610 mm = 6.100 mm.
    EXPECT_EQ(to_end(echo, TZ_HEADING),
              (std::vector<std::string>{TZ_HEADING, blanks(14) + "M. " + blanks(6) + "MM.",
                                        tz_row("0.00", "6.100", "* ", "0.00", "  "),
                                        tz_row("30.00", "6.100", "* ", "0.00", "  "), "",
                                        ten("* DEFAULT VALUE = 0.01 D")}));
}

// ------------------------------------------------------ titles and options

TEST(InputEcho, TitlesAreCutAtSeventyAndSixtyColumnsAndPadded) {
    TempWorkDir dir;
    Deck deck;
    // The title has 72 characters, two more than the widest title field, so truncation at both 70
    // and 60 can be seen.
    const std::string long_title = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ!#$%&()+-=";  // 72
    ASSERT_EQ(long_title.size(), 72u);
    // Text beyond the record also has to disappear; only the first 70 characters are echoed.
    deck.title1 = long_title + " beyond the record";
    // The same 72 characters in the designer field are cut to 60.
    deck.title2 = long_title;
    // A one-character job number is padded with 59 blanks to fill its 60-character field.
    deck.title3 = "J";
    // The echo is compared from the project heading up to the load-transfer heading. The trailing
    // "" is the separator record before that heading.
    const std::vector<std::string> echo = direct_echo(deck);
    EXPECT_EQ(between(echo, ten("PROJECT DESCRIPTION   :"), LOAD_TRANSFER_HEADING),
              (std::vector<std::string>{ten("PROJECT DESCRIPTION   :"), ten(long_title.substr(0, 70)),
                                        ten("DESIGNER   : " + long_title.substr(0, 60)),
                                        ten("JOB NUMBER : J" + blanks(59)), ""}));
}

TEST(InputEcho, LoadTransferMethodLineAndFactoringLine) {
    // Each case pairs a method code and a reduced flag with the records expected after the
    // heading.
    struct Case {
        int method;
        int reduced;
        std::vector<std::string> lines;  // after the heading
    };
    const std::string reduced = ten("  Reduced Unit Side Friction and Unit Side Resistance are used.");
    // Codes 1 to 9 each give a method line. Codes 0 and 10 give none, only the factoring line.
    // Only a reduced flag of 1 selects the reduced text.
    const std::vector<Case> cases = {
        {1, 0, {ten("- FHWA (Federal Highway Administration)"), UNFACTORED}},
        {2, 1, {ten("- USACE (U.S. Army Corps of Engineers)"), reduced}},
        {3, 0, {ten("- Revised Lambda"), UNFACTORED}},
        {4, 1, {API_LINE, reduced}},
        {5, 0, {ten("- Load-transfer Units specified by User"), UNFACTORED}},
        {6, 0, {ten("- NGI (Norwegian Geotechnical Institute)"), UNFACTORED}},
        {7, 0, {ten("- ICP/MTD (Imperial College of London)"), UNFACTORED}},
        {8, 0, {ten("- FUGRO (Offshore Driven Piles in Sand)"), UNFACTORED}},
        {9, 2, {ten("- UWA (University of Western Australia)"), UNFACTORED}},  // only 1 means reduced
        {0, 1, {reduced}},
        {10, 0, {UNFACTORED}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << ", reduced " << c.reduced);
        Deck deck;
        // In the options record the method code is the fifth value and the reduced flag the
        // seventh. The other values are held at the deck's usual ones.
        deck.options = "0.0  1.0  1  0.0  " + std::to_string(c.method) + "  0  " + std::to_string(c.reduced);
        std::vector<std::string> expected = {LOAD_TRANSFER_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // The block stops at the empty record after the factoring line, so any extra record under
        // the heading would fail here.
        EXPECT_EQ(block(direct_echo(deck), LOAD_TRANSFER_HEADING), expected);
    }
}

TEST(InputEcho, CapacityMethodsWithTheirOptionLines) {
    const std::string fhwa = ten("- FHWA (Federal Highway Administration)");
    const std::string usace = ten("- USACE (U.S. Army Corps of Engineers)");
    const std::string icp = ten("- ICP/MTD (Imperial College of London)");
    const std::string critical = ten("  # Critical Depth Method for Sand:");
    const std::string by_density = ten("    10 to 20 Pile Diameter based on the Density");
    const std::string at_stress = ten("    At Effective Stress Reaching 3,500 psf (185 kPa)");
    const std::string long_pile = ten("  Use Long Pile Option");
    const std::string drained = ten("  # Use Drained Condition for Clay");
    const std::string undrained = ten("  # Use Undrained Condition for Clay");
    // `critical` holds the critical-depth option and a depth, and `options` holds the drainage
    // code, the plug condition and the long-pile switch.
    struct Case {
        const char* what;
        bool si;
        std::string methods, critical, options;  // R8, R14, R12 (drained, plug, long pile)
        std::vector<std::string> lines;          // after the heading
    };
    // The option lines follow their method. The critical-depth and long-pile lines appear only
    // after USACE, and the drainage line only after ICP/MTD. Critical option 0 gives the density
    // text, 1 the stress text and 2 the user depth; 3 and -1 give no critical-depth lines. Only a
    // long-pile switch of 1 shows its line. Drainage code 1 is drained, and 0 and 2 are undrained.
    const std::vector<Case> cases = {
        {"all nine, cone-penetration methods listed though switched off", false, "1 1 1 1 1 1 1 1 1", "0  0.0",
         "1  0  1",
         {fhwa, usace, critical, by_density, long_pile, ten("- Revised Lambda"), API_LINE,
          ten("- Load-transfer Units specified by User"), ten("- NGI (Norwegian Geotechnical Institute)"), icp,
          drained, ten("- FUGRO (Offshore Driven Piles in Sand)"), ten("- UWA (University of Western Australia)")}},
        {"USACE at stress", false, "0 1 0 0 0 0 0 0 0", "1  0.0", "0  0  0", {usace, critical, at_stress}},
        {"USACE at a user depth, long pile, ICP undrained", false, "0 1 0 0 0 0 1 0 0", "2  35.5", "0  0  1",
         {usace, critical, ten("    At User-Specified Critical Depth =") + rj("35.50", 10) + " FT.", long_pile, icp,
          undrained}},
        {"USACE at a user depth in SI", true, "0 1 0 0 0 0 0 0 0", "2  12.25", "0  0  0",
         {usace, critical, ten("    At User-Specified Critical Depth =") + rj("12.25", 10) + " M. "}},
        {"USACE with an unknown critical-depth option and the long pile", false, "0 1 0 0 0 0 0 0 0", "3  10.0",
         "0  0  1", {usace, long_pile}},
        {"USACE, option -1, long-pile switch 2", false, "0 1 0 0 0 0 0 0 0", "-1  0.0", "0  0  2", {usace}},
        {"ICP with drainage code 2", false, "0 0 0 0 0 0 1 0 0", "0  0.0", "2  0  0", {icp, undrained}},
        {"no method selected", false, "0 0 0 0 0 0 0 0 0", "0  0.0", "0  0  0", {}},
        {"a flag of 2 does not select", false, "2 0 0 1 0 0 0 0 0", "0  0.0", "0  0  0", {API_LINE}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The SI case needs the SI deck so that the user critical depth carries "M. " instead of
        // "FT.".
        Deck deck = c.si ? si_deck() : Deck();
        deck.methods = c.methods;
        deck.critical = c.critical;
        deck.plug = c.options;
        std::vector<std::string> expected = {CAPACITY_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // With no method selected, only the heading remains in the block.
        EXPECT_EQ(block(direct_echo(deck), CAPACITY_HEADING), expected);
    }
}

TEST(InputEcho, TypeOfLoading) {
    // Both loading texts end in two blanks, which the exact comparison keeps.
    const std::string tension = ten("- TENSION  ");
    const std::string compression = ten("- COMPRESSION  ");
    struct Case {
        std::string loading, methods;
        std::vector<std::string> lines;
    };
    // Only a loading code of 1 is tension. The reduction factor record needs API RP-2A, the fourth
    // flag, to be selected; with FHWA, USACE and Revised Lambda alone it is left out.
    const std::vector<Case> cases = {
        {"1  0.7", "0 0 0 1 0 0 0 0 0",
         {tension, ten("  REDUCTION FACTOR FOR TENSION LOADING =") + rj("0.70", 10)}},
        {"1  0.7", "1 1 1 0 0 0 0 0 0", {tension}},  // API RP-2A not selected: no factor
        {"0  0.7", "0 0 0 1 0 0 0 0 0", {compression}},
        {"2  1.0", "0 0 0 1 0 0 0 0 0", {compression}},  // any value but 1 is compression
        {"-1  1.0", "0 0 0 1 0 0 0 0 0", {compression}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loading + " / " + c.methods);
        Deck deck;
        deck.loading = c.loading;
        deck.methods = c.methods;
        const std::vector<std::string> echo = direct_echo(deck);
        std::vector<std::string> expected = {LOADING_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(block(echo, LOADING_HEADING), expected);
        // The loading block is preceded by its separating empty record.
        EXPECT_EQ(echo[index_of(echo, LOADING_HEADING) - 1], "");
    }
}

// ------------------------------------------------------ pile type and taper

TEST(InputEcho, PileTypeTextsAndEndConditions) {
    const std::string open = ten("- Open-Ended Pile");
    const std::string closed = ten("- Close-Ended Pile");
    const std::string square = ten("Precast concrete pile (Square/Rectangular/Orthogonal)");
    const std::string round = ten("Precast concrete pile (Circular/Tubular)");
    const std::string steel = ten("Steel pipe pile or non-tapered portion of monotube pile");
    // `perimeter` is the first value of the pile-data line and `closed_end` the fourth value of
    // the counts record.
    struct Case {
        int type;
        std::string perimeter;
        int closed_end;
        std::vector<std::string> lines;  // after the heading
    };
    // The end condition lines appear only for steel pipe and for round precast, which is type 3
    // with a perimeter of exactly 0. End code 0 is open, 1 is closed, and 2 gives no end line.
    // Types 0 and 8 leave the heading alone.
    const std::vector<Case> cases = {
        {1, "0.0", 0, {steel, open}},
        {1, "0.0", 1, {steel, closed}},
        {1, "0.0", 2, {steel}},
        {2, "0.0", 0, {ten("Timber pile")}},
        {3, "48.0", 0, {square}},
        {3, "0.0", 0, {round, open}},
        {3, "0.0", 1, {round, closed}},
        {3, "-1.0", 0, {square}},  // not exactly 0: the square text, though printed as circular below
        {4, "0.0", 0, {ten("Raymond step-taper pile")}},
        {5, "0.0", 1, {ten("Raymond Uniform taper pile")}},
        {6, "48.0", 0, {ten("H-Pile/Steel Pile")}},
        {7, "0.0", 0, {ten("Tapered portion of Monotube pile")}},
        {8, "0.0", 0, {}},
        {0, "0.0", 0, {}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", perimeter " << c.perimeter << ", closed end "
                                        << c.closed_end);
        Deck deck;
        // The fourth value of the counts record is the end code.
        deck.counts = "1  1  2  " + std::to_string(c.closed_end);
        deck.pile_line = c.perimeter + "  15.5  24.0  22.5  29000000.0  80.0  5.0";
        // The third value of the options record is the pile type and the fourth is the taper
        // angle, 0.5 degrees here.
        deck.options = "0.0  1.0  " + std::to_string(c.type) + "  0.5  4  0  0";
        deck.methods = "1 0 0 1 0 0 0 0 0";  // FHWA and a taper angle: the tapered piles add their taper record
        std::vector<std::string> expected = {PILE_TYPE_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        // The timber, step-taper, uniform-taper and tapered monotube types get the taper record,
        // because FHWA is selected and the angle is positive.
        if (c.type == 2 || c.type == 4 || c.type == 5 || c.type == 7) {
            // The angle is printed with three decimals: 0.5 gives "0.500".
            expected.push_back(ten("Angle of taper for a tapered pile  (degrees) =") + rj("0.500", 10));
        }
        EXPECT_EQ(block(direct_echo(deck), PILE_TYPE_HEADING), expected);
    }
}

TEST(InputEcho, TaperRecordNeedsFhwaATaperedPileAndAPositiveAngle) {
    struct Case {
        int type;
        std::string taper, methods;
        std::string shown;  // "" when no taper record
    };
    const std::string fhwa = "1 0 0 0 0 0 0 0 0";
    // The record needs all three at once: FHWA flagged exactly 1, a type among 2, 4, 5 and 7, and
    // an angle above 0. 0.001 is still shown as 0.001, while 0.0 and -1.0 are not shown.
    const std::vector<Case> cases = {
        {2, "0.5", fhwa, "0.500"},
        {4, "1.25", fhwa, "1.250"},
        {5, "0.001", fhwa, "0.001"},
        {7, "2.0", "1 1 1 1 0 0 0 0 0", "2.000"},
        {1, "0.5", fhwa, ""},
        {3, "0.5", fhwa, ""},
        {2, "0.5", "0 1 1 1 0 0 0 0 0", ""},  // FHWA not selected
        {2, "0.5", "2 0 0 1 0 0 0 0 0", ""},  // a flag of 2 is not a selection
        {2, "0.0", fhwa, ""},
        {5, "-1.0", fhwa, ""},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", taper " << c.taper << ", flags " << c.methods);
        Deck deck;
        // A timber-sized pile line, so the pile type alone decides the text above the taper
        // record.
        deck.pile_line = "0.0  0.0  14.0  0.0  1600000.0  80.0  5.0";
        deck.options = "0.0  1.0  " + std::to_string(c.type) + "  " + c.taper + "  4  0  0";
        deck.methods = c.methods;
        const std::vector<std::string> b = block(direct_echo(deck), PILE_TYPE_HEADING);
        const std::string taper_text = ten("Angle of taper for a tapered pile  (degrees) =");
        std::vector<std::string> taper_records;
        for (const std::string& r : b) {
            // `rfind` with position 0 only matches at the start, so this keeps the records that
            // begin with the taper label.
            if (r.rfind(taper_text, 0) == 0) taper_records.push_back(r);
        }
        if (c.shown.empty()) {
            EXPECT_TRUE(taper_records.empty()) << nth(taper_records, 0);
        } else {
            EXPECT_EQ(taper_records, std::vector<std::string>{taper_text + rj(c.shown, 10)});
            // When present, the taper record closes the pile-type block, after the type and
            // end-condition texts.
            EXPECT_EQ(b.back(), taper_text + rj(c.shown, 10));  // the last record of the pile-type block
        }
    }
}

TEST(InputEcho, TipAveragingLines) {
    const std::string one_and_half = ten("- USE 1.5 DIAMETERS ABOVE AND BELOW TIP");
    struct Case {
        // The default pile-data line has seven values. The tail adds values eight, nine and ten,
        // and the averaging code is the tenth.
        std::string tail;  // values after the seventh of the pile-data line
        std::vector<std::string> lines;
    };
    // With fewer than ten values, the 1.5 diameter text is shown. Code 0 gives no averaging, 1
    // gives 1.5 diameters and 2 gives 3.0; codes such as 5 and -1 give no line. With eleven values
    // the code is not read and the 1.5 text returns.
    const std::vector<Case> cases = {
        {"", {one_and_half}},
        {"  0  0.0", {one_and_half}},
        {"  0  0.0  0", {ten("- DO NOT AVERAGE TIP RESISTANCE OVER DEPTH")}},
        {"  0  0.0  1", {one_and_half}},
        {"  0  0.0  2", {ten("- USE 3.0 DIAMETERS ABOVE AND BELOW TIP")}},
        {"  0  0.0  5", {}},  // the heading with nothing under it
        {"  0  0.0  -1", {}},
        {"  0  0.0  2  7", {one_and_half}},  // eleven values: the code is not read
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("pile-data line tail '" + c.tail + "'");
        Deck deck;
        deck.pile_line += c.tail;
        std::vector<std::string> expected = {TIP_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(block(direct_echo(deck), TIP_HEADING), expected);
    }
}

// ---------------------------------------------------- stiffness and areas

TEST(InputEcho, ModulusAndCrossSectionAreaByOption) {
    // The area is computed with the single-precision 0.7854 widened to double. The exact
    // `EXPECT_EQ` on the stored area would fail with the double constant.
    const double quarter_pi = static_cast<double>(0.7854f);
    // The modulus is the pile-data value as entered, printed in E format. 29000000 becomes
    // 0.290E+08, 4000000 becomes 0.400E+07 and 1600000 becomes 0.160E+07.
    const std::string steel = modulus_record("0.290E+08", "PSI");
    const std::string concrete = modulus_record("0.400E+07", "PSI");
    const std::string wood = modulus_record("0.160E+07", "PSI");
    const std::string si_steel = modulus_record("0.200E+09", "KPA");
    struct Case {
        const char* what;
        std::function<void(Deck&)> setup;
        std::vector<std::string> lines;  // the modulus record and the area records
        // `stored_area` is the value left in `AreaTable.single_area`, checked exactly after each
        // echo.
        double stored_area;
    };
    // 24 x 24 - 23 x 23 = 576 - 529 = 47 square inches before the quarter pi factor.
    const std::vector<Case> cases = {
        {"pipe 24/23 in: 47 x 0.7854", [](Deck& d) { d.pile_line = "0.0  0.0  24.0  23.0  29000000.0  80.0  5.0"; },
         {steel, area_record("36.91", "IN2")}, 47.0 * quarter_pi},
        {"SI pipe 610/590 mm: 24000 x 0.7854 / 1000 / 1000",
         [](Deck& d) {
             d = si_deck();
             d.pile_line = "0.0  0.0  610.0  590.0  200000000.0  24.0  1.0";
         },
         {si_steel, area_record("0.02", "M2 ")}, 24000.0 * quarter_pi / 1000.0 / 1000.0},
        {"H-pile: the entered tip area in in2, not divided by 144",
         [](Deck& d) {
             // For the H-pile, the second pile-data value is the tip area, shown and stored as
             // entered in square inches.
             d.pile_line = "48.0  15.5  14.0  0.0  29000000.0  60.0  2.0";
             d.options = "0.0  1.0  6  0.0  4  0  0";
         },
         {steel, area_record("15.50", "IN2")}, 15.5},
        {"SI H-pile: the entered tip area, not divided by a million",
         [](Deck& d) {
             d = si_deck();
             d.pile_line = "1200.0  0.0125  350.0  0.0  200000000.0  20.0  1.0";
             d.options = "0.0  0.5  6  0.0  4  0  0";
         },
         {si_steel, area_record("0.01", "M2 ")}, 0.0125},
        {"H-pile without a perimeter is still non-circular",
         [](Deck& d) {
             // A perimeter of 0 does not make the H-pile circular: the entered tip area is still
             // used.
             d.pile_line = "0.0  20.25  14.0  0.0  29000000.0  60.0  2.0";
             d.options = "0.0  1.0  6  0.0  4  0  0";
         },
         {steel, area_record("20.25", "IN2")}, 20.25},
        {"square precast: the entered tip area",
         [](Deck& d) {
             d.pile_line = "48.0  144.0  18.0  0.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         {concrete, area_record("144.00", "IN2")}, 144.0},
        {"round precast 18/12: 180 x 0.7854",
         [](Deck& d) {
             // 18 x 18 - 12 x 12 = 324 - 144 = 180, times 0.7854, gives 141.37 square inches.
             d.pile_line = "0.0  0.0  18.0  12.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         {concrete, area_record("141.37", "IN2")}, 180.0 * quarter_pi},
        {"precast with a negative perimeter: the full disc, 16 x 16 x 0.7854",
         [](Deck& d) {
             // A negative perimeter gives the full disc of the outside diameter; the inside
             // diameter of 10 plays no part.
             d.pile_line = "-1.0  0.0  16.0  10.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         {concrete, area_record("201.06", "IN2")}, 256.0 * quarter_pi},
        {"timber 14 in: 196 x 0.7854",
         [](Deck& d) {
             d.pile_line = "0.0  0.0  14.0  0.0  1600000.0  60.0  2.0";
             d.options = "0.0  1.0  2  0.0  4  0  0";
         },
         {wood, area_record("153.94", "IN2")}, 196.0 * quarter_pi},
        {"SI uniform taper 406 mm: 164836 x 0.7854 / 1000 / 1000 (not / 1e6, which differs in the last bit)",
         [](Deck& d) {
             d = si_deck();
             // 406 x 406 = 164836 square millimetres, then two divisions by 1000 to square metres.
             d.pile_line = "0.0  0.0  406.0  0.0  30000000.0  20.0  1.0";
             d.options = "0.0  0.5  5  0.0  4  0  0";
         },
         {modulus_record("0.300E+08", "KPA"), area_record("0.13", "M2 ")}, 164836.0 * quarter_pi / 1000.0 / 1000.0},
        {"steel pipe with a perimeter: the entered diameter 12 and the inside diameter set to 0, 144 x 0.7854",
         [](Deck& d) { d.pile_line = "40.0  0.0  12.0  11.0  29000000.0  80.0  5.0"; },
         {steel, area_record("113.10", "IN2")}, 144.0 * quarter_pi},
        {"option 1: the area as entered",
         [](Deck& d) {
             // The second value of the depths record is the area used by options 1 and below 0.
             d.depths = "100.0  30.5";
             // The area record holds a row count and then the option.
             d.area = "0  1";
         },
         {steel, area_record("30.50", "IN2")}, 30.5},
        {"a negative option: the area as entered",
         [](Deck& d) {
             d.depths = "100.0  12.25";
             d.area = "0  -1";
         },
         {steel, area_record("12.25", "IN2")}, 12.25},
        {"option 0 ignores the rows of the area table",
         [](Deck& d) { d.area = "1  0\r\n10.0  99.0"; }, {steel, area_record("54.78", "IN2")}, 69.75 * quarter_pi},
        {"option 2: the table rows",
         [](Deck& d) {
             d.depths = "100.0  20.0";
             // Three rows of depth and area, each printed with two decimals under a heading that
             // names the units. The stored single area is still the depths-record value, 20.0.
             d.area = "3  2\r\n0.0  40.0\r\n40.0  35.5\r\n80.0  30.25";
         },
         {steel, ten("- CROSS SECTION AREA ALONG PILE LENGTH"), ten(" DIST.,FT." + blanks(10) + " AREA,IN2"),
          ten(rj("0.00", 10) + blanks(10) + rj("40.00", 10)), ten(rj("40.00", 10) + blanks(10) + rj("35.50", 10)),
          ten(rj("80.00", 10) + blanks(10) + rj("30.25", 10))},
         20.0},
        {"SI option 7 with two rows",
         [](Deck& d) {
             d = si_deck();
             d.depths = "30.0  0.05";
             // Option 7 also prints the table. The SI areas 0.0371 and 0.0299 show as 0.04 and
             // 0.03.
             d.area = "2  7\r\n0.0  0.0371\r\n23.0  0.0299";
         },
         {si_steel, ten("- CROSS SECTION AREA ALONG PILE LENGTH"), ten(" DIST.,M. " + blanks(10) + " AREA,M2 "),
          ten(rj("0.00", 10) + blanks(10) + rj("0.04", 10)), ten(rj("23.00", 10) + blanks(10) + rj("0.03", 10))},
         0.05},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck;
        // Each setup starts from a fresh default deck, or replaces it with the SI deck, before
        // changing fields.
        c.setup(deck);
        const std::vector<std::string> b = block(direct_echo(deck), STIFFNESS_HEADING);
        std::vector<std::string> expected = {STIFFNESS_HEADING};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(b, expected);
        // This is an exact double comparison, so the stored area must match the operation order
        // given in each case.
        EXPECT_EQ(pile::AreaTable.single_area, c.stored_area);
    }
}

// ---------------------------------------------------- pile property blocks

TEST(InputEcho, PilePropertyBlocks) {
    const std::string computed_plug = "Internal Pile Plug Calculated by Program";
    struct Case {
        const char* what;
        std::function<void(Deck&)> setup;
        // The records run from the block heading to just before the soil heading, trailing empty
        // records included.
        std::vector<std::string> records;  // from the block heading up to the soil heading
    };
    // Square precast and H-piles get the non-circular block, which has perimeter and tip area
    // records and no diameter, enhanced-end or plug records.
    const std::vector<Case> cases = {
        {"H-pile: the non-circular block with the entered perimeter and tip area",
         [](Deck& d) {
             // The second value of the counts record is the printing increment, 5 here.
             d.counts = "1  5  2  0";
             d.pile_line = "48.0  15.5  14.0  0.0  29000000.0  60.0  2.0";
             d.options = "3.5  1.0  6  0.0  4  0  0";
             // The enhanced-end record holds a length, an internal diameter and the batter angle,
             // 7.5 degrees here.
             d.enhanced_end = "0.0  0.0  7.5";
         },
         concat({{NONCIRCULAR_HEADING, tl_record("60.00", "FT."), batter_record("7.50"), psl_record("2.00", "FT."),
                  zfl_record("3.50", "FT."), perimeter_record("48.00", "IN."), tip_area_record("15.50", "IN2")},
                 increment_records("1.00", "FT."),
                 {printing_record("5"), "", ""}})},
        {"SI square precast: the non-circular block, no plug records",
         [](Deck& d) {
             d = si_deck();
             d.pile_line = "1600.0  0.16  400.0  0.0  30000000.0  20.0  0.5";
             d.options = "0.0  0.25  3  0.0  4  0  0";
         },
         concat({{NONCIRCULAR_HEADING, tl_record("20.00", "M. "), batter_record("0.00"), psl_record("0.50", "M. "),
                  zfl_record("0.00", "M. "), perimeter_record("1600.00", "MM."), tip_area_record("0.16", "M2 ")},
                 increment_records("0.25", "M. "),
                 {printing_record("1"), "", ""}})},
        {"pipe with an enhanced end section",
         [](Deck& d) { d.enhanced_end = "10.0  20.0  0.0"; },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
                  batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 enhanced_records("10.00", "FT.", "20.00", "IN."),
                 plug_records(computed_plug),
                 {"", ""}})},
        {"pipe whose enhanced end section is the whole embedded length: no enhanced records",
         [](Deck& d) { d.enhanced_end = "75.0  20.0  0.0"; },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
                  batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 plug_records(computed_plug),
                 {"", ""}})},
        {"closed-ended pipe still gets the enhanced and plug records, plugged",
         [](Deck& d) {
             d.counts = "1  1  2  1";
             // The second value of the plug record is the plug condition: 1 is plugged, 2
             // unplugged, 0 computed, and 3 leaves out the plug records.
             d.plug = "0  1  0";
         },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
                  batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 enhanced_records("80.00", "FT.", "22.50", "IN."),
                 plug_records("Plugged for open-ended pile"),
                 {"", ""}})},
        {"pipe, unplugged, 10 degrees of batter, zero-friction length",
         [](Deck& d) {
             d.plug = "0  2  0";
             // With no enhanced section entered, the records show the total length and the inside
             // diameter, 80.00 and 22.50.
             d.enhanced_end = "0.0  0.0  10.0";
             d.options = "12.0  2.0  1  0.0  4  0  0";
             d.counts = "1  3  2  0";
         },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
                  batter_record("10.00"), psl_record("5.00", "FT."), zfl_record("12.00", "FT.")},
                 increment_records("2.00", "FT."),
                 {printing_record("3")},
                 enhanced_records("80.00", "FT.", "22.50", "IN."),
                 plug_records("Unplugged for open-ended pile"),
                 {"", ""}})},
        {"pipe with an unknown plug condition: no plug records",
         [](Deck& d) { d.plug = "0  3  0"; },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), id_record("22.50", "IN."), tl_record("80.00", "FT."),
                  batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 enhanced_records("80.00", "FT.", "22.50", "IN."),
                 {"", ""}})},
        {"closed-ended round precast: neither enhanced nor plug records",
         [](Deck& d) {
             // An end code of 1 on round precast removes both the enhanced and the plug records.
             // On a steel pipe the same code keeps them.
             d.counts = "1  1  2  1";
             d.pile_line = "0.0  0.0  18.0  12.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("18.00", "IN."), id_record("12.00", "IN."), tl_record("60.00", "FT."),
                  batter_record("0.00"), psl_record("2.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1"), "", ""}})},
        {"round precast with an end code of 2: neither enhanced nor plug records",
         [](Deck& d) {
             d.counts = "1  1  2  2";
             d.pile_line = "0.0  0.0  18.0  12.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("18.00", "IN."), id_record("12.00", "IN."), tl_record("60.00", "FT."),
                  batter_record("0.00"), psl_record("2.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1"), "", ""}})},
        {"steel pipe with a perimeter: the entered outside diameter, the inside diameter 0",
         [](Deck& d) { d.pile_line = "40.0  0.0  12.0  11.0  29000000.0  80.0  5.0"; },
         concat({{CIRCULAR_HEADING, od_record("12.00", "IN."), id_record("0.00", "IN."), tl_record("80.00", "FT."),
                  batter_record("0.00"), psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 enhanced_records("80.00", "FT.", "0.00", "IN."),
                 plug_records(computed_plug),
                 {"", ""}})},
        {"open-ended round precast: enhanced and plug records",
         [](Deck& d) {
             d.pile_line = "0.0  0.0  18.0  12.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("18.00", "IN."), id_record("12.00", "IN."), tl_record("60.00", "FT."),
                  batter_record("0.00"), psl_record("2.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1")},
                 enhanced_records("60.00", "FT.", "12.00", "IN."),
                 plug_records(computed_plug),
                 {"", ""}})},
        {"timber: the short block",
         [](Deck& d) {
             // Timber, precast with a negative perimeter, tapered monotube and an unknown type get
             // the short block. It has no internal diameter record, no enhanced records and no
             // plug records.
             d.pile_line = "0.0  0.0  14.0  0.0  1600000.0  60.0  2.0";
             d.options = "0.0  1.0  2  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("14.00", "IN."), tl_record("60.00", "FT."), batter_record("0.00"),
                  psl_record("2.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1"), "", ""}})},
        {"precast with a negative perimeter: the short block with the entered diameter",
         [](Deck& d) {
             d.pile_line = "-1.0  0.0  16.0  10.0  4000000.0  60.0  2.0";
             d.options = "0.0  1.0  3  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("16.00", "IN."), tl_record("60.00", "FT."), batter_record("0.00"),
                  psl_record("2.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1"), "", ""}})},
        {"SI tapered monotube: the short block",
         [](Deck& d) {
             d = si_deck();
             d.options = "0.0  0.5  7  0.0  4  0  0";
         },
         concat({{CIRCULAR_HEADING, od_record("610.00", "MM."), tl_record("24.00", "M. "), batter_record("0.00"),
                  psl_record("1.00", "M. "), zfl_record("0.00", "M. ")},
                 increment_records("0.50", "M. "),
                 {printing_record("1"), "", ""}})},
        {"an unknown pile type: the short block",
         [](Deck& d) { d.options = "0.0  1.0  9  0.0  4  0  0"; },
         concat({{CIRCULAR_HEADING, od_record("24.00", "IN."), tl_record("80.00", "FT."), batter_record("0.00"),
                  psl_record("5.00", "FT."), zfl_record("0.00", "FT.")},
                 increment_records("1.00", "FT."),
                 {printing_record("1"), "", ""}})},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck;
        c.setup(deck);
        const std::vector<std::string> echo = direct_echo(deck);
        // The heading is taken from the first expected record, so each case picks the circular or
        // non-circular block itself.
        const std::string& heading = c.records.front();
        EXPECT_EQ(between(echo, heading, SOIL_HEADING), c.records) << echo_text(echo);
        // The block heading is preceded by a separating empty record.
        EXPECT_EQ(echo[index_of(echo, heading) - 1], "");
    }
}

// The values the echo changes for every later step: the embedded length, the
// batter in radians (3.1415927 in single precision, times the angle, over
// 180), and nothing else it reads.
TEST(InputEcho, StoresTheEmbeddedLengthAndTheBatterInRadians) {
    struct Case {
        std::string batter;
        double degrees;
    };
    // Negative and fractional angles are included to show that the conversion keeps sign and
    // precision.
    const std::vector<Case> cases = {{"10.0", 10.0}, {"-15.0", -15.0}, {"0.0", 0.0}, {"33.3", 33.3}};
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE("batter " + c.batter);
        Deck deck;
        deck.enhanced_end = "0.0  0.0  " + c.batter;
        // K 0 and Nq 0 are shown with values in the echo. The checks below confirm that those
        // shown values are not written back into the soil profile.
        deck.soil[0] = "0.0  1.0  0.0  120.0  32.0  0.0";  // K 0 and Nq 0, shown as 0.80 and 28.00
        direct_echo(deck);
        // With the single-precision pi widened to double, 10 degrees gives about 0.17453 radians.
        // The exact equality needs this operation order.
        EXPECT_EQ(pile::PileInput.batter_angle, static_cast<double>(3.1415927f) * c.degrees / 180.0);
        // The pile length becomes the embedded length: 80 total minus 5 stick-up gives 75.
        EXPECT_EQ(pile::PileInput.pile_length, 75.0);
        EXPECT_EQ(pile::PileInput.outside_diameter, 24.0);
        EXPECT_EQ(pile::PileInput.inside_diameter, 22.5);
        // Index 1 is read here for the point whose K, Nq, Z peak and T residual were entered as 0;
        // each is expected to stay 0 after the echo.
        EXPECT_EQ(pile::SoilProfile.lateral_earth_pressure[1], 0.0);
        EXPECT_EQ(pile::SoilProfile.bearing_capacity_factor[1], 0.0);
        EXPECT_EQ(pile::SoilProfile.z_peak[1], 0.0);
        EXPECT_EQ(pile::SoilProfile.t_residual[1], 0.0);
    }
    // The tip area of a non-circular pile stays in ft2, the area option 1 area as entered.
    Deck h_pile;
    h_pile.pile_line = "48.0  15.5  14.0  0.0  29000000.0  60.0  2.0";
    h_pile.options = "0.0  1.0  6  0.0  4  0  0";
    h_pile.depths = "100.0  16.0";
    h_pile.area = "0  1";
    direct_echo(h_pile);
    // The embedded length is 60 total minus 2 stick-up.
    EXPECT_EQ(pile::PileInput.pile_length, 58.0);
    // The tip area is stored in square feet as 15.5 / 144, though the echo printed 15.50 in square
    // inches.
    EXPECT_EQ(pile::PileInput.tip_area, 15.5 / 144.0);
    EXPECT_EQ(pile::AreaTable.single_area, 16.0);
    // The H-pile diameter is stored as the perimeter over single-precision pi, about 15.279
    // inches. The load-transfer default Z peak is later taken from this value.
    EXPECT_EQ(pile::PileInput.outside_diameter, 48.0 / static_cast<double>(3.1416f));
}

// ------------------------------------------------------------ soil tables

namespace {

// Four soil points: a sand with K and Nq given, a sand with K 0 and Nq 0, a
// clay with K given and Nq 0 at a friction angle of 0, and a silt with both
// given.
Deck four_point_deck() {
    Deck d;
    // The third value of the counts record is the number of soil points, four here.
    d.counts = "1  1  4  0";
    // Two points at depth 20 give a sand row followed by a clay row at the same depth. The
    // estimated Nq of the clay, at a friction angle of 0, shows the clamped chart values.
    d.soil = soil_points({
        {"0.0  1.0  0.8  120.0  30.0  15.0", second_record("0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0")},
        {"20.0  1.0  0.0  115.0  32.0  0.0", second_record("0.0  0.0  0.0  25.0  0.0  -1.0  0.0  0.0  0.0")},
        {"20.0  2.0  1.0  110.0  0.0  0.0", second_record("0.0  0.0  1000.0  500.0  1.5  25.0  0.0  0.0  0.0")},
        {"100.0  3.0  0.9  125.5  36.0  40.0", second_record("0.0  0.0  500.0  0.0  10.0  -1.0  0.0  0.0  0.0")},
    });
    return d;
}

}  // namespace

// The seven heading variants and the plain and marked row forms. Chart values
// by hand: FHWA Nq 30 at 30 degrees, 43 - 0.5 x 13 / 2.5 = 40.4 at 32, 4.8
// (clamped) at 0, 98 - 1.5 x 34 / 2.5 = 77.6 at 36; USACE Nq 23, 30, 1.0, 56;
// API Nq at phi - 5: 28 at 27 degrees, 8 (clamped) at -5.
TEST(InputEcho, SoilTableVariantsAndRowForms) {
    const std::string r1 = soil_row("0.00", "SAND");
    const std::string r2 = soil_row("20.00", "SAND");
    const std::string r3 = soil_row("20.00", "CLAY");
    const std::string r4 = soil_row("100.00", "SILT");
    // Plain K, unit weight and friction angle.
    const std::string p1 = rj("0.80", 10) + rj("120.00", 13) + rj("30.00", 13);
    const std::string p3 = rj("1.00", 10) + rj("110.00", 13) + rj("0.00", 13);
    const std::string p4 = rj("0.90", 10) + rj("125.50", 13) + rj("36.00", 13);
    // Marked K (with its mark), unit weight and friction angle.
    const std::string m2 = rj("0.80", 10) + "* " + rj("115.00", 11) + rj("32.00", 13);
    // The clay row's K is given, but its Nq is estimated. In the input variants it takes the
    // marked form with two blanks in place of a mark.
    const std::string m3 = rj("1.00", 10) + "  " + rj("110.00", 11) + rj("0.00", 13);
    // Chart columns.
    const std::string f1 = rj("30.00", 10) + "**", f2 = rj("40.40", 10) + "**", f3 = rj("4.80", 10) + "**",
                      f4 = rj("77.60", 10) + "**";
    const std::string a1 = rj("23.00", 10) + "**", a2 = rj("30.00", 10) + "**", a3 = rj("1.00", 10) + "**",
                      a4 = rj("56.00", 10) + "**";
    // The input Nq: plain, or estimated with its mark.
    const std::string n1 = rj("15.00", 10), n2 = rj("28.00", 10) + "**", n3 = rj("8.00", 10) + "**",
                      n4 = rj("40.00", 10);

    struct Case {
        const char* what;
        std::string methods;
        std::vector<std::string> headings;
        std::vector<std::string> rows;
    };
    // The variant follows from which flags are 1 and from the sum of all flags. The row form in
    // the input variants depends on both K and Nq, but in the chart-only variants on K alone,
    // which is why the clay row switches between m3 and p3.
    const std::vector<Case> cases = {
        {"input only: API RP-2A", "0 0 0 1 0 0 0 0 0",
         {INPUT_ONLY_H1, INPUT_ONLY_H2, INPUT_ONLY_H3},
         {r1 + p1 + n1, r2 + m2 + n2, r3 + m3 + n3, r4 + p4 + n4}},
        {"input only: no method at all", "0 0 0 0 0 0 0 0 0",
         {INPUT_ONLY_H1, INPUT_ONLY_H2, INPUT_ONLY_H3},
         {r1 + p1 + n1, r2 + m2 + n2, r3 + m3 + n3, r4 + p4 + n4}},
        {"FHWA only", "1 0 0 0 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION      Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE       FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA")},
         {r1 + p1 + f1, r2 + m2 + f2, r3 + p3 + f3, r4 + p4 + f4}},
        {"USACE only", "0 1 0 0 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION      Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE       FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES     ARMY C.")},
         {r1 + p1 + a1, r2 + m2 + a2, r3 + p3 + a3, r4 + p4 + a4}},
        {"FHWA and USACE", "1 1 0 0 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION      Nq          Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE       FACTOR      FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES      FHWA       ARMY C.")},
         {r1 + p1 + f1 + a1, r2 + m2 + f2 + a2, r3 + p3 + f3 + a3, r4 + p4 + f4 + a4}},
        {"input and FHWA: FHWA with API RP-2A", "1 0 0 1 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA")},
         {r1 + p1 + n1 + blanks(2) + f1, r2 + m2 + n2 + f2, r3 + m3 + n3 + f3, r4 + p4 + n4 + blanks(2) + f4}},
        {"input and FHWA: a USACE flag of 2 counts in the sum but does not select", "1 2 0 0 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA")},
         {r1 + p1 + n1 + blanks(2) + f1, r2 + m2 + n2 + f2, r3 + m3 + n3 + f3, r4 + p4 + n4 + blanks(2) + f4}},
        {"input and USACE: USACE with Revised Lambda", "0 1 1 0 0 0 0 0 0",
         {ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR       ARMY C.")},
         {r1 + p1 + n1 + blanks(2) + a1, r2 + m2 + n2 + a2, r3 + m3 + n3 + a3, r4 + p4 + n4 + blanks(2) + a4}},
        {"input, FHWA and USACE: with a third method", "1 1 0 0 0 0 0 0 1",
         {ten("                  LATERAL    EFFECTIVE    FRICTION   BEARING        Nq          Nq"),
          ten("          SOIL    EARTH      UNIT         ANGLE      CAPACITY     FACTOR      FACTOR"),
          ten(" DEPTH    TYPE    PRESSURE   WEIGHT       DEGREES    FACTOR        FHWA        ARMY C.")},
         {r1 + p1 + n1 + blanks(2) + f1 + a1, r2 + m2 + n2 + f2 + a2, r3 + m3 + n3 + f3 + a3,
          r4 + p4 + n4 + blanks(2) + f4 + a4}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck = four_point_deck();
        deck.methods = c.methods;
        const std::vector<std::string> echo = direct_echo(deck);
        // The expected block is the heading, the 63-blank record, the variant's three heading
        // records, the unit record and the four rows.
        std::vector<std::string> expected = {SOIL_HEADING, BLANK_63};
        expected.insert(expected.end(), c.headings.begin(), c.headings.end());
        expected.push_back(blanks(12) + "FT." + blanks(24) + "LB/FT^3");
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(block(echo, SOIL_HEADING), expected) << echo_text(echo);
        // Both marks occur in every variant: both footnotes.
        EXPECT_EQ(between(echo, ASSUMED_NOTE, LIMITS_HEADING),
                  (std::vector<std::string>{ASSUMED_NOTE, ESTIMATED_NOTE, "", ""}));
        // The soil block is preceded by two empty records.
        const std::size_t soil = index_of(echo, SOIL_HEADING);
        ASSERT_GE(soil, 2u);
        EXPECT_EQ(echo[soil - 1], "");
        EXPECT_EQ(echo[soil - 2], "");
    }
}

// The type column: four characters, blanks for a code other than 1, 2 and 3.
TEST(InputEcho, SoilTypeTexts) {
    TempWorkDir dir;
    Deck deck;
    // Six soil points, so the block below has six header records and six rows.
    deck.counts = "1  1  6  0";
    // All six points share one second record; only the type code differs between rows.
    const std::string b = second_record("0.0  0.0  0.0  0.0  0.0  -1.0  0.0  0.0  0.0");
    deck.soil = soil_points({{"0.0  1.0  0.8  120.0  30.0  20.0", b},
                             {"10.0  2.0  0.8  120.0  30.0  20.0", b},
                             {"20.0  3.0  0.8  120.0  30.0  20.0", b},
                             {"30.0  4.0  0.8  120.0  30.0  20.0", b},
                             {"40.0  0.0  0.8  120.0  30.0  20.0", b},
                             {"100.0  2.5  0.8  120.0  30.0  20.0", b}});
    const std::vector<std::string> soil = block(direct_echo(deck), SOIL_HEADING);
    // Twelve records: heading, 63-blank record, three headings, units and six rows.
    ASSERT_EQ(soil.size(), 12u);
    // K and Nq are both given, so every row takes the plain form with no mark.
    const std::string tail = rj("0.80", 10) + rj("120.00", 13) + rj("30.00", 13) + rj("20.00", 10);
    EXPECT_EQ(soil[6], soil_row("0.00", "SAND") + tail);
    EXPECT_EQ(soil[7], soil_row("10.00", "CLAY") + tail);
    EXPECT_EQ(soil[8], soil_row("20.00", "SILT") + tail);
    // Codes 4, 0 and 2.5 are none of 1, 2 and 3, and each shows four blanks.
    EXPECT_EQ(soil[9], soil_row("30.00", "    ") + tail);
    EXPECT_EQ(soil[10], soil_row("40.00", "    ") + tail);
    EXPECT_EQ(soil[11], soil_row("100.00", "    ") + tail);
}

TEST(InputEcho, SoilFootnotes) {
    struct Case {
        const char* what;
        // The first point keeps K 0.8 and Nq 20; only the second point's values change between
        // cases.
        std::string methods, k2, nq2;  // K and Nq of the second point (the first has 0.8 and 20)
        std::vector<std::string> after_rows;
    };
    // With nothing marked, the table goes straight to the two separating empty records. Any mark
    // adds one empty record and its note, with the assumed note before the estimated note. In a
    // chart-only variant the chart column is always marked, so the estimated note appears even
    // with nothing estimated in the input.
    const std::vector<Case> cases = {
        {"input only, nothing marked: no empty record and no note", "0 0 0 1 0 0 0 0 0", "0.8", "20.0", {"", ""}},
        {"input only, a K of 0", "0 0 0 1 0 0 0 0 0", "0.0", "20.0", {"", ASSUMED_NOTE, "", ""}},
        {"input only, an Nq of 0", "0 0 0 1 0 0 0 0 0", "0.8", "0.0", {"", ESTIMATED_NOTE, "", ""}},
        {"input only, both", "0 0 0 1 0 0 0 0 0", "0.0", "0.0", {"", ASSUMED_NOTE, ESTIMATED_NOTE, "", ""}},
        {"FHWA only, nothing marked: the chart column is marked", "1 0 0 0 0 0 0 0 0", "0.8", "20.0",
         {"", ESTIMATED_NOTE, "", ""}},
        {"FHWA only, an Nq of 0 that the table does not show", "1 0 0 0 0 0 0 0 0", "0.8", "0.0",
         {"", ESTIMATED_NOTE, "", ""}},
        {"USACE and API, a K of 0", "0 1 0 1 0 0 0 0 0", "0.0", "20.0", {"", ASSUMED_NOTE, ESTIMATED_NOTE, "", ""}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck;
        deck.methods = c.methods;
        deck.soil[0] = "0.0  1.0  0.8  120.0  32.0  20.0";
        deck.soil[2] = "100.0  1.0  " + c.k2 + "  120.0  32.0  " + c.nq2;
        const std::vector<std::string> echo = direct_echo(deck);
        // Everything from the soil heading to the limits heading is taken, so the records after
        // the rows include the notes and the separators.
        const std::vector<std::string> table = between(echo, SOIL_HEADING, LIMITS_HEADING);
        ASSERT_GE(table.size(), 8u) << echo_text(echo);
        // Skipping eight records passes the heading, the 63-blank record, three headings, units
        // and the two rows, which leaves only what follows the rows.
        EXPECT_EQ(std::vector<std::string>(table.begin() + 8, table.end()), c.after_rows) << echo_text(echo);
    }
}

// In the FHWA-only variant an Nq of 0 is not estimated (there is no input Nq
// column): the row keeps the plain form.
TEST(InputEcho, ChartOnlyVariantsDecideTheRowFormByKAlone) {
    TempWorkDir dir;
    Deck deck;
    deck.methods = "1 0 0 0 0 0 0 0 0";
    // The first point has Nq 0 but K given, and keeps the plain form.
    deck.soil[0] = "0.0  1.0  0.8  120.0  32.0  0.0";
    // The second point has K 0, shown as an assumed 0.80 with the "* " mark, so the marked form
    // comes only from K.
    deck.soil[2] = "100.0  1.0  0.0  120.0  32.0  0.0";
    const std::vector<std::string> soil = block(direct_echo(deck), SOIL_HEADING);
    ASSERT_EQ(soil.size(), 8u);
    EXPECT_EQ(soil[6], soil_row("0.00", "SAND") + rj("0.80", 10) + rj("120.00", 13) + rj("32.00", 13) +
                           rj("40.40", 10) + "**");
    EXPECT_EQ(soil[7], soil_row("100.00", "SAND") + rj("0.80", 10) + "* " + rj("120.00", 11) + rj("32.00", 13) +
                           rj("40.40", 10) + "**");
}

// ------------------------------------------------- limits, LRFD, CPT tables

TEST(InputEcho, LimitsStrengthsAndLrfdTables) {
    struct Case {
        const char* what;
        bool si;
        std::vector<std::string> soil;
        std::vector<std::string> limit_rows;
        bool note;
        std::vector<std::string> lrfd_rows;
    };
    // English limits entered in psf print in ksf. 2000 shows as 0.20E+01, 1500 as 1.50 and 40000
    // as 40.00. A limit of 0 prints as the large default 0.10E+08 with '*'. For the clay row, 1000
    // and 500 show as 1.00 and 0.50.
    const std::vector<Case> cases = {
        {"English: psf shown in ksf, an absent bearing limit, user values in ksf",
         false,
         soil_points({{"0.0  1.0  0.8  120.0  30.0  20.0",
                       second_record("2000.0  0.0  0.0  15.0  0.0  -1.0  0.0  1500.0  40000.0", "0.75  0.5")},
                      {"100.0  2.0  0.8  110.0  0.0  0.0",
                       second_record("1200.0  90000.0  1000.0  500.0  1.5  25.0  0.0  0.0  0.0", "0.6  1.25")}}),
         {limits_row("0.20E+01", ' ', "0.10E+08", '*', "0.00", "0.00", "15.00", "1.50", "40.00"),
          limits_row("0.12E+01", ' ', "0.90E+02", ' ', "1.00", "0.50", "1.50", "0.00", "0.00")},
         true,
         {lrfd_row("0.00", "0.750", "0.500"), lrfd_row("100.00", "0.600", "1.250")}},
        {"English: every limit given, no note",
         false,
         soil_points({{"0.0  1.0  0.8  120.0  30.0  20.0",
                       second_record("2000.0  150000.0  0.0  15.0  0.0  -1.0  0.0  0.0  0.0")},
                      {"100.0  1.0  0.8  120.0  30.0  20.0",
                       second_record("2400.0  200000.0  0.0  35.0  0.0  -1.0  0.0  0.0  0.0")}}),
         {limits_row("0.20E+01", ' ', "0.15E+03", ' ', "0.00", "0.00", "15.00", "0.00", "0.00"),
          limits_row("0.24E+01", ' ', "0.20E+03", ' ', "0.00", "0.00", "35.00", "0.00", "0.00")},
         false,
         {lrfd_row("0.00", "1.000", "1.000"), lrfd_row("100.00", "1.000", "1.000")}},
        {"SI: kPa as entered, an absent friction limit",
         true,
         soil_points({{"0.0  2.0  0.8  8.0  0.0  0.0",
                       second_record("0.0  4500.0  25.5  12.0  2.0  30.0  0.0  75.0  3000.0", "0.8  0.45")},
                      {"30.0  1.0  0.8  19.0  32.0  0.0",
                       second_record("50.0  0.0  0.0  30.0  0.0  -1.0  0.0  0.0  0.0")}}),
         {limits_row("0.10E+08", '*', "0.45E+04", ' ', "25.50", "12.00", "2.00", "75.00", "3000.00"),
          limits_row("0.50E+02", ' ', "0.10E+08", '*', "0.00", "0.00", "30.00", "0.00", "0.00")},
         true,
         {lrfd_row("0.00", "0.800", "0.450"), lrfd_row("30.00", "1.000", "1.000")}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck = c.si ? si_deck() : Deck();
        deck.soil = c.soil;
        const std::vector<std::string> echo = direct_echo(deck);
        std::vector<std::string> expected = LIMITS_HEADINGS;
        expected.push_back(units_line(c.si ? "KPA" : "KSF"));
        expected.insert(expected.end(), c.limit_rows.begin(), c.limit_rows.end());
        // The note is added only in cases that show a '*' limit.
        if (c.note) expected.insert(expected.end(), LIMIT_NOTE.begin(), LIMIT_NOTE.end());
        // Two empty records separate the limits table from the LRFD heading.
        expected.insert(expected.end(), {"", ""});
        EXPECT_EQ(between(echo, LIMITS_HEADING, LRFD_HEADING), expected) << echo_text(echo);
        const std::size_t limits = index_of(echo, LIMITS_HEADING);
        ASSERT_GE(limits, 2u);
        // The limits heading is preceded by two empty records.
        EXPECT_EQ(echo[limits - 1], "");
        EXPECT_EQ(echo[limits - 2], "");

        std::vector<std::string> lrfd = LRFD_HEADINGS;
        // The LRFD unit record names only the depth unit.
        lrfd.push_back(blanks(12) + (c.si ? "M. " : "FT."));
        lrfd.insert(lrfd.end(), c.lrfd_rows.begin(), c.lrfd_rows.end());
        EXPECT_EQ(block(echo, LRFD_HEADING), lrfd);
    }
}

TEST(InputEcho, ConePenetrationTableOnlyWhenTheMethodsAreEnabled) {
    struct Case {
        const char* what;
        bool si;
        std::string switch_on, methods;
        std::vector<std::string> rows;  // empty: no table
    };
    // English cone resistance is entered in psf and shown in ksf.
    const std::vector<std::string> english_rows = {
        ten(rj("0.00", 7) + blanks(1) + rj("-1.00", 6) + blanks(3) + rj("20.00", 6) + blanks(3) + rj("0.150E+03", 10)),
        ten(rj("100.00", 7) + blanks(1) + rj("25.00", 6) + blanks(3) + rj("1.50", 6) + blanks(3) + rj("0.250E+04", 10))};
    const std::vector<std::string> si_rows = {
        ten(rj("0.00", 7) + blanks(1) + rj("-1.00", 6) + blanks(3) + rj("20.00", 6) + blanks(3) + rj("0.500E+04", 10)),
        ten(rj("30.00", 7) + blanks(1) + rj("25.00", 6) + blanks(3) + rj("1.50", 6) + blanks(3) + rj("0.120E+03", 10))};
    // The table needs the switch exactly 1 and one of the NGI, ICP/MTD or UWA flags. Switches 0
    // and 2, and the first five methods alone, leave it out.
    const std::vector<Case> cases = {
        {"switch on, NGI selected", false, "1", "0 0 0 1 0 1 0 0 0", english_rows},
        {"switch on, UWA alone", false, "1", "0 0 0 0 0 0 0 0 1", english_rows},
        {"SI, switch on, ICP/MTD selected", true, "1", "0 0 0 1 0 0 1 0 0", si_rows},
        {"switch off, NGI selected", false, "0", "0 0 0 1 0 1 0 0 0", {}},
        {"switch 2, NGI selected", false, "2", "0 0 0 1 0 1 0 0 0", {}},
        {"switch on, no cone-penetration method", false, "1", "1 1 1 1 1 0 0 0 0", {}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck = c.si ? si_deck() : Deck();
        // The options record holds the zero-friction length, increment, pile type, taper angle and
        // load-transfer method, then the cone switch as the sixth value and the reduced flag.
        deck.options = std::string(c.si ? "0.0  0.5" : "0.0  1.0") + "  1  0.0  4  " + c.switch_on + "  0";
        deck.methods = c.methods;
        deck.soil = soil_points(
            {{"0.0  1.0  0.8  120.0  30.0  20.0",
              second_record(std::string("0.0  0.0  0.0  20.0  0.0  -1.0  ") + (c.si ? "5000.0" : "150000.0") + "  0.0  0.0",
                            "0.7  0.6")},
             {std::string(c.si ? "30.0" : "100.0") + "  2.0  0.8  110.0  0.0  0.0",
              second_record(std::string("0.0  0.0  1000.0  500.0  1.5  25.0  ") + (c.si ? "120.0" : "2500000.0") +
                            "  0.0  0.0")}});
        const std::vector<std::string> echo = direct_echo(deck);
        const std::size_t at = index_of(echo, CPT_HEADING);
        if (c.rows.empty()) {
            // Without the table, no cone heading appears anywhere in the echo.
            EXPECT_EQ(at, echo.size()) << echo_text(echo);
            // The LRFD rows go straight on to the load-transfer parameters.
            const std::size_t tz = index_of(echo, TZ_HEADING);
            ASSERT_LT(tz, echo.size());
            ASSERT_GE(tz, 5u);
            // Five records back from the load-transfer heading is the last LRFD row, across two
            // empty records, the 63-blank record and one more empty record.
            EXPECT_EQ(echo[tz - 5], lrfd_row(c.si ? "30.00" : "100.00", "1.000", "1.000"));
            continue;
        }
        ASSERT_LT(at, echo.size()) << echo_text(echo);
        ASSERT_GE(at, 3u);
        // With the table, it follows the last LRFD row after one empty record and the 63-blank
        // record.
        EXPECT_EQ(echo[at - 3], lrfd_row(c.si ? "30.00" : "100.00", "1.000", "1.000"));
        EXPECT_EQ(echo[at - 2], "");
        EXPECT_EQ(echo[at - 1], BLANK_63);
        std::vector<std::string> expected = {
            CPT_HEADING, ten("         INDEX    STRESS     FROM                            "),
            ten(" DEPTH     PI      RATIO     CPT                             "),
            blanks(12) + (c.si ? "M. " : "FT.") + blanks(6) + "%" + blanks(17) + (c.si ? "KPA" : "KSF")};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(block(echo, CPT_HEADING), expected);
        // The load-transfer parameters follow the cone-penetration rows.
        EXPECT_EQ(echo[at + expected.size()], "");
        EXPECT_EQ(echo[at + expected.size() + 2], BLANK_63);
    }
}

// ------------------------------------------------- load-transfer parameters

TEST(InputEcho, LoadTransferParameterTableAndItsNotes) {
    const std::string z_note = ten("* DEFAULT VALUE = 0.01 D");
    const std::string t_note = ten("** DEFAULT VALUE = 0.9");
    struct Case {
        const char* what;
        bool si;
        // An empty text keeps the deck's own pile line or options.
        std::string pile_line, options;  // empty: the deck's
        std::vector<std::string> soil;  // first records with type; the second records get Z peak and T residual
        std::vector<std::string> z_and_t;
        std::vector<std::string> rows_and_notes;
    };
    // Z peak 0 defaults to 0.01 of the diameter and is marked "* ". T residual 0 defaults to 0.9
    // only for clay, marked "**"; sand, silt and type 4 keep 0.00. One empty record comes before
    // the notes, with the Z note first.
    const std::vector<Case> cases = {
        {"both defaulted: one empty record before the two notes", false, "", "",
         {"0.0  1.0  0.8  120.0  30.0  20.0", "100.0  2.0  0.8  110.0  0.0  0.0"},
         {"0.0  0.0", "0.15  0.0"},
         {tz_row("0.00", "0.240", "* ", "0.00", "  "), tz_row("100.00", "0.150", "  ", "0.90", "**"), "", z_note,
          t_note}},
        {"only T residual defaulted: its note gets the empty record", false, "", "",
         {"0.0  1.0  0.8  120.0  30.0  20.0", "100.0  2.0  0.8  110.0  0.0  0.0"},
         {"0.2  0.0", "0.3  0.0"},
         {tz_row("0.00", "0.200", "  ", "0.00", "  "), tz_row("100.00", "0.300", "  ", "0.90", "**"), "", t_note}},
        {"only Z peak defaulted; silt is not clay", false, "", "",
         {"0.0  2.0  0.8  110.0  0.0  0.0", "100.0  3.0  0.8  110.0  0.0  0.0"},
         {"0.0  0.7", "0.1  0.0"},
         {tz_row("0.00", "0.240", "* ", "0.70", "  "), tz_row("100.00", "0.100", "  ", "0.00", "  "), "", z_note}},
        {"nothing defaulted: no notes, the echo ends with the rows", false, "", "",
         {"0.0  1.0  0.8  120.0  30.0  20.0", "100.0  4.0  0.8  110.0  0.0  0.0"},
         {"0.2  0.5", "0.25  0.0"},
         {tz_row("0.00", "0.200", "  ", "0.50", "  "), tz_row("100.00", "0.250", "  ", "0.00", "  ")}},
        {"H-pile: the default is 0.01 x the stored diameter, perimeter 48 / 3.1416 = 15.279 in", false,
         "48.0  15.5  14.0  0.0  29000000.0  60.0  2.0", "0.0  1.0  6  0.0  4  0  0",
         {"0.0  1.0  0.8  120.0  30.0  20.0", "100.0  2.0  0.8  110.0  0.0  0.0"},
         {"0.0  0.0", "0.0  0.8"},
         {tz_row("0.00", "0.153", "* ", "0.00", "  "), tz_row("100.00", "0.153", "* ", "0.80", "  "), "", z_note}},
        {"SI: Z peak entered in mm, stored in m, shown in mm; default 0.01 x 610 mm", true, "", "",
         {"0.0  2.0  0.8  8.0  0.0  0.0", "30.0  1.0  0.8  19.0  32.0  0.0"},
         {"2.5  0.0", "0.0  0.6"},
         {tz_row("0.00", "2.500", "  ", "0.90", "**"), tz_row("30.00", "6.100", "* ", "0.60", "  "), "", z_note,
          t_note}},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Deck deck = c.si ? si_deck() : Deck();
        if (!c.pile_line.empty()) deck.pile_line = c.pile_line;
        if (!c.options.empty()) deck.options = c.options;
        deck.soil = soil_points(
            {{c.soil[0], second_record("0.0  0.0  1000.0  500.0  20.0  25.0  0.0  0.0  0.0", "1.0  1.0", c.z_and_t[0])},
             {c.soil[1], second_record("0.0  0.0  1000.0  500.0  20.0  25.0  0.0  0.0  0.0", "1.0  1.0", c.z_and_t[1])}});
        const std::vector<std::string> echo = direct_echo(deck);
        std::vector<std::string> expected = {TZ_HEADING,
                                             blanks(14) + (c.si ? "M. " : "FT.") + blanks(6) + (c.si ? "MM." : "IN.")};
        expected.insert(expected.end(), c.rows_and_notes.begin(), c.rows_and_notes.end());
        // `to_end` is used because the table and its notes end the echo, so nothing may follow the
        // last expected record.
        EXPECT_EQ(to_end(echo, TZ_HEADING), expected) << echo_text(echo);
        const std::size_t at = index_of(echo, TZ_HEADING);
        ASSERT_GE(at, 5u);
        // The four records before the heading are two empty records, the 63-blank record and one
        // more empty record.
        EXPECT_EQ(std::vector<std::string>(echo.begin() + static_cast<long>(at - 4), echo.begin() + static_cast<long>(at)),
                  (std::vector<std::string>{"", "", BLANK_63, ""}));
        // Without the cone table, the last LRFD row sits just before those four records.
        EXPECT_EQ(echo[at - 5], lrfd_row(c.si ? "30.00" : "100.00", "1.000", "1.000"));
    }
}

// The USACE load-transfer curves take no Z peak or T residual: the echo ends
// with the LRFD rows (or the cone-penetration rows), though both would be
// defaulted.
TEST(InputEcho, NoLoadTransferParametersForTheUsaceCurves) {
    TempWorkDir dir;
    for (const bool cpt : {false, true}) {
        SCOPED_TRACE(cpt ? "with the cone-penetration table" : "without it");
        Deck deck;
        // The fifth options value 2 selects the USACE curves, and the sixth switches the cone
        // table on or off.
        deck.options = std::string("0.0  1.0  1  0.0  2  ") + (cpt ? "1" : "0") + "  0";
        // NGI is flagged so that a cone switch of 1 does produce the cone table.
        deck.methods = "0 1 0 1 0 1 0 0 0";
        // The second point becomes clay, which would get a defaulted T residual if the table were
        // written.
        deck.soil[2] = "100.0  2.0  0.8  110.0  0.0  0.0";
        const std::vector<std::string> echo = direct_echo(deck);
        ASSERT_FALSE(echo.empty());
        // Neither the heading nor either default note appears for the USACE curves.
        EXPECT_EQ(index_of(echo, TZ_HEADING), echo.size());
        EXPECT_EQ(index_of(echo, ten("* DEFAULT VALUE = 0.01 D")), echo.size());
        EXPECT_EQ(index_of(echo, ten("** DEFAULT VALUE = 0.9")), echo.size());
        // The clay point keeps its E5, 0, as its yield stress ratio.
        EXPECT_EQ(echo.back(), cpt ? ten(rj("100.00", 7) + blanks(1) + rj("-1.00", 6) + blanks(3) + rj("0.00", 6) +
                                         blanks(3) + rj("0.000E+00", 10))
                                   : lrfd_row("100.00", "1.000", "1.000"));
    }
}
