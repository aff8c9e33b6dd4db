// The user-specified load-transfer units: side capacity summed from the
// user's unit skin friction of the sublayer above each node with that
// sublayer's LRFD factor, tip capacity from the user's unit end bearing of
// the sublayer above the node, on vertical and battered piles in both unit
// systems, and the tip area by the user's area and the plug condition.
#include <gtest/gtest.h>

#include "capacity/user_units.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "test_support.hpp"

using namespace pile;

namespace {

const double PI = sp(3.14159);
const double QUARTER_PI = sp(0.7853975);

class UserUnits : public ::testing::Test {
protected:
    void SetUp() override {
        pile_test::reset_records(PileInput, AnalysisOptions, SublayerProfile, DepthGrid, MethodProfiles);
    }

    // `nodes` grid nodes over nodes - 1 sublayers of one vertical increment:
    // sublayer j has unit skin friction fs0 + j, unit end bearing 100 j and
    // LRFD friction factor 1 - 0.05 j.
    static void grid(int units, double dz, double dzv, double d, int nodes, double fs0) {
        AnalysisOptions.unit_system = units;
        AnalysisOptions.length_increment = dz;
        AnalysisOptions.vertical_increment = dzv;
        PileInput.outside_diameter = d;
        PileInput.pile_length = (nodes - 1) * dz;
        SublayerProfile.count = nodes - 1;
        for (int j = 1; j <= nodes - 1; ++j) {
            SublayerProfile.top_depth[j] = (j - 1) * dzv;
            SublayerProfile.bottom_depth[j] = j * dzv;
            SublayerProfile.thickness[j] = dzv;
            SublayerProfile.unit_skin_friction[j] = fs0 + j;
            SublayerProfile.unit_end_bearing[j] = 100.0 * j;
            SublayerProfile.lrfd_friction_factor[j] = 1.0 - 0.05 * j;
        }
        DepthGrid.point_count = nodes;
    }
};

// Node k >= 2 lies on the bottom of sublayer k - 1 and takes its friction,
// end bearing and LRFD factor; the increments run along the pile (dz) while
// the nodes are dzv apart in depth. A zero-friction length plays no part.
TEST_F(UserUnits, EachIntervalTakesTheSublayerAboveItsLowerNode) {
    struct Case {
        const char* name;
        int units;
        double dz, dzv, d;
        double perimeter, area;  // ft, ft^2 / m, m^2
    };
    const Case cases[] = {
        {"English, vertical", 1, 1.0, 1.0, 24.0, PI * 2.0, 4.0 * QUARTER_PI},
        {"English, battered", 1, 1.0, 0.8, 18.0, PI * 1.5, 2.25 * QUARTER_PI},
        {"SI, battered", 2, 0.5, 0.45, 610.0, PI * 0.61, 0.3721 * QUARTER_PI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        grid(c.units, c.dz, c.dzv, c.d, 6, 0.5);
        PileInput.zero_friction_length = 3.0;
        compute_skin_friction_user_units();
        // Node 1: no friction, the bearing of sublayer 1 (100).
        EXPECT_EQ(MethodProfiles.user_side_capacity[1], 0.0);
        EXPECT_NEAR(MethodProfiles.user_tip_capacity[1], 100.0 * c.area, 1e-9);
        EXPECT_EQ(DepthGrid.coordinate[1], 0.0);
        double side = 0.0;
        for (int k = 2; k <= 6; ++k) {
            const int j = k - 1;
            side += (1.0 - 0.05 * j) * (0.5 + j) * c.dz * c.perimeter;
            const std::string node = "node " + std::to_string(k);
            EXPECT_NEAR(MethodProfiles.user_side_capacity[k], side, 1e-9 * side) << node;
            // Node 2 sits on the boundary between 100 above and 200 below.
            EXPECT_NEAR(MethodProfiles.user_tip_capacity[k], 100.0 * j * c.area, 1e-9 * c.area) << node;
            EXPECT_DOUBLE_EQ(DepthGrid.coordinate[k], (k - 1) * c.dzv) << node;
        }
        // The worked value of node 2: 0.95 x 1.5 x dz x p.
        EXPECT_NEAR(MethodProfiles.user_side_capacity[2], 0.95 * 1.5 * c.dz * c.perimeter, 1e-12);
    }
}

// The side capacity to the last bit (no function enters it): each interval
// adds the LRFD factor times the friction times dz times p, in that order,
// here along a battered pile (dz 1.1, dzv 1). Worked out independently in
// double arithmetic with p = 3.14159f x 18 / 12.
TEST_F(UserUnits, SideCapacityToTheLastBit) {
    grid(1, 1.1, 1.0, 18.0, 6, 0.5);
    compute_skin_friction_user_units();
    const double side[] = {0.0, 7.386663765907287, 19.049817080497743, 34.47109757423401, 53.13214287757874,
                           74.51459062099457};
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(MethodProfiles.user_side_capacity[k], side[k - 1]) << "node " << k;
}

// Sublayers whose boundaries miss the nodes: a node within the search
// tolerance (1e-6 in single precision, 9.99999997e-7) below a boundary still
// belongs to the sublayer above it, one further below to the sublayer below.
// Sublayer 1 is 1 - offset thick and sublayer 2 1 + offset, so node 2 (depth
// 1) lies `offset` below the first boundary and node 3 on the second.
TEST_F(UserUnits, NodeSearchToleranceAtBoundariesThatMissTheNodes) {
    const struct {
        const char* name;
        double offset;
        int sublayer;  // of node 2
    } cases[] = {
        {"on the boundary", 0.0, 1},
        {"5e-7 above it", -5e-7, 1},
        {"5e-7 below it", 5e-7, 1},
        {"between 1e-6 in single and in double precision below it", 9.99999998e-7, 2},
        {"2e-6 below it", 2e-6, 2},
    };
    const double p = PI * 2.0;
    const double area = 4.0 * QUARTER_PI;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        grid(1, 1.0, 1.0, 24.0, 4, 0.5);
        SublayerProfile.thickness[1] = 1.0 - c.offset;
        SublayerProfile.thickness[2] = 1.0 + c.offset;
        compute_skin_friction_user_units();
        // The interval above node k takes the LRFD factor of sublayer k - 1
        // and the friction of the sublayer holding node k.
        const int j = c.sublayer;
        const double side2 = 0.95 * (0.5 + j) * p;
        EXPECT_NEAR(MethodProfiles.user_tip_capacity[2], 100.0 * j * area, 1e-12 * area);
        EXPECT_NEAR(MethodProfiles.user_side_capacity[2], side2, 1e-12 * side2);
        EXPECT_NEAR(MethodProfiles.user_tip_capacity[3], 200.0 * area, 1e-12 * area);
        EXPECT_NEAR(MethodProfiles.user_side_capacity[3], side2 + 0.9 * 2.5 * p, 1e-12 * side2);
    }
}

// The tip area: a given tip area above 1e-4 (ft^2 / m^2); else the annulus of
// the pile's end with plug condition 2; else the full section, open or not.
TEST_F(UserUnits, TipAreaByTheGivenAreaAndThePlugCondition) {
    struct Case {
        const char* name;
        int units;
        double tip_area, d, di;
        int plug;
        double area;
    };
    const Case cases[] = {
        {"English open pile, plug computed: full section", 1, 0.0, 24.0, 22.5, 0, 4.0 * QUARTER_PI},
        {"English open pile, plugged: full section", 1, 0.0, 24.0, 22.5, 1, 4.0 * QUARTER_PI},
        {"English open pile, unplugged: annulus", 1, 0.0, 24.0, 22.5, 2, 69.75 * QUARTER_PI / 144.0},
        {"English given area overrides the annulus", 1, 0.5, 24.0, 22.5, 2, 0.5},
        {"English area of 1e-4 is not above it", 1, sp(1e-4), 24.0, 0.0, 0, 4.0 * QUARTER_PI},
        {"English area above 1e-4 in single precision, not in double", 1, 9.99999985e-05, 24.0, 0.0, 0,
         9.99999985e-05},
        {"SI open pile, unplugged: annulus", 2, 0.0, 610.0, 570.0, 2, 47200.0 * QUARTER_PI / 1.0e6},
        {"SI open pile, plug computed: full section", 2, 0.0, 610.0, 570.0, 0, 0.3721 * QUARTER_PI},
        {"SI given area", 2, 0.05, 610.0, 570.0, 0, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        grid(c.units, 1.0, 1.0, c.d, 3, 0.5);
        PileInput.tip_area = c.tip_area;
        PileInput.enhanced_end_inside_diameter = c.di;
        PileInput.inside_diameter = c.d / 2;  // not the one that counts
        AnalysisOptions.plug_condition = c.plug;
        compute_skin_friction_user_units();
        EXPECT_NEAR(MethodProfiles.user_tip_capacity[1], 100.0 * c.area, 1e-12 * c.area * 100.0);
        EXPECT_NEAR(MethodProfiles.user_tip_capacity[3], 200.0 * c.area, 1e-12 * c.area * 200.0);
    }
}

// A single node: node 1 only.
TEST_F(UserUnits, SingleNodeHasOnlyTheTipOfTheFirstSublayer) {
    grid(1, 1.0, 1.0, 24.0, 2, 0.5);
    DepthGrid.point_count = 1;
    MethodProfiles.user_side_capacity[2] = 7.0;
    compute_skin_friction_user_units();
    EXPECT_EQ(MethodProfiles.user_side_capacity[1], 0.0);
    EXPECT_NEAR(MethodProfiles.user_tip_capacity[1], 100.0 * 4.0 * QUARTER_PI, 1e-9);
    EXPECT_EQ(MethodProfiles.user_side_capacity[2], 7.0);
}

}  // namespace
