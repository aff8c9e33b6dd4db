#pragma once
// Linear interpolation between two points of a table, in the four ways the
// engine writes it. Each table lookup first finds its interval its own way
// (from the first point or from a position carried along a walk, by halving
// with first_reaching of common/ordered_search.hpp, stopping at the first
// point not below the argument or at the first one strictly above it) and
// settles the end values and a pair of equal abscissae itself, since the
// lookups differ in all of these; what is left is one of the forms below.
//
// The forms are not interchangeable. In exact arithmetic they agree; in
// doubles each rounds after every operation, so the same interval and
// argument can give results a unit in the last place apart (with x1 = 0,
// x2 = 10, y1 = 0, y2 = 1 and x = 3 the lower point gives 3 / 10, the nearest
// double to 0.3, and the slope form 0.1 * 3, the next double above it). A
// lookup keeps the form it was written and checked in, so that no printed
// digit moves, and so each form here evaluates exactly its expression, in
// its order, with nothing fused (the build sets -ffp-contract=off). Products
// are written in one order for all callers: a product of two doubles is the
// same whichever factor comes first.
//
// None of them guards against equal abscissae (the quotient is then a NaN or
// infinite): a lookup that can meet them tests for them before calling.

namespace pile {

// From the lower point, the offset above it and the width of the interval
// given: y1 + (y2 - y1) * offset / width. For a lookup that knows the width
// as a stored thickness rather than as the difference of two depths.
constexpr double from_lower_point_across(double y1, double y2, double offset, double width) {
    return y1 + (y2 - y1) * offset / width;
}

// From the lower point: y1 + (y2 - y1) * (x - x1) / (x2 - x1), the rise
// scaled by the offset before the division.
constexpr double from_lower_point(double x1, double y1, double x2, double y2, double x) {
    return from_lower_point_across(y1, y2, x - x1, x2 - x1);
}

// From the upper point, back down: y2 - (x2 - x) * (y2 - y1) / (x2 - x1).
// The form of the digitised charts, read at the first point at or above the
// argument.
constexpr double from_upper_point(double x1, double y1, double x2, double y2, double x) {
    return y2 - (x2 - x) * (y2 - y1) / (x2 - x1);
}

// From the lower point along the slope: y1 + (y2 - y1) / (x2 - x1) * (x - x1),
// the slope divided out before it is scaled by the offset.
constexpr double from_lower_point_by_slope(double x1, double y1, double x2, double y2, double x) {
    return y1 + (y2 - y1) / (x2 - x1) * (x - x1);
}

// The weight of x in the interval, (x - x1) / (x2 - x1), for a lookup that
// reads several columns at one argument ...
constexpr double interval_weight(double x1, double x2, double x) { return (x - x1) / (x2 - x1); }

// ... and a column's value at that weight: y1 + (y2 - y1) * w.
constexpr double at_weight(double y1, double y2, double w) { return y1 + (y2 - y1) * w; }

}  // namespace pile
