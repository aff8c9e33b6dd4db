#pragma once
// Records of the run control that only its own routines use.
#include <cstdint>

#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

// Result columns of the capacity tables, per grid node.
struct ResultColumnsRecord {
    Array1<double, MAX_GRID_NODES> depth_column;
    Array1<double, MAX_GRID_NODES> length_column;
    Array1<double, MAX_GRID_NODES> fhwa_total;
    Array1<double, MAX_GRID_NODES> army_corps_total;
    Array1<double, MAX_GRID_NODES> lambda_total;
    Array1<double, MAX_GRID_NODES> user_total;
    Array1<double, MAX_GRID_NODES> method_total;
    Array1<double, MAX_GRID_NODES> lambda_end_bearing;
};

// What the sublayer builder keeps over one run: the sublayer count, and the
// running friction-angle estimate and critical depth, which carry from
// sublayer to sublayer and from the first pass into the second.
struct SublayerSetupRecord {
    std::int32_t segment_count = 0;   // NSEG
    double friction_angle_estimate = 0.0;
    double critical_depth_running = 0.0;
};

// What the load-transfer hand-over needs of each method that ran in this run,
// by ListedMethod: the tables save it, the pass sequence hands it over.
struct HandOverRecord {
    Array1<std::int32_t, 9> ran;
    Array2<double, MAX_GRID_NODES, 9> unfactored_end_bearing;
};

extern ResultColumnsRecord ResultColumns;
extern SublayerSetupRecord SublayerSetup;
extern HandOverRecord HandOver;

}  // namespace pile
