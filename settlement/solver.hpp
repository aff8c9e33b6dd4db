#pragma once
// The load-transfer solver: from each assumed tip movement, element by
// element up to the pile head, into the load-settlement curve.
#include <cstdint>

namespace pile {

void solve_load_transfer(std::int32_t print_switch);

}  // namespace pile
