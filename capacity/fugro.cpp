// FUGRO (2004) unit skin friction: in sand from the cone resistance, the
// effective stress and the ratio of the height above the tip to the
// equivalent radius, with a form of its own in tension; clay and silt by the
// shared ICP/MTD clay formula. Also the unit end bearing in sand from the
// cone resistance and the area ratio of the pile's end.
#include "capacity/fugro.hpp"

#include <cmath>

#include "capacity/cone_resistance.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

// The area ratio of the pile's end, 1 - (Di / D)^2.
double end_area_ratio() {
    const double ratio = PileInput.enhanced_end_inside_diameter / PileInput.outside_diameter;
    return 1.0 - ratio * ratio;
}

FrictionPair fugro_sand(int i, CptPosition& cpt) {
    const double pa = cone_atm_pressure();
    const double qc = resolve_sublayer_qc(i, cpt);
    const double r_star = PileInput.outside_diameter / 2.0 * std::sqrt(end_area_ratio());
    const double h = raised_height_above_tip(i);
    const double r = h / r_star;

    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    return at_sublayer_ends(i, [&](double s) {
        if (tension) {
            double rt = r;
            if (rt < 4.0) rt = 4.0;
            return sp(0.045) * qc * std::pow(s / pa, sp(0.15)) * std::pow(rt, sp(-0.85));
        }
        double f = sp(0.08) * qc * std::pow(s / pa, sp(0.05)) * std::pow(r, sp(-0.9));
        // Close to the tip the friction falls off linearly with r.
        if (r <= 4.0) f = f * (r / 4.0);
        return f;
    });
}

}  // namespace

void compute_skin_friction_fugro() { build_icp_family_profile(MethodCode::FUGRO, fugro_sand); }

EndBearingPair fugro_unit_end_bearing(const SandEndBearing& s, CptPosition& cpt) {
    const double qc = end_bearing_sublayer_qc(s.sublayer, cpt);
    const double pa = s.atm_pressure;
    double q = sp(8.5) * pa * std::sqrt(qc / pa) * std::pow(end_area_ratio(), sp(0.25));
    cap_at_given_maximum(q, s);
    return {q, q};
}

}  // namespace pile
