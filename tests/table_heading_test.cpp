// The heading of the capacity tables: the banner, the three label lines of
// each column variant written column by column, and the placing of labels on
// a line (spacing in single precision, the first label's shift, clipping).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/single_precision.hpp"
#include "common/text_file.hpp"
#include "run/table_heading.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

constexpr int RECORD_WIDTH = 83;  // 5 leading blanks and a line of 78

// A heading record spelled out from its start: padded with blanks to 83.
std::string to_83(const std::string& s) {
    EXPECT_LE(s.size(), static_cast<std::size_t>(RECORD_WIDTH)) << s;
    return s + blanks(RECORD_WIDTH - static_cast<int>(s.size()));
}

// A record of `width` blanks with each text starting at its column (from 1);
// the texts must neither overlap nor pass the end.
std::string placed(std::initializer_list<std::pair<int, std::string>> texts, int width = RECORD_WIDTH) {
    std::string line = blanks(width);
    std::vector<bool> used(static_cast<std::size_t>(width), false);
    for (const auto& [column, text] : texts) {
        for (std::size_t k = 0; k < text.size(); ++k) {
            const std::size_t at = static_cast<std::size_t>(column - 1) + k;
            if (at >= line.size() || used[at]) {
                ADD_FAILURE() << "expected text '" << text << "' at column " << column << " does not fit";
                continue;
            }
            used[at] = true;
            line[at] = text[k];
        }
    }
    return line;
}

// Equal texts, or the first column where they part.
::testing::AssertionResult same_columns(const std::string& actual, const std::string& expected) {
    const std::size_t n = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (actual[i] != expected[i]) {
            return ::testing::AssertionFailure()
                   << "column " << i + 1 << ": '" << actual[i] << "' instead of '" << expected[i] << "'\n  actual:   ["
                   << actual << "]\n  expected: [" << expected << "]";
        }
    }
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << "length " << actual.size() << " instead of " << expected.size()
                                             << "\n  actual:   [" << actual << "]\n  expected: [" << expected << "]";
    }
    return ::testing::AssertionSuccess();
}

struct HeadingArgs {
    std::string title = "*  API RP-2A (2010)  *";
    std::int32_t unit_system = 1;
    std::int32_t loading_type = 2;
    double batter_angle = 0.0;
    std::int32_t elevation_flag = 0;
    double inside_diameter = 0.0;
    std::int32_t closed_end = 1;
    std::int32_t plug_condition = 0;
};

// An open-ended pipe pile with the plug column in compression.
HeadingArgs open_ended(HeadingArgs a = {}) {
    a.inside_diameter = 22.5;
    a.closed_end = 0;
    a.plug_condition = 0;
    return a;
}

HeadingArgs battered(HeadingArgs a = {}) {
    a.batter_angle = 0.25;
    return a;
}

// The bytes the heading writes to a fresh file.
std::string heading_bytes(const HeadingArgs& a) {
    TempWorkDir dir;
    pile::TextFile file;
    pile::open_text_file(file, "heading.out", pile::FileMode::Write);
    pile::write_capacity_table_heading(file, a.title, a.unit_system, a.loading_type, a.batter_angle,
                                       a.elevation_flag, a.inside_diameter, a.closed_end, a.plug_condition);
    pile::close_text_file(file);
    return read_file("heading.out");
}

// The records of the heading; every record must end with CR LF.
std::vector<std::string> heading_records(const HeadingArgs& a) {
    const std::string bytes = heading_bytes(a);
    std::vector<std::string> records;
    std::size_t pos = 0;
    for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        records.push_back(bytes.substr(pos, end - pos));
    EXPECT_EQ(pos, bytes.size()) << "bytes after the last CR LF";
    for (const std::string& r : records) EXPECT_EQ(r.find_first_of("\r\n"), std::string::npos) << r;
    return records;
}

// The three label lines (records 8 to 10) of a heading.
std::vector<std::string> label_lines(const HeadingArgs& a) {
    std::vector<std::string> r = heading_records(a);
    if (r.size() != 10) {
        ADD_FAILURE() << "heading of " << r.size() << " records";
        return {"", "", ""};
    }
    return {r[7], r[8], r[9]};
}

void expect_lines(const HeadingArgs& a, const std::string& l1, const std::string& l2, const std::string& l3,
                  const char* what) {
    const std::vector<std::string> lines = label_lines(a);
    EXPECT_TRUE(same_columns(lines[0], l1)) << what << ", line 1";
    EXPECT_TRUE(same_columns(lines[1], l2)) << what << ", line 2";
    EXPECT_TRUE(same_columns(lines[2], l3)) << what << ", line 3";
}

// The label lines of the six column variants in English, worked out by hand
// from the spacing d (16, 13 and 12 for 4, 5 and 6 labels) and the half
// lengths of the labels; columns of the record, the 5 leading blanks included.
const std::string VERTICAL_COMPRESSION_1 =
    placed({{16, "PILE LENGTH"}, {36, "SKIN"}, {53, "END"}, {66, "ULTIMATE"}});
const std::string VERTICAL_COMPRESSION_2 =
    placed({{16, "BELOW GND."}, {34, "FRICTION"}, {51, "BEARING"}, {66, "CAPACITY"}});
const std::string FOUR_UNITS = placed({{20, "FT."}, {37, "KIP"}, {53, "KIP"}, {69, "KIP"}});

const std::string BATTERED_COMPRESSION_1 =
    placed({{13, "PILE LENGTH"}, {30, "DEPTH"}, {43, "SKIN"}, {57, "END"}, {67, "ULTIMATE"}});
const std::string BATTERED_COMPRESSION_2 =
    placed({{13, "BELOW GND."}, {27, "BELOW GND."}, {41, "FRICTION"}, {55, "BEARING"}, {67, "CAPACITY"}});
const std::string BATTERED_FIVE_UNITS = placed({{17, "FT."}, {31, "FT."}, {44, "KIP"}, {57, "KIP"}, {70, "KIP"}});

const std::string VERTICAL_PLUG_1 =
    placed({{13, "PILE LENGTH"}, {30, "SKIN"}, {44, "END"}, {54, "ULTIMATE"}, {69, "PLUG"}});
const std::string VERTICAL_PLUG_2 =
    placed({{13, "BELOW GND."}, {28, "FRICTION"}, {42, "BEARING"}, {54, "CAPACITY"}, {68, "LENGTH"}});
const std::string VERTICAL_PLUG_3 = placed({{17, "FT."}, {31, "KIP"}, {44, "KIP"}, {57, "KIP"}, {70, "FT."}});

const std::string BATTERED_PLUG_1 =
    placed({{12, "PILE LENGTH"}, {28, "DEPTH"}, {40, "SKIN"}, {53, "END"}, {62, "ULTIMATE"}, {76, "PLUG"}});
const std::string BATTERED_PLUG_2 = placed(
    {{12, "BELOW GND."}, {25, "BELOW GND."}, {38, "FRICTION"}, {51, "BEARING"}, {62, "CAPACITY"}, {75, "LENGTH"}});
const std::string BATTERED_PLUG_3 =
    placed({{16, "FT."}, {29, "FT."}, {41, "KIP"}, {53, "KIP"}, {65, "KIP"}, {77, "FT."}});

const std::string VERTICAL_TENSION_1 =
    placed({{16, "PILE LENGTH"}, {33, "TOTAL SKIN"}, {52, "SELF"}, {66, "ULTIMATE"}});
const std::string VERTICAL_TENSION_2 =
    placed({{16, "BELOW GND."}, {34, "FRICTION"}, {51, "WEIGHT"}, {66, "CAPACITY"}});

const std::string BATTERED_TENSION_1 =
    placed({{13, "PILE LENGTH"}, {30, "DEPTH"}, {43, "SKIN"}, {56, "SELF"}, {67, "ULTIMATE"}});
const std::string BATTERED_TENSION_2 =
    placed({{13, "BELOW GND."}, {27, "BELOW GND."}, {41, "FRICTION"}, {55, "WEIGHT"}, {67, "CAPACITY"}});

}  // namespace

TEST(CapacityTableHeading, VerticalCompressionRecordsSpelledOut) {
    const std::vector<std::string> r = heading_records(HeadingArgs{});
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], "");
    EXPECT_EQ(r[1], "");
    EXPECT_EQ(r[2], "");
    EXPECT_TRUE(same_columns(r[3], blanks(28) + "**********************"));
    EXPECT_TRUE(same_columns(r[4], blanks(28) + "*  API RP-2A (2010)  *"));
    EXPECT_TRUE(same_columns(r[5], blanks(28) + "**********************"));
    EXPECT_EQ(r[6], "");
    EXPECT_TRUE(same_columns(
        r[7], to_83(blanks(15) + "PILE LENGTH" + blanks(9) + "SKIN" + blanks(13) + "END" + blanks(10) + "ULTIMATE")));
    EXPECT_TRUE(same_columns(
        r[8], to_83(blanks(15) + "BELOW GND." + blanks(8) + "FRICTION" + blanks(9) + "BEARING" + blanks(8) + "CAPACITY")));
    EXPECT_TRUE(same_columns(
        r[9], to_83(blanks(19) + "FT." + blanks(14) + "KIP" + blanks(13) + "KIP" + blanks(13) + "KIP")));
    // The same records from the column table, and the whole file byte for byte.
    EXPECT_TRUE(same_columns(r[7], VERTICAL_COMPRESSION_1));
    EXPECT_TRUE(same_columns(r[8], VERTICAL_COMPRESSION_2));
    EXPECT_TRUE(same_columns(r[9], FOUR_UNITS));
    const std::string star_line = blanks(28) + std::string(22, '*') + "\r\n";
    EXPECT_EQ(heading_bytes(HeadingArgs{}), "\r\n\r\n\r\n" + star_line + blanks(28) + "*  API RP-2A (2010)  *\r\n" +
                                                star_line + "\r\n" + r[7] + "\r\n" + r[8] + "\r\n" + r[9] + "\r\n");
}

TEST(CapacityTableHeading, EveryLabelLineKeepsItsTrailingBlanks) {
    const HeadingArgs variants[] = {HeadingArgs{}, battered(), open_ended(), battered(open_ended())};
    for (const HeadingArgs& a : variants) {
        for (std::int32_t loading : {1, 2}) {
            for (std::int32_t units : {1, 2}) {
                HeadingArgs v = a;
                v.loading_type = loading;
                v.unit_system = units;
                for (const std::string& line : label_lines(v)) {
                    EXPECT_EQ(line.size(), 83u) << "[" << line << "]";
                    EXPECT_EQ(line.back(), ' ') << "[" << line << "]";
                    EXPECT_EQ(line.substr(0, 5), blanks(5));
                }
            }
        }
    }
}

TEST(CapacityTableHeading, SiUnitTexts) {
    HeadingArgs si;
    si.unit_system = 2;
    const std::string units = placed({{20, "M."}, {37, "KN."}, {53, "KN."}, {69, "KN."}});
    expect_lines(si, VERTICAL_COMPRESSION_1, VERTICAL_COMPRESSION_2, units, "SI, vertical compression");
    EXPECT_TRUE(same_columns(label_lines(si)[2], to_83(blanks(19) + "M." + blanks(15) + "KN." + blanks(13) + "KN." +
                                                        blanks(13) + "KN.")));
    // Any unit system other than 1 takes the SI texts.
    si.unit_system = 0;
    EXPECT_TRUE(same_columns(label_lines(si)[2], units));
    // Battered with the plug column: both length columns and the plug column in metres.
    HeadingArgs si_plug = battered(open_ended());
    si_plug.unit_system = 2;
    EXPECT_TRUE(same_columns(label_lines(si_plug)[2],
                             placed({{16, "M."}, {29, "M."}, {41, "KN."}, {53, "KN."}, {65, "KN."}, {77, "M."}})));
}

TEST(CapacityTableHeading, SixColumnVariants) {
    HeadingArgs tension;
    tension.loading_type = 1;
    expect_lines(HeadingArgs{}, VERTICAL_COMPRESSION_1, VERTICAL_COMPRESSION_2, FOUR_UNITS,
                 "compression, no plug column, vertical");
    expect_lines(battered(), BATTERED_COMPRESSION_1, BATTERED_COMPRESSION_2, BATTERED_FIVE_UNITS,
                 "compression, no plug column, battered");
    expect_lines(open_ended(), VERTICAL_PLUG_1, VERTICAL_PLUG_2, VERTICAL_PLUG_3, "compression, plug column, vertical");
    expect_lines(battered(open_ended()), BATTERED_PLUG_1, BATTERED_PLUG_2, BATTERED_PLUG_3,
                 "compression, plug column, battered");
    expect_lines(tension, VERTICAL_TENSION_1, VERTICAL_TENSION_2, FOUR_UNITS, "tension, vertical");
    expect_lines(battered(tension), BATTERED_TENSION_1, BATTERED_TENSION_2, BATTERED_FIVE_UNITS, "tension, battered");
}

TEST(CapacityTableHeading, BatteredPlugColumnRanges) {
    // Every column range of the six-label heading, read straight off the record.
    const std::vector<std::string> lines = label_lines(battered(open_ended()));
    struct Range {
        int line;
        int first;
        int last;
        const char* text;
    };
    const Range ranges[] = {
        {1, 12, 22, "PILE LENGTH"}, {1, 28, 32, "DEPTH"},      {1, 40, 43, "SKIN"},     {1, 53, 55, "END"},
        {1, 62, 69, "ULTIMATE"},    {1, 76, 79, "PLUG"},       {2, 12, 21, "BELOW GND."}, {2, 25, 34, "BELOW GND."},
        {2, 38, 45, "FRICTION"},    {2, 51, 57, "BEARING"},    {2, 62, 69, "CAPACITY"}, {2, 75, 80, "LENGTH"},
        {3, 16, 18, "FT."},         {3, 29, 31, "FT."},        {3, 41, 43, "KIP"},      {3, 53, 55, "KIP"},
        {3, 65, 67, "KIP"},         {3, 77, 79, "FT."},
    };
    std::vector<std::string> rest = lines;
    for (const Range& r : ranges) {
        const std::string& line = lines[static_cast<std::size_t>(r.line - 1)];
        EXPECT_EQ(line.substr(static_cast<std::size_t>(r.first - 1), static_cast<std::size_t>(r.last - r.first + 1)),
                  r.text)
            << "line " << r.line << ", columns " << r.first << "-" << r.last;
        rest[static_cast<std::size_t>(r.line - 1)].replace(static_cast<std::size_t>(r.first - 1),
                                                            static_cast<std::size_t>(r.last - r.first + 1),
                                                            blanks(r.last - r.first + 1));
    }
    // Nothing else on the lines: the blank in "PILE LENGTH" and "BELOW GND." included.
    for (const std::string& line : rest) EXPECT_EQ(line, blanks(83));
}

TEST(CapacityTableHeading, ElevationReplacesTheDepthColumn) {
    HeadingArgs vertical;
    vertical.elevation_flag = 1;
    expect_lines(vertical, placed({{17, "ELEVATION"}, {36, "SKIN"}, {53, "END"}, {66, "ULTIMATE"}}),
                 placed({{34, "FRICTION"}, {51, "BEARING"}, {66, "CAPACITY"}}), FOUR_UNITS, "elevation, vertical");
    // A battered pile keeps its pile-length column in front of the elevations.
    expect_lines(battered(vertical),
                 placed({{13, "PILE LENGTH"}, {28, "ELEVATION"}, {43, "SKIN"}, {57, "END"}, {67, "ULTIMATE"}}),
                 placed({{13, "BELOW GND."}, {41, "FRICTION"}, {55, "BEARING"}, {67, "CAPACITY"}}),
                 BATTERED_FIVE_UNITS, "elevation, battered");
    HeadingArgs tension = battered(open_ended(vertical));
    tension.loading_type = 1;
    expect_lines(tension,
                 placed({{13, "PILE LENGTH"}, {28, "ELEVATION"}, {43, "SKIN"}, {56, "SELF"}, {67, "ULTIMATE"}}),
                 placed({{13, "BELOW GND."}, {41, "FRICTION"}, {55, "WEIGHT"}, {67, "CAPACITY"}}),
                 BATTERED_FIVE_UNITS, "elevation, battered tension");
    // Only 1 selects elevations.
    HeadingArgs other = vertical;
    other.elevation_flag = 2;
    EXPECT_TRUE(same_columns(label_lines(other)[0], VERTICAL_COMPRESSION_1));
}

TEST(CapacityTableHeading, TensionSaysTotalSkinOnlyOnAVerticalPile) {
    HeadingArgs tension;
    tension.loading_type = 1;
    const std::string vertical = label_lines(tension)[0];
    const std::string slanted = label_lines(battered(tension))[0];
    EXPECT_EQ(vertical.substr(32, 10), "TOTAL SKIN");
    EXPECT_EQ(slanted.substr(42, 4), "SKIN");
    EXPECT_EQ(slanted.find("TOTAL"), std::string::npos);
}

TEST(CapacityTableHeading, LoadingTypeOnAnOpenEndedPile) {
    // Tension never has the plug column; any loading type other than 1 is compression.
    struct Case {
        std::int32_t loading_type;
        const std::string* line1;
        const std::string* line2;
        const std::string* line3;
    };
    const Case cases[] = {
        {1, &VERTICAL_TENSION_1, &VERTICAL_TENSION_2, &FOUR_UNITS},
        {2, &VERTICAL_PLUG_1, &VERTICAL_PLUG_2, &VERTICAL_PLUG_3},
        {0, &VERTICAL_PLUG_1, &VERTICAL_PLUG_2, &VERTICAL_PLUG_3},
        {3, &VERTICAL_PLUG_1, &VERTICAL_PLUG_2, &VERTICAL_PLUG_3},
    };
    for (const Case& c : cases) {
        HeadingArgs a = open_ended();
        a.loading_type = c.loading_type;
        expect_lines(a, *c.line1, *c.line2, *c.line3, ("loading type " + std::to_string(c.loading_type)).c_str());
    }
}

TEST(CapacityTableHeading, PlugColumnAndBatterTests) {
    // The floor 1e-10 is a single-precision constant: the double 1e-10 lies
    // below it, its widened value does not.
    const double floor = pile::sp(1e-10);
    ASSERT_LT(1e-10, floor);
    struct Case {
        double inside_diameter;
        std::int32_t closed_end;
        std::int32_t plug_condition;
        double batter_angle;
        const std::string* line1;
        const char* why;
    };
    const Case cases[] = {
        {22.5, 0, 0, 0.0, &VERTICAL_PLUG_1, "open-ended, plug condition 0"},
        {22.5, 2, 0, 0.0, &VERTICAL_PLUG_1, "closed-end code other than 1"},
        {floor, 0, 0, 0.0, &VERTICAL_PLUG_1, "inside diameter at the floor"},
        {1e-10, 0, 0, 0.0, &VERTICAL_COMPRESSION_1, "inside diameter below the floor"},
        {0.0, 0, 0, 0.0, &VERTICAL_COMPRESSION_1, "no inside diameter"},
        {22.5, 1, 0, 0.0, &VERTICAL_COMPRESSION_1, "closed-ended"},
        {22.5, 0, 1, 0.0, &VERTICAL_COMPRESSION_1, "plug condition 1"},
        {22.5, 0, 2, 0.0, &VERTICAL_COMPRESSION_1, "plug condition 2"},
        {0.0, 1, 0, 1e-10, &VERTICAL_COMPRESSION_1, "batter below the floor"},
        {0.0, 1, 0, -1e-10, &VERTICAL_COMPRESSION_1, "negative batter below the floor"},
        {0.0, 1, 0, floor, &BATTERED_COMPRESSION_1, "batter at the floor"},
        {0.0, 1, 0, -0.2, &BATTERED_COMPRESSION_1, "negative batter: its magnitude counts"},
        {22.5, 0, 0, -0.2, &BATTERED_PLUG_1, "negative batter with the plug column"},
    };
    for (const Case& c : cases) {
        HeadingArgs a;
        a.inside_diameter = c.inside_diameter;
        a.closed_end = c.closed_end;
        a.plug_condition = c.plug_condition;
        a.batter_angle = c.batter_angle;
        EXPECT_TRUE(same_columns(label_lines(a)[0], *c.line1)) << c.why;
    }
}

TEST(CapacityTableHeading, TitleIsWrittenWholeBetweenFixedAsteriskLines) {
    const std::string titles[] = {
        "*  API RP-2A (2010)  *",
        "*  U.S. ARMY CORPS OF ENGINEERS  *",
        "*  ICP/MTD (JARDINE ET AL., 2005) -- IMPERIAL COLLEGE *",
    };
    for (const std::string& title : titles) {
        HeadingArgs a;
        a.title = title;
        const std::vector<std::string> r = heading_records(a);
        ASSERT_EQ(r.size(), 10u);
        EXPECT_EQ(r[3], blanks(28) + std::string(22, '*'));
        EXPECT_EQ(r[4], blanks(28) + title);
        EXPECT_EQ(r[5], blanks(28) + std::string(22, '*'));
        EXPECT_TRUE(same_columns(r[7], VERTICAL_COMPRESSION_1));
    }
    // A 52-character title with blanks at its end: written in its full length.
    HeadingArgs long_title;
    long_title.title = "*   FHWA (HANNIGAN ET AL., 2006) DRIVEN PILES     * ";
    ASSERT_EQ(long_title.title.size(), 52u);
    const std::vector<std::string> r = heading_records(long_title);
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[4].size(), 80u);
    EXPECT_EQ(r[4], blanks(28) + long_title.title);
    EXPECT_EQ(r[3].size(), 50u);
}

TEST(CenterLabels, SpacingIsTheCeilingOfASinglePrecisionQuotient) {
    // One-character labels: h = 0, so label 1 starts at d and label i at i x d + 1.
    struct Case {
        int n;
        int width;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {4, 78, {16, 33, 49, 65}},          // 78 / 5 = 15.6 -> 16
        {5, 78, {13, 27, 40, 53, 66}},      // 78 / 6 = 13 exactly
        {6, 78, {12, 25, 37, 49, 61, 73}},  // 78 / 7 = 11.14 -> 12
        {2, 10, {4, 9}},                    // 10 / 3 = 3.33 -> 4
        {1, 9, {5}},                        // 9 / 2 = 4.5 -> 5
    };
    for (const Case& c : cases) {
        const std::vector<std::string> labels(static_cast<std::size_t>(c.n), "X");
        std::string expected = blanks(c.width);
        for (int col : c.columns) expected[static_cast<std::size_t>(col - 1)] = 'X';
        EXPECT_TRUE(same_columns(pile::center_labels(labels, c.n, c.width), expected))
            << "n = " << c.n << ", width = " << c.width;
    }
    // 16777221 is no float: it becomes 16777220, a fifth of which is a whole
    // 3355444, where the exact quotient 3355444.2 (and its double, narrowed)
    // would give 3355445.
    const int width = 16777221;
    const int d = 3355444;
    std::string expected = blanks(width);
    for (int col : {d, 2 * d + 1, 3 * d + 1, 4 * d + 1}) expected[static_cast<std::size_t>(col - 1)] = 'X';
    const std::string line = pile::center_labels({"X", "X", "X", "X"}, 4, width);
    ASSERT_EQ(line.size(), expected.size());
    EXPECT_TRUE(line == expected) << "first label at column " << line.find('X') + 1 << " instead of " << d;
}

TEST(CenterLabels, FirstLabelSitsOneColumnLeft) {
    // Labels of lengths 1 to 5 (h = 0, 1, 1, 2, 2) at width 60 with n = 2, d = 20:
    // label 1 starts at 20 - h, label 2 at 40 - h + 1.
    const char* texts[] = {"A", "AB", "ABC", "ABCD", "ABCDE"};
    const int half[] = {0, 1, 1, 2, 2};
    for (int i = 0; i < 5; ++i) {
        const std::string t = texts[i];
        std::string expected = blanks(60);
        expected.replace(static_cast<std::size_t>(20 - half[i] - 1), t.size(), t);
        expected.replace(static_cast<std::size_t>(40 - half[i]), t.size(), t);
        EXPECT_TRUE(same_columns(pile::center_labels({t, t}, 2, 60), expected)) << t;
    }
    // Trailing blanks of a label count neither for h nor on the line.
    EXPECT_EQ(pile::center_labels({"ABCD      ", "FT.    "}, 2, 60), pile::center_labels({"ABCD", "FT."}, 2, 60));
    // Leading blanks do count.
    std::string expected = blanks(60);
    expected.replace(19 - 1, 3, "  Z");  // L = 3, h = 1: start 19
    EXPECT_TRUE(same_columns(pile::center_labels({"  Z", ""}, 2, 60), expected));
}

TEST(CenterLabels, BlankLabelsAndNoLabels) {
    EXPECT_EQ(pile::center_labels({}, 0, 78), blanks(78));
    EXPECT_EQ(pile::center_labels({"ABC"}, 0, 78), blanks(78));
    EXPECT_EQ(pile::center_labels({"ABC"}, -3, 78), blanks(78));
    EXPECT_EQ(pile::center_labels({"", "   ", "       "}, 3, 78), blanks(78));
    // A blank label between others: L = 0 takes no column of its own.
    EXPECT_TRUE(same_columns(pile::center_labels({"KIP", "", "KIP"}, 3, 40),
                             placed({{9, "KIP"}, {30, "KIP"}}, 40)));  // d = 10: 10 - 1, 30 - 1 + 1
}

TEST(CenterLabels, CopiesAreClippedToTheLine) {
    struct Case {
        std::vector<std::string> labels;
        int n;
        int width;
        std::string expected;
        const char* why;
    };
    const Case cases[] = {
        // d = 5, h = 6: starts at column -1, its first two characters fall off.
        {{"ABCDEFGHIJKL"}, 1, 10, "CDEFGHIJKL", "before column 1"},
        // d = 4, label 2 at 8 - 3 + 1 = 6: its last character falls off.
        {{"", "WXYZAB"}, 2, 10, "     WXYZA", "past the width"},
        // d = 7; label 1 (h = 9) starts at -2, label 2 (blank) at 15 blanks the rest.
        {{"ABCDEFGHIJKLMNOPQRS", "  "}, 2, 20, "DEFGHIJKLMNOPQ      ", "a later copy overwrites"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(same_columns(pile::center_labels(c.labels, c.n, c.width), c.expected)) << c.why;
    }
    // Labels held in a common element length of 11: the last one's blanks
    // reach past column 78 and are cut there.
    const std::vector<std::string> padded = {"PILE LENGTH", "DEPTH      ", "SKIN       ",
                                             "END        ", "ULTIMATE   ", "PLUG       "};
    const std::string line = pile::center_labels(padded, 6, 78);
    EXPECT_EQ(line.size(), 78u);
    EXPECT_TRUE(same_columns(line, BATTERED_PLUG_1.substr(5)));
}
