#pragma once
// Exact decimal expansion of a double and rounding of that expansion to the
// nearest, ties to the even digit. Every number of the report and the
// plot-data file is written from these digits; no printf, no locale.
#include <string>

namespace pile {

// |value| = 0.DIGITS x 10^point, DIGITS without leading or trailing zeros;
// for zero, digits is empty and point is 0. Only for finite values.
struct ExactDecimal {
    std::string digits;
    int point = 0;
};

ExactDecimal exact_decimal(double value);

// The first `keep` digits of the expansion rounded to the nearest, a value
// exactly halfway going to the even last digit. Returns the kept digits
// (exactly `keep` of them, or keep + 1 when rounding carried into a new
// leading digit: "999" kept to 2 gives "100"); keep <= 0 gives "" or "1".
std::string round_digits(const ExactDecimal& x, int keep);

}  // namespace pile
