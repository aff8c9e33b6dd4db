#include "common/exact_decimal.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pile {

namespace {

// An unsigned integer in base 1e9 limbs, least significant first.
struct BigDecimal {
    std::vector<std::uint32_t> limbs;

    void multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
            limb = static_cast<std::uint32_t>(v % 1000000000u);
            carry = v / 1000000000u;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % 1000000000u));
            carry /= 1000000000u;
        }
    }

    std::string to_string() const {
        std::string s;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            std::string part = std::to_string(limbs[i]);
            if (i + 1 != limbs.size()) s.append(9 - part.size(), '0');
            s += part;
        }
        std::size_t first = s.find_first_not_of('0');
        return first == std::string::npos ? std::string() : s.substr(first);
    }
};

}  // namespace

ExactDecimal exact_decimal(double value) {
    ExactDecimal out;
    if (value == 0.0 || !std::isfinite(value)) return out;
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exp2;
    if (biased == 0) {
        exp2 = -1074;
    } else {
        mantissa |= std::uint64_t{1} << 52;
        exp2 = biased - 1075;
    }
    // value = mantissa * 2^exp2
    BigDecimal big;
    big.limbs.push_back(static_cast<std::uint32_t>(mantissa % 1000000000u));
    big.limbs.push_back(static_cast<std::uint32_t>((mantissa / 1000000000u) % 1000000000u));
    big.limbs.push_back(static_cast<std::uint32_t>(mantissa / 1000000000000000000u));
    int decimal_shift = 0;  // value = big * 10^decimal_shift
    if (exp2 >= 0) {
        int e = exp2;
        while (e >= 31) { big.multiply(1u << 31); e -= 31; }
        if (e > 0) big.multiply(1u << e);
    } else {
        // mantissa / 2^k = mantissa * 5^k / 10^k
        int k = -exp2;
        decimal_shift = -k;
        while (k >= 13) { big.multiply(1220703125u); k -= 13; }  // 5^13
        std::uint32_t p = 1;
        while (k-- > 0) p *= 5;
        if (p != 1) big.multiply(p);
    }
    std::string digits = big.to_string();
    out.point = static_cast<int>(digits.size()) + decimal_shift;
    std::size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);
    out.digits = std::move(digits);
    return out;
}

std::string round_digits(const ExactDecimal& x, int keep) {
    const std::string& d = x.digits;
    const int n = static_cast<int>(d.size());
    if (keep < 0) return std::string();  // below half a unit of the kept place
    if (keep >= n) {
        std::string s = d;
        s.append(static_cast<std::size_t>(keep - n), '0');
        return s;
    }
    std::string kept = d.substr(0, static_cast<std::size_t>(keep));
    char next = d[static_cast<std::size_t>(keep)];
    // Digits are stored without trailing zeros, so anything after `next` is non-zero.
    bool more = keep + 1 < n;
    bool up;
    if (next > '5') up = true;
    else if (next < '5') up = false;
    else if (more) up = true;
    else up = !kept.empty() && ((kept.back() - '0') % 2 == 1);  // exactly halfway: to even
    if (!up) return kept;
    int i = keep - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
        --i;
    }
    if (i < 0) return "1" + kept;
    kept[static_cast<std::size_t>(i)] = static_cast<char>(kept[static_cast<std::size_t>(i)] + 1);
    return kept;
}

}  // namespace pile
