// The internal error of an index outside an array's bounds.
#include "common/fixed_array.hpp"

#include <string>

namespace pile {

// Builds a message such as "first index 0 outside 1..5" and keeps the array's address, the bad
// index and the bounds as fields, so a handler can name the array without parsing the text.
IndexFault::IndexFault(const void* array_address, long bad_index, long low_bound, long high_bound,
                       const char* which_index)
    : std::out_of_range(std::string(which_index) + " " + std::to_string(bad_index) + " outside " +
                        std::to_string(low_bound) + ".." + std::to_string(high_bound)),
      array(array_address),
      index(bad_index),
      low(low_bound),
      high(high_bound),
      which(which_index) {}

// Always throws and never returns, as its [[noreturn]] declaration promises the checked accessors.
void index_out_of_range(const void* array, long index, long low, long high, const char* which) {
    throw IndexFault(array, index, low, high, which);
}

}  // namespace pile
