// Side resistance on the depth grid (unit friction at the nodes, capped
// friction, the limit rule of the increments, LRFD weighting) and the API
// RP-2A unit skin friction that feeds it (alpha rule, sand rule with its cap,
// default limits, the changes left in the sublayer record).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "capacity/api_rp2a.hpp"
#include "capacity/side_resistance.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "test_support.hpp"

using namespace pile;

namespace {

using Pairs = Array2<double, 2, MAX_SUBLAYERS>;
using Limits = Array1<double, MAX_GRID_NODES>;

// Perimeters as a designer writes them: pi D / 12 ft (D in inches) and
// pi D / 1000 m (D in millimetres), with the engine's single-precision pi.
double english_perimeter(double d_in) { return sp(3.14159) * d_in / 12.0; }
double si_perimeter(double d_mm) { return sp(3.14159) * d_mm / 1000.0; }

// tan(phi - 5 degrees) of the sand rule, from tables, not from the engine.
constexpr double TAN_15 = 0.2679491924311227;
constexpr double TAN_25 = 0.4663076581549986;

class SideResistance : public ::testing::Test {
protected:
    void SetUp() override {
        pile_test::reset_records(PileInput, AnalysisOptions, SublayerProfile, DepthGrid, MethodProfiles);
    }

    // A pile of `nodes` grid nodes over `sublayers` sublayers of thickness
    // dzv, compression, LRFD factors 1.0, no user limits, no zero-friction
    // length.
    static void grid(int unit_system, double dz, double dzv, double diameter, int sublayers, int nodes) {
        AnalysisOptions.unit_system = unit_system;
        AnalysisOptions.length_increment = dz;
        AnalysisOptions.vertical_increment = dzv;
        AnalysisOptions.loading_type = LoadingType::COMPRESSION;
        AnalysisOptions.tension_reduction_factor = 1.0;
        PileInput.outside_diameter = diameter;
        PileInput.zero_friction_length = 0.0;
        PileInput.pile_length = (nodes - 1) * dz;
        SublayerProfile.count = sublayers;
        for (int j = 1; j <= sublayers; ++j) {
            SublayerProfile.top_depth[j] = (j - 1) * dzv;
            SublayerProfile.bottom_depth[j] = j * dzv;
            SublayerProfile.thickness[j] = dzv;
            SublayerProfile.lrfd_friction_factor[j] = 1.0;
            SublayerProfile.max_unit_friction[j] = NO_LIMIT_VALUE;
        }
        DepthGrid.point_count = nodes;
    }

    static void sand(int j, double phi, double k, double top_stress, double bottom_stress,
                     double max_friction = NO_LIMIT_VALUE, double type = SoilType::SAND) {
        SublayerProfile.soil_type[j] = type;
        SublayerProfile.friction_angle[j] = phi;
        SublayerProfile.lateral_earth_pressure[j] = k;
        SublayerProfile.effective_stress(1, j) = top_stress;
        SublayerProfile.effective_stress(2, j) = bottom_stress;
        SublayerProfile.max_unit_friction[j] = max_friction;
    }

    static void clay(int j, double type, double su, double top_stress, double bottom_stress) {
        SublayerProfile.soil_type[j] = type;
        SublayerProfile.undisturbed_shear_strength[j] = su;
        SublayerProfile.effective_stress(1, j) = top_stress;
        SublayerProfile.effective_stress(2, j) = bottom_stress;
        SublayerProfile.max_unit_friction[j] = NO_LIMIT_VALUE;
    }

    static double api_pair(int top_or_bottom, int j) {
        return MethodProfiles.unit_friction_pairs(top_or_bottom, j, MethodCode::API_RP2A);
    }
};

// ---------------------------------------------------------------------------
// Grid unit friction and the plain profile (no node limits).

TEST_F(SideResistance, NodeOnBoundaryTakesBottomOfSublayerAboveAndCapacityAccumulates) {
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 3, 4);
    Pairs pairs;
    pairs(1, 1) = 1.0, pairs(2, 1) = 1.2;
    pairs(1, 2) = 0.4, pairs(2, 2) = 0.6;
    pairs(1, 3) = 0.8, pairs(2, 3) = 1.0;
    build_side_resistance_profile(pairs, nullptr, false);

    const double p = english_perimeter(12.0);
    // Node 1 is the top of sublayer 1; node 2 sits between 1.2 below and 0.4
    // above and takes 1.2; the last node lies on the bottom of the last
    // sublayer.
    const double f[] = {1.0, 1.2, 0.6, 1.0};
    const double dq[] = {0.0, 1.1 * p, 0.9 * p, 0.8 * p};
    double qs = 0.0;
    for (int k = 1; k <= 4; ++k) {
        qs += dq[k - 1];
        EXPECT_DOUBLE_EQ(DepthGrid.coordinate[k], k - 1.0) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[k], f[k - 1]) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[k], f[k - 1]) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[k], dq[k - 1]) << k;
        // All LRFD factors 1.0: the weighted capacity is the plain sum.
        EXPECT_DOUBLE_EQ(DepthGrid.weighted_side_capacity[k], qs) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.side_capacity[k], qs) << k;
    }
}

TEST_F(SideResistance, BoundaryToleranceAbsorbsRoundingOfAccumulatedThicknesses) {
    // Ten sublayers of 0.1: the running sum of the bottoms drifts away from
    // (k - 1) x 0.1, on either side. Every node must still read the sublayer
    // above it.
    grid(UnitSystem::ENGLISH, 0.1, 0.1, 12.0, 10, 11);
    double nine = 0.0;
    for (int j = 0; j < 9; ++j) nine += 0.1;
    ASSERT_LT(nine, 9 * 0.1) << "the case needs a node just below an accumulated bottom";
    Pairs pairs;
    for (int j = 1; j <= 10; ++j) {
        pairs(1, j) = j;
        pairs(2, j) = j + 0.5;
    }
    build_side_resistance_profile(pairs, nullptr, false);
    EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[1], 1.0);
    for (int k = 2; k <= 11; ++k) EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[k], k - 0.5) << k;
}

TEST_F(SideResistance, FrictionIsLinearWithinASublayerAndHeldBelowTheLast) {
    // Sublayers twice the node spacing put every other node inside one; a
    // node deeper than the last sublayer keeps that sublayer's bottom value.
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 2, 6);
    SublayerProfile.thickness[1] = 2.0;
    SublayerProfile.thickness[2] = 2.0;
    Pairs pairs;
    pairs(1, 1) = 1.0, pairs(2, 1) = 2.0;
    pairs(1, 2) = 3.0, pairs(2, 2) = 5.0;
    build_side_resistance_profile(pairs, nullptr, false);
    const double f[] = {1.0, 1.5, 2.0, 4.0, 5.0, 5.0};
    for (int k = 1; k <= 6; ++k) EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[k], f[k - 1]) << k;
}

TEST_F(SideResistance, ZeroFrictionLengthClearsNodesAboveAndKeepsTheNodeAtIt) {
    struct Case {
        double zf;
        double f[4];
    };
    const Case cases[] = {
        {0.0, {1.0, 1.0, 2.0, 3.0}},
        {1.5, {0.0, 0.0, 2.0, 3.0}},
        {2.0, {0.0, 0.0, 2.0, 3.0}},         // node 3 lies at the depth itself
        {2.0 + 5e-7, {0.0, 0.0, 2.0, 3.0}},  // within the tolerance
        {2.0 + 2e-6, {0.0, 0.0, 0.0, 3.0}},
        {10.0, {0.0, 0.0, 0.0, 0.0}},
    };
    const double p = english_perimeter(12.0);
    for (const Case& c : cases) {
        SetUp();
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 3, 4);
        PileInput.zero_friction_length = c.zf;
        Pairs pairs;
        pairs(1, 1) = 1.0, pairs(2, 1) = 1.0;
        pairs(1, 2) = 2.0, pairs(2, 2) = 2.0;
        pairs(1, 3) = 3.0, pairs(2, 3) = 3.0;
        build_side_resistance_profile(pairs, nullptr, false);
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[1], 0.0) << c.zf;
        for (int k = 1; k <= 4; ++k) {
            EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[k], c.f[k - 1]) << "ZF " << c.zf << " node " << k;
            if (k > 1) {
                EXPECT_DOUBLE_EQ(DepthGrid.side_increment[k], (c.f[k - 2] + c.f[k - 1]) / 2 * p)
                    << "ZF " << c.zf << " node " << k;
            }
        }
    }
}

TEST_F(SideResistance, BatteredPileSpacesNodesInDepthAndIncrementsAlongThePile) {
    // 1 ft along the pile, 0.8 ft in depth. The zero-friction length of 1 ft
    // is compared with node depths: node 2 (depth 0.8, length 1.0) carries no
    // friction.
    grid(UnitSystem::ENGLISH, 1.0, 0.8, 18.0, 3, 4);
    PileInput.zero_friction_length = 1.0;
    Pairs pairs;
    pairs(1, 1) = 1.0, pairs(2, 1) = 1.2;
    pairs(1, 2) = 0.4, pairs(2, 2) = 0.6;
    pairs(1, 3) = 0.8, pairs(2, 3) = 1.0;
    build_side_resistance_profile(pairs, nullptr, false);
    const double p = english_perimeter(18.0);  // 4.712385 ft
    const double f[] = {0.0, 0.0, 0.6, 1.0};
    const double dq[] = {0.0, 0.0, 0.3 * 1.0 * p, 0.8 * 1.0 * p};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(DepthGrid.coordinate[k], (k - 1) * 0.8) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[k], f[k - 1]) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[k], dq[k - 1]) << k;
    }
    EXPECT_NEAR(DepthGrid.side_capacity[4], 1.1 * 4.712385, 1e-5);
}

TEST_F(SideResistance, NodesThatClimbFindTheirSublayerFromTheTop) {
    // A negative vertical step (a batter a hair short of 90 degrees gives one)
    // lays both the nodes and the sublayers upward: node 1 passes every
    // bottom, the nodes above it pass none and read sublayer 1.
    grid(UnitSystem::ENGLISH, 1.0, -0.5, 12.0, 3, 3);
    PileInput.zero_friction_length = -10.0;
    Pairs pairs;
    pairs(1, 1) = 1.0, pairs(2, 1) = 1.2;
    pairs(1, 2) = 0.4, pairs(2, 2) = 0.6;
    pairs(1, 3) = 0.8, pairs(2, 3) = 1.0;
    Limits f;
    compute_grid_unit_friction(pairs, f);
    EXPECT_DOUBLE_EQ(f[1], 1.0);        // below the last: its bottom value
    EXPECT_DOUBLE_EQ(f[2], 1.2);        // at sublayer 1's bottom
    EXPECT_DOUBLE_EQ(f[3], 1.0 + 0.4);  // one thickness past it, extrapolated
}

TEST_F(SideResistance, PerimeterByUnitSystem) {
    struct Case {
        int unit_system;
        double diameter;
        double perimeter;
    };
    const Case cases[] = {
        {UnitSystem::ENGLISH, 24.0, 6.28318},       // ft, from inches
        {0, 24.0, 6.28318},                         // any lower value is English
        {UnitSystem::SI, 500.0, 1.570795},          // m, from millimetres
        {3, 500.0, 1.570795},                       // any higher value is SI
    };
    for (const Case& c : cases) {
        SetUp();
        grid(c.unit_system, 0.5, 0.5, c.diameter, 1, 2);
        Pairs pairs;
        pairs(1, 1) = 2.0, pairs(2, 1) = 2.0;
        build_side_resistance_profile(pairs, nullptr, false);
        EXPECT_NEAR(DepthGrid.side_increment[2], 2.0 * 0.5 * c.perimeter, 1e-5) << c.unit_system;
        const double p = c.unit_system <= 1 ? english_perimeter(c.diameter) : si_perimeter(c.diameter);
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[2], 2.0 * 0.5 * p) << c.unit_system;
    }
}

// ---------------------------------------------------------------------------
// Node limits and the limit rule of the increments.

TEST_F(SideResistance, IncrementIsHeldToTheTrapezoidOfTheLimitsNotOfTheCappedValues) {
    struct Case {
        const char* name;
        double f1, f2, lim1, lim2;
        double fc1, fc2;
        double dq_over_p;  // the increment divided by dz x p (dz = 1)
    };
    const double over_small = 2.4 + 2e-7;  // exceeds 2.4 p by 6.3e-7 kip: kept
    const double over_large = 2.4 + 5e-7;  // exceeds 2.4 p by 1.6e-6 kip: limited
    const Case cases[] = {
        {"crossing the limit", 0.5, 3.0, 2.4, 2.4, 0.5, 2.4, 1.75},
        {"both above", 3.0, 3.0, 2.4, 2.4, 2.4, 2.4, 2.4},
        {"capped node, trapezoids equal", 2.0, 2.0, 1.0, 3.0, 1.0, 2.0, 2.0},
        {"capped node, raw above limits", 2.0, 2.0, 1.0, 2.0, 1.0, 2.0, 1.5},
        {"no limit", 1.0, 1.0, NO_LIMIT_VALUE, NO_LIMIT_VALUE, 1.0, 1.0, 1.0},
        {"within tolerance", over_small, over_small, 2.4, 2.4, 2.4, 2.4, over_small},
        {"beyond tolerance", over_large, over_large, 2.4, 2.4, 2.4, 2.4, 2.4},
    };
    const double p = english_perimeter(12.0);
    for (const Case& c : cases) {
        SetUp();
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 1, 2);
        Pairs pairs;
        pairs(1, 1) = c.f1, pairs(2, 1) = c.f2;
        Limits limits;
        limits[1] = c.lim1, limits[2] = c.lim2;
        build_side_resistance_profile(pairs, &limits, false);
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[1], c.f1) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[2], c.f2) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[1], c.fc1) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[2], c.fc2) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[2], c.dq_over_p * p) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.side_capacity[2], c.dq_over_p * p) << c.name;
    }
}

TEST_F(SideResistance, IncrementIsWeightedWithTheFactorOfTheSublayerBelowItsEndNode) {
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 3, 4);
    SublayerProfile.lrfd_friction_factor[1] = 1.0;
    SublayerProfile.lrfd_friction_factor[2] = 0.8;
    SublayerProfile.lrfd_friction_factor[3] = 0.5;
    Pairs pairs;
    pairs(1, 1) = 1.0, pairs(2, 1) = 1.2;
    pairs(1, 2) = 0.4, pairs(2, 2) = 0.6;
    pairs(1, 3) = 0.8, pairs(2, 3) = 1.0;
    build_side_resistance_profile(pairs, nullptr, false);
    const double p = english_perimeter(12.0);
    // The interval from node 1 to node 2 lies in sublayer 1 but takes 0.8;
    // the last node, on the bottom of sublayer 3, takes sublayer 3's 0.5.
    const double w2 = 0.8 * 1.1 * p;
    const double w3 = w2 + 0.5 * 0.9 * p;
    const double w4 = w3 + 0.5 * 0.8 * p;
    const double w[] = {0.0, w2, w3, w4};
    const double dq[] = {0.0, 1.1 * p, 0.9 * p, 0.8 * p};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[k], dq[k - 1]) << k;  // unweighted
        EXPECT_DOUBLE_EQ(DepthGrid.weighted_side_capacity[k], w[k - 1]) << k;
        EXPECT_DOUBLE_EQ(DepthGrid.side_capacity[k], w[k - 1]) << k;
    }
    EXPECT_NEAR(DepthGrid.side_capacity[4], 0.88 * 3.14159 + 0.85 * 3.14159, 1e-5);
}

TEST_F(SideResistance, TensionFactorOnTheGridComesBeforeTheCap) {
    struct Case {
        const char* name;
        int loading;
        double factor;
        bool on_grid;
        double f1, f2, fc2;
    };
    const Case cases[] = {
        // The factored 1.4 lies below the limit 1.5, the plain 2.0 above it.
        {"tension on the grid", LoadingType::TENSION, 0.7, true, 0.7, 1.4, 1.4},
        {"tension left to the method", LoadingType::TENSION, 0.7, false, 1.0, 2.0, 1.5},
        {"compression", LoadingType::COMPRESSION, 0.7, true, 1.0, 2.0, 1.5},
        {"other loading codes are compression", 2, 0.7, true, 1.0, 2.0, 1.5},
    };
    const double p = english_perimeter(12.0);
    for (const Case& c : cases) {
        SetUp();
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 1, 2);
        AnalysisOptions.loading_type = c.loading;
        AnalysisOptions.tension_reduction_factor = c.factor;
        Pairs pairs;
        pairs(1, 1) = 1.0, pairs(2, 1) = 2.0;
        Limits limits;
        limits[1] = 1.5, limits[2] = 1.5;
        build_side_resistance_profile(pairs, &limits, c.on_grid);
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[1], c.f1) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[2], c.f2) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[1], c.f1) << c.name;
        EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[2], c.fc2) << c.name;
        // Raw trapezoid, at most the limit trapezoid of 1.5 p.
        EXPECT_DOUBLE_EQ(DepthGrid.side_increment[2], (c.f1 + c.f2) / 2 * p) << c.name;
        EXPECT_DOUBLE_EQ(limits[1], 1.5) << c.name;  // the limits are not factored
    }
}

TEST_F(SideResistance, SingleNodeHasFrictionButNoCapacity) {
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 1, 1);
    // Leftovers of an earlier method, at node 1 and beyond the grid.
    DepthGrid.side_increment[1] = DepthGrid.side_capacity[1] = DepthGrid.weighted_side_capacity[1] = 7.0;
    DepthGrid.unit_friction[2] = DepthGrid.side_capacity[2] = 9.0;
    Pairs pairs;
    pairs(1, 1) = 3.0, pairs(2, 1) = 4.0;
    Limits limits;
    limits[1] = 2.4;
    build_side_resistance_profile(pairs, &limits, false);
    EXPECT_DOUBLE_EQ(DepthGrid.coordinate[1], 0.0);
    EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[1], 3.0);
    EXPECT_DOUBLE_EQ(DepthGrid.capped_unit_friction[1], 2.4);
    EXPECT_EQ(DepthGrid.side_increment[1], 0.0);
    EXPECT_EQ(DepthGrid.side_capacity[1], 0.0);
    EXPECT_EQ(DepthGrid.weighted_side_capacity[1], 0.0);
    // Entries beyond the node count are left as they were.
    EXPECT_EQ(DepthGrid.unit_friction[2], 9.0);
    EXPECT_EQ(DepthGrid.side_capacity[2], 9.0);
}

// ---------------------------------------------------------------------------
// API RP-2A unit skin friction.

TEST_F(SideResistance, ApiAlphaRuleInClayAndSilt) {
    struct Case {
        const char* name;
        double type, su, bottom_stress;
        double friction;  // alpha x su, one value for the whole sublayer
    };
    const Case cases[] = {
        {"psi 1: alpha 0.5", SoilType::CLAY, 1.0, 1.0, 0.5},
        {"psi 16: alpha 0.25", SoilType::CLAY, 4.0, 0.25, 1.0},
        {"psi 4: alpha 0.5 psi^-0.25", SoilType::CLAY, 2.0, 0.5, 0.7071067811865476},
        {"psi 0.5: alpha 0.5 psi^-0.5", SoilType::CLAY, 0.5, 1.0, 0.3535533905932738},
        {"psi 0.25: alpha 1", SoilType::CLAY, 0.25, 1.0, 0.25},
        {"psi 0.1: alpha held at 1", SoilType::CLAY, 0.1, 1.0, 0.1},
        {"zero su", SoilType::CLAY, 0.0, 1.0, 0.0},
        {"silt by the clay rule", SoilType::SILT, 4.0, 0.25, 1.0},
        {"any type above 1 by the clay rule", 1.2, 1.0, 1.0, 0.5},
        // zero bottom stress raised to 1e-10: psi = 5e9, alpha 0.5 / 265.915
        {"zero bottom stress", SoilType::CLAY, 0.5, 0.0, 0.5 * 0.5 / 265.91479484724943},
        {"negative bottom stress", SoilType::CLAY, 0.5, -3.0, 0.5 * 0.5 / 265.91479484724943},
    };
    const int count = static_cast<int>(std::size(cases));
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, count, count + 1);
    for (int j = 1; j <= count; ++j) {
        // A top stress that would change alpha if it were used.
        clay(j, cases[j - 1].type, cases[j - 1].su, 0.01, cases[j - 1].bottom_stress);
    }
    compute_skin_friction_api();
    for (int j = 1; j <= count; ++j) {
        const Case& c = cases[j - 1];
        EXPECT_NEAR(api_pair(1, j), c.friction, 1e-12 + 1e-6 * c.friction) << c.name;
        EXPECT_EQ(api_pair(2, j), api_pair(1, j)) << c.name;
        // The node just below the sublayer's top reads its bottom value.
        EXPECT_EQ(DepthGrid.unit_friction[j + 1], api_pair(2, j)) << c.name;
        // No user maximum: the no-limit value stays and caps nothing.
        EXPECT_EQ(SublayerProfile.max_unit_friction[j], NO_LIMIT_VALUE) << c.name;
        EXPECT_EQ(DepthGrid.capped_unit_friction[j + 1], DepthGrid.unit_friction[j + 1]) << c.name;
        EXPECT_EQ(SublayerProfile.effective_stress(1, j), 0.01) << c.name;
        const double expected_bottom = c.bottom_stress < 1e-10 ? sp(1e-10) : c.bottom_stress;
        EXPECT_EQ(SublayerProfile.effective_stress(2, j), expected_bottom) << c.name;
    }
    // Exact at the branch point and at the clamp.
    EXPECT_EQ(api_pair(1, 1), 0.5);
    EXPECT_EQ(api_pair(1, 2), 1.0);
    EXPECT_EQ(api_pair(1, 5), 0.25);
}

TEST_F(SideResistance, ApiSandRuleEnglishWithCapAndDefaultLimit) {
    // phi 30, K 0.8: delta 25, f = 0.8 tan 25 sigma = 0.37305 sigma, capped
    // at 1.7 ksf.
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 1, 2);
    sand(1, 30.0, 0.8, 4.0, 6.0);
    compute_skin_friction_api();
    const double top = 0.8 * TAN_25 * 4.0;  // 1.49218
    EXPECT_NEAR(api_pair(1, 1), top, 1e-6 * top);
    EXPECT_DOUBLE_EQ(api_pair(2, 1), sp(1.7));  // 2.238 capped
    EXPECT_NEAR(SublayerProfile.max_unit_friction[1], 1.7, 1e-6);
    EXPECT_EQ(SublayerProfile.effective_stress(2, 1), 6.0);

    const double p = english_perimeter(12.0);
    EXPECT_NEAR(DepthGrid.unit_friction[1], top, 1e-6);
    EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[2], sp(1.7));
    EXPECT_NEAR(DepthGrid.capped_unit_friction[1], top, 1e-6);
    EXPECT_NEAR(DepthGrid.capped_unit_friction[2], 1.7, 1e-6);
    // (1.49218 + 1.7) / 2 p, under the limit trapezoid 1.7 p.
    EXPECT_NEAR(DepthGrid.side_increment[2], (top + 1.7) / 2 * p, 1e-6);
    EXPECT_NEAR(DepthGrid.side_capacity[2], 1.59609 * 3.14159, 1e-4);
}

TEST_F(SideResistance, ApiSandCapAndDefaultLimitAcrossFrictionAngles) {
    struct Case {
        int unit_system;
        double phi;
        double cap;          // the sublayer cap at delta = phi - 5
        double default_lim;  // the node limit without a user maximum
    };
    const Case cases[] = {
        {UnitSystem::ENGLISH, 12.0, 1.0, 1.0},
        {UnitSystem::ENGLISH, 20.0, 1.0, 1.0},
        {UnitSystem::ENGLISH, 22.5, 1.2, 1.2},
        {UnitSystem::ENGLISH, 25.0, 1.4, 1.4},
        {UnitSystem::ENGLISH, 27.5, 1.55, 1.55},
        {UnitSystem::ENGLISH, 30.0, 1.7, 1.7},
        {UnitSystem::ENGLISH, 32.5, 1.85, 1.85},
        {UnitSystem::ENGLISH, 35.0, 2.0, 2.0},
        {UnitSystem::ENGLISH, 37.5, 2.2, 2.2},
        {UnitSystem::ENGLISH, 40.0, 2.4, 2.4},
        {UnitSystem::ENGLISH, 42.0, 2.4, 2.4},
        {0, 30.0, 1.7, 1.7},
        // SI: the cap is the English chart times 47.8, the default a table of
        // its own.
        {UnitSystem::SI, 15.0, 47.8, 47.8},
        {UnitSystem::SI, 20.0, 47.8, 47.8},
        {UnitSystem::SI, 22.5, 57.36, 57.4},
        {UnitSystem::SI, 25.0, 66.92, 67.0},
        {UnitSystem::SI, 27.5, 74.09, 75.05},
        {UnitSystem::SI, 30.0, 81.26, 83.1},
        {UnitSystem::SI, 32.5, 88.43, 89.3},
        {UnitSystem::SI, 35.0, 95.6, 95.5},
        {UnitSystem::SI, 37.5, 105.16, 105.15},
        {UnitSystem::SI, 40.0, 114.72, 114.8},
        {UnitSystem::SI, 45.0, 114.72, 114.8},
    };
    for (const Case& c : cases) {
        SetUp();
        grid(c.unit_system, 1.0, 1.0, c.unit_system <= 1 ? 12.0 : 300.0, 1, 1);
        // Stresses high enough for the cap to hold at top and bottom.
        sand(1, c.phi, 1.0, 5000.0, 6000.0);
        compute_skin_friction_api();
        const double tol = 1e-5 * c.cap;
        EXPECT_NEAR(api_pair(1, 1), c.cap, tol) << c.unit_system << " phi " << c.phi;
        EXPECT_NEAR(api_pair(2, 1), c.cap, tol) << c.unit_system << " phi " << c.phi;
        EXPECT_NEAR(SublayerProfile.max_unit_friction[1], c.default_lim, tol) << c.unit_system << " phi " << c.phi;
        EXPECT_NEAR(DepthGrid.unit_friction[1], c.cap, tol) << c.unit_system << " phi " << c.phi;
        // Where cap and default differ, they differ by far more than the
        // tolerance.
        const double fc = c.cap < c.default_lim ? c.cap : c.default_lim;
        EXPECT_NEAR(DepthGrid.capped_unit_friction[1], fc, tol) << c.unit_system << " phi " << c.phi;
    }
}

TEST_F(SideResistance, ApiUserMaximumInSandIsKeptAndLimitsIncrements) {
    // Sublayer 1 takes the default 1.7, sublayer 2 has a user maximum of 0.5;
    // LRFD 1.0 then 0.8. phi 30, K 0.8: f = 0.37305 sigma, capped at 1.7.
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 2, 3);
    sand(1, 30.0, 0.8, 2.0, 4.0);
    sand(2, 30.0, 0.8, 4.0, 6.0, 0.5);
    SublayerProfile.lrfd_friction_factor[2] = 0.8;
    compute_skin_friction_api();
    const double s2 = 0.8 * TAN_25 * 2.0;  // 0.74609
    const double s4 = 0.8 * TAN_25 * 4.0;  // 1.49218
    EXPECT_NEAR(SublayerProfile.max_unit_friction[1], 1.7, 1e-6);
    EXPECT_EQ(SublayerProfile.max_unit_friction[2], 0.5);

    const double p = english_perimeter(12.0);
    // Node 2 reads the friction of sublayer 1 and the limit of sublayer 2;
    // node 3, on the bottom of sublayer 2, reads sublayer 2 for both.
    const double f[] = {s2, s4, 1.7};
    const double fc[] = {s2, 0.5, 0.5};
    // Raw (0.746 + 1.492) / 2 = 1.119 exceeds (1.7 + 0.5) / 2 = 1.1; raw
    // (1.492 + 1.7) / 2 exceeds (0.5 + 0.5) / 2.
    const double dq[] = {0.0, 1.1 * p, 0.5 * p};
    const double w[] = {0.0, 0.8 * 1.1 * p, 0.8 * 1.1 * p + 0.8 * 0.5 * p};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(DepthGrid.unit_friction[k], f[k - 1], 1e-6) << k;
        EXPECT_NEAR(DepthGrid.capped_unit_friction[k], fc[k - 1], 1e-6) << k;
        EXPECT_NEAR(DepthGrid.side_increment[k], dq[k - 1], 1e-6) << k;
        EXPECT_NEAR(DepthGrid.side_capacity[k], w[k - 1], 1e-6) << k;
        EXPECT_NEAR(DepthGrid.weighted_side_capacity[k], w[k - 1], 1e-6) << k;
    }
    EXPECT_EQ(DepthGrid.capped_unit_friction[3], 0.5);
}

TEST_F(SideResistance, ApiBoundaryNodeTakesFrictionFromAboveAndLimitFromBelow) {
    const double p = english_perimeter(12.0);
    {
        SCOPED_TRACE("sand above clay");
        // Sand with a user maximum of 0.5 above clay without one: node 2
        // carries the sand bottom friction uncapped.
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 2, 3);
        sand(1, 30.0, 0.8, 2.0, 4.0, 0.5);
        clay(2, SoilType::CLAY, 1.0, 4.0, 1.0);  // psi 1: f 0.5
        compute_skin_friction_api();
        const double s2 = 0.8 * TAN_25 * 2.0;
        const double s4 = 0.8 * TAN_25 * 4.0;
        EXPECT_NEAR(DepthGrid.capped_unit_friction[1], 0.5, 1e-12);
        EXPECT_NEAR(DepthGrid.unit_friction[2], s4, 1e-6);
        EXPECT_NEAR(DepthGrid.capped_unit_friction[2], s4, 1e-6);
        EXPECT_DOUBLE_EQ(DepthGrid.unit_friction[3], 0.5);
        EXPECT_NEAR(DepthGrid.side_increment[2], (s2 + s4) / 2 * p, 1e-5);
        EXPECT_EQ(SublayerProfile.max_unit_friction[1], 0.5);
        EXPECT_EQ(SublayerProfile.max_unit_friction[2], NO_LIMIT_VALUE);
    }
    {
        SCOPED_TRACE("clay above sand");
        SetUp();
        // Clay su 3, bottom stress 1: alpha = 0.5 x 3^-0.25 = 0.379918, f =
        // 1.139754 ksf. Sand phi 20 below: default limit 1.0 at node 2.
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 2, 3);
        clay(1, SoilType::CLAY, 3.0, 0.5, 1.0);
        sand(2, 20.0, 0.8, 1.0, 2.0);
        compute_skin_friction_api();
        const double fclay = 1.1397535;
        const double s1 = 0.8 * TAN_15 * 1.0;
        const double s2 = 0.8 * TAN_15 * 2.0;
        EXPECT_NEAR(DepthGrid.unit_friction[1], fclay, 1e-6);
        EXPECT_NEAR(DepthGrid.capped_unit_friction[1], fclay, 1e-6);
        EXPECT_NEAR(DepthGrid.unit_friction[2], fclay, 1e-6);
        EXPECT_NEAR(DepthGrid.capped_unit_friction[2], 1.0, 1e-7);
        EXPECT_NEAR(DepthGrid.unit_friction[3], s2, 1e-6);
        EXPECT_NEAR(DepthGrid.capped_unit_friction[3], s2, 1e-6);
        EXPECT_NEAR(api_pair(1, 2), s1, 1e-6);
        EXPECT_NEAR(DepthGrid.side_increment[2], fclay * p, 1e-5);
        EXPECT_NEAR(DepthGrid.side_increment[3], (fclay + s2) / 2 * p, 1e-5);
        EXPECT_NEAR(SublayerProfile.max_unit_friction[2], 1.0, 1e-7);
        EXPECT_EQ(SublayerProfile.max_unit_friction[1], NO_LIMIT_VALUE);
    }
}

TEST_F(SideResistance, ApiTensionFactorsGridFrictionOnly) {
    // The clay-above-sand profile, once in compression and once in tension
    // with 0.7.
    auto run = [this](int loading) {
        SetUp();
        grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 2, 3);
        AnalysisOptions.loading_type = loading;
        AnalysisOptions.tension_reduction_factor = 0.7;
        clay(1, SoilType::CLAY, 3.0, 0.5, 1.0);
        sand(2, 20.0, 0.8, 1.0, 2.0);
        compute_skin_friction_api();
        return DepthGrid;
    };
    const DepthGridRecord compression = run(LoadingType::COMPRESSION);
    const DepthGridRecord tension = run(LoadingType::TENSION);
    for (int k = 1; k <= 3; ++k) {
        EXPECT_DOUBLE_EQ(tension.unit_friction[k], 0.7 * compression.unit_friction[k]) << k;
        EXPECT_DOUBLE_EQ(tension.side_capacity[k], 0.7 * compression.side_capacity[k]) << k;
    }
    // Node 2 was held at the sand limit 1.0 in compression; 0.7 x 1.1398 =
    // 0.798 lies below it.
    EXPECT_NEAR(compression.capped_unit_friction[2], 1.0, 1e-7);
    EXPECT_NEAR(tension.capped_unit_friction[2], 0.7 * 1.1397535, 1e-6);
    // The sublayer pairs and the stored limit are not factored.
    EXPECT_NEAR(api_pair(1, 1), 1.1397535, 1e-6);
    EXPECT_NEAR(SublayerProfile.max_unit_friction[2], 1.0, 1e-7);
}

TEST_F(SideResistance, ApiDefaultLimitOnlyForSandSublayersUnderGridNodes) {
    // Sublayer 1 is cohesionless by the sand rule (type below 1) but not
    // exactly sand: it keeps the no-limit value. Sublayers 3 and 4 lie below
    // the grid: their pairs are computed, their limits left alone, and a zero
    // sand stress is not raised as a cohesive one would be.
    grid(UnitSystem::ENGLISH, 1.0, 1.0, 12.0, 4, 2);
    sand(1, 30.0, 0.8, 1.0, 2.0, NO_LIMIT_VALUE, 0.5);
    sand(2, 35.0, 0.8, 2.0, 3.0);
    sand(3, 30.0, 0.8, 3.0, 4.0);
    sand(4, 30.0, 0.8, 0.0, 0.0);
    compute_skin_friction_api();
    EXPECT_EQ(SublayerProfile.max_unit_friction[1], NO_LIMIT_VALUE);
    EXPECT_NEAR(SublayerProfile.max_unit_friction[2], 2.0, 1e-6);
    EXPECT_EQ(SublayerProfile.max_unit_friction[3], NO_LIMIT_VALUE);
    EXPECT_EQ(SublayerProfile.max_unit_friction[4], NO_LIMIT_VALUE);
    EXPECT_NEAR(api_pair(1, 1), 0.8 * TAN_25 * 1.0, 1e-6);
    EXPECT_NEAR(api_pair(2, 3), 0.8 * TAN_25 * 4.0, 1e-6);
    EXPECT_EQ(api_pair(2, 4), 0.0);
    EXPECT_EQ(SublayerProfile.effective_stress(2, 4), 0.0);
    EXPECT_NEAR(DepthGrid.capped_unit_friction[1], 0.8 * TAN_25 * 1.0, 1e-6);
    // Node 2 is held at sublayer 2's default 2.0 only if f exceeds it; it
    // does not (0.746), so it stays.
    EXPECT_NEAR(DepthGrid.capped_unit_friction[2], 0.8 * TAN_25 * 2.0, 1e-6);
}

}  // namespace
