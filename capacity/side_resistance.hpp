#pragma once
// The side-resistance profile on the depth grid, shared by the methods that
// give their unit skin friction as a pair per sublayer.
#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

// The side-resistance steps shared by API RP-2A, NGI, ICP/MTD, FUGRO and UWA:
// grid unit friction from the sublayer pairs, capped unit friction, side
// increments and the LRFD-weighted side capacity.
void build_side_resistance_profile(const Array2<double, 2, MAX_SUBLAYERS>& pairs,
                                   const Array1<double, MAX_GRID_NODES>* node_limits, bool tension_on_grid);
// Its first step, which FHWA and USACE share as well: the unit friction f of
// every grid node from the sublayer pairs (0 above the zero-friction length),
// with the node depths written into DepthGrid.coordinate.
void compute_grid_unit_friction(const Array2<double, 2, MAX_SUBLAYERS>& pairs, Array1<double, MAX_GRID_NODES>& f);
// The friction limit of each grid node: the maximum unit friction of the
// sublayer whose top the node is; the last node, on the bottom of the last
// sublayer, takes the last one's.
void fill_node_friction_limits(Array1<double, MAX_GRID_NODES>& limit);

}  // namespace pile
