#pragma once
// The constants that several parts of the engine share, defined once so that
// they cannot drift apart. Each keeps the single-precision decimal its users
// were written with (see common/single_precision.hpp), which is why pi comes
// in more than one rounding: a formula keeps the one it uses, and the
// different values are not merged.
#include "common/single_precision.hpp"

namespace pile {

// Angles: the methods give their friction and taper angles in degrees.
constexpr double DEGREES_PER_RADIAN = sp(57.2958);
constexpr double RADIANS_PER_DEGREE = sp(0.01745);  // the taper angle to radians
// Pi for the perimeters (and the Revised Lambda stiffness term), and a
// quarter of it for the areas of the sections: the longer value in the
// capacity methods, the four-digit one in the section areas the echo prints,
// in the solver's steel areas and in the FHWA plugged and closed-end areas.
constexpr double PI = sp(3.14159);
constexpr double QUARTER_PI = sp(0.7853975);
constexpr double QUARTER_PI_SHORT = sp(0.7854);

// Below this a value counts as zero (an inside diameter, a batter angle, a
// friction angle, a strength, a limit or a perimeter that is not given), and
// the clay rules raise a bottom effective stress and the strength ratio to it
// before they divide by them or take a power of them.
constexpr double ZERO_FLOOR = sp(1e-10);

// The K a sublayer gets where the soil data give none; the echo shows it in
// place of a zero, so the two must agree.
constexpr double DEFAULT_K = sp(0.8);

// A soil layer thinner than this (ft or m) gets no layer curves in the
// load transfer and is passed over by the friction angle read for a curve:
// both must skip the same layers.
constexpr double MIN_LAYER_THICKNESS = sp(0.11);

// The load-transfer curves' movements are given in inches.
constexpr double INCHES_PER_METRE = sp(39.37);

// The FHWA charts are read in ksf: an SI strength is converted to ksf for
// them, and the end-bearing limit read from them back to kPa.
constexpr double KPA_PER_KSF = sp(47.88);

}  // namespace pile
