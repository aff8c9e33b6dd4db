// Unit end bearing at the top and bottom of every sublayer: the walk down the
// sublayers that hands each sand sublayer to the rule of the method under way
// (each beside its method, in the method's own source), the clay rule that
// every method shares, and the caps the rules share.
#include "capacity/unit_end_bearing.hpp"

#include "capacity/api_rp2a.hpp"
#include "capacity/army_corps.hpp"
#include "capacity/charts.hpp"
#include "capacity/cone_resistance.hpp"
#include "capacity/end_bearing_records.hpp"
#include "capacity/fhwa.hpp"
#include "capacity/fugro.hpp"
#include "capacity/icp_mtd.hpp"
#include "capacity/ngi.hpp"
#include "capacity/uwa.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double ATM_PRESSURE_ENGLISH = sp(2.1168);
constexpr double ATM_PRESSURE_SI = 100.0;

double atm_pressure() { return english_units() ? ATM_PRESSURE_ENGLISH : ATM_PRESSURE_SI; }

// Clay and silt: 9 times the undrained strength; the ICP/MTD family takes a
// factor of the cone resistance instead where the drainage and the plug
// condition give one.
EndBearingPair clay_unit_end_bearing(int i, int code, CptPosition& cpt) {
    const double qmax = SublayerProfile.max_unit_bearing[i];
    const bool has_qmax = qmax != NO_LIMIT_VALUE;
    const int pc = AnalysisOptions.plug_condition;
    const int dr = AnalysisOptions.icp_clay_drained;
    EndBearingPair q;
    q.top = q.bottom = 9.0 * SublayerProfile.undisturbed_shear_strength[i];
    if (code == MethodCode::ICP_MTD || code == MethodCode::FUGRO || code == MethodCode::UWA) {
        const double qc = end_bearing_sublayer_qc(i, cpt);
        const bool closed = PileInput.enhanced_end_inside_diameter < sp(1e-6);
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
        if (factor >= 0.0) q.top = q.bottom = factor * qc;
    }
    if (has_qmax) {
        cap_at(q.top, qmax);
        cap_at(q.bottom, qmax);
    }
    return q;
}

// A sand sublayer as the methods' rules read it; its Nq, when not given, is
// first set from API's chart at phi - 5 and kept for the later methods.
SandEndBearing sand_sublayer(int i) {
    if (SublayerProfile.bearing_capacity_factor[i] == 0.0) {
        SublayerProfile.bearing_capacity_factor[i] = lookup_api_nq(SublayerProfile.friction_angle[i] - 5);
    }
    SandEndBearing s;
    s.sublayer = i;
    s.english = english_units();
    s.atm_pressure = atm_pressure();
    s.friction_angle = SublayerProfile.friction_angle[i];
    s.nq = SublayerProfile.bearing_capacity_factor[i];
    s.stress_top = SublayerProfile.effective_stress(1, i);
    s.stress_bottom = SublayerProfile.effective_stress(2, i);
    s.max_unit_bearing = SublayerProfile.max_unit_bearing[i];
    s.has_maximum = s.max_unit_bearing != NO_LIMIT_VALUE;
    return s;
}

}  // namespace

void cap_at(double& q, double limit) {
    if (limit < q) q = limit;
}

void cap_at_given_maximum(double& q, const SandEndBearing& sand) {
    if (sand.has_maximum && sand.max_unit_bearing > sp(0.001)) cap_at(q, sand.max_unit_bearing);
}

// The blow-count fallback takes the atmospheric pressure of the end bearing
// and the assembly (2.1168 ksf); the side resistance of the cone methods
// works with 100 / 47.88 ksf.
double end_bearing_sublayer_qc(int i, CptPosition& cpt) { return sublayer_cone_resistance(i, atm_pressure(), cpt); }

void compute_unit_end_bearing() {
    const int code = AnalysisState.current_method_code;
    // The USACE bands carry their stresses down the sublayers.
    ArmyCorpsBearingBands bands = army_corps_bearing_bands();
    CptPosition cpt;
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        const double type = SublayerProfile.soil_type[i];
        const bool cohesionless = type > 2.5 || type <= 1.0 + sp(1e-6);
        EndBearingPair q;
        if (!cohesionless) {
            q = clay_unit_end_bearing(i, code, cpt);
        } else {
            const SandEndBearing s = sand_sublayer(i);
            switch (code) {
                case MethodCode::FHWA: q = fhwa_unit_end_bearing(s); break;
                case MethodCode::ARMY_CORPS: q = army_corps_unit_end_bearing(s, bands); break;
                // Revised Lambda bears as API RP-2A does.
                case MethodCode::REVISED_LAMBDA:
                case MethodCode::API_RP2A: q = api_unit_end_bearing(s); break;
                case MethodCode::NGI: q = ngi_unit_end_bearing(s, cpt); break;
                case MethodCode::ICP_MTD: q = icp_unit_end_bearing(s, cpt); break;
                case MethodCode::FUGRO: q = fugro_unit_end_bearing(s, cpt); break;
                case MethodCode::UWA: q = uwa_unit_end_bearing(s, cpt); break;
                default:
                    // The user-specified units give no unit end bearing in
                    // sand: the pair keeps what the previous assembly left.
                    continue;
            }
        }
        SublayerResults.unit_end_bearing(1, i) = q.top;
        SublayerResults.unit_end_bearing(2, i) = q.bottom;
    }
}

}  // namespace pile
