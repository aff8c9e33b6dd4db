// API RP-2A unit skin friction: the alpha rule in clay and silt, K times the
// effective stress times tan(phi - 5) in sand, limited. Also the unit end
// bearing in sand, which Revised Lambda takes too: Nq times the effective
// stress, under the user's or the default limit.
#include "capacity/api_rp2a.hpp"

#include <cmath>

#include "capacity/charts.hpp"
#include "capacity/side_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/constants.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

// Default limiting unit skin friction against the friction angle, linear
// between 20, 25, 30, 35 and 40 degrees, each range including its upper end.
// The SI values are a table of their own, not the English ones converted.
double default_friction_limit(double phi, bool english) {
    if (english) {
        if (phi <= 20) return sp(1.0);
        if (phi <= 25) return sp(1.0) + (phi - 20) * sp(0.4) / 5;
        if (phi <= 30) return sp(1.4) + (phi - 25) * sp(0.3) / 5;
        if (phi <= 35) return sp(1.7) + (phi - 30) * sp(0.3) / 5;
        if (phi <= 40) return sp(2.0) + (phi - 35) * sp(0.4) / 5;
        return sp(2.4);
    }
    if (phi <= 20) return sp(47.8);
    if (phi <= 25) return sp(47.8) + (phi - 20) * sp(19.2) / 5;
    if (phi <= 30) return sp(67.0) + (phi - 25) * sp(16.1) / 5;
    if (phi <= 35) return sp(83.1) + (phi - 30) * sp(12.4) / 5;
    if (phi <= 40) return sp(95.5) + (phi - 35) * sp(19.3) / 5;
    return sp(114.8);
}

}  // namespace

void compute_skin_friction_api() {
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const int nseg = SublayerProfile.count;
    static Array2<double, 2, MAX_SUBLAYERS> pairs;

    for (int j = 1; j <= nseg; ++j) {
        if (SublayerProfile.soil_type[j] > 1.0) {
            const double psi = clay_strength_ratio(j);
            const double su = SublayerProfile.undisturbed_shear_strength[j];
            double alpha = psi <= 1.0 ? sp(0.5) * std::pow(psi, sp(-0.5)) : sp(0.5) * std::pow(psi, sp(-0.25));
            if (1.0 < alpha) alpha = 1.0;
            pairs(1, j) = alpha * su;
            pairs(2, j) = alpha * su;
        } else {
            const double delta = SublayerProfile.friction_angle[j] - 5;
            const double a = SublayerProfile.lateral_earth_pressure[j] * std::tan(delta / DEGREES_PER_RADIAN);
            double ft = a * SublayerProfile.effective_stress(1, j);
            double fb = a * SublayerProfile.effective_stress(2, j);
            double cap = lookup_api_friction_limit(delta);
            if (!english) cap = cap * sp(47.8);
            if (cap < ft) ft = cap;
            if (cap < fb) fb = cap;
            pairs(1, j) = ft;
            pairs(2, j) = fb;
        }
        MethodProfiles.unit_friction_pairs(1, j, MethodCode::API_RP2A) = pairs(1, j);
        MethodProfiles.unit_friction_pairs(2, j, MethodCode::API_RP2A) = pairs(2, j);
    }

    // Node limits: the limit of sublayer k, the one whose top is node k; the
    // last node on the bottom of the last sublayer takes the last one's.
    static Array1<double, MAX_GRID_NODES> limits;
    const int n = DepthGrid.point_count;
    for (int k = 1; k <= n; ++k) {
        const int j = k <= nseg ? k : nseg;
        if (SublayerProfile.max_unit_friction[j] == NO_LIMIT_VALUE && SublayerProfile.soil_type[j] == 1.0) {
            SublayerProfile.max_unit_friction[j] = default_friction_limit(SublayerProfile.friction_angle[j], english);
        }
        limits[k] = SublayerProfile.max_unit_friction[j];
    }

    build_side_resistance_profile(pairs, &limits, true);
}

namespace {

// Default limit of the unit end bearing against Nq, when the user gives none.
constexpr double DEFAULT_LIMIT_NQ[5] = {8, 12, 20, 40, 50};
constexpr double DEFAULT_LIMIT_ENGLISH[5] = {40, 60, 100, 200, 250};
constexpr double DEFAULT_LIMIT_SI[5] = {1900, 2900, 4800, 9600, 12000};

}  // namespace

EndBearingPair api_unit_end_bearing(const SandEndBearing& s) {
    double qlim = s.max_unit_bearing;
    if (!s.has_maximum) {
        qlim = read_chart(DEFAULT_LIMIT_NQ, s.english ? DEFAULT_LIMIT_ENGLISH : DEFAULT_LIMIT_SI, 5, s.nq);
    }
    EndBearingPair q;
    q.top = s.nq * s.stress_top;
    q.bottom = s.nq * s.stress_bottom;
    cap_at(q.top, qlim);
    cap_at(q.bottom, qlim);
    return q;
}

}  // namespace pile
