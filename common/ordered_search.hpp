#pragma once
// A search by halving over the numbers of an ordered table: the first number
// at which a test holds, for a test that fails up to some number and holds
// from it on (as "the point's depth is not above d" does down points whose
// depths never decrease). It makes only the comparisons the test makes, so it
// gives the number a walk from the first one would stop at.

namespace pile {

// The first i from `first` to `last` for which reached(i) holds, or last + 1
// when it holds for none.
template <typename Test>
int first_reaching(int first, int last, Test reached) {
    int end = last + 1;
    while (first < end) {
        const int mid = first + (end - first) / 2;
        if (reached(mid)) end = mid;
        else first = mid + 1;
    }
    return first;
}

}  // namespace pile
