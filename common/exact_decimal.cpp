// The exact decimal expansion of a double, made digit by digit in fixed
// buffers: the integer part converted whole, the fraction multiplied by ten
// one digit at a time.
#include "common/exact_decimal.hpp"

#include <bit>
#include <cmath>
#include <cstring>

namespace pile {

namespace {
constexpr std::uint32_t BILLION = 1000000000u;
// Below 2^1024; the three words of the shifted mantissa are written at limbs
// shift / 32 to shift / 32 + 2, shift at most 1023.
constexpr int INTEGER_LIMBS = 34;
}

DecimalExpansion::DecimalExpansion(double value) {
    if (value == 0.0 || !std::isfinite(value)) {
        zero_ = true;
        return;
    }
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exp2;
    if (biased == 0) {
        exp2 = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exp2 = biased - 1075;
    }
    // |value| = mantissa * 2^exp2, the mantissa made odd.
    const int zeros = std::countr_zero(mantissa);
    mantissa >>= zeros;
    exp2 += zeros;
    if (exp2 >= 0) {
        set_integer(mantissa, exp2);
    } else if (-exp2 < 64) {
        set_integer(mantissa >> -exp2, 0);
        set_fraction(mantissa & ((std::uint64_t{1} << -exp2) - 1), -exp2);
    } else {
        set_integer(0, 0);
        set_fraction(mantissa, -exp2);
    }
    if (integer_length_ > integer_next_) {
        point_ = integer_length_ - integer_next_;
    } else {
        // Below 1: the zeros that open the fraction place the point.
        int d;
        while ((d = fraction_digit()) == 0) --point_;
        pending_ = d;
    }
}

// The digits of mantissa * 2^shift, most significant first, without leading
// zeros, at integer_[integer_next_ .. integer_length_ - 1], as values 0 to 9.
void DecimalExpansion::set_integer(std::uint64_t mantissa, int shift) {
    char* const end = integer_ + MAX_INTEGER_DIGITS;
    char* p = end;
    if (shift <= 11) {  // below 2^64: the mantissa has at most 53 bits
        for (std::uint64_t u = mantissa << shift; u != 0; u /= 10) *--p = static_cast<char>(u % 10);
    } else {
        // Up to 2^1024 in 32-bit limbs, least significant first, divided by
        // 10^9 over and over; each remainder gives nine digits.
        std::uint32_t limbs[INTEGER_LIMBS] = {};
        const int q = shift / 32, r = shift % 32;
        const std::uint64_t low = mantissa << r;
        limbs[q] = static_cast<std::uint32_t>(low);
        limbs[q + 1] = static_cast<std::uint32_t>(low >> 32);
        limbs[q + 2] = r == 0 ? 0 : static_cast<std::uint32_t>(mantissa >> (64 - r));
        int n = q + 3;
        while (n > 0 && limbs[n - 1] == 0) --n;
        while (n > 0) {
            std::uint64_t rest = 0;
            for (int i = n - 1; i >= 0; --i) {
                const std::uint64_t v = (rest << 32) | limbs[i];
                limbs[i] = static_cast<std::uint32_t>(v / BILLION);
                rest = v % BILLION;
            }
            while (n > 0 && limbs[n - 1] == 0) --n;
            for (int j = 0; j < 9; ++j, rest /= 10) *--p = static_cast<char>(rest % 10);
        }
        while (p < end && *p == 0) ++p;
    }
    integer_next_ = static_cast<int>(p - integer_);
    integer_length_ = MAX_INTEGER_DIGITS;
    integer_end_ = integer_length_;
    while (integer_end_ > integer_next_ && integer_[integer_end_ - 1] == 0) --integer_end_;
}

// The fraction fraction / 2^bits (fraction below 2^bits, bits >= 1), held as
// fraction * 2^(32 limbs - bits) over 2^(32 limbs).
void DecimalExpansion::set_fraction(std::uint64_t fraction, int bits) {
    fraction_limbs_ = (bits + 31) / 32;
    const int s = 32 * fraction_limbs_ - bits;
    const std::uint64_t low = fraction << s;
    const std::uint32_t words[3] = {static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32),
                                    s == 0 ? 0u : static_cast<std::uint32_t>(fraction >> (64 - s))};
    for (int i = 0; i < fraction_limbs_; ++i) fraction_[i] = i < 3 ? words[i] : 0u;
    fraction_low_ = 0;
    fraction_high_ = fraction_limbs_;
    while (fraction_high_ > 0 && fraction_[fraction_high_ - 1] == 0) --fraction_high_;
    while (fraction_low_ < fraction_high_ && fraction_[fraction_low_] == 0) ++fraction_low_;
}

// The fraction times ten: what passes 1 is the digit. Only the limbs from the
// lowest to the highest non-zero one take part.
int DecimalExpansion::fraction_digit() {
    if (fraction_low_ == fraction_high_) return 0;
    std::uint64_t carry = 0;
    for (int i = fraction_low_; i < fraction_high_; ++i) {
        const std::uint64_t v = static_cast<std::uint64_t>(fraction_[i]) * 10 + carry;
        fraction_[i] = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    int digit = 0;
    if (carry != 0) {
        if (fraction_high_ < fraction_limbs_) fraction_[fraction_high_++] = static_cast<std::uint32_t>(carry);
        else digit = static_cast<int>(carry);
    }
    while (fraction_low_ < fraction_high_ && fraction_[fraction_low_] == 0) ++fraction_low_;
    return digit;
}

int DecimalExpansion::next_digit() {
    if (pending_ >= 0) {
        const int d = pending_;
        pending_ = -1;
        return d;
    }
    if (integer_next_ < integer_length_) return integer_[integer_next_++];
    return fraction_digit();
}

bool round_digits(DecimalExpansion& x, int keep, char* out) {
    for (int i = 0; i < keep; ++i) out[i] = static_cast<char>('0' + x.next_digit());
    const int next = x.next_digit();
    bool up;
    if (next != 5) up = next > 5;
    else if (!x.rest_is_zero()) up = true;
    else up = keep > 0 && (out[keep - 1] - '0') % 2 == 1;  // exactly halfway: to even
    if (!up) return false;
    int i = keep - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i < 0) return true;
    ++out[i];
    return false;
}

}  // namespace pile
