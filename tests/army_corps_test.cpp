// USACE side resistance: the interface friction angle by pile type, K forced
// by the API RP-2A selection, the batter formula on the limited stress, the
// clay bands in both unit systems, the long-pile alpha with its factor F,
// silt as both parts, the critical depth at a limiting stress, and the grid
// values with caps, tension factor, increments and LRFD weighting.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/army_corps.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "last_digits.hpp"
#include "method_fixture.hpp"

using namespace pile;

namespace {

// Degrees to radians as the methods turn them.
constexpr double DPR = sp(57.2958);
const double TAN_24 = std::tan(24 / DPR);

class ArmyCorpsSideResistance : public ::testing::Test {
protected:
    void SetUp() override { pile_test::clear_method_records(); }
    void TearDown() override { SetUp(); }

    // A steel pipe over `sublayers` sublayers dv thick and `nodes` grid nodes,
    // compression, LRFD factors 1.0, no limits; every sublayer clay of su 0
    // (alpha 1) until a test says otherwise.
    static void pile(int units, double od, int sublayers, int nodes, double dv = 1.0) {
        pile_test::uniform_sublayers(units, od, sublayers, nodes, dv);
        for (int i = 1; i <= sublayers; ++i) SublayerProfile.soil_type[i] = SoilType::CLAY;
    }

    static void sand(int i, double phi, double k, double top_stress, double bottom_stress,
                     double type = SoilType::SAND) {
        SublayerProfile.soil_type[i] = type;
        SublayerProfile.friction_angle[i] = phi;
        SublayerProfile.lateral_earth_pressure[i] = k;
        SublayerProfile.limited_effective_stress(1, i) = top_stress;
        SublayerProfile.limited_effective_stress(2, i) = bottom_stress;
    }

    static void clay(int i, double su, double sur = 1.0, double type = SoilType::CLAY) {
        SublayerProfile.soil_type[i] = type;
        SublayerProfile.undisturbed_shear_strength[i] = su;
        SublayerProfile.remolded_shear_strength[i] = sur;
    }

    static double plug_pair(int e, int i) { return MethodProfiles.unit_friction_pairs(e, i, MethodCode::ARMY_CORPS); }
};

}  // namespace

// ------------------------------------------------------------------ sand

TEST_F(ArmyCorpsSideResistance, InterfaceFrictionAngleByPileType) {
    // phi = 32, K = 1, s' = 1 at the bottom: f = tan(delta).
    const struct {
        int type;
        double delta;
    } cases[] = {
        {1, 24.0}, {2, 28.8}, {3, 30.4}, {4, 24.0}, {5, 24.0}, {6, 28.0}, {7, 24.0}, {9, 24.0}, {0, 27.0}, {-2, 27.0},
    };
    for (const auto& c : cases) {
        SetUp();
        pile(UnitSystem::ENGLISH, 12.0, 2, 3);
        PileInput.pile_type = c.type;
        sand(1, 32.0, 1.0, 0.0, 1.0);
        compute_skin_friction_army_corps();
        EXPECT_EQ(plug_pair(1, 1), 0.0) << c.type;
        EXPECT_NEAR(plug_pair(2, 1), std::tan(c.delta / DPR), 5e-8) << c.type;
    }
}

TEST_F(ArmyCorpsSideResistance, KForcedByTheApiSelectionOrAZeroKAndTheBatter) {
    // Steel pipe, phi 32 (delta 24), limited stress 1 ksf at the bottom. The
    // plain stress (10 ksf) is not used.
    struct Case {
        const char* what;
        int api_selected;
        double k;
        int loading;
        double batter;
        double expected;
    };
    const Case cases[] = {
        {"API RP-2A selected", 1, 0.8, LoadingType::COMPRESSION, 0.0, 0.55654},
        {"API RP-2A selected, battered 0.1 rad", 1, 0.8, LoadingType::COMPRESSION, 0.1, 0.59820},
        {"API RP-2A selected, tension", 1, 0.8, LoadingType::TENSION, 0.0, 0.6 * TAN_24},
        {"K exactly 0", 0, 0.0, LoadingType::COMPRESSION, 0.0, 0.55654},
        {"K exactly 0, loading type 2", 0, 0.0, 2, 0.0, 0.55654},
        {"the sublayer's K", 0, 0.8, LoadingType::TENSION, 0.0, 0.8 * TAN_24},
        {"a flag of 2 is not a selection", 2, 0.8, LoadingType::COMPRESSION, 0.0, 0.8 * TAN_24},
        {"negative batter", 0, 1.25, LoadingType::COMPRESSION, -0.1, 0.55654},
        // K s' tan(delta) cos(beta) + s' tan(delta) sin(beta)
        {"the sublayer's K, battered", 0, 0.8, LoadingType::COMPRESSION, 0.2,
         0.8 * TAN_24 * std::cos(0.2) + TAN_24 * std::sin(0.2)},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(UnitSystem::ENGLISH, 12.0, 2, 3);
        MethodFlags[ListedMethod::API_RP2A] = c.api_selected;
        AnalysisOptions.loading_type = c.loading;
        PileInput.batter_angle = c.batter;
        sand(1, 32.0, c.k, 0.5, 1.0);
        SublayerProfile.effective_stress(1, 1) = 10.0;
        SublayerProfile.effective_stress(2, 1) = 10.0;
        compute_skin_friction_army_corps();
        EXPECT_NEAR(plug_pair(2, 1), c.expected, 5e-6) << c.what;
        EXPECT_NEAR(plug_pair(1, 1), c.expected / 2, 5e-6) << c.what;
    }
}

// ------------------------------------------------------------------ clay

TEST_F(ArmyCorpsSideResistance, ClayAlphaByStrengthBandAndTheLongPileAlpha) {
    struct Case {
        const char* what;
        int units;
        double od;  // in or mm; L = 100 ft or m
        int long_pile;
        double su, bottom_stress, alpha;
    };
    const double long_alpha = 1 - 0.15 * 0.4 / 0.45;  // psi = 0.5: 0.866667
    const Case cases[] = {
        {"0.4 ksf", UnitSystem::ENGLISH, 24, 0, 0.4, 2.0, 1.0},
        {"0.5 ksf", UnitSystem::ENGLISH, 24, 0, sp(0.5), 2.0, 1.0},
        {"1.0 ksf", UnitSystem::ENGLISH, 24, 0, 1.0, 2.0, 0.75},
        {"1.5 ksf", UnitSystem::ENGLISH, 24, 0, sp(1.5), 2.0, 0.5},
        {"2.0 ksf", UnitSystem::ENGLISH, 24, 0, 2.0, 2.0, 0.5},
        {"SI 20 kPa", UnitSystem::SI, 2000, 0, 20, 100, 1.0},
        {"SI 48 kPa", UnitSystem::SI, 2000, 0, 48, 100, 0.75},
        {"SI 72 kPa", UnitSystem::SI, 2000, 0, 72, 100, 0.5},
        {"SI 100 kPa", UnitSystem::SI, 2000, 0, 100, 100, 0.5},
        // Long-pile option: L/D 50 gives F = 1.
        {"long pile, psi 0.5", UnitSystem::ENGLISH, 24, 1, 1.0, 2.0, long_alpha},
        {"long pile, psi 0.3", UnitSystem::ENGLISH, 24, 1, 0.6, 2.0, 1.0},
        {"long pile, psi 1.2", UnitSystem::ENGLISH, 24, 1, 1.2, 1.0, 0.6},
        {"long pile, above the band", UnitSystem::ENGLISH, 24, 1, 2.0, 2.0, 0.5},
        {"long pile, below the band", UnitSystem::ENGLISH, 24, 1, 0.4, 0.1, 1.0},
        {"long pile, L/D 200: F 0.7", UnitSystem::ENGLISH, 6, 1, 1.0, 2.0, long_alpha * 0.7},
        {"long pile, L/D 120: F 0.7", UnitSystem::ENGLISH, 10, 1, 1.0, 2.0, long_alpha * 0.7},
        // Between, F falls linearly: L/D 80 gives 1 - 0.3 x 30 / 70.
        {"long pile, L/D 80", UnitSystem::ENGLISH, 15, 1, 1.0, 2.0, long_alpha * (1 - 0.3 * 30 / 70)},
        {"long pile, SI, L/D 50, psi 0.5", UnitSystem::SI, 2000, 1, 48, 96, long_alpha},
        // Between each limit and the value a units conversion would give it
        // (0.5 and 1.5 ksf x 47.88 = 23.94 and 71.82 kPa; 24 and 72 kPa /
        // 47.88 = 0.50125 and 1.50376 ksf), so that either limit moved there
        // changes the band.
        {"SI 23.95 kPa: still the first band", UnitSystem::SI, 2000, 0, 23.95, 100, 1.0},
        {"SI 71.9 kPa: still the middle band", UnitSystem::SI, 2000, 0, 71.9, 100, 1 - (47.9 / 48) * 0.5},
        {"0.501 ksf: already the middle band", UnitSystem::ENGLISH, 24, 0, 0.501, 2.0, 1 - 0.001 * 0.5},
        {"1.502 ksf: already the last band", UnitSystem::ENGLISH, 24, 0, 1.502, 2.0, 0.5},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.od, 2, 3);
        PileInput.pile_length = 100.0;
        AnalysisOptions.usace_long_pile_option = c.long_pile;
        clay(1, c.su, 0.6);
        SublayerProfile.limited_effective_stress(2, 1) = c.bottom_stress;
        compute_skin_friction_army_corps();
        // The plug pair alpha x sur; the grid's node 2 the pair alpha x su.
        EXPECT_NEAR(plug_pair(1, 1), c.alpha * 0.6, 1e-6) << c.what;
        EXPECT_NEAR(plug_pair(2, 1), c.alpha * 0.6, 1e-6) << c.what;
        EXPECT_NEAR(DepthGrid.unit_friction[1], c.alpha * c.su, 1e-6) << c.what;
        EXPECT_NEAR(DepthGrid.unit_friction[2], c.alpha * c.su, 1e-6) << c.what;
    }
}

TEST_F(ArmyCorpsSideResistance, SiltAddsTheSandAndClayParts) {
    // Sand part (2, 3): K = 1 / tan(24 deg) at s' 2 and 3; clay part 1.5
    // (su 3 ksf, alpha 0.5); the plug pair is the clay part's alpha x sur.
    pile(UnitSystem::ENGLISH, 12.0, 2, 3);
    sand(1, 32.0, 1 / TAN_24, 2.0, 3.0, SoilType::SILT);
    clay(1, 3.0, 0.8, SoilType::SILT);
    compute_skin_friction_army_corps();
    EXPECT_NEAR(DepthGrid.unit_friction[1], 3.5, 1e-6);
    EXPECT_NEAR(DepthGrid.unit_friction[2], 4.5, 1e-6);
    EXPECT_NEAR(plug_pair(1, 1), 0.4, 1e-12);
    EXPECT_NEAR(plug_pair(2, 1), 0.4, 1e-12);
}

TEST_F(ArmyCorpsSideResistance, PairsWithEveryConstantInSinglePrecision) {
    // Expected values: K s' tan(delta / 57.2958f) (battered: that x cos(beta)
    // + s' tan(delta / 57.2958f) sin(beta)) with delta 0.75f, 0.9f or 0.95f
    // phi or phi - 5; and, in the middle strength band with the long-pile
    // option, alpha = (1 - (psi - 0.35f) 0.4f / 0.45f) (1 - 0.3f (L/D - 50)
    // / 70) times su (grid) and sur (plug pair).
    struct SandCase {
        const char* what;
        int type;
        double phi, k, top_stress, bottom_stress, batter;
        double f_top, f_bottom;
    };
    const SandCase sands[] = {
        {"timber", PileType::TIMBER, 32.0, 1.0, 0.5, 1.0, 0.0, 0.2748772046540059, 0.5497544093080118},
        {"timber, K 0.8", PileType::TIMBER, 33.0, 0.8, 1.5, 2.5, 0.0, 0.6844676097029734, 1.1407793495049554},
        {"steel pipe, battered 0.15 rad", PileType::STEEL_PIPE, 31.0, 0.9, 1.2, 1.7, 0.15, 0.5358385664377732,
         0.7591046357868454},
        {"precast concrete", PileType::PRECAST_CONCRETE, 30.0, 1.1, 40.0, 60.0, 0.0, 23.890040663931654,
         35.835060995897486},
        {"type code 0", 0, 36.0, 1.0, 0.7, 1.3, 0.0, 0.4206022557039077, 0.7811184748786858},
    };
    for (const SandCase& c : sands) {
        SetUp();
        pile(UnitSystem::ENGLISH, 12.0, 2, 3);
        PileInput.pile_type = c.type;
        PileInput.batter_angle = c.batter;
        sand(1, c.phi, c.k, c.top_stress, c.bottom_stress);
        compute_skin_friction_army_corps();
        SCOPED_TRACE(c.what);
        EXPECT_TO_LAST_DIGITS(plug_pair(1, 1), c.f_top);
        EXPECT_TO_LAST_DIGITS(plug_pair(2, 1), c.f_bottom);
    }

    struct ClayCase {
        const char* what;
        int units;
        double od;  // in or mm; L = 100 ft or m
        double su, bottom_stress, sur;
        double grid, plug;
    };
    const ClayCase clays[] = {
        {"L/D 80, psi 0.55", UnitSystem::ENGLISH, 15.0, 1.1, 2.0, 0.6, 0.7881587134055147, 0.4299047527666443},
        {"L/D 96, psi 0.7", UnitSystem::ENGLISH, 12.5, 1.4, 2.0, 0.6, 0.774311083126362, 0.3318476070541551},
        {"SI, L/D 66.7, psi 0.556", UnitSystem::SI, 1500.0, 50.0, 90.0, 30.0, 37.945325565547186, 22.767195339328314},
        {"L/D 200 (F 0.7f), psi 0.55", UnitSystem::ENGLISH, 6.0, 1.1, 2.0, 0.6, 0.6331110905835656, 0.3453333221364903},
        {"psi 1.2 (0.6f)", UnitSystem::ENGLISH, 15.0, 1.2, 1.0, 0.6, 0.6274285926818846, 0.3137142963409423},
        // psi between the plain decimal and its single-precision value.
        {"psi just above 0.35f", UnitSystem::ENGLISH, 15.0, 0.699999994, 2.0, 0.6, 0.6099999895899202,
         0.5228571384158499},
        {"psi just below 0.8f", UnitSystem::ENGLISH, 15.0, 1.40000001, 1.75, 0.6, 0.731999968077066,
         0.31371426979221206},
    };
    for (const ClayCase& c : clays) {
        SetUp();
        pile(c.units, c.od, 2, 3);
        PileInput.pile_length = 100.0;
        AnalysisOptions.usace_long_pile_option = 1;
        clay(1, c.su, c.sur);
        SublayerProfile.limited_effective_stress(2, 1) = c.bottom_stress;
        compute_skin_friction_army_corps();
        SCOPED_TRACE(c.what);
        EXPECT_TO_LAST_DIGITS(DepthGrid.unit_friction[1], c.grid);
        EXPECT_TO_LAST_DIGITS(plug_pair(1, 1), c.plug);
        EXPECT_TO_LAST_DIGITS(plug_pair(2, 1), c.plug);
    }
}

// -------------------------------------------------------- critical depth

TEST_F(ArmyCorpsSideResistance, CriticalDepthAtTheFirstSandOrSiltPastTheLimitingStress) {
    struct Case {
        const char* what;
        int units;
        int option;
        double types[4];
        double bottom_stress[4];
        double critical_depth;  // after the call; 7.5 is the input's
    };
    const Case cases[] = {
        {"sand past 3.5 ksf", UnitSystem::ENGLISH, 1, {1, 1, 1, 1}, {2.0, 3.5, 3.6, 4.0}, 3.0},
        // Under 168 kPa / 47.88 = 3.5088 ksf, the limit converted back.
        {"sand just past 3.5 ksf", UnitSystem::ENGLISH, 1, {1, 1, 1, 1}, {2.0, 3.505, 3.6, 4.0}, 2.0},
        {"clay does not count", UnitSystem::ENGLISH, 1, {1, 2, 3, 1}, {2.0, 3.6, 3.7, 4.0}, 3.0},
        {"none past the limit", UnitSystem::ENGLISH, 1, {1, 1, 2, 2}, {2.0, 3.0, 4.0, 5.0}, 0.0},
        // 167.7 kPa lies over 3.5 ksf x 47.88 = 167.58 but not over 168.
        {"SI past 168 kPa", UnitSystem::SI, 1, {1, 1, 1, 1}, {167.7, 168.0, 168.1, 170.0}, 3.0},
        {"critical depth by density", UnitSystem::ENGLISH, 0, {1, 1, 1, 1}, {2.0, 3.6, 3.7, 4.0}, 7.5},
        {"critical depth given", UnitSystem::ENGLISH, 2, {1, 1, 1, 1}, {2.0, 3.6, 3.7, 4.0}, 7.5},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, 12.0, 4, 5);
        AnalysisOptions.usace_critical_depth_option = c.option;
        AnalysisOptions.critical_depth = 7.5;
        for (int i = 1; i <= 4; ++i) {
            if (c.types[i - 1] == 2) clay(i, 1.0);
            else sand(i, 30.0, 1.0, 1.0, 1.0, c.types[i - 1]);
            SublayerProfile.effective_stress(2, i) = c.bottom_stress[i - 1];
        }
        compute_skin_friction_army_corps();
        EXPECT_EQ(AnalysisOptions.critical_depth, c.critical_depth) << c.what;
    }
}

// ------------------------------------------------------------------ grid

TEST_F(ArmyCorpsSideResistance, NodeOnTheBottomOfSublayerOneTakesItsBottomValue) {
    for (const int units : {UnitSystem::ENGLISH, UnitSystem::SI}) {
        SetUp();
        pile(units, units == UnitSystem::SI ? 600.0 : 24.0, 3, 4);
        sand(1, 32.0, 1.0, 0.0, 1.0);
        sand(2, 32.0, 1.0, 5.0, 6.0);
        compute_skin_friction_army_corps();
        EXPECT_EQ(DepthGrid.unit_friction[1], 0.0);
        EXPECT_EQ(DepthGrid.unit_friction[2], plug_pair(2, 1)) << units;
        EXPECT_NEAR(DepthGrid.unit_friction[2], TAN_24, 2e-7) << units;
        EXPECT_NEAR(DepthGrid.unit_friction[3], 6 * TAN_24, 2e-6) << units;
    }
}

TEST_F(ArmyCorpsSideResistance, IncrementsWithCapsTensionAndLrfdFactors) {
    // Clay of su 1.2 ksf (alpha 0.65, f 0.78 ksf) in sublayers 1 to 4, OD
    // 12 in (p = 3.14159 ft), a limit of 0.6 ksf in sublayers 2 and 3,
    // friction factors 1.0, 0.9, 0.8, 0.7; tension with a factor of 0.8
    // (0.624 ksf).
    pile(UnitSystem::ENGLISH, 12.0, 4, 5);
    for (int i = 1; i <= 4; ++i) clay(i, 1.2);
    SublayerProfile.max_unit_friction[2] = 0.6;
    SublayerProfile.max_unit_friction[3] = 0.6;
    const double factors[] = {1.0, 0.9, 0.8, 0.7};
    for (int i = 1; i <= 4; ++i) SublayerProfile.lrfd_friction_factor[i] = factors[i - 1];
    AnalysisOptions.loading_type = LoadingType::TENSION;
    AnalysisOptions.tension_reduction_factor = 0.8;
    compute_skin_friction_army_corps();

    const double p = sp(3.14159);
    // Node 1 is neither reduced nor capped; nodes 2 and 3 are capped at 0.6
    // (the limit of the sublayer below each); nodes 4 and 5 keep 0.624. An
    // increment starts from the capped upper node and the reduced lower one:
    //   node 2: (0.78 + 0.624) / 2 p; the limit (none + 0.6) does not hold;
    //   node 3: (0.6 + 0.624) / 2 p against (0.6 + 0.6) / 2 p: the limit;
    //   node 4: (0.6 + 0.624) / 2 p, no limit below;
    //   node 5: (0.624 + 0.624) / 2 p.
    const double stored[] = {0.78, 0.6, 0.6, 0.624, 0.624};
    const double dq[] = {0.0, 0.702 * p, 0.6 * p, 0.612 * p, 0.624 * p};
    // Each increment weighted with the factor of the sublayer below its
    // lower node; node 5 lies on the bottom of sublayer 4.
    const double weight[] = {0.0, 0.9, 0.8, 0.7, 0.7};
    double w = 0.0;
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "node " << k);
        EXPECT_NEAR(DepthGrid.unit_friction[k], stored[k - 1], 1e-9);
        EXPECT_NEAR(DepthGrid.side_increment[k], dq[k - 1], 1e-9);
        w += dq[k - 1] * weight[k - 1];
        EXPECT_NEAR(DepthGrid.side_capacity[k], w, 1e-9);
        if (k > 1) {
            EXPECT_NEAR(DepthGrid.weighted_side_capacity[k], w, 1e-9);
        }
        EXPECT_EQ(DepthGrid.coordinate[k], k - 1.0);
    }
}

TEST_F(ArmyCorpsSideResistance, OneNodeWritesOnlyTheZeroFirstElements) {
    pile(UnitSystem::ENGLISH, 12.0, 2, 1);
    DepthGrid.side_increment[1] = 5.0;
    DepthGrid.side_capacity[1] = 5.0;
    DepthGrid.side_capacity[2] = 5.0;
    clay(1, 1.0);
    compute_skin_friction_army_corps();
    EXPECT_EQ(DepthGrid.side_increment[1], 0.0);
    EXPECT_EQ(DepthGrid.side_capacity[1], 0.0);
    EXPECT_EQ(DepthGrid.side_capacity[2], 5.0);
    EXPECT_NEAR(DepthGrid.unit_friction[1], 0.75, 1e-7);
}
