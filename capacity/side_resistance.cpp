// The side-resistance profile on the depth grid, shared by the methods that
// give their unit skin friction as a pair per sublayer, and the strength
// ratio of the alpha rules in clay.
#include "capacity/side_resistance.hpp"

#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

void compute_grid_unit_friction(const Array2<double, 2, MAX_SUBLAYERS>& pairs, Array1<double, MAX_GRID_NODES>& f) {
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const double dzv = AnalysisOptions.vertical_increment;
    const double zf = PileInput.zero_friction_length;
    // The search below carries its sublayer and summed bottom from node to
    // node: a sublayer it stepped past for one node is passed by every node
    // at or below it too, and the bottoms are summed in the same order as
    // from the top. Should a node lie above the one searched before, the
    // search starts from the top again.
    int j = 1;
    double bottom = SublayerProfile.thickness[1];
    double searched = 0.0;
    for (int k = 1; k <= n; ++k) {
        const double zk = (k - 1) * dzv;
        DepthGrid.coordinate[k] = zk;
        if (zk - zf <= -sp(1e-6)) {
            f[k] = 0.0;
            continue;
        }
        // The first sublayer whose bottom is not above the node; a node on a
        // boundary takes the bottom value of the sublayer above. A node below
        // the last sublayer keeps its bottom value.
        if (!(zk >= searched)) {
            j = 1;
            bottom = SublayerProfile.thickness[1];
        }
        searched = zk;
        while (zk - bottom > sp(1e-6) && j < nseg) {
            ++j;
            bottom = bottom + SublayerProfile.thickness[j];
        }
        if (zk - bottom > sp(1e-6)) {
            f[k] = pairs(2, nseg);
            continue;
        }
        const double t = SublayerProfile.thickness[j];
        f[k] = from_lower_point_across(pairs(1, j), pairs(2, j), zk - (bottom - t), t);
    }
}

void fill_node_friction_limits(Array1<double, MAX_GRID_NODES>& limit) {
    const int nseg = SublayerProfile.count;
    for (int k = 1; k <= DepthGrid.point_count; ++k) {
        limit[k] = SublayerProfile.max_unit_friction[k <= nseg ? k : nseg];
    }
}

double clay_strength_ratio(int i) {
    double sb = SublayerProfile.effective_stress(2, i);
    if (sb < ZERO_FLOOR) sb = ZERO_FLOOR;
    SublayerProfile.effective_stress(2, i) = sb;
    double psi = SublayerProfile.undisturbed_shear_strength[i] / sb;
    if (psi < ZERO_FLOOR) psi = ZERO_FLOOR;
    return psi;
}

void build_side_resistance_profile(const Array2<double, 2, MAX_SUBLAYERS>& pairs,
                                   const Array1<double, MAX_GRID_NODES>* node_limits, bool tension_on_grid) {
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const double dz = AnalysisOptions.length_increment;
    const double perimeter = english ? PI * PileInput.outside_diameter / 12.0 : PI * PileInput.outside_diameter / 1000.0;

    static Array1<double, MAX_GRID_NODES> f;
    compute_grid_unit_friction(pairs, f);

    if (tension_on_grid && AnalysisOptions.loading_type == LoadingType::TENSION) {
        for (int k = 1; k <= n; ++k) f[k] = f[k] * AnalysisOptions.tension_reduction_factor;
    }

    for (int k = 1; k <= n; ++k) {
        DepthGrid.unit_friction[k] = f[k];
        double fc = f[k];
        if (node_limits != nullptr && (*node_limits)[k] < fc) fc = (*node_limits)[k];
        DepthGrid.capped_unit_friction[k] = fc;
    }

    // A node below the last sublayer (the last node on its bottom) takes the
    // LRFD factor of the last sublayer.
    auto friction_factor = [nseg](int k) { return SublayerProfile.lrfd_friction_factor[k <= nseg ? k : nseg]; };
    DepthGrid.side_increment[1] = 0.0;
    DepthGrid.side_capacity[1] = 0.0;
    DepthGrid.weighted_side_capacity[1] = 0.0;
    for (int k = 2; k <= n; ++k) {
        const double raw = (f[k - 1] + f[k]) / 2 * dz * perimeter;
        double increment = raw;
        if (node_limits != nullptr) {
            const double limit_increment = ((*node_limits)[k - 1] + (*node_limits)[k]) / 2 * dz * perimeter;
            if (raw - limit_increment > sp(1e-6)) increment = limit_increment;
        }
        DepthGrid.side_increment[k] = increment;
        DepthGrid.side_capacity[k] = DepthGrid.side_capacity[k - 1] + increment;
        DepthGrid.weighted_side_capacity[k] = DepthGrid.weighted_side_capacity[k - 1] + increment * friction_factor(k);
    }
    for (int k = 1; k <= n; ++k) DepthGrid.side_capacity[k] = DepthGrid.weighted_side_capacity[k];
}

}  // namespace pile
