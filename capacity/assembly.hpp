#pragma once
// The per-method assembly: unit end bearing, end-bearing force, soil-plug
// friction and the end-bearing profile along the pile, plus the side
// resistance on the depth grid shared by several methods.
#include "capacity/charts.hpp"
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

void compute_unit_end_bearing();
void assemble_method_capacity();
void compute_end_bearing_profile();

// The cone resistance of a sublayer as the end bearing and the annulus force
// take it, with its fallbacks (the profile at the sublayer's top, then the
// blow count at 2.1168 ksf / 100 kPa of atmospheric pressure), in ksf or kPa.
// `cpt` carries the profile lookups of one walk down the sublayers.
double end_bearing_sublayer_qc(int sublayer, CptPosition& cpt);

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

void compute_skin_friction_api();

}  // namespace pile
