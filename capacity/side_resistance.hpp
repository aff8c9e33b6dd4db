#pragma once
// The side-resistance profile on the depth grid, shared by the methods that
// give their unit skin friction as a pair per sublayer, and the strength
// ratio that the alpha rules in clay share.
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

// The strength ratio su / sigma'v of a clay or silt sublayer for the alpha
// rules (API RP-2A, NGI and the plug friction), raised to ZERO_FLOOR. The
// sublayer's bottom effective stress is first raised to ZERO_FLOOR in place,
// and the later methods read it so raised.
double clay_strength_ratio(int sublayer);

}  // namespace pile
