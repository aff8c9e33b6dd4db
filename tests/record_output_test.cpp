// Fixed-format record output: the single fields (F, E, I, A), the layout
// notation with its skips, breaks, literals and repeats, the records written
// to a file with CR LF, and the integers written without a layout.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/record_output.hpp"
#include "common/text_file.hpp"
#include "test_support.hpp"

using namespace pile;

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The C library's conversions follow the rounding mode; the checks against
// them want round-to-nearest whatever an earlier test left behind.
class NearestRounding {
public:
    NearestRounding() : saved_(std::fegetround()) { std::fesetround(FE_TONEAREST); }
    ~NearestRounding() { std::fesetround(saved_); }
    NearestRounding(const NearestRounding&) = delete;
    NearestRounding& operator=(const NearestRounding&) = delete;

private:
    int saved_;
};

std::vector<std::string> records_of(std::string_view notation, const std::vector<RecordValue>& values) {
    return layout_records(parse_layout(notation), values);
}

std::string file_bytes_after(std::string_view notation, std::initializer_list<RecordValue> values) {
    pile_test::TempWorkDir dir;
    TextFile f;
    open_text_file(f, "out.txt", FileMode::Write);
    write_record(f, notation, values);
    close_text_file(f);
    return pile_test::read_file("out.txt");
}

}  // namespace

// ---------------------------------------------------------------- Fw.d

TEST(FixedField, RoundsTheExactBinaryValue) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {
        // exact binary halves go to the even digit
        {0.125, 5, 2, " 0.12"},
        {0.375, 5, 2, " 0.38"},
        {0.0625, 6, 3, " 0.062"},
        {0.1875, 6, 3, " 0.188"},
        {2.5, 4, 0, "  2."},
        {3.5, 4, 0, "  4."},
        {1.5, 4, 0, "  2."},
        {0.5, 4, 0, "  0."},
        {-2.5, 4, 0, " -2."},
        // decimal halves that are not binary halves go by their stored value
        {0.015, 5, 2, " 0.01"},
        {0.025, 5, 2, " 0.03"},
        {2.675, 5, 2, " 2.67"},
        {1.005, 5, 2, " 1.00"},
        {9.995, 5, 2, " 9.99"},
        {5e-6, 10, 5, "   0.00001"},
        // 0.1 is not a tie at any place; its 17th decimal shows the binary value
        {0.1, 5, 2, " 0.10"},
        {0.1, 20, 17, " 0.10000000000000001"},
        {1.0 / 3.0, 10, 8, "0.33333333"},
        {2.0 / 3.0, 10, 8, "0.66666667"},
        // carries
        {0.999, 5, 2, " 1.00"},
        {99.994, 5, 2, "99.99"},
        {12345.678, 10, 3, " 12345.678"},
        // large whole numbers: every digit of the stored value
        {1e22, 25, 1, "10000000000000000000000.0"},
        {1e23, 26, 0, "  99999999999999991611392."},
        {std::numeric_limits<double>::denorm_min(), 6, 3, " 0.000"},
        {1.0, 3, 0, " 1."},
        {7.0, 2, 0, "7."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected);
    }
}

TEST(FixedField, LeadingZeroOnlyWhenThereIsRoom) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.5, 3, 2, ".50"},   {0.5, 4, 2, "0.50"},   {0.5, 5, 2, " 0.50"},  {-0.5, 4, 2, "-.50"},
        {-0.5, 5, 2, "-0.50"}, {0.0, 3, 2, ".00"},   {0.0, 5, 2, " 0.00"},  {0.4, 3, 0, " 0."},
        {-0.4, 4, 0, " -0."}, {-1.0 / 3.0, 10, 8, "-.33333333"},
        // With no decimals the zero is the number's only digit: never left out.
        {0.4, 2, 0, "0."},    {0.4, 1, 0, "*"},      {0.5, 1, 0, "*"},      {-0.001, 3, 0, "-0."},
        {-0.001, 2, 0, "**"}, {3.0, 1, 0, "*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected);
    }
}

TEST(FixedField, SignOfValuesThatRoundToZero) {
    // A negative value keeps its minus even when it rounds to zero; a zero
    // whose sign bit is set is written as a plain zero.
    EXPECT_EQ(format_fixed(-0.001, 5, 2), "-0.00");
    EXPECT_EQ(format_fixed(-0.001, 4, 2), "-.00");
    EXPECT_EQ(format_fixed(-5e-6, 10, 5), "  -0.00001");
    EXPECT_EQ(format_fixed(-0.004, 6, 2), " -0.00");
    EXPECT_EQ(format_fixed(-0.0, 5, 2), " 0.00");
    EXPECT_EQ(format_fixed(-0.0, 4, 0), "  0.");
    EXPECT_EQ(format_fixed(-std::numeric_limits<double>::denorm_min(), 6, 2), " -0.00");
}

TEST(FixedField, AsterisksWhenTheTextDoesNotFit) {
    struct Case {
        double value;
        int width, decimals;
        const char* expected;
    };
    const Case cases[] = {
        {-12.5, 5, 2, "*****"},
        {123.456, 5, 2, "*****"},
        {99.996, 5, 2, "*****"},  // rounding adds a digit
        {1e10, 10, 0, "**********"},
        {7.0, 1, 0, "*"},
        {-0.001, 3, 2, "***"},
        {1e300, 8, 2, "********"},
        {12.5, 5, 2, "12.50"},  // exactly fills the field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " F" << c.width << "." << c.decimals);
        EXPECT_EQ(format_fixed(c.value, c.width, c.decimals), c.expected);
    }
}

// Random values and exact binary halves against the C library's correctly
// rounded conversion (nearest, ties to even), with the field's own rules for
// the zero before the point laid over it: a wide field always has room.
TEST(FixedField, AgreesWithCorrectlyRoundedConversion) {
    NearestRounding nearest;
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> scale(-6, 9);
    std::uniform_int_distribution<int> decimals(0, 9);
    std::uniform_int_distribution<long long> numerator(-2000000, 2000000);
    std::uniform_int_distribution<int> power(1, 10);
    char buf[512];
    for (int n = 0; n < 20000; ++n) {
        double v;
        int d;
        if (n % 2 == 0) {
            v = unit(rng) * std::pow(10.0, scale(rng));
            d = decimals(rng);
        } else {
            // k/2^p has p decimals; kept to p-1 of them, odd k is an exact tie.
            int p = power(rng);
            v = std::ldexp(static_cast<double>(numerator(rng)), -p);
            d = p - 1;
        }
        if (v == 0.0) continue;
        std::snprintf(buf, sizeof buf, "%#.*f", d, v);
        SCOPED_TRACE(testing::Message() << buf << " from " << v << " F40." << d);
        ASSERT_EQ(format_fixed(v, 40, d), pile_test::rj(buf, 40));
    }
}

// ---------------------------------------------------------------- Ew.d

TEST(ExponentField, FractionAndExponent) {
    struct Case {
        double value;
        int width, digits;
        const char* expected;
    };
    const Case cases[] = {
        {12.5, 10, 3, " 0.125E+02"},
        {12.5, 9, 3, "0.125E+02"},
        {12.5, 8, 3, ".125E+02"},   // no room for the zero
        {12.5, 7, 3, "*******"},
        {-12.5, 10, 3, "-0.125E+02"},
        {-12.5, 9, 3, "-.125E+02"},
        {-12.5, 8, 3, "********"},
        {0.0, 10, 3, " 0.000E+00"},
        {-0.0, 10, 3, " 0.000E+00"},
        {0.5, 10, 3, " 0.500E+00"},
        {1.0, 16, 4, "      0.1000E+01"},
        {0.1, 16, 4, "      0.1000E+00"},
        {0.000123456, 16, 4, "      0.1235E-03"},
        {123456789.0, 12, 6, "0.123457E+09"},
        // ties to even on exact halves, stored value otherwise
        {1.125, 10, 3, " 0.112E+01"},
        {1.375, 10, 3, " 0.138E+01"},
        {0.25, 8, 1, " 0.2E+00"},
        {0.15, 8, 1, " 0.1E+00"},
        // rounding that carries into the exponent
        {0.99996, 10, 3, " 0.100E+01"},
        {0.9995, 10, 3, " 0.100E+01"},
        {1e99, 10, 3, " 0.100+100"},
        // two exponent digits up to 99, then three without the letter
        {1e-100, 10, 3, " 0.100E-99"},
        {1e-101, 10, 3, " 0.100-100"},
        {1e100, 10, 3, " 0.100+101"},
        {1e120, 10, 3, " 0.100+121"},
        {-1e-200, 11, 4, "-0.1000-199"},
        {std::numeric_limits<double>::max(), 12, 5, " 0.17977+309"},
        {std::numeric_limits<double>::denorm_min(), 10, 3, " 0.494-323"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " E" << c.width << "." << c.digits);
        EXPECT_EQ(format_exponent(c.value, c.width, c.digits), c.expected);
    }
}

// The same check as for F fields: d significant digits are the C library's
// %.(d-1)e digits, and the exponent is one more than its exponent.
TEST(ExponentField, AgreesWithCorrectlyRoundedConversion) {
    NearestRounding nearest;
    std::mt19937_64 rng(4242);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> digits(1, 12);
    char buf[512];
    for (int n = 0; n < 20000; ++n) {
        double v;
        std::uint64_t b = bits(rng);
        std::memcpy(&v, &b, sizeof v);
        if (!std::isfinite(v) || v == 0.0) continue;
        int d = digits(rng);
        std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(v));
        std::string s = buf;
        std::size_t e = s.find('e');
        std::string mantissa = s.substr(0, 1) + (d > 1 ? s.substr(2, e - 2) : "");
        int exponent = std::atoi(s.c_str() + e + 1) + 1;
        std::string magnitude = std::to_string(std::abs(exponent));
        std::string exp_text = std::abs(exponent) <= 99
                                   ? std::string("E") + (exponent < 0 ? "-" : "+") + (magnitude.size() < 2 ? "0" : "") + magnitude
                                   : std::string(exponent < 0 ? "-" : "+") + magnitude;
        std::string expected = pile_test::rj(std::string(v < 0 ? "-" : "") + "0." + mantissa + exp_text, 30);
        SCOPED_TRACE(testing::Message() << buf << " from " << v << " E30." << d);
        ASSERT_EQ(format_exponent(v, 30, d), expected);
    }
}

// ---------------------------------------------------------------- NaN, infinities

TEST(NonFiniteValues, WordsRightJustifiedThenShorterThenAsterisks) {
    struct Case {
        double value;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {NaN, 10, "       NaN"}, {NaN, 3, "NaN"},         {NaN, 2, "**"},
        {INF, 10, "  Infinity"}, {INF, 8, "Infinity"},    {INF, 7, "    Inf"}, {INF, 3, "Inf"}, {INF, 2, "**"},
        {-INF, 10, " -Infinity"}, {-INF, 9, "-Infinity"}, {-INF, 8, "    -Inf"}, {-INF, 4, "-Inf"},
        {-INF, 3, "***"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " width " << c.width);
        EXPECT_EQ(format_fixed(c.value, c.width, 2), c.expected);
        EXPECT_EQ(format_exponent(c.value, c.width, 3), c.expected);
    }
}

// Every F or E field written from NaN or an infinity is counted, finite
// values are not; so is every number field filled with asterisks (a text of
// asterisks is no such field).
TEST(WrittenFields, NonFiniteAndAsteriskFieldsAreCounted) {
    clear_written_field_counts();
    records_of("(F8.2,E12.4,F8.2,I5,A3)", {1.0, 2.5, 1.0e300, 7, "***"});
    records_of("(F8.2,E12.4,'*****')", {-1.0e-320, -0.0});
    EXPECT_EQ(written_field_counts().non_finite, 0);
    EXPECT_EQ(written_field_counts().filled_with_asterisks, 1);  // 1.0e300 in F8.2
    records_of("(F8.2,E12.4,2F8.2)", {NaN, INF, 1.0, -INF});
    EXPECT_EQ(written_field_counts().non_finite, 3);
    records_of("(F3.1,I2,E5.1,F2.1)", {NaN, 100, 1.0, INF});  // NaN fits; the others do not
    EXPECT_EQ(written_field_counts().non_finite, 5);
    EXPECT_EQ(written_field_counts().filled_with_asterisks, 4);
    clear_written_field_counts();
    EXPECT_EQ(written_field_counts().non_finite, 0);
    EXPECT_EQ(written_field_counts().filled_with_asterisks, 0);
}

// ---------------------------------------------------------------- Iw, Iw.m, Aw, A

TEST(IntegerField, WidthMinimumDigitsAndSign) {
    struct Case {
        std::int32_t value;
        int width, min_digits;
        bool has_min;
        const char* expected;
    };
    const std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {5, 2, 2, true, "05"},
        {7, 4, 4, true, "0007"},
        {-5, 5, 3, true, " -005"},
        {123, 5, 2, true, "  123"},  // more digits than the minimum
        {0, 3, 1, true, "  0"},
        {0, 3, 0, true, "   "},  // Iw.0 writes a zero as blanks
        {5, 3, 0, false, "  5"},
        {-5, 3, 0, false, " -5"},
        {-12, 3, 0, false, "-12"},
        {0, 1, 0, false, "0"},
        {123, 2, 0, false, "**"},
        {-123, 3, 0, false, "***"},
        {5, 2, 3, true, "**"},  // the minimum digits do not fit
        {2147483647, 10, 0, false, "2147483647"},
        {lowest, 11, 0, false, "-2147483648"},
        {lowest, 10, 0, false, "**********"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " I" << c.width << "." << c.min_digits);
        EXPECT_EQ(format_integer(c.value, c.width, c.min_digits, c.has_min), c.expected);
    }
}

TEST(TextField, RightJustifiedOrCutFromTheLeft) {
    struct Case {
        const char* text;
        int width;
        const char* expected;
    };
    const Case cases[] = {
        {"AB", 5, "   AB"}, {"ABC", 3, "ABC"}, {"ABCDEF", 3, "ABC"}, {"", 3, "   "},
        {"AB  ", 0, "AB  "},  // A without a width: the whole text, trailing blanks too
        {"", 0, ""},         {"AB  ", 3, "AB "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "' A" << c.width);
        EXPECT_EQ(format_text(c.text, c.width), c.expected);
    }
}

// ---------------------------------------------------------------- layouts

TEST(Layout, ItemsGiveTheseRecords) {
    struct Case {
        const char* notation;
        std::vector<RecordValue> values;
        std::vector<std::string> expected;
    };
    const std::string ruler(73, '-');
    const Case cases[] = {
        {"(5X,F10.2)", {1.5}, {"           1.50"}},
        {"('1')", {}, {"1"}},  // column 1 is ordinary text
        {"('A',5X)", {}, {"A"}},  // no trailing blanks from a skip
        {"(5X)", {}, {""}},
        {"(I2,3X,I2)", {1, 2}, {" 1    2"}},
        {"(I3,2X,'|')", {1}, {"  1  |"}},
        {"(1X,'T')", {}, {" T"}},
        {"(/,/,/,'1',/,'X')", {}, {"", "", "", "1", "X"}},
        {"('x',2X,/,'y')", {}, {"x", "y"}},
        {"(3/)", {}, {"", "", "", ""}},
        {"(73('-'))", {}, {ruler}},
        {"(3('ab'),'c')", {}, {"abababc"}},
        {"(3E16.4)", {1.0, -2.0, 0.03125},
         {"      0.1000E+01     -0.2000E+01      0.3125E-01"}},
        {"(2(F5.1,1X))", {1.0, 2.0}, {"  1.0   2.0"}},
        {"(2(I2,'|'),'end')", {1, 2}, {" 1| 2|end"}},
        {"(2(I1,/))", {1, 2}, {"1", "2", ""}},
        {"(2(2(I1),'.'))", {1, 2, 3, 4}, {"12.34."}},
        {"('It''s')", {}, {"It's"}},
        {"(\"say \"\"hi\"\"\")", {}, {"say \"hi\""}},
        {"('a\"b',\"c'd\")", {}, {"a\"bc'd"}},
        {"('a, b (c)')", {}, {"a, b (c)"}},  // separators inside a literal are text
        {"(A,A5,A2)", {"ab ", "xyz", "long"}, {"ab   xyzlo"}},
        {"(5X,F10.2,2X,3E16.4,73('-'),I4.2,A3,A)",
         {1.25, 1.0, 2.0, 3.0, 7, "abcd", "z "},
         {"           1.25        0.1000E+01      0.2000E+01      0.3000E+01" + ruler + "  07abcz "}},
        // the notation in either case, with blanks, with or without the outer parentheses
        {"( f5.2 , 2x , i3 , a2 , e9.2 )", {0.5, 4, "q", 1.0}, {" 0.50    4 q 0.10E+01"}},
        {"5X,I2", {3}, {"      3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        EXPECT_EQ(records_of(c.notation, c.values), c.expected);
    }
}

TEST(Layout, OutputStopsAtAValueFieldWithNoValueLeft) {
    struct Case {
        const char* notation;
        std::vector<RecordValue> values;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"(I3)", {}, {""}},
        {"('a',I3,'b')", {}, {"a"}},
        {"(I3,' and ',I3,' more')", {1}, {"  1 and "}},  // a literal's own blanks are text
        {"(I3,5X,I3)", {1}, {"  1"}},
        {"(I3,/,I3)", {1}, {"  1", ""}},  // the break before the field is written
        {"(I3,/,'x',/,/,I3,'y')", {1}, {"  1", "x", "", ""}},
        {"(3F5.1,'end')", {1.0, 2.0}, {"  1.0  2.0"}},
        {"(2(F4.1,'|'))", {1.0}, {" 1.0|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notation);
        EXPECT_EQ(records_of(c.notation, c.values), c.expected);
    }
}

TEST(Layout, RepeatedFieldsAndGroupsAreExpandedInOrder) {
    RecordLayout layout = parse_layout("(2X,3E16.4,2(I2,'a'),4/)");
    using K = LayoutItem::Kind;
    const K expected[] = {K::Skip,    K::Exponent, K::Exponent, K::Exponent, K::Integer, K::Literal, K::Integer,
                          K::Literal, K::Break,    K::Break,    K::Break,    K::Break};
    ASSERT_EQ(layout.items.size(), std::size(expected));
    for (std::size_t i = 0; i < layout.items.size(); ++i) EXPECT_EQ(layout.items[i].kind, expected[i]) << i;
    EXPECT_EQ(layout.items[0].width, 2);
    EXPECT_EQ(layout.items[2].width, 16);
    EXPECT_EQ(layout.items[2].digits, 4);
    EXPECT_EQ(layout.items[5].text, "a");
}

TEST(Layout, MalformedNotationIsAProgrammingError) {
    const char* bad[] = {"(F5)", "(F0.2)", "(I0)", "(Q5)", "('abc)", "(2(I3)", "(I3))", "(I)", "(E10)", "(I3) x"};
    for (const char* notation : bad) {
        SCOPED_TRACE(notation);
        EXPECT_THROW(parse_layout(notation), std::logic_error);
    }
}

TEST(Layout, ValueOfTheWrongKindIsAProgrammingError) {
    EXPECT_THROW(records_of("(I3)", {1.5}), std::logic_error);
    EXPECT_THROW(records_of("(A)", {3}), std::logic_error);
    EXPECT_THROW(records_of("(F5.1)", {"x"}), std::logic_error);
    EXPECT_THROW(records_of("(E10.3)", {3}), std::logic_error);
}

// More values than the layout has fields would lose the rest without a
// trace: an internal error too. Fewer values stop the output at the first
// field without one.
TEST(Layout, ValuesBeyondTheFieldsAreAProgrammingError) {
    EXPECT_THROW(records_of("(I3)", {1, 2}), std::logic_error);
    EXPECT_THROW(records_of("('a',/,2F5.1)", {1.0, 2.0, 3.0}), std::logic_error);
    EXPECT_THROW(records_of("('no fields')", {1.0}), std::logic_error);
    EXPECT_EQ(records_of("(2(I3))", {1, 2}), (std::vector<std::string>{"  1  2"}));
}

TEST(Layout, FixedTextsAndStringsAreTextValues) {
    FixedText<3> length_label;
    length_label.assign("M.");  // "M. ", the last character a blank
    FixedText<7> weight_label;
    weight_label.assign("KN/M^3");
    const std::string owned = "held";
    EXPECT_EQ(records_of("(A,'|',A3,'|',A5,'|',A,'|',A2)", {length_label, length_label, length_label, weight_label, owned}),
              (std::vector<std::string>{"M. |M. |  M. |KN/M^3 |he"}));
}

// ---------------------------------------------------------------- records in a file

TEST(WriteRecord, EachRecordEndsWithCrLf) {
    EXPECT_EQ(file_bytes_after("(I3)", {5}), "  5\r\n");
    EXPECT_EQ(file_bytes_after("(/,/,/,'1',/,'2')", {}), "\r\n\r\n\r\n1\r\n2\r\n");
    EXPECT_EQ(file_bytes_after("('a',5X)", {}), "a\r\n");
    EXPECT_EQ(file_bytes_after("(F5.2,/,F5.2)", {0.125}), " 0.12\r\n\r\n");
}

TEST(WriteRecord, SuccessiveCallsAppendAndMatchFormatRecords) {
    pile_test::TempWorkDir dir;
    RecordLayout layout = parse_layout("(2X,A,I3)");
    TextFile f;
    open_text_file(f, "out.txt", FileMode::Write);
    write_record(f, layout, {"n=", 1});
    write_record(f, layout, std::vector<RecordValue>{"n=", 22});
    write_record(f, "(E10.3)", {12.5});
    close_text_file(f);
    EXPECT_EQ(pile_test::read_file("out.txt"), "  n=  1\r\n  n= 22\r\n 0.125E+02\r\n");
    EXPECT_EQ(format_records(layout, {"n=", 1}), "  n=  1\r\n");
    EXPECT_EQ(format_records(parse_layout("('a',/,'b')"), {}), "a\r\nb\r\n");
}

// The records formatted once go to both files, between records written to
// one of them; a long record does not leave anything in a shorter one after it.
TEST(WriteRecord, ToBothFilesWritesTheSameRecordsToEach) {
    pile_test::TempWorkDir dir;
    TextFile a, b;
    open_text_file(a, "a.txt", FileMode::Write);
    open_text_file(b, "b.txt", FileMode::Write);
    const RecordLayout curve = parse_layout("(8X,I5,/,40X,E17.4,E16.4)");
    write_record(a, "(A)", {"a only"});
    write_record_to_both(a, b, curve, {3, 0.5, -1234.5678});
    write_record(b, "(300X,'end')", {});
    write_record_to_both(a, b, parse_layout("(I3)"), {7});
    close_text_file(a);
    close_text_file(b);
    const std::string shared = "            3\r\n" + std::string(40, ' ') + "       0.5000E+00     -0.1235E+04\r\n";
    EXPECT_EQ(pile_test::read_file("a.txt"), "a only\r\n" + shared + "  7\r\n");
    EXPECT_EQ(pile_test::read_file("b.txt"), shared + std::string(300, ' ') + "end\r\n  7\r\n");
}

TEST(WriteFreeValues, TwelveColumnsEachAndANewRecordPastColumn80) {
    auto written = [](const std::vector<std::int32_t>& values) {
        pile_test::TempWorkDir dir;
        TextFile f;
        open_text_file(f, "out.txt", FileMode::Write);
        write_free_values(f, values);
        close_text_file(f);
        return pile_test::read_file("out.txt");
    };
    auto field = [](long long v) { return pile_test::rj(std::to_string(v), 12); };

    EXPECT_EQ(written({5, 10, 1, 3}), field(5) + field(10) + field(1) + field(3) + "\r\n");
    EXPECT_EQ((field(5) + field(10) + field(1) + field(3)).size(), 48u);
    EXPECT_EQ(written({}), "\r\n");
    EXPECT_EQ(written({-2147483647 - 1, 2147483647}), " -2147483648  2147483647\r\n");

    // Six fields fill 72 columns; a seventh would pass column 80.
    std::string six;
    for (int v = 1; v <= 6; ++v) six += field(v);
    EXPECT_EQ(written({1, 2, 3, 4, 5, 6}), six + "\r\n");
    EXPECT_EQ(written({1, 2, 3, 4, 5, 6, 7}), six + "\r\n" + field(7) + "\r\n");
    std::string second;
    for (int v = 7; v <= 12; ++v) second += field(v);
    EXPECT_EQ(written({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
              six + "\r\n" + second + "\r\n" + field(13) + "\r\n");

    // The initializer-list form writes the same.
    pile_test::TempWorkDir dir;
    TextFile f;
    open_text_file(f, "out.txt", FileMode::Write);
    write_free_values(f, {5, 10});
    write_free_values(f);
    close_text_file(f);
    EXPECT_EQ(pile_test::read_file("out.txt"), field(5) + field(10) + "\r\n\r\n");
}
