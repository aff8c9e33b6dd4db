#pragma once
// Digitised design charts and soil correlations read by the capacity methods
// and the input echo. Pure functions of their arguments and of constant
// tables; the CPT lookup also reads the CPT profile.
#include <limits>

namespace pile {

// Limiting unit skin friction (ksf) of API RP-2A against the soil-pile
// friction angle delta (degrees).
double lookup_api_friction_limit(double delta);
// Bearing capacity factor Nq of API RP-2A against delta (degrees).
double lookup_api_nq(double delta);
// Nq of the Army Corps chart against the friction angle (degrees).
double lookup_nq_army_corps(double phi);
// Nq of the FHWA chart against the friction angle (degrees).
double lookup_nq_fhwa(double phi);
// Limiting unit end bearing (tsf) of FHWA against the friction angle (degrees).
double lookup_limit_end_bearing_fhwa(double phi);
// End-bearing coefficient alpha_t of FHWA against the friction angle
// (degrees) and the length-to-diameter ratio.
double lookup_alpha_t(double phi, double ratio);
// Cone tip resistance of the CPT profile at a depth (ft or m), in the unit of
// the profile; 0 for an empty profile.
double interpolate_cpt_qc_at_depth(double depth);
// Where a walk of lookups down the CPT profile stands: the depth last looked
// up and the point its search stopped at. Every point it stepped past lies
// above that depth, and so above any deeper one: a lookup at that depth or
// below starts there, one above it from the top. The points' depths need not
// grow; the answers are those of lookups from the top.
struct CptPosition {
    double depth = -std::numeric_limits<double>::infinity();
    int point = 2;
};
// The same lookup, started where `from` stands and moved to its answer.
double interpolate_cpt_qc_at_depth(double depth, CptPosition& from);
// Friction angle of a sand from its SPT blow count N at the effective
// vertical stress s (psi). phi is in and out: in some cases it keeps the value
// passed in; in every case it is then limited from above.
void compute_friction_angle_from_spt(double& phi, double blow_count, double stress_psi);

// The chart rule shared by every chart: clamped to the end values, linear
// between points (x increasing).
double read_chart(const double* x, const double* y, int points, double at);

}  // namespace pile
