// ICP/MTD unit skin friction: in sand a radial stress from the cone
// resistance, the effective stress and the height above the tip, plus a
// dilation term from the shear modulus; clay and silt by the shared ICP/MTD
// clay formula. Also the unit end bearing in sand from the cone
// resistance and the pile's diameter.
#include "capacity/icp_mtd.hpp"

#include <cmath>

#include "capacity/cone_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

FrictionPair icp_sand(int i, CptPosition& cpt) {
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const double pa = cone_atm_pressure();
    const double qc = resolve_sublayer_qc(i, cpt);
    const double r = icp_height_ratio(i);

    // Shear modulus from the cone resistance normalised at the bottom stress,
    // which serves both ends.
    const double eta = qc / std::sqrt(pa * SublayerProfile.effective_stress(2, i));
    const double g = qc / (sp(0.0203) + sp(0.00125) * eta - sp(1.216e-6) * (eta * eta));
    // Dilation over a radial displacement of 0.02 mm.
    const double delta_r = english ? sp(0.0007874016) : sp(0.02);
    const double radius = PileInput.outside_diameter / 2.0;
    const double dilation = 2.0 * g * delta_r / radius;

    const double t = sand_interface_tangent(i);
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    const bool open_ended = PileInput.enhanced_end_inside_diameter > sp(1e-5);
    return at_sublayer_ends(i, [&](double s) {
        const double radial = sp(0.029) * qc * std::pow(s / pa, sp(0.13)) * std::pow(r, sp(-0.38));
        if (!tension) return (radial + dilation) * t;
        double f = (sp(0.8) * radial + dilation) * t;
        if (open_ended) f = f * sp(0.9);
        return f;
    });
}

}  // namespace

void compute_skin_friction_icp() { build_icp_family_profile(MethodCode::ICP_MTD, icp_sand); }

EndBearingPair icp_unit_end_bearing(const SandEndBearing& s, CptPosition& cpt) {
    const double qc = end_bearing_sublayer_qc(s.sublayer, cpt);
    const double d = PileInput.outside_diameter;
    const double dmm = s.english ? d * sp(25.4) : d;
    double q;
    if (PileInput.enhanced_end_inside_diameter < sp(1e-4)) {
        q = qc * (1.0 - sp(0.5) * std::log10(dmm / 36.0));
        if (dmm > 900.0 && q < sp(0.3) * qc) q = sp(0.3) * qc;
    } else {
        q = qc * (sp(0.5) - sp(0.25) * std::log10(dmm / 36.0));
        if (dmm > 900.0 && q < sp(0.15) * qc) q = sp(0.15) * qc;
        if (AnalysisOptions.plug_condition == PlugCondition::UNPLUGGED) q = qc;
    }
    cap_at_given_maximum(q, s);
    return {q, q};
}

}  // namespace pile
