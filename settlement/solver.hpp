#pragma once
// The load-transfer solver: from each assumed tip movement, element by
// element up to the pile head, into the load-settlement curve.
#include <cstdint>

namespace pile {

void solve_load_transfer(std::int32_t print_switch);

// The node curve that the load transfer at depth y from the head reads: the
// first of curves 1 to n - 1 at or below y, or n - 1 when all lie above it.
// `from` is the answer for the element below (n - 1 for the lowest one). The
// node curves are laid at equal steps down the pile and the march goes up
// it, so the answer only moves up and a march walks the curves once in all.
// A batter within a hair of 90 degrees has a cosine below zero (the
// single-precision pi is a little above pi): the depths then fall from curve
// to curve, and the search starts from the first curve for every element.
int node_curve_at(double y, int from, int n);

}  // namespace pile
