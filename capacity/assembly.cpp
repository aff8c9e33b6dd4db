// The per-method assembly: end-bearing force at the sublayer boundaries, the
// friction of the soil plug inside an open-ended pile, and their values at
// the grid nodes.
#include "capacity/assembly.hpp"

#include <cmath>

#include "capacity/charts.hpp"
#include "capacity/end_bearing_profile.hpp"
#include "capacity/end_bearing_records.hpp"
#include "capacity/side_resistance.hpp"
#include "capacity/sublayer_search.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double HALF_PI = sp(1.570795);

bool uses_own_pairs(int code) {
    return code == MethodCode::FHWA || code == MethodCode::ARMY_CORPS || code == MethodCode::NGI ||
           code == MethodCode::ICP_MTD || code == MethodCode::FUGRO || code == MethodCode::UWA;
}

}  // namespace

void assemble_method_capacity() {
    compute_unit_end_bearing();

    const int code = AnalysisState.current_method_code;
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const int nseg = SublayerProfile.count;
    const double d = PileInput.outside_diameter;
    const double di = PileInput.enhanced_end_inside_diameter;
    const double le = PileInput.enhanced_end_length;
    const double dz = AnalysisOptions.length_increment;
    const double dzv = AnalysisOptions.vertical_increment;

    // End-bearing force on the pile's end section at each boundary. An open
    // pile under a cone-penetration method bears with the cone resistance of
    // the sublayer that begins at the boundary; below the last sublayer, that
    // of the last one.
    const bool cone_annulus = code >= MethodCode::NGI && di > sp(1e-4);
    CptPosition cpt;
    for (int i = 1; i <= nseg; ++i) {
        for (int e = 1; e <= 2; ++e) {
            double q = SublayerResults.unit_end_bearing(e, i);
            if (cone_annulus) {
                int s = e == 1 ? i : i + 1;
                if (s > nseg) s = nseg;
                q = end_bearing_sublayer_qc(s, cpt);
            }
            if (PileInput.tip_area > sp(1e-4)) {
                SublayerResults.annulus_force(e, i) = q * PileInput.tip_area;
            } else {
                SublayerResults.annulus_force(e, i) = q * QUARTER_PI * (d * d - di * di) / (english ? 144.0 : 1.0e6);
            }
        }
    }

    // Friction of the soil plug against the inside of the pile, summed from
    // the ground surface down.
    double force = 0.0;
    for (int i = 1; i <= nseg; ++i) {
        const double type = SublayerProfile.soil_type[i];
        double f_top, f_bot;
        if (type - 1.0 <= sp(1e-6)) {
            const double phi = SublayerProfile.friction_angle[i];
            const double a = SublayerProfile.lateral_earth_pressure[i] * std::tan((phi - 5) / DEGREES_PER_RADIAN);
            f_top = a * SublayerProfile.effective_stress(1, i);
            f_bot = a * SublayerProfile.effective_stress(2, i);
            const double fmax = SublayerProfile.max_unit_friction[i];
            if (fmax < f_top) f_top = fmax;
            if (fmax < f_bot) f_bot = fmax;
            if (uses_own_pairs(code)) {
                f_top = MethodProfiles.unit_friction_pairs(1, i, code);
                f_bot = MethodProfiles.unit_friction_pairs(2, i, code);
            } else if (code == MethodCode::API_RP2A) {
                double cap = lookup_api_friction_limit(phi - 5);
                if (!english) cap = cap * sp(47.8);
                if (cap < f_top) f_top = cap;
                if (cap < f_bot) f_bot = cap;
            }
        } else {
            const double psi = clay_strength_ratio(i);
            double alpha = psi <= 1.0 ? sp(0.5) / std::sqrt(psi) : sp(0.5) / std::pow(psi, sp(0.25));
            if (1.0 < alpha) alpha = 1.0;
            double f = alpha * SublayerProfile.remolded_shear_strength[i];
            if (uses_own_pairs(code)) f = MethodProfiles.unit_friction_pairs(1, i, code);
            f_top = f_bot = f;
        }
        SublayerResults.inner_unit_friction(1, i) = f_top;
        SublayerResults.inner_unit_friction(2, i) = f_bot;
        const double df = sublayer_thickness(i) * HALF_PI * (f_top + f_bot) * di / (english ? 12.0 : 1000.0);
        SublayerResults.inner_friction_force(1, i) = force;
        SublayerResults.inner_friction_force(2, i) = SublayerResults.inner_friction_force(1, i) + df * dz / dzv;
        force = SublayerResults.inner_friction_force(2, i);
    }
    if (AnalysisOptions.plug_condition == PlugCondition::UNPLUGGED) {
        SublayerResults.inner_friction_force.fill(0.0);
    }

    // Grid profiles.
    // The nodes go down the grid, so each of the three depth sequences read
    // carries its sublayer from one node to the next.
    const int n = DepthGrid.point_count;
    static SublayerBottoms bottoms;
    sum_sublayer_bottoms(bottoms);
    int at_node = 1, at_plug_top = 1, at_annulus = 1;
    auto plug_force_at = [](double z, int& from) {
        return z <= sp(1e-6) ? 0.0 : read_sublayer_profile(SublayerResults.inner_friction_force, z, bottoms, from);
    };
    for (int k = 1; k <= n; ++k) {
        const double dk = (k - 1) * dzv;
        PlugWork.plug_friction[k] = k == 1 ? 0.0 : plug_force_at(dk, at_node) - plug_force_at(dk - le, at_plug_top);
        PlugWork.plug_friction_increment[k] =
            k == 1 ? PlugWork.plug_friction[1] : PlugWork.plug_friction[k] - PlugWork.plug_friction[k - 1];
        PlugWork.node_annulus_force[k] =
            k == 1 ? SublayerResults.annulus_force(1, 1)
                   : read_sublayer_profile(SublayerResults.annulus_force, dk, bottoms, at_annulus);
        PlugWork.counted_plug_friction[k] = 0.0;
        DepthGrid.plug_length[k] = 0.0;
    }

    compute_end_bearing_profile();
}

}  // namespace pile
