#pragma once
// The exact decimal expansion of a double, read digit by digit, and its
// rounding to the nearest, a value exactly halfway going to the even digit.
// Every number of the report and the plot-data file is written from these
// digits; no printf, no locale, no allocation.
#include <cstdint>

namespace pile {

// The digits of |value| for a finite value: |value| = 0.D1 D2 D3 ... x 10^point
// with D1 the first non-zero digit. The digits are made as they are read, so
// the first few cost a few steps whatever the size of the number; the
// expansion of every double ends (after at most 767 significant digits).
class DecimalExpansion {
public:
    explicit DecimalExpansion(double value);
    DecimalExpansion(const DecimalExpansion&) = delete;
    DecimalExpansion& operator=(const DecimalExpansion&) = delete;

    bool is_zero() const { return zero_; }
    int point() const { return point_; }  // 0 for zero
    // The next digit, 0 once the expansion has ended (always 0 for zero).
    int next_digit();
    // Whether every digit after those read is 0.
    bool rest_is_zero() const {
        return pending_ < 0 && integer_next_ >= integer_end_ && fraction_low_ == fraction_high_;
    }

private:
    // The integer part, at most 309 digits (made nine at a time, so with room
    // for 35 x 9); then the fraction as a binary fraction of FRACTION_LIMBS x
    // 32 bits, of which limbs low to high - 1 may be non-zero (a double's
    // fraction has at most 1074 bits).
    static constexpr int MAX_INTEGER_DIGITS = 315;
    static constexpr int FRACTION_LIMBS = 34;

    void set_integer(std::uint64_t mantissa, int shift);
    void set_fraction(std::uint64_t fraction, int bits);
    int fraction_digit();

    bool zero_ = false;
    int point_ = 0;
    int pending_ = -1;  // the first digit of a number below 1, read to find its point
    char integer_[MAX_INTEGER_DIGITS];
    int integer_length_ = 0;
    int integer_next_ = 0;
    int integer_end_ = 0;  // after the last non-zero digit
    std::uint32_t fraction_[FRACTION_LIMBS];
    int fraction_limbs_ = 0;
    int fraction_low_ = 0;
    int fraction_high_ = 0;
};

// Reads the next `keep` digits of the expansion (keep >= 0) and writes them,
// rounded to the nearest (exactly halfway: to the even digit), at `out` as
// characters. Returns true when the rounding carried into a new leading
// digit ("999" kept to 2 gives "100"): `out` then holds `keep` zeros and the
// rounded value is a 1 before them.
bool round_digits(DecimalExpansion& x, int keep, char* out);

}  // namespace pile
