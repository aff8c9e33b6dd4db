// The sublayer searches of the assembly and of the end-bearing profile:
// summed bottoms, the sublayer a depth falls in, and a sublayer profile read
// at a depth. A search carries where the previous one ended, so that a grid
// walked down (or up) passes the sublayers once in all.
#include "capacity/sublayer_search.hpp"

#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

double sublayer_thickness(int i) { return SublayerProfile.bottom_depth[i] - SublayerProfile.top_depth[i]; }

void sum_sublayer_bottoms(SublayerBottoms& bottoms) {
    bottoms.count = SublayerProfile.count;
    double reached = 0.0;
    for (int m = 1; m <= bottoms.count; ++m) {
        reached = m == 1 ? sublayer_thickness(1) : reached + sublayer_thickness(m);
        bottoms.depth[m] = reached;
    }
}

int find_sublayer(const SublayerBottoms& bottoms, double z, int& from) {
    // Every sublayer's bottom lies at or below its top (the builder lays them
    // one increment apart), so the summed bottoms never decrease: the test
    // below is false from the answer on and true above it, and the answer is
    // reached from any start by stepping toward it.
    const auto passes = [&bottoms, z](int m) { return z - bottoms.depth[m] > sp(1e-6); };
    int m = from < 1 ? 1 : (from > bottoms.count + 1 ? bottoms.count + 1 : from);
    while (m > 1 && !passes(m - 1)) --m;
    while (m <= bottoms.count && passes(m)) ++m;
    from = m;
    return m;
}

double read_sublayer_profile(const Array2<double, 2, MAX_SUBLAYERS>& v, double z, const SublayerBottoms& bottoms,
                             int& from) {
    const int nseg = bottoms.count;
    if (z == 0.0) return v(1, 1);
    const int m = find_sublayer(bottoms, z, from);
    // Below the last sublayer the profile keeps its bottom value.
    if (m > nseg) return v(2, nseg);
    const double t = sublayer_thickness(m);
    const double top = bottoms.depth[m] - t;
    return v(1, m) + (v(2, m) - v(1, m)) * (z - top) / t;
}

}  // namespace pile
