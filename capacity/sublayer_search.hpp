#pragma once
// Finding the sublayer a depth falls in, and reading a profile given as a
// pair per sublayer at a depth: the searches of the assembly and of the
// end-bearing profile, which walk a grid down (or up) the sublayers.
#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

// A sublayer's thickness, bottom - top.
double sublayer_thickness(int sublayer);

// The bottoms of the sublayers summed from the ground surface down, one
// thickness (bottom - top) at a time: the depths the sublayer searches
// compare a depth with.
struct SublayerBottoms {
    int count = 0;
    Array1<double, MAX_SUBLAYERS> depth;
};
void sum_sublayer_bottoms(SublayerBottoms& bottoms);

// The sublayer a depth falls in: the first one whose summed bottom the depth
// does not pass by more than 1e-6, or count + 1 when it passes them all.
// `from` is where the previous search of the same sequence of depths ended,
// and is moved to this one's answer: the searches of a grid walk down (or up)
// the sublayers once in all.
int find_sublayer(const SublayerBottoms& bottoms, double depth, int& from);

// Reads a sublayer profile (top and bottom value of each sublayer) at a depth:
// linear within the sublayer, a depth on a boundary taking the bottom value of
// the sublayer above, and below the last sublayer its bottom value. `from` as
// for find_sublayer.
double read_sublayer_profile(const Array2<double, 2, MAX_SUBLAYERS>& v, double depth, const SublayerBottoms& bottoms,
                             int& from);

}  // namespace pile
