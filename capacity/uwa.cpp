// UWA unit skin friction: in sand a radial stress from the cone resistance,
// the effective area ratio and the height above the tip, plus a dilation term
// from a shear modulus of the normalised cone resistance; clay and silt by the
// shared ICP/MTD clay formula. Also the unit end bearing in sand from the
// cone resistance and the effective area ratio.
#include "capacity/uwa.hpp"

#include <cmath>

#include "capacity/cone_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

// Effective area ratio of the pile's end, through the filling ratio of a pile
// of inside diameter Di (in metres) against one of 1.5 m.
double effective_area_ratio() {
    const double d = PileInput.outside_diameter;
    const double di = PileInput.enhanced_end_inside_diameter;
    const double di_m = english_units() ? di * sp(0.0254) : di / 1000.0;
    double ifr = std::pow(di_m / sp(1.5), sp(0.2));
    if (ifr > 1.0) ifr = 1.0;
    const double ratio = di / d;
    return 1.0 - ifr * (ratio * ratio);
}

FrictionPair uwa_sand(int i, CptPosition& cpt) {
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const double pa = cone_atm_pressure();
    const double qc = resolve_sublayer_qc(i, cpt);
    const double d = PileInput.outside_diameter;
    const double ar = effective_area_ratio();
    // Dilation coefficient: 4 x 0.02 mm over the diameter.
    const double kd = english ? sp(0.0031496063) / d : sp(0.08) / d;

    const double h = raised_height_above_tip(i);
    double h_over_d = h / d;
    if (h_over_d < 2.0) h_over_d = 2.0;
    const double radial = sp(0.03) * qc * std::pow(ar, sp(0.3)) / std::sqrt(h_over_d);

    const double t = sand_interface_tangent(i);
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    return at_sublayer_ends(i, [&](double s) {
        double sn = s / pa;
        if (sn < sp(1e-7)) sn = sp(1e-7);
        const double qc1n = (qc / pa) / std::sqrt(sn);
        // The modulus tends to 0 with the cone resistance (0 / 0 at qc = 0).
        double g = 0.0;
        if (qc > 0.0) g = 185.0 * qc / std::pow(qc1n, sp(0.75));
        double f = (radial + kd * g) * t;
        if (tension) f = f * sp(0.75);
        return f;
    });
}

}  // namespace

void compute_skin_friction_uwa() { build_icp_family_profile(MethodCode::UWA, uwa_sand); }

EndBearingPair uwa_unit_end_bearing(const SandEndBearing& s, CptPosition& cpt) {
    const double qc = end_bearing_sublayer_qc(s.sublayer, cpt);
    const double base = qc * (sp(0.15) + sp(0.45) * effective_area_ratio());
    const double di = PileInput.enhanced_end_inside_diameter;
    const bool plugged = di < sp(1e-4) || AnalysisOptions.plug_condition == PlugCondition::PLUGGED;
    const double floor = plugged ? sp(0.3) * qc : sp(0.15) * qc;
    double q = base;
    if (q < floor) q = floor;
    cap_at_given_maximum(q, s);
    return {q, q};
}

}  // namespace pile
