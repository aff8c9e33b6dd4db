#pragma once
// Load transfer and settlement: t-z and q-z curves, the tip-to-head solver,
// the load-settlement section and the t-z curves at the verification depths.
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

void set_unit_labels(std::int32_t unit_system);
double interpolate_skin_friction_at_depth(double depth);
double interpolate_residual_ratio_at_depth(double depth);
double interpolate_reference_movement_at_depth(double depth);
std::int32_t find_soil_type_at_depth(double depth);
double interpolate_friction_angle_at_depth(double depth);
double army_corps_sand_stiffness(double phi);
void make_clay_tz_curve(int k, double reference_movement, double residual_ratio);
void make_sand_tz_curve(int k, double reference_movement);
void apply_tz_multipliers(int k, double depth);
// Curve k at a depth below ground, once its caller has set t_max, the kind and
// the friction angle: number k, ten points, the reference movement and the
// residual ratio at that depth, the builder of its kind, the multipliers.
void fill_tz_curve(int k, double depth);
void make_qz_curve(double ultimate_tip_load, std::int32_t tip_soil_type, double tip_friction_angle,
                   double tip_reference_movement);

void solve_load_transfer(std::int32_t print_switch);
void run_load_settlement_analysis();
void write_verification_tz_curves();

}  // namespace pile
