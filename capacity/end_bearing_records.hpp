#pragma once
// The work records of the end bearing that the capacity routines hand one
// another within a method's assembly: the pairs per sublayer and what the
// plug decision reads per grid node. Program-wide, as the other records, so
// that the tests and the array names of an index fault reach them.
#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

// Values at the top (first index 1) and bottom (2) of each sublayer.
struct SublayerResultsRecord {
    Array2<double, 2, MAX_SUBLAYERS> unit_end_bearing;
    Array2<double, 2, MAX_SUBLAYERS> annulus_force;
    Array2<double, 2, MAX_SUBLAYERS> inner_unit_friction;
    Array2<double, 2, MAX_SUBLAYERS> inner_friction_force;
};

// Per grid node: what the plug decision reads.
struct PlugWorkRecord {
    Array1<double, MAX_GRID_NODES> node_annulus_force;
    Array1<double, MAX_GRID_NODES> plug_friction;
    Array1<double, MAX_GRID_NODES> plug_friction_increment;
    Array1<double, MAX_GRID_NODES> counted_plug_friction;
};

extern SublayerResultsRecord SublayerResults;
extern PlugWorkRecord PlugWork;

}  // namespace pile
