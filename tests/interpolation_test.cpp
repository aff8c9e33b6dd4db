// The interpolation forms of the table lookups: each gives the line through
// the two points (on a node, between, and extrapolated beyond either end,
// which the lookups clamp before they call), each rounds the way its
// expression rounds, and none hides a pair of equal abscissae.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/interpolation.hpp"

using namespace pile;

namespace {

struct FormCase {
    const char* name;
    double x1, y1, x2, y2, x;
    // Expected from the lower point, from the upper point, along the slope
    // and by the weight.
    double lower, upper, slope, weight;
};

void expect_same(double actual, double expected, const char* name, const char* form) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << name << ", " << form << ": " << actual;
    } else {
        EXPECT_EQ(actual, expected) << name << ", " << form;
    }
}

}  // namespace

TEST(Interpolation, EachFormGivesItsOwnRounding) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The doubles of [1/4, 1/2) lie 2^-54 apart: the one nearest 0.3 is
    // 0.3 - 0.2 * 2^-54, the next above it 0.3 + 0.8 * 2^-54, and three
    // below it 0.3 - 3.2 * 2^-54.
    const double point3 = 0x1.3333333333333p-2, point3_up = 0x1.3333333333334p-2,
                 point3_down3 = 0x1.3333333333330p-2;
    const FormCase cases[] = {
        // Through (2, 5) and (6, 13): slope 2, every step exact.
        {"on the lower point", 2, 5, 6, 13, 2, 5, 5, 5, 5},
        {"on the upper point", 2, 5, 6, 13, 6, 13, 13, 13, 13},
        {"between", 2, 5, 6, 13, 3, 7, 7, 7, 7},
        {"below the lower point", 2, 5, 6, 13, 0, 1, 1, 1, 1},
        {"above the upper point", 2, 5, 6, 13, 8, 17, 17, 17, 17},
        // (0, 0) to (10, 1) at 3. Lower point: 1 * 3 / 10, the double nearest
        // 0.3. Upper point: 1 - 7 / 10; the double nearest 0.7 is
        // 0.7 - 0.8 * 2^-54 and the difference, exact, is 0.3 + 0.8 * 2^-54.
        // Slope: 1 / 10 * 3; the double nearest 0.1 is 0.1 + 0.4 * 2^-56, three
        // times it 0.3 + 0.3 * 2^-54, half-way between two doubles, rounded
        // to the even one, the upper. Weight: 3 / 10 and 1 times it.
        {"a tenth of a rise of one", 0, 0, 10, 1, 3, point3, point3_up, point3_up, point3},
        // (0, 0) to (10, 3) at 1. Lower point and slope: 3 * 1 / 10 and
        // 3 / 10 * 1, both the double nearest 0.3. Upper point: 3 - 27 / 10;
        // the double nearest 2.7 is 2.7 + 0.4 * 2^-51 = 2.7 + 3.2 * 2^-54 and
        // the difference, exact, is 0.3 - 3.2 * 2^-54. Weight: 1 / 10, then
        // 3 times the double nearest 0.1, as above.
        {"a tenth of a rise of three", 0, 0, 10, 3, 1, point3, point3_down3, point3, point3_up},
        // Two points at one depth: 0 / 0 or 2 / 0 * 0 in every form. Each
        // lookup that can meet such a pair tests for it first.
        {"equal abscissae", 2, 5, 2, 7, 2, nan, nan, nan, nan},
    };
    for (const FormCase& c : cases) {
        expect_same(from_lower_point(c.x1, c.y1, c.x2, c.y2, c.x), c.lower, c.name, "from the lower point");
        expect_same(from_lower_point_across(c.y1, c.y2, c.x - c.x1, c.x2 - c.x1), c.lower, c.name,
                    "from the lower point, across the width");
        expect_same(from_upper_point(c.x1, c.y1, c.x2, c.y2, c.x), c.upper, c.name, "from the upper point");
        expect_same(from_lower_point_by_slope(c.x1, c.y1, c.x2, c.y2, c.x), c.slope, c.name, "along the slope");
        expect_same(at_weight(c.y1, c.y2, interval_weight(c.x1, c.x2, c.x)), c.weight, c.name, "by the weight");
    }
}
