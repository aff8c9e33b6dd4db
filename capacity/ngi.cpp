// NGI unit skin friction: in sand from the cone resistance through a relative
// density, with factors of the depth, the pile's end, the loading and the
// pile material; in clay and silt from the undrained strength and the
// plasticity index, plus the friction of the soil plug from the remolded
// strength. Also the unit end bearing in sand from the relative density.
#include "capacity/ngi.hpp"

#include <cmath>

#include "capacity/cone_resistance.hpp"
#include "capacity/side_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

FrictionPair ngi_sand(int i, CptPosition& cpt) {
    const bool english = english_units();
    const double pa = cone_atm_pressure();
    double qc = resolve_sublayer_qc(i, cpt);
    // The depth factor is the sublayer's top over the pile length at both
    // ends.
    const double z_over_l = SublayerProfile.top_depth[i] / PileInput.pile_length;
    const double f_tip = PileInput.enhanced_end_inside_diameter > sp(1e-5) ? 1.0 : sp(1.6);
    const double f_load = AnalysisOptions.loading_type == LoadingType::TENSION ? 1.0 : sp(1.3);
    const int type = PileInput.pile_type;
    const bool material_factor_applies = type == PileType::TIMBER || (!english && type == PileType::PRECAST_CONCRETE);
    const double f_mat = material_factor_applies ? sp(1.2) : 1.0;
    const double dr_floor = english ? sp(0.200001) : sp(0.20001);

    const FrictionPair f = at_sublayer_ends(i, [&](double s) {
        // At zero stress the relative density is not defined: no friction.
        if (s == 0.0) return 0.0;
        const double x = 22.0 * std::sqrt(pa * s);
        // SI: a cone resistance below that of the loosest sand is raised,
        // for this sublayer only.
        if (!english && x > qc) qc = sp(1.01) * x;
        double dr = sp(0.4) * std::log(qc / x);
        // The floor also catches a NaN or minus infinity (qc of 0 or less, a
        // negative stress).
        if (!(dr >= dr_floor)) dr = dr_floor;
        const double f_dr = sp(2.1) * std::pow(dr - sp(0.1), sp(1.7));
        return pa * f_dr * std::pow(s / pa, sp(0.25)) * z_over_l * f_tip * f_load * f_mat;
    });
    // English: the top stress is kept off zero for the methods after this one.
    if (english && SublayerProfile.effective_stress(1, i) < sp(1e-8)) SublayerProfile.effective_stress(1, i) = sp(1e-8);
    return f;
}

// The clay friction, the same at both ends, and the plug friction g from the
// remolded strength with the same alpha and minimum.
FrictionPair ngi_clay(int i, double& plug_friction) {
    const double psi = clay_strength_ratio(i);
    const double sb = SublayerProfile.effective_stress(2, i);
    const double su = SublayerProfile.undisturbed_shear_strength[i];
    double f_open = 1.0;
    if (english_units() && PileInput.enhanced_end_inside_diameter >= sp(1e-5)) {
        f_open = sp(0.8) + sp(0.2) * std::sqrt(psi);
    }

    const double pi = SublayerProfile.plasticity_index[i];
    double pi10 = pi;
    if (pi10 <= 10.0) pi10 = sp(10.000001);
    double pi12 = pi;
    if (pi12 <= 12.0) pi12 = sp(12.000001);
    const double f_min = sp(0.06) * sb * std::pow(pi12 - 12.0, sp(0.33));

    double alpha, f;
    if (psi < sp(0.25)) {
        alpha = sp(0.32) * std::pow(pi10 - 10.0, sp(0.3));
        f = sp(0.08) * sb * std::pow(pi10 - 10.0, sp(0.3));
    } else if (psi > 1.0) {
        alpha = sp(0.5) * std::pow(psi, sp(-0.3));
        f = f_open * alpha * su;
    } else {
        const double alpha1 = sp(0.32) * std::pow(pi12 - 10.0, sp(0.3));
        const double alpha2 = sp(0.5) * std::pow(psi, sp(-0.3));
        alpha = alpha1 + (psi - sp(0.25)) * (alpha2 - alpha1) / sp(0.75);
        f = f_open * alpha * su;
        if (f < f_min) f = f_min;
    }
    plug_friction = f_open * alpha * SublayerProfile.remolded_shear_strength[i];
    if (plug_friction < f_min) plug_friction = f_min;
    return {f, f};
}

}  // namespace

void compute_skin_friction_ngi() {
    static Array2<double, 2, MAX_SUBLAYERS> pairs;
    CptPosition cpt;
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        FrictionPair f, stored;
        if (SublayerProfile.soil_type[i] <= 1.0) {
            f = stored = ngi_sand(i, cpt);
        } else {
            double g;
            f = ngi_clay(i, g);
            stored = {g, g};
        }
        pairs(1, i) = f.top;
        pairs(2, i) = f.bottom;
        MethodProfiles.unit_friction_pairs(1, i, MethodCode::NGI) = stored.top;
        MethodProfiles.unit_friction_pairs(2, i, MethodCode::NGI) = stored.bottom;
    }
    build_side_resistance_profile(pairs, nullptr, false);
}

EndBearingPair ngi_unit_end_bearing(const SandEndBearing& s, CptPosition& cpt) {
    const double qc = end_bearing_sublayer_qc(s.sublayer, cpt);
    const bool closed = PileInput.enhanced_end_inside_diameter <= sp(1e-4);
    const double stresses[2] = {s.stress_top, s.stress_bottom};
    double q[2];
    for (int e = 0; e < 2; ++e) {
        const double stress = stresses[e];
        // Without cone resistance or stress the relative density is not
        // defined; the bearing tends to 0 there.
        if (qc <= 0.0 || stress <= 0.0) {
            q[e] = 0.0;
            continue;
        }
        const double rd = sp(0.4) * std::log(qc / (22.0 * std::sqrt(s.atm_pressure * stress)));
        q[e] = closed ? sp(0.8) * qc / (1.0 + rd * rd) : sp(0.7) * qc / (1.0 + 3.0 * (rd * rd));
        cap_at_given_maximum(q[e], s);
    }
    return {q[0], q[1]};
}

}  // namespace pile
