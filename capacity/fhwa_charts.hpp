#pragma once
// The design charts of the FHWA side resistance: adhesion factors of cohesive
// soil, the ratio of the pile-soil friction angle to the soil friction angle,
// the lateral earth pressure coefficient K_delta and its correction factor
// C_F. Pure functions of their arguments and constant tables; the adhesion
// charts also read the unit system.

namespace pile {

// Adhesion factor against the undrained shear strength (ksf, or kPa in SI)
// and the penetration ratio into the clay, for the three soil arrangements.
double lookup_adhesion_case1(double su, double penetration_ratio);
double lookup_adhesion_case2(double su, double penetration_ratio);
double lookup_adhesion_case3(double su, double penetration_ratio);

// delta/phi against the displaced volume per unit length (ft^3/ft), one curve
// per pile type; a type outside 1 to 7 reads the steel-pipe curve.
double lookup_friction_angle_ratio(double displaced_volume, int pile_type);

// K_delta at soil friction angles of 25, 30, 35 and 40 degrees against the
// taper angle (degrees), blended between the curves of displaced volumes of
// 0.1, 1 and 10 ft^3/ft.
double lookup_k_delta_phi25(double taper_angle, double displaced_volume);
double lookup_k_delta_phi30(double taper_angle, double displaced_volume);
double lookup_k_delta_phi35(double taper_angle, double displaced_volume);
double lookup_k_delta_phi40(double taper_angle, double displaced_volume);

// Correction factor C_F on K_delta against delta/phi and the soil friction
// angle (degrees).
double lookup_k_delta_correction(double friction_angle_ratio, double friction_angle);

}  // namespace pile
