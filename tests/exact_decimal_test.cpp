// The exact decimal expansion of a double and its rounding, and the two small
// helpers every numeric routine leans on: the arrays indexed from 1 and the
// checked truncation of a real to a 32-bit integer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "common/checked_convert.hpp"
#include "common/exact_decimal.hpp"
#include "common/fixed_array.hpp"

using namespace pile;

namespace {

double from_bits(std::uint64_t bits) {
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The whole expansion: every digit up to the last non-zero one.
struct Expansion {
    std::string digits;
    int point = 0;
};

Expansion expand(double value) {
    DecimalExpansion x(value);
    Expansion e;
    e.point = x.point();
    if (x.is_zero()) return e;
    do {
        e.digits += static_cast<char>('0' + x.next_digit());
    } while (!x.rest_is_zero());
    return e;
}

// The expansion read back: 0.DIGITS x 10^point.
double read_back(const Expansion& x) {
    std::string text = "0." + x.digits + "e" + std::to_string(x.point);
    return std::strtod(text.c_str(), nullptr);
}

// The first `keep` digits of the value rounded, with the 1 of a carry before them.
std::string rounded(double value, int keep) {
    DecimalExpansion x(value);
    std::string out(static_cast<std::size_t>(keep), '?');
    const bool carry = round_digits(x, keep, out.data());
    return carry ? "1" + out : out;
}

}  // namespace

TEST(ExactDecimal, KnownExpansions) {
    struct Case {
        double value;
        const char* digits;
        int point;
    };
    const Case cases[] = {
        {0.5, "5", 0},
        {0.125, "125", 0},
        {0.375, "375", 0},
        {12.5, "125", 2},
        {1.0, "1", 1},
        {100.0, "1", 3},
        {1024.0, "1024", 4},
        {0.0625, "625", -1},
        {9223372036854775808.0, "9223372036854775808", 19},  // 2^63, more than one limb
        {0.1, "1000000000000000055511151231257827021181583404541015625", 0},
        {1.0 / 3.0, "333333333333333314829616256247390992939472198486328125", 0},
        {-2.5, "25", 1},  // the sign is not part of the expansion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Expansion x = expand(c.value);
        EXPECT_EQ(x.digits, c.digits);
        EXPECT_EQ(x.point, c.point);
    }
}

TEST(ExactDecimal, ZeroOfEitherSignHasNoDigits) {
    for (double z : {0.0, -0.0}) {
        DecimalExpansion e(z);
        EXPECT_TRUE(e.is_zero());
        EXPECT_TRUE(e.rest_is_zero());
        EXPECT_EQ(e.next_digit(), 0);
        Expansion x = expand(z);
        EXPECT_EQ(x.digits, "");
        EXPECT_EQ(x.point, 0);
    }
}

TEST(ExactDecimal, ExtremesOfTheRange) {
    struct Case {
        double value;
        std::size_t length;
        int point;
        const char* head;
        const char* tail;
    };
    // 2^-1074 is 5^1074 / 10^1074: 751 digits, all of them significant.
    const Case cases[] = {
        {std::numeric_limits<double>::denorm_min(), 751, -323, "494065645841246544176568792868", "533447265625"},
        {3 * std::numeric_limits<double>::denorm_min(), 752, -322, "148219693752373963252970637860", "600341796875"},
        {std::numeric_limits<double>::min(), 715, -307, "222507385850720138309023271733", "396728515625"},
        {std::numeric_limits<double>::max(), 309, 309, "179769313486231570814527423731", "184124858368"},
        {1e120, 120, 120, "999999999999999980003468347394", "181077037056"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Expansion x = expand(c.value);
        EXPECT_EQ(x.digits.size(), c.length);
        EXPECT_EQ(x.point, c.point);
        EXPECT_EQ(x.digits.substr(0, std::strlen(c.head)), c.head);
        ASSERT_GE(x.digits.size(), std::strlen(c.tail));
        EXPECT_EQ(x.digits.substr(x.digits.size() - std::strlen(c.tail)), c.tail);
    }
}

// Over random bit patterns: the expansion has no leading or trailing zero,
// reads back to the same double, and a value m * 2^-k with m odd has exactly
// k digits after the point, the last of them a 5.
TEST(ExactDecimal, RandomDoublesExpandExactly) {
    std::mt19937_64 rng(20240611);
    int checked = 0;
    while (checked < 3000) {
        double v = from_bits(rng());
        if (!std::isfinite(v) || v == 0.0) continue;
        ++checked;
        SCOPED_TRACE(v);
        Expansion x = expand(v);
        ASSERT_FALSE(x.digits.empty());
        EXPECT_NE(x.digits.front(), '0');
        EXPECT_NE(x.digits.back(), '0');
        EXPECT_EQ(x.digits.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(read_back(x), std::fabs(v));
        int e2 = 0;
        double m = std::frexp(std::fabs(v), &e2);  // |v| = m * 2^e2, 0.5 <= m < 1
        // Bring the significand to an odd integer: |v| = odd * 2^-k.
        double odd = std::ldexp(m, 53);
        int k = 53 - e2;
        while (std::fmod(odd, 2.0) == 0.0) {
            odd /= 2.0;
            --k;
        }
        int after_point = static_cast<int>(x.digits.size()) - x.point;
        if (k > 0) {
            EXPECT_EQ(after_point, k);
            EXPECT_EQ(x.digits.back(), '5');
        } else {
            EXPECT_LE(after_point, 0);
        }
    }
}

TEST(RoundDigits, NearestWithExactHalvesToEven) {
    struct Case {
        double value;
        int keep;
        const char* expected;
    };
    const Case cases[] = {
        {0.125, 2, "12"},     // exactly halfway, 2 is even
        {0.375, 2, "38"},     // exactly halfway, 7 goes up to 8
        {0.625, 2, "62"},
        {0.875, 2, "88"},
        {0.1251, 2, "13"},    // above halfway (0.12509999999999998899...)
        {0.1249, 2, "12"},
        {0.126, 2, "13"},
        {2.5, 1, "2"},        // 2.5 to a whole number
        {3.5, 1, "4"},
        {0.999, 2, "100"},    // carry into a new leading digit
        {999.5, 3, "1000"},   // a tie that carries
        {998.5, 3, "998"},
        {0.125, 3, "125"},
        {0.125, 6, "125000"},  // more digits than the expansion: zeros
        {0.5, 0, ""},          // 0.5 to nothing: halfway, to the even zero
        {0.51, 0, "1"},
        {0.6, 0, "1"},
        {0.4999, 0, ""},
        {0.1, 1, "1"},
        {0.1, 17, "10000000000000001"},  // 0.1000000000000000055511...
        {1e300, 3, "100"},               // 1.0000000000000000525...e300
        {std::numeric_limits<double>::denorm_min(), 2, "49"},  // 4.94065645841246544...e-324
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " keep " + std::to_string(c.keep));
        EXPECT_EQ(rounded(c.value, c.keep), c.expected);
    }
}

// Digits read one at a time and the rounding of what follows them: the kept
// digits of 12.5 after its first digit, the rest of 1024 after "10".
TEST(RoundDigits, RoundsTheDigitsThatFollowThoseRead) {
    DecimalExpansion x(12.5);
    EXPECT_EQ(x.point(), 2);
    EXPECT_EQ(x.next_digit(), 1);
    char out[2];
    EXPECT_FALSE(round_digits(x, 1, out));
    EXPECT_EQ(out[0], '2');  // 2.5 to even
    EXPECT_TRUE(x.rest_is_zero());

    DecimalExpansion y(1024.0);
    EXPECT_EQ(y.next_digit(), 1);
    EXPECT_EQ(y.next_digit(), 0);
    EXPECT_FALSE(y.rest_is_zero());
    EXPECT_FALSE(round_digits(y, 1, out));
    EXPECT_EQ(out[0], '2');  // 2.4 to 2
}

TEST(RoundDigits, DecimalHalvesThatAreNotBinaryHalvesRoundByTheirExactValue) {
    // 0.015 is stored a little below the halfway point and 0.025 a little
    // above it, so neither goes to the even digit.
    struct Case {
        double value;
        int keep;  // digits kept of 0.0xyz..., whose point is -1
        const char* expected;
    };
    const Case cases[] = {
        {0.015, 1, "1"},  // 0.014999999999999999444...
        {0.025, 1, "3"},  // 0.025000000000000001387...
        {0.035, 1, "4"},  // 0.035000000000000003330...
        {0.045, 1, "4"},  // 0.044999999999999998334...
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ASSERT_EQ(DecimalExpansion(c.value).point(), -1);
        EXPECT_EQ(rounded(c.value, c.keep), c.expected);
    }
}

TEST(TruncateToInt32, TowardZeroInsideTheRange) {
    struct Case {
        double value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {0.0, 0},
        {-0.0, 0},
        {1e-300, 0},
        {2.7, 2},
        {-2.7, -2},
        {-0.9, 0},
        {15.0, 15},
        {2147483647.0, 2147483647},
        {2147483647.9, 2147483647},
        {-2147483648.0, -2147483647 - 1},
        {-2147483648.9, -2147483647 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        std::optional<std::int32_t> n = truncate_to_int32(c.value);
        ASSERT_TRUE(n.has_value());
        EXPECT_EQ(*n, c.expected);
    }
}

TEST(TruncateToInt32, RejectsWhatDoesNotFit) {
    const double cases[] = {2147483648.0,
                            -2147483649.0,
                            1e10,
                            -1e300,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN()};
    for (double v : cases) {
        SCOPED_TRACE(v);
        EXPECT_FALSE(truncate_to_int32(v).has_value());
    }
}

TEST(FixedArray, OneDimensionalStartsAtOne) {
    Array1<int, 4> a;
    for (long i = 1; i <= 4; ++i) EXPECT_EQ(a[i], 0);  // zero before first use
    for (long i = 1; i <= 4; ++i) a[i] = static_cast<int>(10 * i);
    EXPECT_EQ(a.data[0], 10);
    EXPECT_EQ(a.data[3], 40);
    static_assert(Array1<int, 4>::size() == 4);
    a.fill(7);
    const Array1<int, 4>& c = a;
    EXPECT_EQ(c[1], 7);
    EXPECT_EQ(c[4], 7);
}

TEST(FixedArray, TwoAndThreeDimensionalAreColumnMajor) {
    Array2<int, 3, 2> b;
    for (long i = 1; i <= 3; ++i)
        for (long j = 1; j <= 2; ++j) b(i, j) = static_cast<int>(10 * i + j);
    // The first index runs fastest: a column is contiguous.
    const int expected2[] = {11, 21, 31, 12, 22, 32};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(b.data[static_cast<std::size_t>(k)], expected2[k]);
    static_assert(Array2<int, 3, 2>::rows() == 3 && Array2<int, 3, 2>::columns() == 2);

    Array3<int, 2, 3, 2> t;
    for (long i = 1; i <= 2; ++i)
        for (long j = 1; j <= 3; ++j)
            for (long k = 1; k <= 2; ++k) t(i, j, k) = static_cast<int>(100 * i + 10 * j + k);
    EXPECT_EQ(t.data[0], 111);
    EXPECT_EQ(t.data[1], 211);
    EXPECT_EQ(t.data[2], 121);
    EXPECT_EQ(t.data[6], 112);
    EXPECT_EQ(t.data[11], 232);
    t.fill(-1);
    EXPECT_EQ(t(2, 3, 2), -1);
}

// An index outside the bounds is an internal error the run frame catches:
// it carries the array, the index that failed and its bounds.
TEST(FixedArray, IndexOutsideTheBoundsIsAnInternalError) {
    if (!CHECKED_INDEX) GTEST_SKIP() << "index checks are compiled out";
    Array1<double, 5> a;
    Array2<double, 3, 4> b;
    Array3<double, 2, 2, 2> t;
    struct Case {
        const char* name;
        std::function<void()> access;
        const void* array;
        const char* which;
        long index, high;
    };
    const Case cases[] = {
        {"a[0]", [&] { a[0] = 1.0; }, &a, "index", 0, 5},
        {"a[6]", [&] { a[6] = 1.0; }, &a, "index", 6, 5},
        {"b(4, 1)", [&] { b(4, 1) = 1.0; }, &b, "first index", 4, 3},
        {"b(1, 0)", [&] { b(1, 0) = 1.0; }, &b, "second index", 0, 4},
        {"t(1, 1, 3)", [&] { t(1, 1, 3) = 1.0; }, &t, "third index", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.access();
            ADD_FAILURE() << "no internal error";
        } catch (const IndexFault& f) {
            EXPECT_EQ(f.array, c.array);
            EXPECT_STREQ(f.which, c.which);
            EXPECT_EQ(f.index, c.index);
            EXPECT_EQ(f.low, 1);
            EXPECT_EQ(f.high, c.high);
            EXPECT_EQ(std::string(f.what()),
                      std::string(c.which) + " " + std::to_string(c.index) + " outside 1.." + std::to_string(c.high));
        }
    }
    // The last valid element of each is reachable.
    a[5] = 1.0;
    b(3, 4) = 1.0;
    t(2, 2, 2) = 1.0;
    EXPECT_EQ(a.data[4], 1.0);
    EXPECT_EQ(b.data[11], 1.0);
    EXPECT_EQ(t.data[7], 1.0);
}
