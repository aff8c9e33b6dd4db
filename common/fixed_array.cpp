#include "common/fixed_array.hpp"

#include <cstdio>
#include <cstdlib>

namespace pile {

void index_out_of_range(long index, long low, long high, const char* what) {
    std::fprintf(stderr, "internal error: %s %ld outside %ld..%ld\n", what, index, low, high);
    std::abort();
}

}  // namespace pile
