#pragma once
// The records of the load transfer and settlement: the t-z curve table, the
// q-z curve, the section table, the load-settlement curve and the solver's
// state. The curves, the solver, the load-settlement section and the
// verification curves write and read them; the run control resets them and
// names their arrays. Each of those routines has its own header.
// Internal units: English inches, psi, lb; SI metres, kPa, kN.
#include <cstdint>

#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

inline constexpr int TZ_CURVE_POINTS = 10;
// Room for the layer curves of 80 soil points and for a node curve at every
// grid node.
inline constexpr int MAX_TZ_CURVES = MAX_GRID_NODES;
inline constexpr int MAX_SECTION_ROWS = MAX_TABLE_ROWS;
inline constexpr int MAX_LOAD_SETTLEMENT_POINTS = MAX_TIP_MOVEMENTS;

// The solver writes the layer curves of the report into slots 1 to
// curve_count, then its node curves over them in slots 1 to the node count;
// the verification curves (write_verification_tz_curves, after the
// load-settlement section) then write theirs over slots 1 to the number of
// verification depths.
struct TzCurveTableRecord {
    std::int32_t curve_count = 0;
    Array1<std::int32_t, MAX_TZ_CURVES> number;
    Array1<std::int32_t, MAX_TZ_CURVES> point_count;
    Array1<double, MAX_TZ_CURVES> depth;
    Array1<std::int32_t, MAX_TZ_CURVES> curve_kind;
    Array1<double, MAX_TZ_CURVES> t_max;
    Array1<double, MAX_TZ_CURVES> friction_angle;
    Array2<double, TZ_CURVE_POINTS, MAX_TZ_CURVES> load_transfer;  // (point, curve)
    Array2<double, TZ_CURVE_POINTS, MAX_TZ_CURVES> movement;       // (point, curve)
};

struct QzCurveRecord {
    std::int32_t point_count = 0;
    Array1<double, TZ_CURVE_POINTS> tip_load;
    Array1<double, TZ_CURVE_POINTS> tip_movement;
};

struct PileSectionTableRecord {
    std::int32_t row_count = 0;
    Array1<double, MAX_SECTION_ROWS> distance;
    Array1<double, MAX_SECTION_ROWS> axial_stiffness;
};

struct LoadSettlementCurveRecord {
    std::int32_t movement_count = 0;
    Array1<double, MAX_LOAD_SETTLEMENT_POINTS> tip_movement;
    Array1<double, MAX_LOAD_SETTLEMENT_POINTS> tip_load;
    Array1<double, MAX_LOAD_SETTLEMENT_POINTS> top_load;
    Array1<double, MAX_LOAD_SETTLEMENT_POINTS> top_movement;
};

struct TzSolverStateRecord {
    double tolerance = 0.0;
    double total_length = 0.0;
    double element_diameter = 0.0;
    std::int32_t node_count = 0;
};

extern TzCurveTableRecord TzCurveTable;
extern QzCurveRecord QzCurve;
extern PileSectionTableRecord PileSectionTable;
extern LoadSettlementCurveRecord LoadSettlementCurve;
extern TzSolverStateRecord TzSolverState;

}  // namespace pile
