#pragma once
// Conversion of a real to a 32-bit integer by truncation toward zero. In C++
// such a conversion of a non-finite or out-of-range real is undefined, so every
// one in the engine goes through this helper, which compares first.
#include <cstdint>
#include <optional>

namespace pile {

inline std::optional<std::int32_t> truncate_to_int32(double x) {
    // Exclusive bounds: any real strictly between them truncates into range.
    // NaN fails both comparisons and is rejected.
    if (!(x > -2147483649.0 && x < 2147483648.0)) return std::nullopt;
    return static_cast<std::int32_t>(x);
}

}  // namespace pile
