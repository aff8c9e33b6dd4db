// Unit end bearing at the top and bottom of every sublayer, by method.
#include "capacity/unit_end_bearing.hpp"

#include <cmath>

#include "capacity/charts.hpp"
#include "capacity/cone_resistance.hpp"
#include "capacity/end_bearing_records.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double ATM_PRESSURE_ENGLISH = sp(2.1168);
constexpr double ATM_PRESSURE_SI = 100.0;

// Default limit of the unit end bearing of Revised Lambda and API RP-2A
// against Nq, when the user gives none.
constexpr double DEFAULT_LIMIT_NQ[5] = {8, 12, 20, 40, 50};
constexpr double DEFAULT_LIMIT_ENGLISH[5] = {40, 60, 100, 200, 250};
constexpr double DEFAULT_LIMIT_SI[5] = {1900, 2900, 4800, 9600, 12000};

bool english_units() { return AnalysisOptions.unit_system == UnitSystem::ENGLISH; }
double atm_pressure() { return english_units() ? ATM_PRESSURE_ENGLISH : ATM_PRESSURE_SI; }

void cap_at(double& q, double limit) {
    if (limit < q) q = limit;
}

}  // namespace

// The blow-count fallback takes the atmospheric pressure of the end bearing
// and the assembly (2.1168 ksf); the side resistance of the cone methods
// works with 100 / 47.88 ksf.
double end_bearing_sublayer_qc(int i, CptPosition& cpt) { return sublayer_cone_resistance(i, atm_pressure(), cpt); }

void compute_unit_end_bearing() {
    const int code = AnalysisState.current_method_code;
    const bool english = english_units();
    const double pa = atm_pressure();
    const double d = PileInput.outside_diameter;
    const double length = PileInput.pile_length;
    const double di = PileInput.enhanced_end_inside_diameter;
    const double diameter = english ? d / 12.0 : d / 1000.0;
    const int pc = AnalysisOptions.plug_condition;
    const int dr = AnalysisOptions.icp_clay_drained;

    // Army Corps critical depths of the three friction-angle bands.
    double d1 = 10.0 * diameter + 1.0;
    double d2 = 15.0 * diameter + 1.0;
    double d3 = 20.0 * diameter + 1.0;
    if (AnalysisOptions.usace_critical_depth_option > 0) d1 = d2 = d3 = AnalysisOptions.critical_depth;
    // Stress memories of the bands, carried down the sublayers.
    double lim = 0.0, h2 = 0.0, h3 = 0.0;

    CptPosition cpt;
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        const double type = SublayerProfile.soil_type[i];
        const bool cohesionless = type > 2.5 || type <= 1.0 + sp(1e-6);
        const double qmax = SublayerProfile.max_unit_bearing[i];
        const bool has_qmax = qmax != NO_LIMIT_VALUE;
        const double s_top = SublayerProfile.effective_stress(1, i);
        const double s_bot = SublayerProfile.effective_stress(2, i);
        double q_top = 0.0, q_bot = 0.0;

        if (!cohesionless) {
            q_top = q_bot = 9.0 * SublayerProfile.undisturbed_shear_strength[i];
            if (code == MethodCode::ICP_MTD || code == MethodCode::FUGRO || code == MethodCode::UWA) {
                const double qc = end_bearing_sublayer_qc(i, cpt);
                const bool closed = di < sp(1e-6);
                double factor = -1.0;  // none: 9 su stays
                if (dr == 1) {
                    if (pc == PlugCondition::PLUGGED) factor = sp(0.65);
                    else if (closed && (pc == PlugCondition::COMPUTED || pc == PlugCondition::UNPLUGGED)) factor = sp(1.3);
                    else if (!closed && pc == PlugCondition::UNPLUGGED) factor = sp(1.6);
                } else if (dr == 0) {
                    if (pc == PlugCondition::PLUGGED) factor = sp(0.4);
                    else if (closed && (pc == PlugCondition::COMPUTED || pc == PlugCondition::UNPLUGGED)) factor = sp(0.8);
                    else if (!closed && pc == PlugCondition::UNPLUGGED) factor = 1.0;
                }
                if (factor >= 0.0) q_top = q_bot = factor * qc;
            }
            if (has_qmax) {
                cap_at(q_top, qmax);
                cap_at(q_bot, qmax);
            }
            SublayerResults.unit_end_bearing(1, i) = q_top;
            SublayerResults.unit_end_bearing(2, i) = q_bot;
            continue;
        }

        if (SublayerProfile.bearing_capacity_factor[i] == 0.0) {
            SublayerProfile.bearing_capacity_factor[i] = lookup_api_nq(SublayerProfile.friction_angle[i] - 5);
        }
        const double phi = SublayerProfile.friction_angle[i];
        const double nq = SublayerProfile.bearing_capacity_factor[i];

        switch (code) {
            case MethodCode::FHWA: {
                const double r = length / d;
                const double nq_fhwa = lookup_alpha_t(phi, r) * lookup_nq_fhwa(phi);
                const double ql = lookup_limit_end_bearing_fhwa(phi);
                double qlim = english ? 2.0 * ql : 2.0 * ql * sp(47.88);
                cap_at(qlim, qmax);
                const double stress_cap = english ? sp(3.132832) : 150.0;
                double st = s_top, sb = s_bot;
                if (st > stress_cap) st = stress_cap;
                if (sb > stress_cap) sb = stress_cap;
                q_top = nq_fhwa * st;
                q_bot = nq_fhwa * sb;
                cap_at(q_top, qlim);
                cap_at(q_bot, qlim);
                break;
            }
            case MethodCode::ARMY_CORPS: {
                const double nq_ac = lookup_nq_army_corps(phi);
                const double z = SublayerProfile.top_depth[i];
                const double sb = SublayerProfile.limited_effective_stress(2, i);
                if (phi <= 33 && z > d1 && lim < sp(1e-5)) lim = sb;
                if (phi > 33 && z > d2) {
                    if (phi <= 36 && h2 < sp(1e-5)) h2 = sb;
                    lim = h2;
                }
                if (phi > 36 && z > d3) {
                    if (h3 < sp(1e-5)) h3 = sb;
                    lim = h3;
                }
                q_top = nq_ac * s_top;
                q_bot = nq_ac * s_bot;
                if (s_bot > lim && lim > sp(1e-5)) q_top = q_bot = nq_ac * lim;
                if (has_qmax && qmax > sp(0.001)) {
                    cap_at(q_top, qmax);
                    cap_at(q_bot, qmax);
                }
                break;
            }
            case MethodCode::REVISED_LAMBDA:
            case MethodCode::API_RP2A: {
                double qlim = qmax;
                if (!has_qmax) {
                    qlim = read_chart(DEFAULT_LIMIT_NQ, english ? DEFAULT_LIMIT_ENGLISH : DEFAULT_LIMIT_SI, 5, nq);
                }
                q_top = nq * s_top;
                q_bot = nq * s_bot;
                cap_at(q_top, qlim);
                cap_at(q_bot, qlim);
                break;
            }
            case MethodCode::NGI: {
                const double qc = end_bearing_sublayer_qc(i, cpt);
                const bool closed = di <= sp(1e-4);
                const double stresses[2] = {s_top, s_bot};
                double q[2];
                for (int e = 0; e < 2; ++e) {
                    const double s = stresses[e];
                    // Without cone resistance or stress the relative density is
                    // not defined; the bearing tends to 0 there.
                    if (qc <= 0.0 || s <= 0.0) {
                        q[e] = 0.0;
                        continue;
                    }
                    const double rd = sp(0.4) * std::log(qc / (22.0 * std::sqrt(pa * s)));
                    q[e] = closed ? sp(0.8) * qc / (1.0 + rd * rd) : sp(0.7) * qc / (1.0 + 3.0 * (rd * rd));
                    if (has_qmax && qmax > sp(0.001)) cap_at(q[e], qmax);
                }
                q_top = q[0];
                q_bot = q[1];
                break;
            }
            case MethodCode::ICP_MTD: {
                const double qc = end_bearing_sublayer_qc(i, cpt);
                const double dmm = english ? d * sp(25.4) : d;
                double q;
                if (di < sp(1e-4)) {
                    q = qc * (1.0 - sp(0.5) * std::log10(dmm / 36.0));
                    if (dmm > 900.0 && q < sp(0.3) * qc) q = sp(0.3) * qc;
                } else {
                    q = qc * (sp(0.5) - sp(0.25) * std::log10(dmm / 36.0));
                    if (dmm > 900.0 && q < sp(0.15) * qc) q = sp(0.15) * qc;
                    if (pc == PlugCondition::UNPLUGGED) q = qc;
                }
                if (has_qmax && qmax > sp(0.001)) cap_at(q, qmax);
                q_top = q_bot = q;
                break;
            }
            case MethodCode::FUGRO: {
                const double qc = end_bearing_sublayer_qc(i, cpt);
                const double ratio = di / d;
                const double ar = 1.0 - ratio * ratio;
                double q = sp(8.5) * pa * std::sqrt(qc / pa) * std::pow(ar, sp(0.25));
                if (has_qmax && qmax > sp(0.001)) cap_at(q, qmax);
                q_top = q_bot = q;
                break;
            }
            case MethodCode::UWA: {
                const double qc = end_bearing_sublayer_qc(i, cpt);
                const double di_m = english ? di * sp(0.0254) : di / 1000.0;
                double ffr = std::pow(di_m / sp(1.5), sp(0.2));
                if (1.0 < ffr) ffr = 1.0;
                const double ratio = di / d;
                const double ar = 1.0 - ffr * (ratio * ratio);
                const double base = qc * (sp(0.15) + sp(0.45) * ar);
                const double floor = (di < sp(1e-4) || pc == PlugCondition::PLUGGED) ? sp(0.3) * qc : sp(0.15) * qc;
                double q = base;
                if (q < floor) q = floor;
                if (has_qmax && qmax > sp(0.001)) cap_at(q, qmax);
                q_top = q_bot = q;
                break;
            }
            default:
                // The user-specified units give no unit end bearing in sand:
                // the pair keeps what the previous assembly left.
                continue;
        }
        SublayerResults.unit_end_bearing(1, i) = q_top;
        SublayerResults.unit_end_bearing(2, i) = q_bot;
    }
}

}  // namespace pile
