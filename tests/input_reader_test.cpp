// The input data file and the CPT profile as the records hold them after
// reading: the pile-data line and its optional values, the rules applied on
// reading (perimeter, tip area, enhanced end, sand columns, psf to ksf, the
// no-limit marker, the water table), the switched records and tables, the
// free format of the file, and parse_real_list and get_optional_value.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/single_precision.hpp"
#include "run/input_reader.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;
using pile::sp;

namespace {

// A run of a reading deck (see reading_deck), which must read through to the
// depth check.
void read_deck(const Deck& deck, const std::string& cpt = CPT_FILE) {
    // The outcome is checked here rather than returned, so each caller goes straight to the global
    // records that the reading filled.
    RunOutcome o = run_deck(deck, cpt);
    expect_read_through(o);
}

// A four-point English profile: two layers, each given by its top and bottom.
Deck four_point_deck(const double (&weights)[4], const std::string& unit_counts = "1  1  4  0") {
    // Starting from the reading deck keeps every record not rewritten below at its usual value, so
    // only the counts and the soil points differ between calls.
    Deck d = reading_deck();
    // The first count picks the unit system (1 English, 2 SI, as the water-table cases pair them),
    // and the third must stay 4 to match the four points pushed below.
    d.counts = unit_counts;
    // The layer boundary at 20 appears twice, as the bottom of the first layer and the top of the
    // second, so points 2 and 3 share that depth.
    const char* depths[4] = {"0.0", "20.0", "20.0", "100.0"};
    d.soil.clear();
    for (int i = 0; i < 4; ++i) {
        // Type 1.0 makes every point sand, and `std::to_string` writes the weight with six
        // decimals (for example "120.000000"), which the free-format reader takes like any other
        // real.
        d.soil.push_back(std::string(depths[i]) + "  1.0  0.8  " + std::to_string(weights[i]) + "  32.0  0.0");
        // The second line of each point holds the fourteen E-columns; for sand, the 20.0 in the
        // remolded column becomes the blow count, as the SandGives… case shows.
        d.soil.push_back("0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0");
    }
    return d;
}

// ---- every value the input sets, for comparing two readings field by field

struct Field {
    // Used only in the failure messages of the field-by-field comparison.
    std::string name;
    // Points into the global records, so reading a `Field` after a run yields what that run left
    // there.
    std::variant<std::int32_t*, double*> target;
};

// The loops take the point and row counts as they stand at the call, so the list must be built
// after a reading; it then covers exactly the points and rows that reading gave. Later readings
// reuse the same pointers even if their counts differ.
std::vector<Field> input_fields() {
    using namespace pile;
    std::vector<Field> f;
    // A generic lambda, so one `add` accepts both `int32_t*` and `double*` and the variant takes
    // whichever kind is passed.
    auto add = [&f](std::string name, auto* p) { f.push_back({std::move(name), p}); };
    add("pile_type", &PileInput.pile_type);
    add("outside_diameter", &PileInput.outside_diameter);
    add("inside_diameter", &PileInput.inside_diameter);
    add("closed_end", &PileInput.closed_end);
    add("enhanced_end_length", &PileInput.enhanced_end_length);
    add("enhanced_end_inside_diameter", &PileInput.enhanced_end_inside_diameter);
    add("pile_length", &PileInput.pile_length);
    add("stickup_length", &PileInput.stickup_length);
    add("zero_friction_length", &PileInput.zero_friction_length);
    add("batter_angle", &PileInput.batter_angle);
    add("taper_angle", &PileInput.taper_angle);
    add("elastic_modulus", &PileInput.elastic_modulus);
    add("tip_area", &PileInput.tip_area);
    add("cross_section_area", &PileInput.cross_section_area);
    add("unit_system", &AnalysisOptions.unit_system);
    add("length_increment", &AnalysisOptions.length_increment);
    add("printing_increment", &AnalysisOptions.printing_increment);
    add("deepest_soil_depth", &AnalysisOptions.deepest_soil_depth);
    add("load_transfer_method", &AnalysisOptions.load_transfer_method);
    add("loading_type", &AnalysisOptions.loading_type);
    add("tension_reduction_factor", &AnalysisOptions.tension_reduction_factor);
    add("reduced_resistance", &AnalysisOptions.reduced_resistance);
    add("icp_clay_drained", &AnalysisOptions.icp_clay_drained);
    add("plug_condition", &AnalysisOptions.plug_condition);
    add("usace_long_pile_option", &AnalysisOptions.usace_long_pile_option);
    add("usace_critical_depth_option", &AnalysisOptions.usace_critical_depth_option);
    add("critical_depth", &AnalysisOptions.critical_depth);
    add("tip_averaging_option", &AnalysisOptions.tip_averaging_option);
    add("tip_averaging_diameters", &AnalysisOptions.tip_averaging_diameters);
    add("water_table_depth", &AnalysisOptions.water_table_depth);
    add("elevation_output", &AnalysisOptions.elevation_output);
    add("reference_elevation", &AnalysisOptions.reference_elevation);
    add("cpt_methods_switch", &AnalysisOptions.cpt_methods_switch);
    add("cpt_methods_enabled", &AnalysisOptions.cpt_methods_enabled);
    // The method flags are indexed from 1 to 9, one for each value of the methods record; the
    // other arrays below are 1-based in the same way.
    for (int m = 1; m <= 9; ++m) add("method " + std::to_string(m), &MethodFlags[m]);
    add("soil points", &SoilProfile.point_count);
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        const std::string p = "soil " + std::to_string(i) + " ";
        add(p + "depth", &SoilProfile.depth[i]);
        add(p + "type", &SoilProfile.soil_type[i]);
        add(p + "K", &SoilProfile.lateral_earth_pressure[i]);
        add(p + "unit weight", &SoilProfile.effective_unit_weight[i]);
        add(p + "phi", &SoilProfile.friction_angle[i]);
        add(p + "Nq", &SoilProfile.bearing_capacity_factor[i]);
        add(p + "E1", &SoilProfile.max_unit_friction[i]);
        add(p + "E2", &SoilProfile.max_unit_bearing[i]);
        add(p + "E3", &SoilProfile.undisturbed_shear_strength[i]);
        add(p + "E4", &SoilProfile.remolded_shear_strength[i]);
        add(p + "E5", &SoilProfile.blow_count_or_ysr[i]);
        add(p + "E6", &SoilProfile.plasticity_index[i]);
        add(p + "E7", &SoilProfile.qc[i]);
        add(p + "E8", &SoilProfile.unit_skin_friction[i]);
        add(p + "E9", &SoilProfile.unit_end_bearing[i]);
        add(p + "E10", &SoilProfile.lrfd_friction_factor[i]);
        add(p + "E11", &SoilProfile.lrfd_bearing_factor[i]);
        add(p + "E12", &SoilProfile.adhesion_case_or_tip_movement[i]);
        add(p + "E13", &SoilProfile.z_peak[i]);
        add(p + "E14", &SoilProfile.t_residual[i]);
        add(p + "E1 defaulted", &SoilProfile.friction_limit_defaulted[i]);
        add(p + "E2 defaulted", &SoilProfile.bearing_limit_defaulted[i]);
    }
    add("verification count", &VerificationDepths.count);
    for (int i = 1; i <= VerificationDepths.count; ++i) add("verification " + std::to_string(i), &VerificationDepths.depth[i]);
    add("area option", &AreaTable.area_option);
    add("area rows", &AreaTable.point_count);
    add("single area", &AreaTable.single_area);
    for (int i = 1; i <= AreaTable.point_count; ++i) {
        add("area distance " + std::to_string(i), &AreaTable.distance[i]);
        add("area " + std::to_string(i), &AreaTable.area[i]);
    }
    add("tz enabled", &TzMultiplierTable.enabled);
    add("tz count", &TzMultiplierTable.count);
    for (int i = 1; i <= TzMultiplierTable.count; ++i) {
        add("tz depth " + std::to_string(i), &TzMultiplierTable.depth[i]);
        add("tz t " + std::to_string(i), &TzMultiplierTable.t_multiplier[i]);
        add("tz z " + std::to_string(i), &TzMultiplierTable.z_multiplier[i]);
    }
    add("tips enabled", &TipMovementList.enabled);
    add("tips count", &TipMovementList.count);
    for (int i = 1; i <= TipMovementList.count; ++i) add("tip " + std::to_string(i), &TipMovementList.movement[i]);
    add("qz enabled", &QzMultipliers.enabled);
    add("qz load", &QzMultipliers.load_multiplier);
    add("qz movement", &QzMultipliers.movement_multiplier);
    add("cpt count", &CptProfile.point_count);
    for (int j = 1; j <= CptProfile.point_count; ++j) {
        add("cpt depth " + std::to_string(j), &CptProfile.depth[j]);
        add("cpt qc " + std::to_string(j), &CptProfile.qc[j]);
    }
    return f;
}

// Integers are widened to `double` so that one vector compares both kinds; every `int32_t` value
// is exact as a `double`, so equality keeps its meaning.
std::vector<double> values_of(const std::vector<Field>& fields) {
    std::vector<double> v;
    for (const Field& f : fields) {
        if (auto* i = std::get_if<std::int32_t*>(&f.target)) v.push_back(**i);
        else v.push_back(*std::get<double*>(f.target));
    }
    return v;
}

// Every field set to a value no input of these tests holds, so that a field
// the next reading fails to set shows.
void scribble(const std::vector<Field>& fields) {
    // Counts are overwritten as well, but the field list keeps its own length, so a count the next
    // reading does not restore shows as -777 in that count's own field.
    for (const Field& f : fields) {
        if (auto* i = std::get_if<std::int32_t*>(&f.target)) **i = -777;
        else *std::get<double*>(f.target) = -777.25;
    }
    // The titles are strings and so are not `Field`s; they are scribbled here and checked by hand
    // after each reading.
    for (auto* t : {&pile::ReportTitle.project_description, &pile::ReportTitle.designer, &pile::ReportTitle.job_number})
        t->assign("scribbled");
}

// A deck with every table and switch on, for the comparisons of one input
// written in different free forms.
Deck full_deck() {
    // Every switch below is 1 and every table has at least two rows, so a free-form rewrite that
    // broke any record would shift the values that follow it.
    Deck d = reading_deck();
    // English units, printing increment 2, four soil points, closed end 1; this is the order
    // CountsTitlesAndCrossSectionArea reads them in.
    d.counts = "1  2  4  1";
    // Perimeter 0 keeps the pile circular. The last three values give elevation output 1,
    // reference elevation 102.5 and tip-averaging option 2, which sets 3.0 diameters as in the
    // pile-data cases.
    d.pile_line = "0.0  3.5  24.0  22.5  29000000.0  80.0  5.0  1  102.5  2";
    d.enhanced_end = "6.0  20.0  3.0";
    // The sixth value 1 turns the cone switch on; the seventh is the reduced-resistance value.
    d.options = "1.5  1.0  3  0.25  4  1  1";
    // The sixth flag is 1, which together with the switch above sets the cone-methods flag, as in
    // the first options case.
    d.methods = "1  1  1  1  0  1  0  1  0";
    // Read as deepest soil depth 1.0 and cross-section area 69.1.
    d.depths = "1.0  69.1";  // a reading deck
    // Depths 0, 20, 20 and 100, with types 2, 2, 1 (sand) and 3; each point's second line carries
    // nonzero stresses so that the psf-to-ksf conversion and the limit markers are part of what
    // the comparisons cover.
    d.soil = {
        "0.0  2.0  0.8  110.0  0.0  0.0",
        "1500.0  0.0  1000.0  400.0  2.5  20.0  30000.0  0.0  0.0  0.9  0.8  2.0  0.1  0.85",
        "20.0  2.0  0.8  110.0  0.0  0.0",
        "1500.0  0.0  1200.0  450.0  2.5  20.0  35000.0  0.0  0.0  0.9  0.8  2.0  0.1  0.85",
        "20.0  1.0  0.8  57.6  33.0  40.0",
        "0.0  200000.0  0.0  28.0  0.0  -1.0  90000.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
        "100.0  3.0  0.8  62.6  30.0  0.0",
        "2000.0  0.0  500.0  300.0  15.0  8.0  120000.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
    };
    // Switch 1, then a count of 2, then one depth per line; "\r\n" inside a member becomes a line
    // break in the file.
    d.verification = "1\r\n2\r\n10.0\r\n55.5";
    // Loading type 1 and tension reduction factor 0.75.
    d.loading = "1  0.75";
    d.plug = "1  2  1";
    // Row count 2 and option 2, then one distance and area pair per row.
    d.area = "2  2\r\n0.0  69.1\r\n80.0  50.0";
    // Critical-depth option 2 with depth 35.0.
    d.critical = "2  35.0";
    // Switch, row count, then depth, t-multiplier and z-multiplier per row; two rows is the least
    // that gets rows read.
    d.tz = "1\r\n2\r\n0.0  1.0  1.0\r\n100.0  0.5  2.0";
    // Switch, count 3, then one movement per line.
    d.tips = "1\r\n3\r\n0.1\r\n0.25\r\n1.5";
    // Switch on the first line, then the load and movement multipliers together on the next.
    d.qz = "1\r\n1.2  0.8";
    return d;
}

// Splits on CRLF only. A member without a break yields one line, and an empty member yields one
// empty line; for example "1\r\n2" gives {"1", "2"}.
std::vector<std::string> lines_of(const std::string& member) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    for (;;) {
        std::size_t end = member.find("\r\n", pos);
        out.push_back(member.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos) return out;
        pos = end + 2;
    }
}

std::string join(const std::vector<std::string>& lines) {
    std::string out;
    // `join` is the inverse of `lines_of`, so a member whose lines are left unchanged comes back
    // identical.
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
    return out;
}

// Splits on blanks only; runs of blanks count as one separator, and a comma stays inside its
// token. For example, "  1  2" gives {"1", "2"}.
std::vector<std::string> tokens_of(const std::string& line) {
    std::vector<std::string> t;
    std::size_t pos = 0;
    while ((pos = line.find_first_not_of(' ', pos)) != std::string::npos) {
        std::size_t end = line.find(' ', pos);
        t.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        // When no blank follows, `end` is npos, and `find_first_not_of` from npos returns npos,
        // which ends the loop.
        pos = end;
    }
    return t;
}

// Rewrites each line of each free record (and, where `pile_line_too`, the
// pile-data line) with `rewrite`.
Deck rewritten(Deck d, std::string (*rewrite)(const std::vector<std::string>&), bool pile_line_too) {
    // Each line is rewritten separately, so a multi-line member such as a table keeps its line
    // structure around the rewritten lines.
    auto each = [rewrite](std::string& member) {
        std::vector<std::string> lines = lines_of(member);
        for (std::string& l : lines) l = rewrite(tokens_of(l));
        member = join(lines);
    };
    // The pile-data line's optional values depend on how many values stand on that one line, so
    // the splitting and padding variants leave it whole.
    if (pile_line_too) each(d.pile_line);
    // The title records are not listed, since they are text and not value lists.
    for (std::string* r : {&d.counts, &d.enhanced_end, &d.options, &d.methods, &d.depths, &d.verification, &d.loading,
                           &d.plug, &d.area, &d.critical, &d.tz, &d.tips, &d.qz})
        each(*r);
    for (std::string& s : d.soil) each(s);
    return d;
}

}  // namespace

// ------------------------------------------------------------------ the pile-data line

TEST(PileDataLine, OptionalValuesByTheNumberOfValuesOnTheLine) {
    struct Case {
        const char* extra;  // after the seven values that must be present
        std::int32_t elevation;
        double ground;
        std::int32_t option;
        double diameters;
    };
    std::string fifty_five;
    // Adds values 8 to 55, so the line holds 55 values. The list keeps 50, which is more than ten,
    // so value 10 is ignored as in the eleven-value case and the defaults 1 and 1.5 stand.
    for (int i = 8; i <= 55; ++i) fifty_five += " 2";
    // As these rows trace, an option of 0 or 2 sets 0.0 or 3.0 diameters; 5 is kept but leaves
    // 1.5; 2.9 truncates to 2 and -0.5 truncates to 0.
    const Case cases[] = {
        {"", 0, 0.0, 1, 1.5},
        {"  1.9", 1, 0.0, 1, 1.5},                   // value 8 truncated toward zero
        {"  1  123.5", 1, 123.5, 1, 1.5},            // nine values
        {"  -1.9  -3.5", -1, -3.5, 1, 1.5},
        {"  1  123.5  0", 1, 123.5, 0, 0.0},         // ten values: value 10 is the option
        {"  1  123.5  2", 1, 123.5, 2, 3.0},
        {"  1  123.5  5", 1, 123.5, 5, 1.5},
        {"  1  123.5  2.9", 1, 123.5, 2, 3.0},
        {"  1  123.5  -0.5", 1, 123.5, 0, 0.0},
        {"  1  123.5  2  7", 1, 123.5, 1, 1.5},      // eleven values: value 10 ignored
        {fifty_five.c_str(), 2, 2.0, 1, 1.5},        // the list stops at 50 values
        {"  1,123.5,0", 1, 123.5, 0, 0.0},           // commas as separators
        {"  1  123.5  0 / 2", 1, 123.5, 0, 0.0},     // a slash ends the list
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra);
        // Values no case expects are set before each reading, so every expectation shows what this
        // reading set and not what the previous case left behind.
        pile::AnalysisOptions.elevation_output = 99;
        pile::AnalysisOptions.reference_elevation = -1.0;
        pile::AnalysisOptions.tip_averaging_option = 99;
        pile::AnalysisOptions.tip_averaging_diameters = -1.0;
        Deck d = reading_deck();
        // The seven values are perimeter, tip area, outside and inside diameter, modulus, pile
        // length and stickup; a perimeter of 0 keeps the given diameters.
        d.pile_line = std::string("0.0  0.0  24.0  22.5  29000000.0  80.0  5.0") + c.extra;
        read_deck(d);
        EXPECT_EQ(pile::AnalysisOptions.elevation_output, c.elevation);
        EXPECT_EQ(pile::AnalysisOptions.reference_elevation, c.ground);
        EXPECT_EQ(pile::AnalysisOptions.tip_averaging_option, c.option);
        EXPECT_EQ(pile::AnalysisOptions.tip_averaging_diameters, c.diameters);
        EXPECT_EQ(pile::PileInput.outside_diameter, 24.0);
        EXPECT_EQ(pile::PileInput.inside_diameter, 22.5);
        EXPECT_EQ(pile::PileInput.elastic_modulus, 29000000.0);
        EXPECT_EQ(pile::PileInput.pile_length, 80.0);
        EXPECT_EQ(pile::PileInput.stickup_length, 5.0);
        // The values of the line are released when the run ends.
        EXPECT_EQ(pile::PileDataValues.count, 0);
        EXPECT_TRUE(pile::PileDataValues.values.empty());
    }
}

TEST(PileDataLine, PerimeterMakesThePileNonCircular) {
    struct Case {
        const char* line;
        double outside, inside;
    };
    // A perimeter above the single-precision bound makes the pile non-circular: the outside
    // diameter becomes perimeter divided by `sp(3.1416)` (40.0 gives about 12.73), and the inside
    // diameter becomes 0.
    const Case cases[] = {
        {"40.0  0.0  12.0  11.0  29000000.0  80.0  5.0", 40.0 / sp(3.1416), 0.0},
        {"0.0  0.0  12.0  11.0  29000000.0  80.0  5.0", 12.0, 11.0},
        {"1.0E-11  0.0  12.0  11.0  29000000.0  80.0  5.0", 12.0, 11.0},
        // 1e-10 itself is not above the single-precision 1e-10 of the rule
        {"1.0E-10  0.0  12.0  11.0  29000000.0  80.0  5.0", 12.0, 11.0},
        {"2.0E-10  0.0  12.0  11.0  29000000.0  80.0  5.0", 2.0E-10 / sp(3.1416), 0.0},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Deck d = reading_deck();
        d.pile_line = c.line;
        d.enhanced_end = "0.0  5.0  0.0";  // no enhanced end: its inside diameter follows the pile's
        read_deck(d);
        EXPECT_EQ(pile::PileInput.outside_diameter, c.outside);
        EXPECT_EQ(pile::PileInput.inside_diameter, c.inside);
        // With no enhanced end, this follows the pile's inside diameter, including the 0 that a
        // perimeter sets.
        EXPECT_EQ(pile::PileInput.enhanced_end_inside_diameter, c.inside);
    }
}

TEST(PileDataLine, TipAreaInSquareFeetInEnglishAndAsReadInSi) {
    TempWorkDir dir;
    Deck english = reading_deck();
    english.pile_line = "0.0  144.0  24.0  22.5  29000000.0  80.0  5.0";
    read_deck(english);
    // 144.0 read in English gives 1.0, so the value read is divided by 144.
    EXPECT_EQ(pile::PileInput.tip_area, 1.0);

    Deck odd = reading_deck();
    odd.pile_line = "0.0  100.0  24.0  22.5  29000000.0  80.0  5.0";
    read_deck(odd);
    // The expectation uses the same double division, so exact equality holds only if the reader
    // divides by 144 and does not multiply by a reciprocal.
    EXPECT_EQ(pile::PileInput.tip_area, 100.0 / 144.0);

    // An SI base deck, so the units are taken from `si_deck` and not from the English reading
    // deck.
    Deck si = reading_deck(si_deck());
    si.pile_line = "0.0  0.25  610.0  570.0  200000000.0  24.0  1.0";
    read_deck(si);
    EXPECT_EQ(pile::PileInput.tip_area, 0.25);
    EXPECT_EQ(pile::PileInput.outside_diameter, 610.0);  // SI diameters stay in mm when read
}

// A null value on the pile-data line gives 0, whatever the line of an
// earlier run held in that position.
TEST(PileDataLine, NullValueGivesZeroWhateverAnEarlierLineHeld) {
    TempWorkDir dir;
    Deck first = reading_deck();
    first.pile_line = "0.0  144.0  24.0  22.5  29000000.0  80.0  5.0  1  250.0";
    // The first run fills positions 8 and 9, so that the second run shows whether they carry over.
    read_deck(first);
    ASSERT_EQ(pile::AnalysisOptions.elevation_output, 1);
    Deck second = reading_deck();
    // ",," gives a null tip area, and "2*" is a repeat count with no value, making positions 8 and
    // 9 null. The list is released when each run ends, so these fall to 0 and not to the first
    // run's 1 and 250.0.
    second.pile_line = "0.0,,24.0,22.5,29000000.0,90.0,5.0,2*";
    read_deck(second);
    EXPECT_EQ(pile::PileInput.tip_area, 0.0);
    EXPECT_EQ(pile::PileInput.pile_length, 90.0);
    EXPECT_EQ(pile::AnalysisOptions.elevation_output, 0);
    EXPECT_EQ(pile::AnalysisOptions.reference_elevation, 0.0);
    // Nine positions were given, two of them null: no tip-averaging code.
    EXPECT_EQ(pile::AnalysisOptions.tip_averaging_option, 1);
}

// ------------------------------------------------------------------ records 6 to 9

TEST(PileRecords, EnhancedEndDefaultsToTheWholePile) {
    struct Case {
        const char* record;
        double length, inside;
    };
    // Pile length 80 less the single-precision 1e-7; this is what a length below the bound is
    // replaced by.
    const double whole = 80.0 - sp(1e-7);
    // A length below 1e-5 (0, negative, 0.000009) takes the whole pile, and the given inside
    // diameter 20.0 is then replaced by the pile's 22.5.
    const Case cases[] = {
        {"0.0  0.0  0.0", whole, 22.5},
        {"10.0  20.0  0.0", 10.0, 20.0},
        {"-1.0  20.0  0.0", whole, 22.5},
        {"0.000009  20.0  0.0", whole, 22.5},
        // 1e-5 is not below the single-precision 1e-5 of the rule
        {"0.00001  20.0  0.0", 0.00001, 20.0},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Deck d = reading_deck();
        d.enhanced_end = c.record;
        read_deck(d);
        EXPECT_EQ(pile::PileInput.enhanced_end_length, c.length);
        EXPECT_EQ(pile::PileInput.enhanced_end_inside_diameter, c.inside);
    }
    // On a short pile the single-precision 1e-7 shows in the last bits.
    Deck short_pile = reading_deck();
    // Length 0.5 and stickup 0.
    short_pile.pile_line = "0.0  0.0  24.0  22.5  29000000.0  0.5  0.0";
    read_deck(short_pile);
    EXPECT_EQ(pile::PileInput.enhanced_end_length, 0.5 - sp(1e-7));
    // The two expectations together show that the subtracted amount is the single-precision 1e-7,
    // since the double 1e-7 gives a different result at 0.5.
    EXPECT_NE(pile::PileInput.enhanced_end_length, 0.5 - 1e-7);
}

TEST(PileRecords, OptionsMethodsAndTheConePenetrationFlag) {
    struct Case {
        const char* options;
        const char* methods;
        std::int32_t enabled;
    };
    const Case cases[] = {
        {"1.5  0.5  6.7  0.25  4.2  1  1", "0 0 0 0 0 1 0 0 0", 1},
        {"1.5  0.5  6  0.25  4  1  1", "0 0 0 1 0 0 0 0 1", 1},
        {"1.5  0.5  6  0.25  4  1  1", "1 1 1 1 1 0 0 0 0", 0},  // no cone method selected
        {"1.5  0.5  6  0.25  4  0  1", "0 0 0 0 0 1 1 1 1", 0},  // switch off
        {"1.5  0.5  6  0.25  4  2  1", "0 0 0 0 0 0 1 0 0", 0},  // only 1 switches on
        {"1.5  0.5  6  0.25  4  1  1", "0 0 0 0 0 0 0 2 0", 0},  // only 1 selects
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.options << " / " << c.methods);
        Deck d = reading_deck();
        d.options = c.options;
        d.methods = c.methods;
        read_deck(d);
        EXPECT_EQ(pile::PileInput.zero_friction_length, 1.5);
        EXPECT_EQ(pile::AnalysisOptions.length_increment, 0.5);
        EXPECT_EQ(pile::PileInput.pile_type, 6);  // a real in an integer place is truncated
        EXPECT_EQ(pile::PileInput.taper_angle, 0.25);
        EXPECT_EQ(pile::AnalysisOptions.load_transfer_method, 4);
        EXPECT_EQ(pile::AnalysisOptions.reduced_resistance, 1);
        EXPECT_EQ(pile::AnalysisOptions.cpt_methods_enabled, c.enabled);
    }
}

TEST(PileRecords, CountsTitlesAndCrossSectionArea) {
    TempWorkDir dir;
    Deck d = reading_deck();
    // 79 characters, so the 72-character limit is what cuts the title.
    d.title1 = std::string(72, 'a') + "bcdefgh";  // 79 characters, of which 72 are read
    d.title2 = "";
    d.title3 = "  Job 7  ";
    // The 2.9 in an integer place truncates to a printing increment of 2.
    d.counts = "1.0  2.9  2  1";
    d.depths = "1.0  69.1";
    read_deck(d);
    // Titles are held blank-padded to 255 characters, so the 72 characters read are followed by
    // 183 blanks.
    EXPECT_EQ(pile::ReportTitle.project_description.view(), std::string(72, 'a') + std::string(255 - 72, ' '));
    EXPECT_EQ(pile::ReportTitle.designer.view(), std::string(255, ' '));
    // Leading and trailing blanks of the title are kept, and the padding is added after them.
    EXPECT_EQ(pile::ReportTitle.job_number.view(), "  Job 7  " + std::string(255 - 9, ' '));
    EXPECT_EQ(pile::AnalysisOptions.unit_system, 1);
    EXPECT_EQ(pile::AnalysisOptions.printing_increment, 2);
    EXPECT_EQ(pile::SoilProfile.point_count, 2);
    EXPECT_EQ(pile::PileInput.closed_end, 1);
    EXPECT_EQ(pile::AnalysisOptions.deepest_soil_depth, 1.0);  // the reading deck's
    // The one value of the depths record sets both the pile's cross-section area and the area
    // table's single area.
    EXPECT_EQ(pile::PileInput.cross_section_area, 69.1);
    EXPECT_EQ(pile::AreaTable.single_area, 69.1);
}

// ------------------------------------------------------------------ soil points

TEST(SoilPoints, SandGivesItsBlowCountInTheRemoldedStrengthColumn) {
    struct Case {
        const char* type;
        double remolded, blow_count;
    };
    // Non-sand rows trace as 25.0 psf / 1000 = 0.025 ksf remolded, with 7.0 left as the blow
    // count; for sand the 25.0 becomes the blow count and the remolded column becomes 0.
    const Case cases[] = {
        {"1.0", 0.0, 25.0},  // moved before the psf conversion: 25 blows, not 0.025
        {"3.0", 0.025, 7.0},  // silt keeps both columns
        {"2.0", 0.025, 7.0},
        {"1.0000001", 0.025, 7.0},  // only exactly 1.0 is sand here
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Deck d = reading_deck();
        // Depth 0, type under test, 0.8, unit weight 120, friction angle 32, bearing factor 0.
        d.soil[0] = std::string("0.0  ") + c.type + "  0.8  120.0  32.0  0.0";
        // The fourth column (remolded strength) holds 25.0 and the fifth (blow count) holds 7.0.
        d.soil[1] = "0.0  0.0  0.0  25.0  7.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
        read_deck(d);
        EXPECT_EQ(pile::SoilProfile.remolded_shear_strength[1], c.remolded);
        EXPECT_EQ(pile::SoilProfile.blow_count_or_ysr[1], c.blow_count);
    }
}

TEST(SoilPoints, StressesConvertedAndMissingLimitsMarked) {
    TempWorkDir dir;
    const double none = pile::NO_LIMIT_VALUE;
    // A limit given earlier leaves no flag behind.
    pile::SoilProfile.friction_limit_defaulted[1] = 1;
    pile::SoilProfile.bearing_limit_defaulted[2] = 1;

    Deck english = reading_deck();
    // Point 1 gives 2000 / 1000 = 2.0 ksf friction limit and a 0 bearing limit. Point 2 gives a -5
    // friction limit and 1e-8 psf bearing, which becomes 1e-11 ksf, below the marker's bound.
    english.soil = {
        "0.0  2.0  0.8  110.0  0.0  0.0",
        "2000.0  0.0  1000.0  400.0  5.0  20.0  40000.0  300.0  9000.0  0.8  0.7  2.0  5.0  0.85",
        "100.0  2.0  0.8  110.0  0.0  0.0",
        "-5.0  1.0E-8  1500.0  600.0  4.0  25.0  50000.0  0.0  0.0  1.0  1.0  1.0  0.0  0.0",
    };
    read_deck(english);
    using pile::SoilProfile;
    // psf to ksf for the limits and the two shear strengths
    EXPECT_EQ(SoilProfile.max_unit_friction[1], 2.0);
    EXPECT_EQ(SoilProfile.undisturbed_shear_strength[1], 1.0);
    EXPECT_EQ(SoilProfile.remolded_shear_strength[1], 0.4);
    EXPECT_EQ(SoilProfile.undisturbed_shear_strength[2], 1.5);
    // every other column as read, the cone resistance and user units in psf
    EXPECT_EQ(SoilProfile.blow_count_or_ysr[1], 5.0);
    EXPECT_EQ(SoilProfile.plasticity_index[1], 20.0);
    EXPECT_EQ(SoilProfile.qc[1], 40000.0);
    EXPECT_EQ(SoilProfile.unit_skin_friction[1], 300.0);
    EXPECT_EQ(SoilProfile.unit_end_bearing[1], 9000.0);
    EXPECT_EQ(SoilProfile.lrfd_friction_factor[1], 0.8);
    EXPECT_EQ(SoilProfile.lrfd_bearing_factor[1], 0.7);
    EXPECT_EQ(SoilProfile.adhesion_case_or_tip_movement[1], 2.0);
    EXPECT_EQ(SoilProfile.z_peak[1], 5.0);
    EXPECT_EQ(SoilProfile.t_residual[1], 0.85);
    // 0, negative, and a positive value that is below 1e-10 once in ksf
    EXPECT_EQ(SoilProfile.friction_limit_defaulted[1], 0);
    EXPECT_EQ(SoilProfile.max_unit_bearing[1], none);
    EXPECT_EQ(SoilProfile.bearing_limit_defaulted[1], 1);
    EXPECT_EQ(SoilProfile.max_unit_friction[2], none);
    EXPECT_EQ(SoilProfile.friction_limit_defaulted[2], 1);
    EXPECT_EQ(SoilProfile.max_unit_bearing[2], none);
    EXPECT_EQ(SoilProfile.bearing_limit_defaulted[2], 1);

    Deck si = reading_deck(si_deck());
    // SI stresses are taken as read in kPa, so nothing here is divided by 1000 except the z-peak
    // column.
    si.soil = {
        "0.0  2.0  0.8  18.0  0.0  0.0",
        "100.0  0.0  50.0  20.0  5.0  20.0  2000.0  15.0  450.0  0.8  0.7  2.0  5.0  0.85",
        "30.0  2.0  0.8  18.0  0.0  0.0",
        "1.0E-8  4000.0  70.0  30.0  4.0  25.0  2500.0  0.0  0.0  1.0  1.0  1.0  0.0  0.0",
    };
    read_deck(si);
    EXPECT_EQ(SoilProfile.max_unit_friction[1], 100.0);
    EXPECT_EQ(SoilProfile.undisturbed_shear_strength[1], 50.0);
    EXPECT_EQ(SoilProfile.remolded_shear_strength[1], 20.0);
    EXPECT_EQ(SoilProfile.qc[1], 2000.0);
    EXPECT_EQ(SoilProfile.z_peak[1], 5.0 / 1000.0);  // mm to m
    EXPECT_EQ(SoilProfile.max_unit_bearing[1], none);
    EXPECT_EQ(SoilProfile.max_unit_friction[2], 1.0E-8);  // in kPa it is above the marker's bound
    EXPECT_EQ(SoilProfile.friction_limit_defaulted[2], 0);
    EXPECT_EQ(SoilProfile.max_unit_bearing[2], 4000.0);
    EXPECT_EQ(SoilProfile.bearing_limit_defaulted[2], 0);
}

TEST(SoilPoints, WaterTableAtTheFirstLightPoint) {
    struct Case {
        const char* name;
        double weights[4];
        bool si;
        double expected;
    };
    // In English, 74.9 counts as light while 75 and above do not; the first light point gives the
    // depth, and 99999.0 stands for no light point. The last case shows English-sized weights are
    // not light when read as SI.
    const Case cases[] = {
        {"English 120 110 60 55", {120.0, 110.0, 60.0, 55.0}, false, 20.0},  // the third point, at 20 ft
        {"English none light", {120.0, 110.0, 75.0, 80.0}, false, 99999.0},
        {"English just below 75", {120.0, 74.9, 60.0, 55.0}, false, 20.0},
        {"English light from the surface", {60.0, 60.0, 60.0, 60.0}, false, 0.0},
        {"SI 19 11.5 10 19", {19.0, 11.5, 10.0, 19.0}, true, 20.0},
        {"SI none light", {19.0, 12.0, 18.0, 20.0}, true, 99999.0},
        {"SI English weights", {120.0, 110.0, 60.0, 55.0}, true, 99999.0},
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counts "2 1 4 0" select SI; the four points and their depths are unchanged.
        Deck d = four_point_deck(c.weights, c.si ? "2  1  4  0" : "1  1  4  0");
        if (c.si) {
            // The pile line and options come from the SI deck so that the whole input is
            // consistent in SI units.
            d.pile_line = si_deck().pile_line;
            d.options = si_deck().options;
        }
        read_deck(d);
        EXPECT_EQ(pile::AnalysisOptions.water_table_depth, c.expected);
    }
}

// ------------------------------------------------------------------ switched records and tables

TEST(Tables, VerificationDepthsOnlyWhenTheSwitchIsOne) {
    TempWorkDir dir;
    Deck with = reading_deck();
    with.verification = "1\r\n2\r\n10.0\r\n55.5";
    read_deck(with);
    EXPECT_EQ(pile::VerificationDepths.count, 2);
    EXPECT_EQ(pile::VerificationDepths.depth[2], 55.5);

    // Any switch other than 1 (0, 2, -1) reads no count and no depths.
    for (const char* off : {"0", "2", "-1"}) {
        SCOPED_TRACE(off);
        Deck without = reading_deck();
        without.verification = off;
        // The loading values below prove that the reader did not consume this record as a
        // verification count or depth.
        without.loading = "1  0.5";  // read straight after the switch
        read_deck(without);
        EXPECT_EQ(pile::VerificationDepths.count, 0);
        EXPECT_EQ(pile::AnalysisOptions.loading_type, 1);
        EXPECT_EQ(pile::AnalysisOptions.tension_reduction_factor, 0.5);
    }
}

TEST(Tables, TzMultiplierRowsOnlyFromTwoRowsOn) {
    struct Case {
        const char* tz;
        std::int32_t enabled, count;
        bool rows;
    };
    // A count below 2 reads no rows, so the tip and q-z records that follow are the check that the
    // reader stayed in step.
    const Case cases[] = {
        {"1\r\n1", 1, 1, false},  // one row is no table: the next record follows at once
        {"1\r\n0", 1, 0, false},
        {"1\r\n2\r\n0.0  1.0  1.0\r\n100.0  0.5  2.0", 1, 2, true},
        {"0", 0, 0, false},       // off: no count, whatever the previous run read
    };
    TempWorkDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        Deck d = reading_deck();
        d.tz = c.tz;
        // Checked after every case to show that the record following the t-z table was read at its
        // right place.
        d.tips = "1\r\n2\r\n0.1\r\n0.2";
        d.qz = "1\r\n1.5  0.75";
        read_deck(d);
        EXPECT_EQ(pile::TzMultiplierTable.enabled, c.enabled);
        EXPECT_EQ(pile::TzMultiplierTable.count, c.count);
        if (c.rows) {
            EXPECT_EQ(pile::TzMultiplierTable.depth[2], 100.0);
            EXPECT_EQ(pile::TzMultiplierTable.t_multiplier[2], 0.5);
            EXPECT_EQ(pile::TzMultiplierTable.z_multiplier[2], 2.0);
        }
        EXPECT_EQ(pile::TipMovementList.enabled, 1);
        EXPECT_EQ(pile::TipMovementList.count, 2);
        EXPECT_EQ(pile::TipMovementList.movement[1], 0.1);
        EXPECT_EQ(pile::TipMovementList.movement[2], 0.2);
        EXPECT_EQ(pile::QzMultipliers.enabled, 1);
        EXPECT_EQ(pile::QzMultipliers.load_multiplier, 1.5);
        EXPECT_EQ(pile::QzMultipliers.movement_multiplier, 0.75);
    }
}

TEST(Tables, AreaRowsAreReadWhateverTheOption) {
    TempWorkDir dir;
    // Option 7 is included so that the rows are seen being read even for an option outside 0 to 2.
    for (const char* option : {"0", "1", "2", "7"}) {
        SCOPED_TRACE(option);
        Deck d = reading_deck();
        d.area = std::string("3  ") + option + "\r\n0.0  69.1\r\n40.0  60.0\r\n80.0  50.0";
        // The critical-depth record follows the area rows, so its values show that exactly three
        // rows were taken.
        d.critical = "2  35.0";
        read_deck(d);
        EXPECT_EQ(pile::AreaTable.point_count, 3);
        EXPECT_EQ(pile::AreaTable.area_option, std::stoi(option));
        EXPECT_EQ(pile::AreaTable.distance[3], 80.0);
        EXPECT_EQ(pile::AreaTable.area[3], 50.0);
        EXPECT_EQ(pile::AnalysisOptions.usace_critical_depth_option, 2);
        EXPECT_EQ(pile::AnalysisOptions.critical_depth, 35.0);
    }
}

TEST(CptProfile, CountAndPointsAfterAnUnusedInteger) {
    TempWorkDir dir;
    // The first integer (7) is read and not kept. The points mix a comma pair and a pair split
    // over two lines, so the CPT file is free format as well.
    read_deck(reading_deck(), "7  3\r\n0.0  0.0\r\n50.0,100000.0\r\n100.0\r\n200000.0\r\n");
    EXPECT_EQ(pile::CptProfile.point_count, 3);
    EXPECT_EQ(pile::CptProfile.depth[2], 50.0);
    EXPECT_EQ(pile::CptProfile.qc[2], 100000.0);
    EXPECT_EQ(pile::CptProfile.depth[3], 100.0);
    EXPECT_EQ(pile::CptProfile.qc[3], 200000.0);

    // A count of 0 reads no points and leaves the profile empty.
    read_deck(reading_deck(), "0  0\r\n");
    EXPECT_EQ(pile::CptProfile.point_count, 0);
}

// ------------------------------------------------------------------ free format

// One input written with blanks, with commas, with tabs, with each record
// split over lines and with empty lines between the records reads into the
// same values.
TEST(FreeFormat, SeparatorsAndLineBreaksDoNotChangeWhatIsRead) {
    struct Variant {
        const char* name;
        // Defaults to the reading deck only so the struct can be built; each entry below replaces
        // it with a rewritten full deck.
        Deck deck = reading_deck();
    };
    const Deck base = full_deck();
    const Variant variants[] = {
        {"commas", rewritten(base,
                             [](const std::vector<std::string>& t) {
                                 std::string s;
                                 for (std::size_t i = 0; i < t.size(); ++i) s += (i ? "," : "") + t[i];
                                 return s;
                             },
                             true)},
        {"commas with blanks", rewritten(base,
                                         [](const std::vector<std::string>& t) {
                                             std::string s;
                                             // Puts blanks around the commas, two leading blanks
                                             // and three trailing blanks on every line.
                                             for (std::size_t i = 0; i < t.size(); ++i) s += (i ? " ,  " : "  ") + t[i];
                                             return s + "   ";
                                         },
                                         true)},
        {"tabs", rewritten(base,
                           [](const std::vector<std::string>& t) {
                               std::string s;
                               for (std::size_t i = 0; i < t.size(); ++i) s += (i ? "\t" : "") + t[i];
                               return s;
                           },
                           true)},
        {"split over lines", rewritten(base,
                                       [](const std::vector<std::string>& t) {
                                           std::string s;
                                           for (std::size_t i = 0; i < t.size(); ++i) {
                                               // Breaks before token (n+1)/2: 14 tokens split 7 and
                                               // 7, and 3 tokens give "a b\r\nc". A one-token line
                                               // is not split.
                                               s += (i == 0 ? "" : i == (t.size() + 1) / 2 ? "\r\n" : " ") + t[i];
                                           }
                                           return s;
                                       },
                                       false)},
        {"one value a line and empty lines", rewritten(base,
                                                       [](const std::vector<std::string>& t) {
                                                           std::string s = "";
                                                           // Every value is preceded by a line break, so each
                                                           // record starts with an empty line. Multi-line
                                                           // members also get an empty line between their
                                                           // original lines.
                                                           for (const std::string& v : t) s += "\r\n" + v;
                                                           return s;
                                                       },
                                                       false)},
        {"values past the record ignored", rewritten(base,
                                                     [](const std::vector<std::string>& t) {
                                                         std::string s;
                                                         for (const std::string& v : t) s += v + " ";
                                                         // The test expects the reader to skip the rest of
                                                         // each line once a record has its values; otherwise
                                                         // the non-numeric "junk" would be a read failure, as
                                                         // the ParseRealList failure cases show.
                                                         return s + "99 98 junk";
                                                     },
                                                     false)},
    };
    TempWorkDir dir;
    read_deck(base);
    // Built after the base reading so the soil points and table rows it covers are those of the
    // full deck.
    const std::vector<Field> fields = input_fields();
    const std::vector<double> expected = values_of(fields);
    // Guards against a field list built with empty tables, which would make the comparisons below
    // cover almost nothing.
    ASSERT_GT(fields.size(), 150u);
    EXPECT_EQ(pile::SoilProfile.point_count, 4);
    EXPECT_EQ(pile::TipMovementList.movement[3], 1.5);
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        // Resets every field, counts included, so a field the variant's reading leaves unset shows
        // as -777.
        scribble(fields);
        read_deck(v.deck);
        const std::vector<double> got = values_of(fields);
        for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(got[i], expected[i]) << fields[i].name;
        // Titles are outside the field list, so one of them is checked by hand after each variant.
        EXPECT_EQ(pile::ReportTitle.designer.trimmed(), "Designer");
    }
}

TEST(FreeFormat, LineEndsWithOrWithoutCarriageReturn) {
    TempWorkDir dir;
    const Deck base = full_deck();
    read_deck(base);
    const std::vector<Field> fields = input_fields();
    const std::vector<double> expected = values_of(fields);

    // The deck as file text with CRLF line ends; replacing each CRLF gives the same records with
    // LF ends.
    std::string lf = base.text();
    for (std::size_t p; (p = lf.find("\r\n")) != std::string::npos;) lf.replace(p, 2, "\n");
    lf.pop_back();  // and no line end after the last record
    scribble(fields);
    // The files are written directly here, so the LF text reaches the reader unchanged instead of
    // being rebuilt from the deck.
    write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
    write_file("pile.dat", lf);
    // The CPT file also uses LF and has no line end after its last point.
    write_file("cpt.dat", "0 3\n0.0 0.0\n50.0 100000.0\n100.0 200000.0");
    RunOutcome o = run_engine();
    EXPECT_EQ(o.result, 1);
    const std::vector<double> got = values_of(fields);
    for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(got[i], expected[i]) << fields[i].name;
    EXPECT_EQ(pile::ReportTitle.job_number.trimmed(), "Job 1");
}

// ------------------------------------------------------------------ parse_real_list, get_optional_value

TEST(ParseRealList, ReadsTheValuesOfOneLine) {
    struct Case {
        std::string line;
        std::vector<double> values;
    };
    std::string sixty;
    std::vector<double> fifty;
    for (int i = 1; i <= 60; ++i) {
        sixty += std::to_string(i) + " ";
        if (i <= 50) fifty.push_back(i);
    }
    // "2*1.5" repeats 1.5 twice, "/" ends the list, and a trailing comma adds no value. The
    // exponent forms trace as 1.5-3 = 0.0015, 2D2 = 200, -4q1 = -40 and +5E-1 = 0.5.
    const Case cases[] = {
        {"1 2 3", {1, 2, 3}},
        {"", {}},
        {std::string(1000, ' '), {}},
        {"  1,2, 3 ,4  ", {1, 2, 3, 4}},
        {"1\t2\t 3", {1, 2, 3}},
        {"2*1.5 3", {1.5, 1.5, 3}},
        {"1 2 / 3 4", {1, 2}},
        {"/ 1", {}},
        {"1.5-3 2D2 -4q1 +5E-1 .5", {0.0015, 200, -40, 0.5, 0.5}},
        {"1 2 3,", {1, 2, 3}},
        {sixty, fifty},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Prefilled with a value and count set to -1, so each case shows that both are replaced
        // and that the vector ends exactly `count` long (empty for blank lines).
        std::vector<double> values = {99.0};
        std::int32_t count = -1;
        pile::parse_real_list(c.line, values, count);
        EXPECT_EQ(count, static_cast<std::int32_t>(c.values.size()));
        EXPECT_EQ(values, c.values);
    }
}

TEST(ParseRealList, NullValuesKeepThePreviousLinesValueInThatPosition) {
    std::vector<double> values;
    std::int32_t count = 0;
    pile::parse_real_list("1 2 3 4 5 6 7", values, count);
    // Null positions 2 and 4 keep the previous line's 2 and 4. The vector shrinks to the five
    // positions given, dropping the earlier 6 and 7.
    pile::parse_real_list("9,,9,,9", values, count);
    EXPECT_EQ(count, 5);
    EXPECT_EQ(values, (std::vector<double>{9, 2, 9, 4, 9}));
    // "2*" makes two nulls and the comma after it is only a separator, so the result is three
    // positions: the kept 9 and 2, then 8.
    pile::parse_real_list("2*,8", values, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values, (std::vector<double>{9, 2, 8}));
}

TEST(ParseRealList, ATokenThatIsNotANumberIsAReadFailureOfTheInputFile) {
    struct Case {
        const char* line;
        const char* failure;
    };
    const Case cases[] = {
        {"1 2 x 4", "list-directed I/O syntax error"},
        {"1 2 3in", "list-directed I/O syntax error"},
        {"1 0*2", "list-directed I/O syntax error"},
        {"1 1e999", "input conversion error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<double> values;
        std::int32_t count = 0;
        std::int32_t result = 0;
        std::string errors;
        {
            // The error text is read while the capture is still in scope, so the message written
            // by the failing parse is included.
            StderrCapture capture;
            try {
                pile::parse_real_list(c.line, values, count);
            } catch (const pile::RunAbort& abort) {
                result = abort.result;
            }
            errors = capture.text();
        }
        // Each failure aborts the run with result 3 rather than returning a partial list.
        EXPECT_EQ(result, 3);
        EXPECT_NE(errors.find(c.failure), std::string::npos) << errors;
    }
}

TEST(GetOptionalValue, TheNthValueWhenTheListHoldsIt) {
    const std::vector<double> values = {1.5, 2.5, 3.5};
    // The position is 1-based: position 1 is the first element, and a position past the count
    // returns the given default.
    EXPECT_EQ(pile::get_optional_value(values, 3, 1, -1.0), 1.5);
    EXPECT_EQ(pile::get_optional_value(values, 3, 3, -1.0), 3.5);
    EXPECT_EQ(pile::get_optional_value(values, 3, 4, -1.0), -1.0);
    // The vector holds three values, but a count of 2 makes position 3 absent, so the count alone
    // decides.
    EXPECT_EQ(pile::get_optional_value(values, 2, 3, -1.0), -1.0);  // the count decides
    EXPECT_EQ(pile::get_optional_value({}, 0, 1, 7.0), 7.0);
}
