// The user-specified load-transfer units: the side capacity is the user's
// unit skin friction of each sublayer over the shaft area along it, weighted
// by the sublayer's LRFD friction factor, and the tip capacity the user's
// unit end bearing of the sublayer just above the node over the tip area.
#include "capacity/user_units.hpp"

#include "common/constants.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

constexpr double DEPTH_TOLERANCE = sp(1e-6);
constexpr double TIP_AREA_GIVEN = sp(1e-4);

// The tip area (ft^2 / m^2): the user's, else the annulus of an unplugged
// pile, else the full section, also for an open pile.
double user_tip_area(bool english) {
    if (PileInput.tip_area > TIP_AREA_GIVEN) return PileInput.tip_area;
    const double d = PileInput.outside_diameter;
    if (AnalysisOptions.plug_condition == PlugCondition::UNPLUGGED) {
        const double di = PileInput.enhanced_end_inside_diameter;
        return (d * d - di * di) * QUARTER_PI / (english ? 144.0 : 1.0e6);
    }
    const double dm = english ? d / 12.0 : d / 1000.0;
    return dm * dm * QUARTER_PI;
}

}  // namespace

void compute_skin_friction_user_units() {
    const bool english = AnalysisOptions.unit_system <= UnitSystem::ENGLISH;
    const int n = DepthGrid.point_count;
    const int nseg = SublayerProfile.count;
    const double dz = AnalysisOptions.length_increment;
    const double dzv = AnalysisOptions.vertical_increment;
    const double p = english ? PI * PileInput.outside_diameter / 12.0 : PI * PileInput.outside_diameter / 1000.0;
    const double area = user_tip_area(english);
    const auto& fs = SublayerProfile.unit_skin_friction;
    const auto& qb = SublayerProfile.unit_end_bearing;

    DepthGrid.coordinate[1] = 0.0;
    MethodProfiles.user_side_capacity[1] = 0.0;
    MethodProfiles.user_tip_capacity[1] = qb[1] * area;
    // The sublayer holding node k: the first whose bottom is not above it (a
    // node on a boundary belongs to the sublayer above), at most the last.
    int j = 1;
    double bottom = SublayerProfile.thickness[1];
    for (int k = 2; k <= n; ++k) {
        const double z = (k - 1) * dzv;
        DepthGrid.coordinate[k] = z;
        while (z - bottom > DEPTH_TOLERANCE && j < nseg) {
            ++j;
            bottom = bottom + SublayerProfile.thickness[j];
        }
        // The interval above node k, along the pile (dz), with the LRFD
        // factor of sublayer k - 1, the sublayer that holds it.
        const int above = k - 1 <= nseg ? k - 1 : nseg;
        MethodProfiles.user_tip_capacity[k] = qb[j] * area;
        MethodProfiles.user_side_capacity[k] =
            MethodProfiles.user_side_capacity[k - 1] + SublayerProfile.lrfd_friction_factor[above] * fs[j] * dz * p;
    }
}

}  // namespace pile
