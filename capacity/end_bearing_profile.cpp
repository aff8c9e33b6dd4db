// The end bearing along the pile: the tip force averaged around each node,
// the plug decision of an open-ended pile, and the self weight in tension.
#include "capacity/end_bearing_profile.hpp"

#include <cmath>

#include "capacity/end_bearing_records.hpp"
#include "capacity/sublayer_search.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

struct SublayerForces {
    Array2<double, 2, MAX_SUBLAYERS> tip;  // tip-force pair of each sublayer
    Array1<double, MAX_SUBLAYERS> max_tip;
    Array1<double, MAX_SUBLAYERS> integral;
    // Summed from the ground surface down to the top of each sublayer, in the
    // order a walk down the sublayers adds them.
    Array1<double, MAX_SUBLAYERS> force_above;
    Array1<double, MAX_SUBLAYERS> max_above;
    SublayerBottoms bottoms;
};

void sum_from_the_surface(SublayerForces& f) {
    sum_sublayer_bottoms(f.bottoms);
    double force = 0.0, max = 0.0;
    for (int m = 1; m <= f.bottoms.count; ++m) {
        f.force_above[m] = force;
        f.max_above[m] = max;
        force = force + f.integral[m];
        max = max + f.max_tip[m] * SublayerProfile.thickness[m];
    }
}

// The integrals from the ground surface down to depth z of the tip force and
// of its maximum. Below the last sublayer both grow with its bottom values.
// `from` as for find_sublayer.
void depth_integrals(const SublayerForces& f, double z, int& from, double& force_integral, double& max_integral) {
    force_integral = 0.0;
    max_integral = 0.0;
    if (z == 0.0) return;
    const int nseg = f.bottoms.count;
    const int m = find_sublayer(f.bottoms, z, from);
    if (m > nseg) {
        const double excess = z - f.bottoms.depth[nseg];
        force_integral = f.force_above[nseg] + f.integral[nseg] + f.tip(2, nseg) * excess;
        max_integral = f.max_above[nseg] + f.max_tip[nseg] * SublayerProfile.thickness[nseg] + f.max_tip[nseg] * excess;
        return;
    }
    const double t = SublayerProfile.thickness[m];
    const double top = f.bottoms.depth[m] - t;
    const double ft_z = from_lower_point_across(f.tip(1, m), f.tip(2, m), z - top, t);
    force_integral = f.force_above[m] + (f.tip(1, m) + ft_z) / 2 * (z - top);
    max_integral = f.max_above[m] + f.max_tip[m] * (z - top);
}

double pile_unit_weight(bool english) {
    switch (PileInput.pile_type) {
        case PileType::TIMBER: return english ? sp(0.05) : sp(7.8543506);
        case PileType::PRECAST_CONCRETE: return english ? sp(0.15) : sp(23.563051);
        default: return english ? sp(0.49) : sp(76.97263);
    }
}

using NodeValues = Array1<double, MAX_GRID_NODES>;

// The tip area, at the tip's own diameter when the pile tapers, unless the
// user gave it.
double tip_area(bool english) {
    const double length_per_diameter_unit = english ? 12.0 : 1000.0;
    double dt = PileInput.outside_diameter / length_per_diameter_unit;
    if (PileInput.taper_angle > 0) {
        dt = dt - 2.0 * (PileInput.stickup_length + PileInput.pile_length) *
                      std::tan(RADIANS_PER_DEGREE * PileInput.taper_angle);
    }
    return PileInput.tip_area > sp(1e-4) ? PileInput.tip_area : QUARTER_PI * dt * dt;
}

// Tip forces at the top and bottom of each sublayer and their integral over
// it. ICP/MTD never bears less at the tip than its annulus alone.
void fill_sublayer_forces(SublayerForces& forces, double at, int code) {
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        SublayerProfile.thickness[i] = SublayerProfile.bottom_depth[i] - SublayerProfile.top_depth[i];
        forces.max_tip[i] = SublayerProfile.max_unit_bearing[i] * at;
        for (int e = 1; e <= 2; ++e) {
            forces.tip(e, i) = SublayerResults.unit_end_bearing(e, i) * at;
            if (code == MethodCode::ICP_MTD && forces.tip(e, i) < SublayerResults.annulus_force(e, i)) {
                forces.tip(e, i) = SublayerResults.annulus_force(e, i);
            }
        }
        forces.integral[i] = (forces.tip(1, i) + forces.tip(2, i)) / 2 * SublayerProfile.thickness[i];
    }
}

// Averaged tip force and its averaged maximum at each node: the mean over a
// window some diameters above and below the node, or, without averaging, over
// the increment just above it; never above the averaged maximum.
void average_tip_force(SublayerForces& forces, bool english, NodeValues& averaged, NodeValues& averaged_max) {
    const int n = DepthGrid.point_count;
    const double dzv = AnalysisOptions.vertical_increment;
    const double length_per_diameter_unit = english ? 12.0 : 1000.0;
    const double c = AnalysisOptions.tip_averaging_diameters * PileInput.outside_diameter / length_per_diameter_unit;
    static NodeValues upper_force, upper_max, lower_force, lower_max;
    sum_from_the_surface(forces);
    int at_upper = 1, at_lower = 1;  // both depths go down with the node
    for (int k = 1; k <= n; ++k) {
        const double dk = (k - 1) * dzv;
        if (dk - c < sp(1e-4)) {
            upper_force[k] = 0.0;
            upper_max[k] = 0.0;
        } else {
            depth_integrals(forces, dk - c, at_upper, upper_force[k], upper_max[k]);
        }
        depth_integrals(forces, dk + c, at_lower, lower_force[k], lower_max[k]);
    }
    const double t = SublayerProfile.thickness[1];
    for (int k = 1; k <= n; ++k) {
        if (AnalysisOptions.tip_averaging_option > 0) {
            averaged[k] = (lower_force[k] - upper_force[k]) / (2 * c);
            averaged_max[k] = (lower_max[k] - upper_max[k]) / (2 * c);
        } else if (k == 1) {
            averaged[k] = (lower_force[1] + upper_force[1]) / 2 / t;
            averaged_max[k] = (lower_max[1] + upper_max[1]) / 2 / t;
        } else {
            averaged[k] = ((lower_force[k] - lower_force[k - 1]) + (upper_force[k] - upper_force[k - 1])) / 2 / t;
            averaged_max[k] = ((lower_max[k] - lower_max[k - 1]) + (upper_max[k] - upper_max[k - 1])) / 2 / t;
        }
        if (averaged[k] - averaged_max[k] > sp(1e-6)) averaged[k] = averaged_max[k];
    }
}

// Self weight at each node, less buoyancy below the water table, plus the
// stick-up: the bearing of a pile in tension. A closed section of a given area
// is buoyed on its whole outline. A water table shallower than 1 (foot or
// metre) is taken at 0.1 and stored so: every later method reads the same one.
void compute_self_weight(bool english, bool closed, NodeValues& weight) {
    const int n = DepthGrid.point_count;
    const double dzv = AnalysisOptions.vertical_increment;
    const double d = PileInput.outside_diameter;
    const double id = PileInput.inside_diameter;
    const double area_divisor = english ? 144.0 : 1.0e6;
    if (AnalysisOptions.water_table_depth < 1.0) AnalysisOptions.water_table_depth = sp(0.1);
    const double wt = AnalysisOptions.water_table_depth;
    const double gp = pile_unit_weight(english);
    const double gw = english ? sp(0.0624) : sp(9.8);
    const double af = QUARTER_PI * d * d / area_divisor;
    double as = QUARTER_PI * (d * d - id * id) / area_divisor;
    if (AreaTable.single_area > sp(1e-6)) as = english ? AreaTable.single_area / 144.0 : AreaTable.single_area;
    const int type = PileInput.pile_type;
    const bool closed_section = closed && (type == PileType::STEP_TAPER || type == PileType::UNIFORM_TAPER ||
                                           type == PileType::TAPERED_MONOTUBE ||
                                           (type == PileType::STEEL_PIPE && PileInput.closed_end == 1));
    for (int k = 1; k <= n; ++k) {
        const double dk = (k - 1) * dzv;
        double w;
        if (dk <= wt) w = gp * as * dk;
        else w = gp * as * wt + (gp - gw) * as * (dk - wt);
        if (closed_section && AreaTable.single_area > sp(1e-5) && dk > wt) w = gp * as * dk - gw * af * (dk - wt);
        weight[k] = w + gp * as * PileInput.stickup_length;
    }
}

// An open pile, node by node from the top: the plug takes the tip force only
// when the annulus and the inner friction it can develop are short of it; the
// inner friction counted and the plug length carry from node to node.
void open_pile_bearing(bool tension, int code, const NodeValues& averaged, const NodeValues& weight,
                       NodeValues& bearing) {
    const int n = DepthGrid.point_count;
    const int pc = AnalysisOptions.plug_condition;
    const double dz = AnalysisOptions.length_increment;
    const double di = PileInput.enhanced_end_inside_diameter;
    const double le = PileInput.enhanced_end_length;
    PlugWork.counted_plug_friction[1] = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double g = PlugWork.node_annulus_force[k];
        const double dp = PlugWork.plug_friction_increment[k];
        const double x_prev = k == 1 ? 0.0 : PlugWork.counted_plug_friction[k - 1];
        const double capacity = k == 1 ? g : x_prev + dp + g;
        double y = averaged[k];
        if (capacity <= y + sp(1e-6) || pc == PlugCondition::UNPLUGGED) {
            bearing[k] = tension ? weight[k] : capacity;
            if (k >= 2) {
                PlugWork.counted_plug_friction[k] = x_prev + dp;
                DepthGrid.plug_length[k] = DepthGrid.plug_length[k - 1] + dz;
            }
            if (pc == PlugCondition::PLUGGED) {
                bearing[k] = tension ? weight[k] : y;
                PlugState(k, code) = PlugCondition::PLUGGED;
            } else if (pc == PlugCondition::UNPLUGGED) {
                PlugState(k, code) = PlugCondition::UNPLUGGED;
            } else {
                // An enhanced end section without an inside diameter bears as plugged.
                PlugState(k, code) =
                    (di < sp(1e-4) && le > sp(1e-4)) ? PlugCondition::PLUGGED : PlugCondition::UNPLUGGED;
            }
        } else {
            if (tension) y = weight[k];
            bearing[k] = y;
            PlugState(k, code) = PlugCondition::PLUGGED;
            if (k >= 2) {
                const double need = y - x_prev - g;
                if (need > sp(1e-6)) {
                    PlugWork.counted_plug_friction[k] = x_prev + need;
                    DepthGrid.plug_length[k] = DepthGrid.plug_length[k - 1] + dz * need / dp;
                } else {
                    PlugWork.counted_plug_friction[k] = x_prev;
                    DepthGrid.plug_length[k] = DepthGrid.plug_length[k - 1];
                }
            }
        }
    }
}

// The end bearing of the grid, and the copies that the FHWA, USACE and user
// tables read after later methods have overwritten the grid.
void store_end_bearing(int code, bool closed, const NodeValues& bearing) {
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        DepthGrid.end_bearing[k] = bearing[k];
        if (code == MethodCode::FHWA) {
            MethodProfiles.fhwa_end_bearing[k] = bearing[k];
            if (!closed && k >= 2) MethodProfiles.fhwa_plug_length[k] = DepthGrid.plug_length[k];
        } else if (code == MethodCode::ARMY_CORPS) {
            MethodProfiles.army_corps_end_bearing[k] = bearing[k];
            if (!closed && k >= 2) MethodProfiles.army_corps_plug_length[k] = DepthGrid.plug_length[k];
        } else if (code == MethodCode::USER_UNITS) {
            MethodProfiles.user_tip_capacity[k] = bearing[k];
        }
    }
}

}  // namespace

void compute_end_bearing_profile() {
    const int code = AnalysisState.current_method_code;
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    const bool tension = AnalysisOptions.loading_type == LoadingType::TENSION;
    const int n = DepthGrid.point_count;

    static SublayerForces forces;
    fill_sublayer_forces(forces, tip_area(english), code);

    static NodeValues averaged, averaged_max, weight, bearing;
    average_tip_force(forces, english, averaged, averaged_max);

    const bool closed = PileInput.inside_diameter < ZERO_FLOOR || PileInput.closed_end == 1;
    compute_self_weight(english, closed, weight);

    if (closed) {
        // A closed pile is plugged at every node.
        for (int k = 1; k <= n; ++k) {
            bearing[k] = tension ? weight[k] : averaged[k];
            PlugState(k, code) = PlugCondition::PLUGGED;
        }
    } else {
        open_pile_bearing(tension, code, averaged, weight, bearing);
    }
    store_end_bearing(code, closed, bearing);
}

}  // namespace pile
