#pragma once
// The literal constants of the computation are single-precision decimals
// widened to double (0.8 is 0.800000011920929, 1e-10 is 1.000000013351432e-10).
// Every such literal is written through sp() so that the widening is visible
// at the place of use: sp(0.8) is the double nearest to the float nearest 0.8.
#include <limits>

namespace pile {

static_assert(std::numeric_limits<double>::is_iec559, "the engine needs IEEE 754 doubles");
static_assert(std::numeric_limits<float>::is_iec559, "the engine needs IEEE 754 floats");

constexpr double sp(double literal) { return static_cast<double>(static_cast<float>(literal)); }

}  // namespace pile
