// Unit end bearing at the top and bottom of every sublayer, for each method
// code: the cohesive rule with the cone-method multiples, the cohesionless
// rules of FHWA, Army Corps (with its stress memories), Revised Lambda / API,
// NGI, ICP/MTD, FUGRO and UWA, the user maxima, the Nq lookup that stays in
// the sublayer, and the cone resistance with its fallbacks.
#include <gtest/gtest.h>

#include <cmath>

#include "capacity/end_bearing_records.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "test_support.hpp"

using namespace pile;

// Tight relative comparison: the expected values are formed by the same
// double arithmetic the rules prescribe, so only rounding may differ.
#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 1e-12 * std::fabs(expected))

// The cone methods' bearing against values worked out by hand from the
// published formulas with their decimal constants. The engine holds those
// constants in single precision, which moves the eighth digit; a relative
// 1e-6 leaves room for that and for nothing that a wrong rule would give.
#define EXPECT_ANCHOR(actual, anchor) EXPECT_NEAR((actual), (anchor), 1e-6 * std::fabs(anchor))

namespace {

constexpr int ENGLISH = UnitSystem::ENGLISH;
constexpr int SI = UnitSystem::SI;
const double PA_ENGLISH = sp(2.1168);  // ksf
const double PA_SI = 100.0;            // kPa

class UnitEndBearing : public ::testing::Test {
protected:
    void SetUp() override {
        pile_test::reset_records(PileInput, AnalysisOptions, AnalysisState, SublayerProfile, CptProfile,
                                 SublayerResults);
    }

    // Compression, computed plug condition, critical depths by density,
    // undrained clay, an empty CPT profile.
    static void pile(int units, double d, double length, double di = 0.0) {
        AnalysisOptions.unit_system = units;
        PileInput.outside_diameter = d;
        PileInput.inside_diameter = di;
        PileInput.enhanced_end_inside_diameter = di;
        PileInput.pile_length = length;
    }

    // Sublayer i from `top` to `bottom`: vertical effective stress s_top and
    // s_bot, the critical-depth-limited stress equal to it, no user maximum.
    static void soil(int i, double type, double top, double bottom, double s_top, double s_bot) {
        if (SublayerProfile.count < i) SublayerProfile.count = i;
        SublayerProfile.soil_type[i] = type;
        SublayerProfile.top_depth[i] = top;
        SublayerProfile.bottom_depth[i] = bottom;
        SublayerProfile.thickness[i] = bottom - top;
        SublayerProfile.effective_stress(1, i) = s_top;
        SublayerProfile.effective_stress(2, i) = s_bot;
        SublayerProfile.limited_effective_stress(1, i) = s_top;
        SublayerProfile.limited_effective_stress(2, i) = s_bot;
        SublayerProfile.max_unit_bearing[i] = NO_LIMIT_VALUE;
    }

    static void sand(int i, double phi, double nq, double top, double bottom, double s_top, double s_bot) {
        soil(i, SoilType::SAND, top, bottom, s_top, s_bot);
        SublayerProfile.friction_angle[i] = phi;
        SublayerProfile.bearing_capacity_factor[i] = nq;
    }

    static void clay(int i, double su, double top, double bottom) {
        soil(i, SoilType::CLAY, top, bottom, 1.0, 2.0);
        SublayerProfile.undisturbed_shear_strength[i] = su;
    }

    static void run(int code) {
        AnalysisState.current_method_code = code;
        compute_unit_end_bearing();
    }

    static double top(int i) { return SublayerResults.unit_end_bearing(1, i); }
    static double bottom(int i) { return SublayerResults.unit_end_bearing(2, i); }
};

// ---------------------------------------------------------------------------
// Which rule a sublayer takes, and the cohesive rule.

TEST_F(UnitEndBearing, SoilTypeSplitsCohesionlessFromCohesiveAtOnePlusToleranceAndTwoAndAHalf) {
    // Every sublayer carries both a strength and a sand description; API RP-2A
    // gives 9 su = 18 ksf for a cohesive sublayer and Nq s = 20 x (1, 2) for a
    // cohesionless one (limit 100 ksf from Nq 20).
    struct Case {
        double type;
        bool cohesionless;
    };
    const Case cases[] = {
        {0.5, true},
        {SoilType::SAND, true},
        {1.0 + sp(1e-6), true},  // at the single-precision tolerance
        {1.0 + 1e-6, false},     // the double 1e-6 lies above the single-precision one
        {1.0 + 4e-6, false},
        {1.5, false},
        {SoilType::CLAY, false},
        {2.5, false},
        {2.5 + 1e-9, true},
        {SoilType::SILT, true},  // silt bears as a cohesionless soil
    };
    pile(ENGLISH, 12.0, 60.0);
    int i = 0;
    for (const Case& c : cases) {
        ++i;
        soil(i, c.type, i - 1.0, i, 1.0, 2.0);
        SublayerProfile.undisturbed_shear_strength[i] = 2.0;
        SublayerProfile.friction_angle[i] = 30.0;
        SublayerProfile.bearing_capacity_factor[i] = 20.0;
    }
    run(MethodCode::API_RP2A);
    i = 0;
    for (const Case& c : cases) {
        ++i;
        EXPECT_EQ(top(i), c.cohesionless ? 20.0 : 18.0) << "type " << c.type;
        EXPECT_EQ(bottom(i), c.cohesionless ? 40.0 : 18.0) << "type " << c.type;
    }
}

TEST_F(UnitEndBearing, CohesiveSublayerBearsNineSuInEveryMethodCappedByAnyUserMaximum) {
    // su = 2 ksf: 18 ksf at both ends whatever the method. The cone methods
    // keep 9 su for an open pile under the computed plug condition, even with
    // a cone resistance at hand (100 ksf). The clay cap knows no lower
    // threshold: a maximum of 0.0005 ksf applies as well.
    for (int code = 1; code <= 9; ++code) {
        SetUp();
        pile(ENGLISH, 24.0, 60.0, 20.0);
        AnalysisOptions.icp_clay_drained = 1;
        AnalysisOptions.plug_condition = PlugCondition::COMPUTED;
        const double qmax[] = {NO_LIMIT_VALUE, 10.0, 30.0, 0.0005, 0.0};
        const double expected[] = {18.0, 10.0, 18.0, 0.0005, 0.0};
        for (int i = 1; i <= 5; ++i) {
            clay(i, 2.0, 2.0 * (i - 1), 2.0 * i);
            SublayerProfile.max_unit_bearing[i] = qmax[i - 1];
            SublayerProfile.qc[i] = 100000.0;  // psf
            SublayerProfile.friction_angle[i] = 30.0;
            SublayerProfile.bearing_capacity_factor[i] = 20.0;
        }
        run(code);
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(top(i), expected[i - 1]) << "code " << code << " sublayer " << i;
            EXPECT_EQ(bottom(i), expected[i - 1]) << "code " << code << " sublayer " << i;
        }
        // A clay sublayer leaves its Nq alone.
        EXPECT_EQ(SublayerProfile.bearing_capacity_factor[1], 20.0);
    }
}

TEST_F(UnitEndBearing, ConeMethodsReplaceNineSuByMultipleOfConeResistanceByDrainageAndPlugCondition) {
    // SI, qc = 1000 kPa, su = 50 kPa (9 su = 450 kPa). A factor of 0 below
    // marks the cases that keep 9 su.
    struct Case {
        int drained;
        int plug;
        double di;  // mm; closed below 1e-6
        double factor;
    };
    const Case cases[] = {
        {1, PlugCondition::PLUGGED, 0.0, sp(0.65)},
        {1, PlugCondition::PLUGGED, 500.0, sp(0.65)},
        {0, PlugCondition::PLUGGED, 0.0, sp(0.4)},
        {0, PlugCondition::PLUGGED, 500.0, sp(0.4)},
        {1, PlugCondition::COMPUTED, 0.0, sp(1.3)},
        {1, PlugCondition::UNPLUGGED, 0.0, sp(1.3)},
        {0, PlugCondition::COMPUTED, 0.0, sp(0.8)},
        {0, PlugCondition::UNPLUGGED, 0.0, sp(0.8)},
        {1, PlugCondition::COMPUTED, 9e-7, sp(1.3)},   // still closed
        {1, PlugCondition::COMPUTED, sp(1e-6), 0.0},   // open at the threshold
        {1, PlugCondition::UNPLUGGED, sp(1e-6), sp(1.6)},
        {1, PlugCondition::UNPLUGGED, 500.0, sp(1.6)},
        {0, PlugCondition::UNPLUGGED, 500.0, 1.0},
        {1, PlugCondition::COMPUTED, 500.0, 0.0},
        {0, PlugCondition::COMPUTED, 500.0, 0.0},
        {2, PlugCondition::PLUGGED, 0.0, 0.0},  // neither drained nor undrained
        {2, PlugCondition::UNPLUGGED, 500.0, 0.0},
        {-1, PlugCondition::COMPUTED, 0.0, 0.0},
    };
    for (int code : {MethodCode::ICP_MTD, MethodCode::FUGRO, MethodCode::UWA}) {
        for (const Case& c : cases) {
            SetUp();
            pile(SI, 1000.0, 20.0, c.di);
            AnalysisOptions.icp_clay_drained = c.drained;
            AnalysisOptions.plug_condition = c.plug;
            clay(1, 50.0, 0.0, 1.0);
            SublayerProfile.qc[1] = 1000.0;
            // The same with a user maximum of 300 kPa, which caps the multiple.
            clay(2, 50.0, 1.0, 2.0);
            SublayerProfile.qc[2] = 1000.0;
            SublayerProfile.max_unit_bearing[2] = 300.0;
            run(code);
            const double q = c.factor > 0.0 ? c.factor * 1000.0 : 450.0;
            const double capped = q < 300.0 ? q : 300.0;
            EXPECT_EQ(top(1), q) << "code " << code << " dr " << c.drained << " pc " << c.plug << " Di " << c.di;
            EXPECT_EQ(bottom(1), q) << "code " << code << " dr " << c.drained << " pc " << c.plug << " Di " << c.di;
            EXPECT_EQ(top(2), capped) << "code " << code << " dr " << c.drained << " pc " << c.plug;
            EXPECT_EQ(bottom(2), capped) << "code " << code << " dr " << c.drained << " pc " << c.plug;
        }
    }
}

TEST_F(UnitEndBearing, ZeroNqOfCohesionlessSublayerIsLookedUpFromPhiMinusFiveAndKept) {
    pile(ENGLISH, 12.0, 60.0);
    // phi 30: Nq(25) = 20, q = 20 s.
    sand(1, 30.0, 0.0, 0.0, 1.0, 1.0, 2.0);
    // phi 32: Nq(27) = 40 - 3 x 20 / 5 = 28; default limit 200 - 12 x 100 / 20
    // = 140 ksf, which 28 x 10 and 28 x 20 both exceed.
    sand(2, 32.0, 0.0, 1.0, 2.0, 10.0, 20.0);
    // A given Nq stays.
    sand(3, 30.0, 15.0, 2.0, 3.0, 1.0, 2.0);
    // Silt is cohesionless here too.
    sand(4, 40.0, 0.0, 3.0, 4.0, 1.0, 2.0);
    SublayerProfile.soil_type[4] = SoilType::SILT;
    run(MethodCode::API_RP2A);
    EXPECT_EQ(SublayerProfile.bearing_capacity_factor[1], 20.0);
    EXPECT_EQ(SublayerProfile.bearing_capacity_factor[2], 28.0);
    EXPECT_EQ(SublayerProfile.bearing_capacity_factor[3], 15.0);
    EXPECT_EQ(SublayerProfile.bearing_capacity_factor[4], 50.0);  // Nq(35)
    EXPECT_EQ(top(1), 20.0);
    EXPECT_EQ(bottom(1), 40.0);
    EXPECT_EQ(top(2), 140.0);
    EXPECT_EQ(bottom(2), 140.0);
    EXPECT_EQ(top(3), 15.0);
    EXPECT_EQ(bottom(3), 30.0);
    EXPECT_EQ(top(4), 50.0);
    EXPECT_EQ(bottom(4), 100.0);

    // A later method finds the looked-up factor and does not look it up again
    // (with phi now 40 a new lookup would give 50).
    SublayerProfile.friction_angle[1] = 40.0;
    run(MethodCode::REVISED_LAMBDA);
    EXPECT_EQ(SublayerProfile.bearing_capacity_factor[1], 20.0);
    EXPECT_EQ(top(1), 20.0);
    EXPECT_EQ(bottom(1), 40.0);
}

TEST_F(UnitEndBearing, MethodsWithTheirOwnFactorsStillStoreTheLookedUpNq) {
    // FHWA and Army Corps use chart factors of their own as working values;
    // the sublayer keeps the API lookup, in every method code.
    for (int code = 1; code <= 9; ++code) {
        SetUp();
        pile(ENGLISH, 12.0, 60.0, 0.0);
        sand(1, 30.0, 0.0, 0.0, 1.0, 1.0, 2.0);
        sand(2, 30.0, 15.0, 1.0, 2.0, 2.0, 3.0);
        SublayerProfile.qc[1] = SublayerProfile.qc[2] = 100000.0;
        run(code);
        EXPECT_EQ(SublayerProfile.bearing_capacity_factor[1], 20.0) << "code " << code;
        EXPECT_EQ(SublayerProfile.bearing_capacity_factor[2], 15.0) << "code " << code;
    }
}

TEST_F(UnitEndBearing, UserUnitsLeaveCohesionlessPairsAsTheyWere) {
    pile(ENGLISH, 12.0, 60.0);
    sand(1, 30.0, 20.0, 0.0, 1.0, 1.0, 2.0);
    clay(2, 2.0, 1.0, 2.0);
    sand(3, 30.0, 20.0, 2.0, 3.0, 2.0, 3.0);
    SublayerProfile.soil_type[3] = SoilType::SILT;
    for (int i = 1; i <= 3; ++i) {
        SublayerResults.unit_end_bearing(1, i) = 100.0 + i;
        SublayerResults.unit_end_bearing(2, i) = 200.0 + i;
    }
    run(MethodCode::USER_UNITS);
    EXPECT_EQ(top(1), 101.0);
    EXPECT_EQ(bottom(1), 201.0);
    EXPECT_EQ(top(2), 18.0);
    EXPECT_EQ(bottom(2), 18.0);
    EXPECT_EQ(top(3), 103.0);
    EXPECT_EQ(bottom(3), 203.0);
}

// ---------------------------------------------------------------------------
// FHWA.

TEST_F(UnitEndBearing, FhwaCapsStressAndLimitsByChartValueAndAlwaysByUserMaximum) {
    // phi 35, L 60 ft, D 12 in: r = 5, alpha_t from the L/D 20 curve (0.68),
    // Nq' = 0.68 x 64 = 43.52; the limit is 2 x 53.8 = 107.6 ksf.
    pile(ENGLISH, 12.0, 60.0);
    const double nq35 = sp(0.68) * 64.0;
    const double limit35 = 2.0 * sp(53.8);
    // s = 5 ksf is taken as 3.132832: 43.52 x 3.132832 = 136.34, cut to 107.6.
    sand(1, 35.0, 0.0, 30.0, 31.0, 5.0, 5.0);
    // Below the stress cap and the limit: 43.52 and 87.04.
    sand(2, 35.0, 0.0, 31.0, 32.0, 1.0, 2.0);
    // A user maximum below the limit wins, even one far below 0.001.
    sand(3, 35.0, 0.0, 32.0, 33.0, 5.0, 5.0);
    SublayerProfile.max_unit_bearing[3] = 50.0;
    sand(4, 35.0, 0.0, 33.0, 34.0, 5.0, 5.0);
    SublayerProfile.max_unit_bearing[4] = 0.0005;
    // phi 40: Nq' = 0.75 x 160 = 120, limit 2 x 208.8 = 417.6 ksf. s = 2 gives
    // 240; s = 5 is taken as 3.132832, giving 375.94, under the limit.
    sand(5, 40.0, 0.0, 34.0, 35.0, 2.0, 5.0);
    // The limited stress plays no part.
    SublayerProfile.limited_effective_stress(1, 5) = 0.1;
    SublayerProfile.limited_effective_stress(2, 5) = 0.1;
    run(MethodCode::FHWA);

    EXPECT_EQ(top(1), limit35);  // 107.6000061
    EXPECT_EQ(bottom(1), limit35);
    EXPECT_REL(top(2), nq35 * 1.0);  // 43.52
    EXPECT_REL(bottom(2), nq35 * 2.0);
    EXPECT_EQ(top(3), 50.0);
    EXPECT_EQ(bottom(3), 50.0);
    EXPECT_EQ(top(4), 0.0005);
    EXPECT_EQ(bottom(4), 0.0005);
    EXPECT_REL(top(5), sp(0.75) * 160.0 * 2.0);              // 240
    EXPECT_REL(bottom(5), sp(0.75) * 160.0 * sp(3.132832));  // 375.9398
    EXPECT_NEAR(bottom(5), 375.9398, 1e-4);
}

TEST_F(UnitEndBearing, FhwaRatioIsLengthOverDiameterInTheirStoredUnits) {
    // phi 30, Nq_fhwa = 30; the alpha_t curves at phi 30 read 0.58 (L/D 20),
    // 0.52 (30) and 0.49 (45). The ratio divides feet by inches as stored: L
    // 100 ft over D 4 in is 25, not 300.
    struct Case {
        double length;  // ft
        double d;       // in
        double alpha;
    };
    const Case cases[] = {
        {60.0, 12.0, sp(0.58)},                                     // r = 5
        {100.0, 5.0, sp(0.58)},                                     // r = 20
        {100.0, 4.0, sp(0.52) + 5.0 * (sp(0.58) - sp(0.52)) / 10.0},  // r = 25: 0.55
        {100.0, 2.5, sp(0.49) + 5.0 * (sp(0.52) - sp(0.49)) / 15.0},  // r = 40: 0.50
        {450.0, 10.0, sp(0.49)},                                    // r = 45
    };
    for (const Case& c : cases) {
        SetUp();
        pile(ENGLISH, c.d, c.length);
        // Low stresses keep the values under the limit 2 x 6.66 ksf.
        sand(1, 30.0, 0.0, 10.0, 11.0, 0.1, 0.5);
        run(MethodCode::FHWA);
        EXPECT_REL(top(1), c.alpha * 30.0 * 0.1) << "L " << c.length << " D " << c.d;
        EXPECT_REL(bottom(1), c.alpha * 30.0 * 0.5) << "L " << c.length << " D " << c.d;
    }
    // By hand: 0.55 at r = 25 and 0.50 at r = 40 (to single precision).
    EXPECT_NEAR(cases[2].alpha, 0.55, 1e-7);
    EXPECT_NEAR(cases[3].alpha, 0.50, 1e-7);
}

TEST_F(UnitEndBearing, FhwaSiCapsStressAt150KpaAndLimitsAtChartValueTimes47_88) {
    // L 20 m, D 1000 mm: r = 0.02, the L/D 20 curve.
    pile(SI, 1000.0, 20.0);
    // phi 40: Nq' = 120; 120 x 100 = 12000; 200 kPa is taken as 150: 18000,
    // under 2 x 208.8 x 47.88 = 19994.7.
    sand(1, 40.0, 0.0, 10.0, 11.0, 100.0, 200.0);
    // phi 35: Nq' = 43.52; 4352 at the top; 43.52 x 150 = 6528 at the bottom,
    // cut to 2 x 53.8 x 47.88 = 5151.9.
    sand(2, 35.0, 0.0, 11.0, 12.0, 100.0, 200.0);
    run(MethodCode::FHWA);
    EXPECT_REL(top(1), sp(0.75) * 160.0 * 100.0);
    EXPECT_REL(bottom(1), sp(0.75) * 160.0 * 150.0);
    EXPECT_REL(top(2), sp(0.68) * 64.0 * 100.0);
    EXPECT_REL(bottom(2), 2.0 * sp(53.8) * sp(47.88));
    EXPECT_NEAR(bottom(2), 5151.888, 1e-3);
}

// ---------------------------------------------------------------------------
// Army Corps.

TEST_F(UnitEndBearing, ArmyCorpsLimitingStressByBandAndCriticalDepth) {
    // One sand sublayer from z to z + 1 with s = 1 / 2 and a limited bottom
    // stress of 1.5. Beyond the critical depth of its band the bottom stress 2
    // exceeds the fixed limit 1.5 and both ends bear Nq' x 1.5; otherwise Nq'
    // x 1 and Nq' x 2. Army Corps Nq': 23 at 30, 36.5 at 33, 43 at 34, 56 at
    // 36, 62 at 37. English D = 12 in: d1 = 11, d2 = 16, d3 = 21 ft; SI D =
    // 500 mm: 6, 8.5 and 11 m.
    struct Case {
        int units;
        double d;
        int option;
        double critical;
        double phi;
        double z;
        double nq;
        bool limited;
    };
    const Case cases[] = {
        {ENGLISH, 12.0, 0, 0.0, 30.0, 11.0, 23.0, false},  // on d1, not below it
        {ENGLISH, 12.0, 0, 0.0, 30.0, 12.0, 23.0, true},
        {ENGLISH, 12.0, 0, 0.0, 33.0, 12.0, 36.5, true},
        {ENGLISH, 12.0, 0, 0.0, 34.0, 12.0, 43.0, false},  // band 2 starts at 16
        {ENGLISH, 12.0, 0, 0.0, 34.0, 16.5, 43.0, true},
        {ENGLISH, 12.0, 0, 0.0, 36.0, 16.5, 56.0, true},
        {ENGLISH, 12.0, 0, 0.0, 37.0, 16.5, 62.0, false},  // Lim = H2, never set: 0
        {ENGLISH, 12.0, 0, 0.0, 37.0, 21.5, 62.0, true},
        {ENGLISH, 24.0, 0, 0.0, 30.0, 12.0, 23.0, false},  // d1 = 21
        {ENGLISH, 24.0, 0, 0.0, 30.0, 21.5, 23.0, true},
        {ENGLISH, 12.0, CriticalDepthOption::USER, 5.0, 30.0, 6.0, 23.0, true},
        {ENGLISH, 12.0, CriticalDepthOption::USER, 5.0, 37.0, 6.0, 62.0, true},
        {ENGLISH, 12.0, CriticalDepthOption::AT_STRESS, 5.0, 34.0, 6.0, 43.0, true},
        {ENGLISH, 12.0, CriticalDepthOption::USER, 6.0, 30.0, 6.0, 23.0, false},
        {ENGLISH, 12.0, CriticalDepthOption::USER, 30.0, 30.0, 12.0, 23.0, false},
        {ENGLISH, 12.0, CriticalDepthOption::BY_DENSITY, 5.0, 30.0, 6.0, 23.0, false},
        {SI, 500.0, 0, 0.0, 30.0, 6.0, 23.0, false},
        {SI, 500.0, 0, 0.0, 30.0, 6.5, 23.0, true},
        {SI, 500.0, 0, 0.0, 36.0, 8.5, 56.0, false},
        {SI, 500.0, 0, 0.0, 36.0, 9.0, 56.0, true},
        {SI, 500.0, 0, 0.0, 37.0, 11.5, 62.0, true},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.d, 40.0);
        AnalysisOptions.usace_critical_depth_option = c.option;
        AnalysisOptions.critical_depth = c.critical;
        sand(1, c.phi, 0.0, c.z, c.z + 1.0, 1.0, 2.0);
        SublayerProfile.limited_effective_stress(2, 1) = 1.5;
        run(MethodCode::ARMY_CORPS);
        const double q_top = c.limited ? c.nq * 1.5 : c.nq * 1.0;
        const double q_bot = c.limited ? c.nq * 1.5 : c.nq * 2.0;
        EXPECT_REL(top(1), q_top) << "units " << c.units << " D " << c.d << " phi " << c.phi << " z " << c.z;
        EXPECT_REL(bottom(1), q_bot) << "units " << c.units << " D " << c.d << " phi " << c.phi << " z " << c.z;
    }
}

TEST_F(UnitEndBearing, ArmyCorpsStressMemoriesCarryDownTheSublayersAndSkipClay) {
    // English, D = 12 in: d1 = 11, d2 = 16, d3 = 21 ft. A synthetic profile
    // (stresses chosen per sublayer, not accumulated) walks through the bands.
    pile(ENGLISH, 12.0, 40.0);
    auto layer = [](int i, double phi, double z, double s_top, double s_bot, double limited_bottom) {
        sand(i, phi, 0.0, z, z + 1.0, s_top, s_bot);
        SublayerProfile.limited_effective_stress(2, i) = limited_bottom;
    };
    layer(1, 30.0, 0.0, 0.0, 0.5, 0.5);  // above d1: 0 and 23 x 0.5
    // A clay sublayer below d1 must not fix the band-1 limit from its own
    // stress.
    clay(2, 1.0, 11.5, 12.0);
    SublayerProfile.limited_effective_stress(2, 2) = 0.6;
    layer(3, 30.0, 12.5, 0.7, 1.4, 1.2);   // Lim = 1.2: 23 x 1.2 at both ends
    layer(4, 30.0, 14.0, 1.4, 1.8, 1.25);  // Lim stays 1.2
    layer(5, 35.0, 16.5, 1.8, 2.0, 1.9);   // H2 = 1.9, Lim = 1.9; Nq' 49.5
    layer(6, 38.0, 19.0, 2.0, 2.1, 2.05);  // d2 < z < d3: Lim = H2 = 1.9; Nq' 68
    layer(7, 38.0, 21.5, 2.1, 2.5, 2.3);   // H3 = 2.3, Lim = 2.3
    layer(8, 30.0, 24.0, 2.5, 2.6, 2.4);   // band 1 already limited: Lim stays 2.3
    layer(9, 30.0, 26.0, 2.2, 2.3, 2.4);   // bottom stress not above Lim: no limit
    layer(10, 35.0, 28.0, 2.6, 3.0, 2.9);  // H2 kept from sublayer 5: Lim = 1.9 again
    layer(11, 38.0, 30.0, 3.0, 3.2, 3.1);  // Lim = H2, then H3 kept: 2.3
    run(MethodCode::ARMY_CORPS);

    struct Expect {
        double top, bottom;
    };
    const Expect expected[] = {
        {0.0, 23.0 * 0.5}, {9.0, 9.0},         {23.0 * 1.2, 23.0 * 1.2}, {23.0 * 1.2, 23.0 * 1.2},
        {49.5 * 1.9, 49.5 * 1.9}, {68.0 * 1.9, 68.0 * 1.9}, {68.0 * 2.3, 68.0 * 2.3}, {23.0 * 2.3, 23.0 * 2.3},
        {23.0 * 2.2, 23.0 * 2.3}, {49.5 * 1.9, 49.5 * 1.9}, {68.0 * 2.3, 68.0 * 2.3},
    };
    for (int i = 1; i <= 11; ++i) {
        EXPECT_REL(top(i), expected[i - 1].top) << "sublayer " << i;
        EXPECT_REL(bottom(i), expected[i - 1].bottom) << "sublayer " << i;
    }
}

TEST_F(UnitEndBearing, ArmyCorpsDenseBandBetweenItsDepthsDropsAnEarlierLimitAndLetsBandOneSetItAgain) {
    pile(ENGLISH, 12.0, 40.0);
    sand(1, 30.0, 0.0, 12.0, 13.0, 0.8, 1.2);  // Lim = 1.0
    SublayerProfile.limited_effective_stress(2, 1) = 1.0;
    // phi 38 between d2 and d3 with no H2: Lim = H2 = 0, no limit.
    sand(2, 38.0, 0.0, 17.0, 18.0, 1.5, 1.6);
    SublayerProfile.limited_effective_stress(2, 2) = 1.0;
    // Lim is 0 again, so band 1 fixes it from this sublayer: 1.4.
    sand(3, 30.0, 0.0, 18.5, 19.5, 1.6, 1.7);
    SublayerProfile.limited_effective_stress(2, 3) = 1.4;
    run(MethodCode::ARMY_CORPS);
    EXPECT_REL(top(1), 23.0 * 1.0);
    EXPECT_REL(bottom(1), 23.0 * 1.0);
    EXPECT_REL(top(2), 68.0 * 1.5);
    EXPECT_REL(bottom(2), 68.0 * 1.6);
    EXPECT_REL(top(3), 23.0 * 1.4);
    EXPECT_REL(bottom(3), 23.0 * 1.4);
}

// ---------------------------------------------------------------------------
// Revised Lambda and API RP-2A.

TEST_F(UnitEndBearing, LambdaAndApiDefaultLimitFollowsNqClampedAtBothEnds) {
    struct Case {
        int units;
        double nq;
        double limit;
    };
    const Case cases[] = {
        {ENGLISH, 5.0, 40.0},  {ENGLISH, 8.0, 40.0},   {ENGLISH, 10.0, 50.0},  {ENGLISH, 16.0, 80.0},
        {ENGLISH, 30.0, 150.0}, {ENGLISH, 45.0, 225.0}, {ENGLISH, 50.0, 250.0}, {ENGLISH, 80.0, 250.0},
        {SI, 5.0, 1900.0},     {SI, 10.0, 2400.0},     {SI, 16.0, 3850.0},     {SI, 30.0, 7200.0},
        {SI, 45.0, 10800.0},   {SI, 50.0, 12000.0},    {SI, 60.0, 12000.0},
    };
    for (int code : {MethodCode::REVISED_LAMBDA, MethodCode::API_RP2A}) {
        for (const Case& c : cases) {
            SetUp();
            pile(c.units, 12.0, 60.0);
            // Under the limit at the top, over it at the bottom.
            sand(1, 30.0, c.nq, 10.0, 11.0, 1.0, 1.0e6);
            run(code);
            EXPECT_EQ(top(1), c.nq) << "code " << code << " units " << c.units << " Nq " << c.nq;
            EXPECT_EQ(bottom(1), c.limit) << "code " << code << " units " << c.units << " Nq " << c.nq;
        }
    }
}

TEST_F(UnitEndBearing, LambdaAndApiUserMaximumReplacesTheDefaultLimit) {
    for (int code : {MethodCode::REVISED_LAMBDA, MethodCode::API_RP2A}) {
        SetUp();
        pile(ENGLISH, 12.0, 60.0);
        // Nq 20, s 10 / 20: 200 and 400. The default would cut both to 100; a
        // maximum of 500 lets them stand, one of 30 cuts them to 30.
        sand(1, 30.0, 20.0, 10.0, 11.0, 10.0, 20.0);
        SublayerProfile.max_unit_bearing[1] = 500.0;
        sand(2, 30.0, 20.0, 11.0, 12.0, 10.0, 20.0);
        SublayerProfile.max_unit_bearing[2] = 30.0;
        sand(3, 30.0, 20.0, 12.0, 13.0, 10.0, 20.0);
        run(code);
        EXPECT_EQ(top(1), 200.0) << code;
        EXPECT_EQ(bottom(1), 400.0) << code;
        EXPECT_EQ(top(2), 30.0) << code;
        EXPECT_EQ(bottom(2), 30.0) << code;
        EXPECT_EQ(top(3), 100.0) << code;
        EXPECT_EQ(bottom(3), 100.0) << code;
    }
}

// ---------------------------------------------------------------------------
// User maximum of the cohesionless rules: some apply any value, some only one
// above 0.001.

TEST_F(UnitEndBearing, CohesionlessUserMaximumThresholdDependsOnMethod) {
    // SI, sand phi 30 / Nq 20, s 10 / 20 kPa, qc 5000 kPa, closed pile of
    // 500 mm at shallow depth: every rule gives well above 0.002 kPa.
    // Sublayer 1 has no maximum, 2 a maximum of 0.0005 and 3 one of 0.002.
    for (int code = 1; code <= 8; ++code) {
        SetUp();
        pile(SI, 500.0, 20.0);
        const double qmax[] = {NO_LIMIT_VALUE, 0.0005, 0.002};
        for (int i = 1; i <= 3; ++i) {
            sand(i, 30.0, 20.0, i - 1.0, i, 10.0, 20.0);
            SublayerProfile.qc[i] = 5000.0;
            SublayerProfile.max_unit_bearing[i] = qmax[i - 1];
        }
        run(code);
        const bool any_value = code == MethodCode::FHWA || code == MethodCode::REVISED_LAMBDA ||
                               code == MethodCode::API_RP2A;
        ASSERT_GT(top(1), 0.002) << code;
        ASSERT_GT(bottom(1), 0.002) << code;
        EXPECT_EQ(top(2), any_value ? 0.0005 : top(1)) << "code " << code;
        EXPECT_EQ(bottom(2), any_value ? 0.0005 : bottom(1)) << "code " << code;
        EXPECT_EQ(top(3), 0.002) << "code " << code;
        EXPECT_EQ(bottom(3), 0.002) << "code " << code;
    }
}

// ---------------------------------------------------------------------------
// NGI.

TEST_F(UnitEndBearing, NgiBearingFromRelativeDensityClosedAndOpen) {
    // Dr = 0.4 ln(qc / (22 sqrt(pa s))); closed q = 0.8 qc / (1 + Dr^2), open
    // q = 0.7 qc / (1 + 3 Dr^2). By hand for qc = 200 ksf, pa = 2.1168 ksf:
    //   s = 1 ksf: sqrt(2.1168) = 1.4549227, 200 / (22 x 1.4549227) = 6.2483795,
    //     ln 6.2483795 = 1.8323222, Dr = 0.7329289, Dr^2 = 0.5371847;
    //     closed 160 / 1.5371847 = 104.08638, open 140 / 2.6115542 = 53.607925.
    //   s = 2 ksf: sqrt(4.2336) = 2.0575714, 200 / 45.266571 = 4.4182715,
    //     ln 4.4182715 = 1.4857486, Dr = 0.5942994, Dr^2 = 0.3531918;
    //     closed 160 / 1.3531918 = 118.23897, open 140 / 2.0595754 = 67.975175.
    const double closed_at_1 = 104.0863848, closed_at_2 = 118.2389659;
    const double open_at_1 = 53.60792534, open_at_2 = 67.97517505;
    struct Case {
        double di;  // in
        bool open;
    };
    // Open only above 1e-4 (single precision): a Di of exactly that is closed.
    const Case cases[] = {{0.0, false}, {sp(1e-4), false}, {2e-4, true}, {12.0, true}};
    for (const Case& c : cases) {
        SetUp();
        pile(ENGLISH, 24.0, 60.0, c.di);
        // qc 200 ksf. The ground surface has no stress: 0 at the top.
        sand(1, 30.0, 20.0, 0.0, 1.0, 0.0, 1.0);
        SublayerProfile.qc[1] = 200000.0;
        sand(2, 30.0, 20.0, 1.0, 2.0, 1.0, 2.0);
        SublayerProfile.qc[2] = 200000.0;
        // No cone resistance at all (no column value, no profile, no blows),
        // also where the stress is 0 (0 / 0 inside the logarithm).
        sand(3, 30.0, 20.0, 2.0, 3.0, 0.0, 2.0);
        // A negative stress counts as none, and so does a negative cone
        // resistance (from a negative blow count).
        sand(4, 30.0, 20.0, 3.0, 4.0, -0.5, 1.0);
        SublayerProfile.qc[4] = 200000.0;
        sand(6, 30.0, 20.0, 5.0, 6.0, 1.0, 2.0);
        SublayerProfile.blow_count_or_ysr[6] = -5.0;
        // A user maximum above 0.001 caps.
        sand(5, 30.0, 20.0, 4.0, 5.0, 1.0, 2.0);
        SublayerProfile.qc[5] = 200000.0;
        SublayerProfile.max_unit_bearing[5] = 60.0;
        run(MethodCode::NGI);
        const double at_1 = c.open ? open_at_1 : closed_at_1;
        const double at_2 = c.open ? open_at_2 : closed_at_2;
        EXPECT_EQ(top(1), 0.0) << c.di;
        EXPECT_ANCHOR(bottom(1), at_1) << c.di;
        EXPECT_ANCHOR(top(2), at_1) << c.di;
        EXPECT_ANCHOR(bottom(2), at_2) << c.di;
        EXPECT_EQ(top(3), 0.0) << c.di;
        EXPECT_EQ(bottom(3), 0.0) << c.di;
        EXPECT_EQ(top(4), 0.0) << c.di;
        EXPECT_ANCHOR(bottom(4), at_1) << c.di;
        if (c.open) {
            EXPECT_ANCHOR(top(5), open_at_1) << c.di;  // under the cap
        } else {
            EXPECT_EQ(top(5), 60.0) << c.di;
        }
        EXPECT_EQ(bottom(5), 60.0) << c.di;
        EXPECT_EQ(top(6), 0.0) << c.di;
        EXPECT_EQ(bottom(6), 0.0) << c.di;
    }

    // SI: pa = 100 kPa. qc 10000 kPa, s 100 kPa: 10000 / (22 x sqrt(10000)) =
    // 4.5454545, Dr = 0.4 ln 4.5454545 = 0.4 x 1.5141277 = 0.6056511,
    // Dr^2 = 0.3668132, closed q = 8000 / 1.3668132 = 5853.0308.
    SetUp();
    pile(SI, 600.0, 20.0);
    sand(1, 30.0, 20.0, 5.0, 6.0, 100.0, 100.0);
    SublayerProfile.qc[1] = 10000.0;
    run(MethodCode::NGI);
    EXPECT_ANCHOR(top(1), 5853.030778);
    EXPECT_ANCHOR(bottom(1), 5853.030778);
}

// ---------------------------------------------------------------------------
// ICP/MTD, FUGRO, UWA: one value at both ends.

TEST_F(UnitEndBearing, IcpBearingByDiameterInMillimetresWithFloorsAndUnpluggedOpenEnd) {
    // Factor q / qc: closed 1 - 0.5 log10(Dmm / 36), open 0.5 - 0.25
    // log10(Dmm / 36), Dmm = 25.4 D in English. By hand:
    //   12 in = 304.8 mm, log10(304.8 / 36) = log10 8.4666667 = 0.9277125:
    //     closed 1 - 0.4638562 = 0.5361438, open 0.5 - 0.2319281 = 0.2680719.
    //   600 mm: log10 16.666667 = 1.2218487: open 0.5 - 0.3054622 = 0.1945378.
    //   36 in = 914.4 mm, over 900: log10 25.4 = 1.4048337 gives 0.2975831
    //     (closed) and 0.1487916 (open), raised to the floors 0.3 and 0.15;
    //     2000 mm: log10 55.555556 = 1.7447275 gives 0.1276363 and 0.0638181,
    //     raised likewise. 36 mm: log10 1 = 0, the factor 1.
    const double closed_12in = 0.5361437690;
    const double open_12in = 0.2680718845;
    struct Case {
        int units;
        double d, di;
        int plug;
        double factor;
    };
    const Case cases[] = {
        {ENGLISH, 12.0, 0.0, PlugCondition::COMPUTED, closed_12in},
        {ENGLISH, 12.0, 10.0, PlugCondition::COMPUTED, open_12in},
        {ENGLISH, 12.0, sp(1e-4), PlugCondition::COMPUTED, open_12in},  // open from 1e-4 on
        {ENGLISH, 12.0, 10.0, PlugCondition::UNPLUGGED, 1.0},
        {ENGLISH, 12.0, 10.0, PlugCondition::PLUGGED, open_12in},
        {ENGLISH, 12.0, 0.0, PlugCondition::UNPLUGGED, closed_12in},  // closed: no effect
        {ENGLISH, 36.0, 0.0, PlugCondition::COMPUTED, sp(0.3)},
        {ENGLISH, 36.0, 30.0, PlugCondition::COMPUTED, sp(0.15)},
        {SI, 36.0, 0.0, PlugCondition::COMPUTED, 1.0},
        {SI, 600.0, 300.0, PlugCondition::PLUGGED, 0.1945378126},
        {SI, 2000.0, 0.0, PlugCondition::COMPUTED, sp(0.3)},
        {SI, 2000.0, 1000.0, PlugCondition::COMPUTED, sp(0.15)},
        {SI, 2000.0, 1000.0, PlugCondition::UNPLUGGED, 1.0},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.d, 30.0, c.di);
        AnalysisOptions.plug_condition = c.plug;
        const double qc = c.units == ENGLISH ? 150.0 : 15000.0;
        sand(1, 30.0, 20.0, 5.0, 6.0, 1.0, 2.0);
        SublayerProfile.qc[1] = c.units == ENGLISH ? 150000.0 : 15000.0;
        sand(2, 30.0, 20.0, 6.0, 7.0, 1.0, 2.0);
        SublayerProfile.qc[2] = SublayerProfile.qc[1];
        SublayerProfile.max_unit_bearing[2] = 0.1 * qc;  // cap above 0.001
        run(MethodCode::ICP_MTD);
        EXPECT_ANCHOR(top(1), qc * c.factor) << "units " << c.units << " D " << c.d << " Di " << c.di;
        EXPECT_ANCHOR(bottom(1), qc * c.factor) << "units " << c.units << " D " << c.d << " Di " << c.di;
        EXPECT_EQ(top(2), 0.1 * qc) << "units " << c.units << " D " << c.d << " Di " << c.di;
        EXPECT_EQ(bottom(2), 0.1 * qc) << "units " << c.units << " D " << c.d << " Di " << c.di;
    }
}

TEST_F(UnitEndBearing, FugroBearingFromSquareRootOfConeResistanceAndAreaRatio) {
    // q = 8.5 pa sqrt(qc / pa) Ar^0.25, Ar = 1 - (Di / D)^2. By hand:
    //   SI, qc 10000 kPa: 8.5 x 100 x sqrt(100) = 8500 kPa; Di = D / 2 gives
    //     Ar = 0.75, 0.75^0.25 = 0.9306049 and 7910.1413 kPa.
    //   English, qc 100 ksf: 8.5 x 2.1168 x sqrt(100 / 2.1168) = 8.5 sqrt(211.68)
    //     = 8.5 x 14.549227 = 123.66843 ksf; with Ar 0.75, 115.08644 ksf.
    struct Case {
        int units;
        double d, di, qc_column;
        double expected;
    };
    const Case cases[] = {
        {SI, 1000.0, 0.0, 10000.0, 8500.0},
        {SI, 1000.0, 500.0, 10000.0, 7910.141302},
        {ENGLISH, 24.0, 0.0, 100000.0, 123.6684277},
        {ENGLISH, 24.0, 12.0, 100000.0, 115.0864397},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.d, 30.0, c.di);
        sand(1, 30.0, 20.0, 5.0, 6.0, 1.0, 2.0);
        SublayerProfile.qc[1] = c.qc_column;
        sand(2, 30.0, 20.0, 6.0, 7.0, 1.0, 2.0);
        SublayerProfile.qc[2] = c.qc_column;
        SublayerProfile.max_unit_bearing[2] = 50.0;
        run(MethodCode::FUGRO);
        EXPECT_ANCHOR(top(1), c.expected) << "units " << c.units << " Di " << c.di;
        EXPECT_ANCHOR(bottom(1), c.expected) << "units " << c.units << " Di " << c.di;
        EXPECT_EQ(top(2), 50.0);
        EXPECT_EQ(bottom(2), 50.0);
    }
}

TEST_F(UnitEndBearing, UwaBearingWithFillingRatioInMetresAndFloorsByEndAndPlug) {
    // FFR = min(1, (Di_m / 1.5)^0.2), Ar = 1 - FFR (Di / D)^2,
    // q = qc (0.15 + 0.45 Ar), floored at 0.3 qc (closed or plugged) or
    // 0.15 qc. By hand:
    //   SI, D 2000, Di 1000 mm: (1 / 1.5)^0.2 = 0.9221079, Ar = 1 - 0.9221079
    //     x 0.25 = 0.7694730, 0.15 + 0.45 x 0.7694730 = 0.4962629.
    //   Di 1800 mm: 1.2^0.2 = 1.0371, so FFR = 1; Ar = 1 - 0.81 = 0.19,
    //     0.15 + 0.0855 = 0.2355, under the plugged floor 0.3.
    //   Closed: Ar = 1, 0.6.
    //   English, D 60, Di 30 in: Di_m = 0.762 m, 0.508^0.2 = 0.8733187,
    //     Ar = 1 - 0.8733187 x 0.25 = 0.7816703, 0.15 + 0.45 x 0.7816703 =
    //     0.5017517.
    struct Case {
        int units;
        double d, di;
        int plug;
        double factor;
    };
    const Case cases[] = {
        {SI, 2000.0, 1000.0, PlugCondition::COMPUTED, 0.4962628600},
        {SI, 2000.0, 1800.0, PlugCondition::COMPUTED, 0.2355},
        {SI, 2000.0, 1800.0, PlugCondition::UNPLUGGED, 0.2355},
        {SI, 2000.0, 1800.0, PlugCondition::PLUGGED, sp(0.3)},
        {SI, 2000.0, 0.0, PlugCondition::COMPUTED, 0.6},
        {ENGLISH, 60.0, 30.0, PlugCondition::COMPUTED, 0.5017516501},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.d, 30.0, c.di);
        AnalysisOptions.plug_condition = c.plug;
        const double qc = c.units == ENGLISH ? 150.0 : 15000.0;
        sand(1, 30.0, 20.0, 5.0, 6.0, 1.0, 2.0);
        SublayerProfile.qc[1] = c.units == ENGLISH ? 150000.0 : 15000.0;
        sand(2, 30.0, 20.0, 6.0, 7.0, 1.0, 2.0);
        SublayerProfile.qc[2] = SublayerProfile.qc[1];
        SublayerProfile.max_unit_bearing[2] = 0.1 * qc;
        run(MethodCode::UWA);
        EXPECT_ANCHOR(top(1), qc * c.factor) << "units " << c.units << " Di " << c.di << " pc " << c.plug;
        EXPECT_ANCHOR(bottom(1), qc * c.factor) << "units " << c.units << " Di " << c.di << " pc " << c.plug;
        EXPECT_EQ(top(2), 0.1 * qc);
        EXPECT_EQ(bottom(2), 0.1 * qc);
    }
}

// ---------------------------------------------------------------------------
// Cone resistance of a sublayer and its fallbacks.

TEST_F(UnitEndBearing, ConeResistanceFromColumnThenProfileAtTopDepthThenBlowCount) {
    // Profile: 0, 10, 20 (ft or m) with 10000, 30000, 50000 (psf or kPa). The
    // sublayer runs from 5 to 7, so its top reads 20000 and its middle would
    // read 22000.
    struct Case {
        int units;
        double column;
        int points;
        double top;
        double expected;
    };
    const Case cases[] = {
        {ENGLISH, 25000.0, 3, 5.0, 25.0},              // the column wins, psf to ksf
        {SI, 25000.0, 3, 5.0, 25000.0},
        {ENGLISH, sp(1e-5), 3, 5.0, sp(1e-5) / 1000.0},  // at the threshold: still the column
        {ENGLISH, 0.0, 3, 5.0, 20.0},                   // profile at the top depth
        {SI, 0.0, 3, 5.0, 20000.0},
        {ENGLISH, 5e-6, 3, 25.0, 50.0},                 // below the threshold; clamped below the last depth
        {ENGLISH, 0.0, 3, 0.0, 10.0},
        {ENGLISH, 0.0, 0, 5.0, sp(2.8) * PA_ENGLISH * 10.0},  // 59.2704 ksf, not divided by 1000
        {SI, 0.0, 0, 5.0, sp(2.8) * PA_SI * 10.0},            // 2800 kPa less a few 1e-8
        {ENGLISH, 4e-6, -1, 5.0, 4e-6 / 1000.0},                       // a negative count keeps the column
        {SI, 4e-6, -1, 5.0, 4e-6},
    };
    EXPECT_NEAR(cases[7].expected, 59.2704, 1e-5);
    EXPECT_NEAR(cases[8].expected, 2800.0, 1e-4);
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        CptProfile.point_count = c.points;
        const double depths[] = {0.0, 10.0, 20.0};
        const double qcs[] = {10000.0, 30000.0, 50000.0};
        for (int k = 1; k <= 3; ++k) {
            CptProfile.depth[k] = depths[k - 1];
            CptProfile.qc[k] = qcs[k - 1];
        }
        sand(1, 30.0, 20.0, c.top, c.top + 2.0, 1.0, 2.0);
        SublayerProfile.qc[1] = c.column;
        SublayerProfile.blow_count_or_ysr[1] = 10.0;
        CptPosition from_the_top;
        EXPECT_REL(end_bearing_sublayer_qc(1, from_the_top), c.expected)
            << "units " << c.units << " column " << c.column << " points " << c.points << " top " << c.top;
    }
}

TEST_F(UnitEndBearing, ConeMethodsUseTheFallbackConeResistanceInSandAndClay) {
    // SI, closed pile of 36 mm: the ICP/MTD sand rule gives q = qc exactly
    // (log10(36 / 36) = 0). Plugged drained clay bears 0.65 qc in the three
    // cone methods. With neither a column value nor a profile, the cone
    // resistance is 2.8 pa N, in clay with N the yield stress ratio.
    pile(SI, 36.0, 20.0);
    AnalysisOptions.icp_clay_drained = 1;
    AnalysisOptions.plug_condition = PlugCondition::PLUGGED;
    sand(1, 30.0, 20.0, 2.0, 3.0, 10.0, 20.0);
    SublayerProfile.blow_count_or_ysr[1] = 10.0;
    clay(2, 20.0, 4.0, 5.0);
    SublayerProfile.blow_count_or_ysr[2] = 2.5;  // yield stress ratio
    run(MethodCode::ICP_MTD);
    EXPECT_REL(top(1), sp(2.8) * 100.0 * 10.0);
    EXPECT_REL(bottom(1), sp(2.8) * 100.0 * 10.0);
    for (int code : {MethodCode::ICP_MTD, MethodCode::FUGRO, MethodCode::UWA}) {
        run(code);
        EXPECT_REL(top(2), sp(0.65) * (sp(2.8) * 100.0 * 2.5)) << code;  // 455 kPa, not 9 su = 180
        EXPECT_REL(bottom(2), sp(0.65) * (sp(2.8) * 100.0 * 2.5)) << code;
    }

    // With a profile (0 m: 1000 kPa, 10 m: 3000 kPa) both read it at their top
    // depths: 1400 and 1800 kPa.
    CptProfile.point_count = 2;
    CptProfile.depth[1] = 0.0;
    CptProfile.qc[1] = 1000.0;
    CptProfile.depth[2] = 10.0;
    CptProfile.qc[2] = 3000.0;
    run(MethodCode::ICP_MTD);
    EXPECT_REL(top(1), 1400.0);
    EXPECT_REL(bottom(1), 1400.0);
    EXPECT_REL(top(2), sp(0.65) * 1800.0);
    EXPECT_REL(bottom(2), sp(0.65) * 1800.0);
}

}  // namespace
