// Revised Lambda side resistance: at every node the side capacity of the
// shaft above it, lambda x (mean effective stress + 2 x mean strength) x
// perimeter x depth, with lambda from the pile-soil stiffness Pi2 and the
// ratio of mean strength to mean stress; differenced into a unit friction,
// capped by the sublayer's maximum and accumulated again.
#include "capacity/revised_lambda.hpp"

#include <cmath>

#include "common/constants.hpp"
#include "common/fixed_array.hpp"
#include "common/interpolation.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double DEPTH_TOLERANCE = sp(1e-6);
constexpr double TIP_AREA_GIVEN = sp(1e-4);
constexpr double LAMBDA_FLOOR = sp(0.14);
constexpr double STRENGTH_RATIO_SPLIT = sp(0.4);
// Below this the differenced friction is taken as not defined by the
// formula (a capacity that does not grow) and the node above's is kept.
constexpr double LEAST_DIFFERENCED_FRICTION = sp(1e-7);

// Per sublayer: strength, stress x thickness, strength x thickness.
struct SublayerTerms {
    Array1<double, MAX_SUBLAYERS> strength;
    Array1<double, MAX_SUBLAYERS> stress_thickness;
    Array1<double, MAX_SUBLAYERS> strength_thickness;
};

double mean_stress_of(int j) {
    return (SublayerProfile.effective_stress(1, j) + SublayerProfile.effective_stress(2, j)) / 2;
}

void prepare_sublayer_terms(SublayerTerms& terms) {
    const int nseg = SublayerProfile.count;
    for (int j = 1; j <= nseg; ++j) {
        double& k = SublayerProfile.lateral_earth_pressure[j];
        if (k == 0.0) k = 1.0;
        if (SublayerProfile.soil_type[j] > 1.0) {
            terms.strength[j] = SublayerProfile.undisturbed_shear_strength[j];
        } else {
            // The friction angle itself, not reduced as in API RP-2A.
            const double phi = SublayerProfile.friction_angle[j];
            terms.strength[j] = k * mean_stress_of(j) * std::tan(phi / DEGREES_PER_RADIAN);
        }
    }
    // No strength in the sublayers that lie wholly within the zero-friction
    // length; their stresses still count in the mean stress.
    const double zf = PileInput.zero_friction_length;
    double bottom = 0.0;
    for (int j = 1; j <= nseg; ++j) {
        bottom = bottom + SublayerProfile.thickness[j];
        if (!(bottom <= zf + DEPTH_TOLERANCE)) break;
        terms.strength[j] = 0.0;
    }
    for (int j = 1; j <= nseg; ++j) {
        const double t = SublayerProfile.thickness[j];
        terms.stress_thickness[j] = t * mean_stress_of(j);
        terms.strength_thickness[j] = terms.strength[j] * t;
    }
}

// The sublayer holding a node and the sums of the sublayers above it, carried
// from node to node down the grid. A node on a boundary belongs to the
// sublayer above; the walk stops at the last sublayer.
struct NodeSearch {
    int j = 1;
    double bottom = 0.0;
    double stress_sum = 0.0;
    double strength_sum = 0.0;
};

// Mean effective stress and mean strength from the surface down to depth z.
// Below the last sublayer both continue at its bottom values.
void surface_means(const SublayerTerms& terms, NodeSearch& at, double z, double& sigma_m, double& s_m) {
    const int nseg = SublayerProfile.count;
    while (z - at.bottom > DEPTH_TOLERANCE && at.j < nseg) {
        at.stress_sum = at.stress_sum + terms.stress_thickness[at.j];
        at.strength_sum = at.strength_sum + terms.strength_thickness[at.j];
        ++at.j;
        at.bottom = at.bottom + SublayerProfile.thickness[at.j];
    }
    const int j = at.j;
    const double t = SublayerProfile.thickness[j];
    const double top_stress = SublayerProfile.effective_stress(1, j);
    const double bottom_stress = SublayerProfile.effective_stress(2, j);
    const bool below = z - at.bottom > DEPTH_TOLERANCE;
    const double d = below ? t : z - (at.bottom - t);
    const double sigma_z = from_lower_point_across(top_stress, bottom_stress, d, t);
    if (j == 1 && !below) {
        sigma_m = (sigma_z + top_stress) / 2;
        s_m = terms.strength[1];
        return;
    }
    const double excess = below ? z - at.bottom : 0.0;
    sigma_m = (at.stress_sum + (sigma_z + top_stress) / 2 * d + bottom_stress * excess) / z;
    s_m = (at.strength_sum + terms.strength[j] * d + terms.strength[j] * excess) / z;
}

// The pile's cross-section for Pi2, in square inches or square millimetres.
double stiffness_area(bool english) {
    if (PileInput.tip_area > TIP_AREA_GIVEN) return PileInput.tip_area * (english ? 144.0 : 1.0e6);
    const double d = PileInput.outside_diameter;
    const double di = PileInput.enhanced_end_inside_diameter;
    return (d * d - di * di) * QUARTER_PI;
}

double lambda_of(double pi2, double sigma_m, double s_m) {
    // A pile without strength around it: no lambda, and no lower bound.
    if (pi2 == 0.0) return 0.0;
    const double r = s_m / sigma_m;
    double lambda = r < STRENGTH_RATIO_SPLIT ? sp(0.178) - sp(0.016) * std::log(pi2)
                                             : sp(0.232) - sp(0.032) * std::log(pi2);
    // Written so that a NaN (a degenerate pile) also takes the floor.
    if (!(lambda >= LAMBDA_FLOOR)) lambda = LAMBDA_FLOOR;
    return lambda;
}

}  // namespace

void compute_skin_friction_revised_lambda() {
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const double dz = AnalysisOptions.length_increment;
    const double dzv = AnalysisOptions.vertical_increment;
    const double d = PileInput.outside_diameter;
    const double e = PileInput.elastic_modulus;
    const double p = english ? PI * d / 12.0 : PI * d / 1000.0;
    const double area = stiffness_area(english);

    static SublayerTerms terms;
    prepare_sublayer_terms(terms);

    // A node below the last sublayer takes the last sublayer's values.
    auto sublayer_of = [nseg](int k) { return k <= nseg ? k : nseg; };
    static Array1<double, MAX_GRID_NODES> capacity;
    auto& friction = MethodProfiles.lambda_unit_friction;
    NodeSearch search;
    search.bottom = SublayerProfile.thickness[1];
    for (int k = 1; k <= n; ++k) {
        const double z = (k - 1) * dzv;
        DepthGrid.coordinate[k] = z;
        double sigma_m, s_m;
        surface_means(terms, search, z, sigma_m, s_m);
        const double pi2 = english ? PI * 1000.0 * d * (z * z) * s_m / (area * sp(0.1) * e)
                                   : PI * 1.0e6 * d * (z * z) * s_m / (area * sp(2.54) * e);
        // The vertical depth, also on a battered pile.
        const double q = lambda_of(pi2, sigma_m, s_m) * (sigma_m + 2 * s_m) * p * z;
        const double above = k == 1 ? 0.0 : capacity[k - 1];
        double f = (q - above) / (p * dz);
        if (k >= 2 && f < LEAST_DIFFERENCED_FRICTION) f = friction[k - 1];
        const double limit = SublayerProfile.max_unit_friction[sublayer_of(k)];
        if (limit < f) f = limit;
        friction[k] = f;
        capacity[k] = above + f * p * dz;
    }

    if (AnalysisOptions.loading_type == LoadingType::TENSION) {
        for (int k = 1; k <= n; ++k) {
            capacity[k] = capacity[k] * AnalysisOptions.tension_reduction_factor;
            friction[k] = friction[k] * AnalysisOptions.tension_reduction_factor;
        }
    }

    // Each increment weighted with the LRFD friction factor of the sublayer
    // that ends at its lower node.
    double weighted = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double increment = k == 1 ? capacity[1] : capacity[k] - capacity[k - 1];
        weighted = weighted + increment * SublayerProfile.lrfd_friction_factor[sublayer_of(k)];
        DepthGrid.weighted_side_capacity[k] = weighted;
        MethodProfiles.lambda_side_capacity[k] = weighted;
    }
}

}  // namespace pile
