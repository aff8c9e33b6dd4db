#pragma once
// Comparison for expected values worked out independently in double
// arithmetic in the order the method gives its formula, with every literal
// constant at its single-precision value (0.029f = 0.028999999165534973,
// 57.2958f = 57.295799255371094, ...). A constant left at its plain decimal
// moves a result by parts in 10^8 to 10^11; 1e-13 lies far below that and
// far above the rounding of the arithmetic.
#include <cmath>

#define EXPECT_TO_LAST_DIGITS(actual, expected) EXPECT_NEAR((actual), (expected), 1e-13 * std::fabs(expected))
