#pragma once
// The t-z curves along the shaft and the q-z curve at the tip, and the soil
// values they take at a depth: what the solver and the verification curves
// build their curves with. The curves are written into the records of
// settlement/load_transfer.hpp.
#include <cstdint>
#include <string_view>

namespace pile {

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

// A printed list of t-z curves (the solver's layer curves, the verification
// curves): the heading of the report's list, then for each curve a record of
// its number, point count and depth and one record per point.
void write_tz_curve_heading();
inline constexpr std::string_view TZ_CURVE_RECORD = "(8X,I5,I11,E16.4)";
inline constexpr std::string_view TZ_POINT_RECORD = "(40X,E17.4,E16.4)";

}  // namespace pile
