// FHWA side resistance: the sand formula against the worked case and by
// friction-angle band, the displaced volume by end condition and plug state,
// the adhesion case of clay strata (sand above, clay from the surface, user
// cases), the penetration ratio with its accumulated clay thickness, and the
// node values, caps, tension factor, tapered perimeter and LRFD weighting on
// the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "capacity/fhwa.hpp"
#include "capacity/fhwa_charts.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "method_fixture.hpp"

using namespace pile;

namespace {

constexpr double DPR = sp(57.2958);

class FhwaSideResistance : public ::testing::Test {
protected:
    void SetUp() override { pile_test::clear_method_records(); }
    void TearDown() override { SetUp(); }

    // A closed-ended steel pipe (no inside diameter) over `sublayers`
    // sublayers dv thick, `nodes` grid nodes, compression, LRFD factors 1.0,
    // no limits. Every sublayer starts as clay with su 1 and sur 1; the soil
    // points are the top and bottom of the sublayers.
    static void pile(int units, double od, int sublayers, int nodes, double dv = 1.0) {
        pile_test::uniform_sublayers(units, od, sublayers, nodes, dv);
        for (int i = 1; i <= sublayers; ++i) clay(i, 1.0);
        soil_points({0.0, sublayers * dv});
    }

    static void soil_points(std::initializer_list<double> depths) {
        SoilProfile.point_count = 0;
        for (double d : depths) SoilProfile.depth[++SoilProfile.point_count] = d;
    }

    static void clay(int i, double su, double type = SoilType::CLAY) {
        SublayerProfile.soil_type[i] = type;
        SublayerProfile.undisturbed_shear_strength[i] = su;
        SublayerProfile.remolded_shear_strength[i] = 1.0;
    }

    static void sand(int i, double phi, double top_stress, double bottom_stress) {
        SublayerProfile.soil_type[i] = SoilType::SAND;
        SublayerProfile.friction_angle[i] = phi;
        SublayerProfile.effective_stress(1, i) = top_stress;
        SublayerProfile.effective_stress(2, i) = bottom_stress;
    }

    // The adhesion factor of clay sublayer i: its plug pair is a x sur, with
    // sur = 1.
    static double adhesion(int i) { return MethodProfiles.unit_friction_pairs(1, i, MethodCode::FHWA); }
    static double pair(int e, int i) { return MethodProfiles.unit_friction_pairs(e, i, MethodCode::FHWA); }
};

// The sand formula from the charts, for a displaced volume, no taper.
double sand_formula(double v, double phi, double stress, double k_delta) {
    const double r = lookup_friction_angle_ratio(v, PileType::STEEL_PIPE);
    return stress * lookup_k_delta_correction(r, phi) * std::sin(phi * r / DPR) * k_delta;
}

}  // namespace

// ----------------------------------------------------------------- sand

TEST_F(FhwaSideResistance, WorkedSandCaseOfAClosedTwelveInchPipe) {
    // Closed-ended steel pipe, OD 12 in, an enhanced end section over the
    // whole pile with no inside diameter, no taper, phi 32, sigma' 1 ksf at
    // the bottom: V = 0.7854, delta/phi 0.58738, C_F 0.78648, K30 1.07847,
    // K35 1.60693, K_delta 1.28985, f = 0.32686 ksf.
    pile(UnitSystem::ENGLISH, 12.0, 3, 4);
    PileInput.enhanced_end_length = 3.0;
    sand(1, 32.0, 0.0, 1.0);
    sand(2, 32.0, 1.0, 2.0);
    compute_skin_friction_fhwa();
    EXPECT_EQ(AnalysisState.current_method_code, MethodCode::FHWA);
    EXPECT_EQ(pair(1, 1), 0.0);
    EXPECT_NEAR(pair(2, 1), 0.32686, 5e-6);
    EXPECT_NEAR(pair(1, 2), 0.32686, 5e-6);
    EXPECT_NEAR(pair(2, 2), 2 * 0.32686, 1e-5);
    // Node 2 on the bottom of sublayer 1 takes that sublayer's bottom value.
    EXPECT_EQ(MethodProfiles.fhwa_unit_friction[2], pair(2, 1));
}

TEST_F(FhwaSideResistance, KDeltaByFrictionAngleBandInBothUnitSystems) {
    const double v = sp(0.7854);  // the closed 12-in pipe (in SI 304.8 mm, nearly the same)
    // K_delta = K(low) + t (K(low + 1) - K(low)) over the charts at 25, 30,
    // 35 and 40 degrees.
    double (*const charts[])(double, double) = {lookup_k_delta_phi25, lookup_k_delta_phi30, lookup_k_delta_phi35,
                                                lookup_k_delta_phi40};
    struct Case {
        double phi;
        int low;
        double t;
    };
    const Case cases[] = {{20.0, 0, 0.0}, {24.9, 0, 0.0}, {27.5, 0, 0.5}, {31.0, 1, 0.2},
                          {38.75, 2, 0.75}, {40.0, 3, 0.0}, {44.0, 3, 0.0}};
    auto k_delta = [&charts](const Case& c, double v) {
        const double low = charts[c.low](0, v);
        return c.t == 0.0 ? low : low + c.t * (charts[c.low + 1](0, v) - low);
    };
    for (const int units : {UnitSystem::ENGLISH, UnitSystem::SI}) {
        for (const Case& c : cases) {
            SetUp();
            const bool si = units == UnitSystem::SI;
            pile(units, si ? 304.8 : 12.0, 3, 4);
            PileInput.enhanced_end_length = 3.0;
            sand(1, c.phi, 1.0, 2.0);
            compute_skin_friction_fhwa();
            // SI: 0.7854 x 304.8^2 / 10^6 m^2, in ft^2.
            const double vol = si ? sp(0.7854) * (304.8 * 304.8) / 1000000.0 / sp(0.0929) : v;
            EXPECT_NEAR(pair(1, 1), sand_formula(vol, c.phi, 1.0, k_delta(c, vol)), 1e-12) << units << " phi " << c.phi;
            EXPECT_NEAR(pair(2, 1), sand_formula(vol, c.phi, 2.0, k_delta(c, vol)), 1e-12) << units << " phi " << c.phi;
        }
    }
}

TEST_F(FhwaSideResistance, DisplacedVolumeByEndConditionPlugStateAndPileType) {
    const double annulus_in = (24.0 * 24.0 - 22.5 * 22.5) * sp(0.7853975) / 144.0;  // 0.380427 ft^2
    const double full_in = sp(0.7853975) * (24.0 * 24.0) / 144.0;                  // 3.14159 ft^2
    const double annulus_mm = (610.0 * 610.0 - 570.0 * 570.0) * sp(0.7853975) / 1000.0 / 1000.0 / sp(0.0929);
    struct Case {
        const char* what;
        int units;
        double enhanced_length, enhanced_id, tip_area;
        int plug, type;
        double volume;
    };
    const Case cases[] = {
        {"open, plug state not set", UnitSystem::ENGLISH, 0, 22.5, 0, 0, 1, annulus_in},
        {"open, unplugged", UnitSystem::ENGLISH, 0, 22.5, 0, 2, 1, annulus_in},
        {"open, plugged", UnitSystem::ENGLISH, 0, 22.5, 0, 1, 1, full_in},
        {"given tip area", UnitSystem::ENGLISH, 0, 22.5, 0.5, 0, 1, 0.5},
        {"given tip area, unplugged", UnitSystem::ENGLISH, 0, 22.5, 0.5, 2, 1, annulus_in},
        {"closed end section", UnitSystem::ENGLISH, 3.0, 0, 0, 2, 1, sp(0.7854) * (24.0 * 24.0) / 144.0},
        {"H-pile with tip area", UnitSystem::ENGLISH, 3.0, 0, 0.25, 1, 6, 0.25},
        {"SI open, plug state not set", UnitSystem::SI, 0, 570, 0, 0, 1, annulus_mm},
        // No annulus step in SI: an unplugged node keeps the given tip area.
        {"SI given tip area, unplugged", UnitSystem::SI, 0, 570, 0.05, 2, 1, 0.05 / sp(0.0929)},
        {"SI plugged", UnitSystem::SI, 0, 570, 0, 1, 1, sp(0.7854) * (610.0 * 610.0) / 1000000 / sp(0.0929)},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool si = c.units == UnitSystem::SI;
        pile(c.units, si ? 610.0 : 24.0, 3, 4);
        PileInput.inside_diameter = si ? 570.0 : 22.5;
        PileInput.enhanced_end_length = c.enhanced_length;
        PileInput.enhanced_end_inside_diameter = c.enhanced_id;
        PileInput.tip_area = c.tip_area;
        PileInput.pile_type = c.type;
        PlugState(2, MethodCode::FHWA) = c.plug;
        sand(2, 33.0, 1.0, 1.0);
        compute_skin_friction_fhwa();
        const double v = c.volume;
        const double r = lookup_friction_angle_ratio(v, c.type);
        const double k = lookup_k_delta_phi30(0, v) + 0.6 * (lookup_k_delta_phi35(0, v) - lookup_k_delta_phi30(0, v));
        const double f = lookup_k_delta_correction(r, 33.0) * std::sin(33.0 * r / DPR) * k;
        EXPECT_NEAR(pair(1, 2), f, 1e-12) << c.what;
    }
}

TEST_F(FhwaSideResistance, TaperNarrowsTheClosedSectionAndTurnsTheFriction) {
    // OD 12 in, 1 ft of stick-up, a taper of 0.5 degrees, closed end
    // section: at the bottom of sublayer 2 (2 ft) the diameter is
    // 1 - 2 tan(0.008725) x 3 = 0.947649 ft, V = 0.705317 ft^3/ft; the
    // friction angle turns by the taper: sin(delta + w) / cos(w).
    pile(UnitSystem::ENGLISH, 12.0, 3, 4);
    PileInput.enhanced_end_length = 3.0;
    PileInput.taper_angle = 0.5;
    PileInput.stickup_length = 1.0;
    sand(2, 35.0, 1.0, 1.0);
    compute_skin_friction_fhwa();
    const double dt = 1.0 - 2 * std::tan(0.5 * sp(0.01745)) * 3.0;
    const double v = dt * dt * sp(0.7853975);
    EXPECT_NEAR(v, 0.705317, 1e-6);
    const double r = lookup_friction_angle_ratio(v, 1);
    const double w = 0.5 / DPR;
    const double f = lookup_k_delta_correction(r, 35.0) * std::sin(35.0 * r / DPR + w) * lookup_k_delta_phi35(0.5, v) /
                     std::cos(w);
    EXPECT_NEAR(pair(1, 2), f, 1e-12);
}

// ------------------------------------------------------- adhesion case

TEST_F(FhwaSideResistance, ClayBelowSandTakesCaseOneUntilTheNextSand) {
    // Sand, then a stratum of weak and then stronger clay (sublayers 2 to
    // 4), sand again, and a second clay stratum (6 and 7). One soil layer
    // from 0 to 40 ft, D = 1 ft, L = 40 ft: every clay sublayer has P = 40.
    // The first stratum's user case 3 ends with the sand.
    pile(UnitSystem::ENGLISH, 12.0, 7, 8);
    PileInput.pile_length = 40.0;
    soil_points({0.0, 40.0});
    sand(1, 30, 0, 0);
    clay(2, 0.5);
    clay(3, 2.5);
    clay(4, 4.0);
    sand(5, 30, 0, 0);
    clay(6, 0.5);
    clay(7, 2.5);
    compute_skin_friction_fhwa();
    for (int i : {2, 3, 4, 6, 7}) {
        const double su = SublayerProfile.undisturbed_shear_strength[i];
        EXPECT_EQ(adhesion(i), lookup_adhesion_case1(su, 40.0)) << "sublayer " << i;
        // The method's own pair is a x su, at both ends.
        EXPECT_EQ(MethodProfiles.fhwa_unit_friction[i + 1], lookup_adhesion_case1(su, 40.0) * su) << "node " << i + 1;
    }
    // Within a stratum the case is not decided anew: clay of 0.5 ksf above
    // sublayer 3 would have given case 2.
    EXPECT_NE(lookup_adhesion_case1(2.5, 40.0), lookup_adhesion_case2(2.5, 40.0));

    SublayerProfile.adhesion_case[2] = 3.0;
    compute_skin_friction_fhwa();
    const auto& su = SublayerProfile.undisturbed_shear_strength;
    for (int i : {2, 3, 4}) EXPECT_EQ(adhesion(i), lookup_adhesion_case3(su[i], 40.0)) << i;
    for (int i : {6, 7}) EXPECT_EQ(adhesion(i), lookup_adhesion_case1(su[i], 40.0)) << i;
}

TEST_F(FhwaSideResistance, ClayFromTheSurfaceTakesItsCaseFromTheFirstSublayer) {
    // Sublayer 1 decides for the stratum: case 2 below 0.8 ksf (SI: its kPa
    // over 47.88), case 3 from 0.8 on; silt counts as clay.
    struct Case {
        int units;
        double first_type, first_ksf;
        int expected_case;
    };
    const Case cases[] = {
        {UnitSystem::ENGLISH, SoilType::CLAY, 0.79, 2},
        {UnitSystem::ENGLISH, SoilType::CLAY, 0.8, 2},  // just below 0.8f
        {UnitSystem::ENGLISH, SoilType::CLAY, sp(0.8), 3},
        {UnitSystem::ENGLISH, SoilType::CLAY, 0.81, 3},
        {UnitSystem::ENGLISH, SoilType::SILT, 0.5, 2},
        {UnitSystem::ENGLISH, SoilType::SILT, 2.0, 3},
        {UnitSystem::SI, SoilType::CLAY, 0.79, 2},
        // 0.8 x 47.88f kPa is 0.8 ksf again only over 47.88f, just below 0.8f.
        {UnitSystem::SI, SoilType::CLAY, 0.8, 2},
        // Any unit system but SI takes the strength in ksf.
        {3, SoilType::CLAY, 1.2, 3},
        {UnitSystem::SI, SoilType::CLAY, 0.801, 3},
        {UnitSystem::SI, SoilType::CLAY, 1.2, 3},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool si = c.units == UnitSystem::SI;
        const double s = si ? sp(47.88) : 1.0;
        pile(c.units, si ? 1000.0 : 12.0, 4, 5);
        PileInput.pile_length = 40.0;
        soil_points({0.0, 40.0});
        clay(1, c.first_ksf * s, c.first_type);
        clay(2, 2.0 * s);
        clay(3, 0.3 * s);
        clay(4, 3.0 * s);
        compute_skin_friction_fhwa();
        const auto chart = c.expected_case == 2 ? lookup_adhesion_case2 : lookup_adhesion_case3;
        // Sublayer 1 has no case yet and no chart has been read: factor 0.
        EXPECT_EQ(adhesion(1), 0.0) << c.units << " " << c.first_ksf;
        EXPECT_EQ(MethodProfiles.fhwa_unit_friction[2], 0.0);
        for (int i = 2; i <= 4; ++i) {
            EXPECT_EQ(adhesion(i), chart(SublayerProfile.undisturbed_shear_strength[i], 40.0))
                << c.units << " " << c.first_ksf << " sublayer " << i;
        }
    }
    EXPECT_NE(lookup_adhesion_case2(2.0, 40.0), lookup_adhesion_case3(2.0, 40.0));
}

TEST_F(FhwaSideResistance, UserCasesAndTheColumnsOtherValues) {
    // Sand in sublayers 1 and 2, then clay (su 2.5 ksf) in 3 to 6: case 1
    // unless the column (shared with the USACE tip reference movement) holds
    // a value that truncates to 1, 2 or 3.
    struct Case {
        const char* what;
        double column[4];  // sublayers 3 to 6
        int cases[4];
    };
    const Case cases[] = {
        {"none", {0, 0, 0, 0}, {1, 1, 1, 1}},
        {"2.7 stays in force", {2.7, 0, 0, 0}, {2, 2, 2, 2}},
        {"3 then 2", {3.0, 0, 2.0, 0}, {3, 3, 2, 2}},
        {"a tip movement of 0.5 in", {0.5, 0.5, 0.5, 0.5}, {1, 1, 1, 1}},
        {"4.2 and 1e9 are no cases", {4.2, 1e9, 0, 0}, {1, 1, 1, 1}},
        {"1e-7 is none", {1e-7, 0, 0, 0}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SetUp();
        pile(UnitSystem::ENGLISH, 12.0, 6, 7);
        PileInput.pile_length = 40.0;
        soil_points({0.0, 40.0});
        sand(1, 30, 0, 0);
        sand(2, 30, 0, 0);
        for (int i = 3; i <= 6; ++i) {
            clay(i, 2.5);
            SublayerProfile.adhesion_case[i] = c.column[i - 3];
        }
        compute_skin_friction_fhwa();
        for (int i = 3; i <= 6; ++i) {
            const int k = c.cases[i - 3];
            const double expected = k == 1 ? lookup_adhesion_case1(2.5, 40) : k == 2 ? lookup_adhesion_case2(2.5, 40)
                                                                                   : lookup_adhesion_case3(2.5, 40);
            EXPECT_EQ(adhesion(i), expected) << c.what << ", sublayer " << i;
        }
    }
    // The three cases differ at 2.5 ksf and P 40: 0.5, 0.656 and 0.701.
    EXPECT_NE(lookup_adhesion_case1(2.5, 40), lookup_adhesion_case2(2.5, 40));
    EXPECT_NE(lookup_adhesion_case2(2.5, 40), lookup_adhesion_case3(2.5, 40));
}

TEST_F(FhwaSideResistance, FewSublayersOrAFirstClaySublayerTakeNoChartWithoutAUserCase) {
    // Two clay sublayers: no case is decided; the factor starts at 0 in every
    // call, whatever an earlier call looked up.
    pile(UnitSystem::ENGLISH, 12.0, 4, 5);
    soil_points({0.0, 40.0});
    sand(1, 30, 0, 0);
    clay(2, 1.0);
    compute_skin_friction_fhwa();
    ASSERT_GT(adhesion(2), 0.0);

    SetUp();
    pile(UnitSystem::ENGLISH, 12.0, 2, 3);
    soil_points({0.0, 40.0});
    compute_skin_friction_fhwa();
    EXPECT_EQ(adhesion(1), 0.0);
    EXPECT_EQ(adhesion(2), 0.0);
    EXPECT_EQ(MethodProfiles.fhwa_side_capacity[3], 0.0);

    // A user case in the first sublayer is used there and carried on.
    SetUp();
    pile(UnitSystem::ENGLISH, 12.0, 2, 3);
    PileInput.pile_length = 40.0;
    soil_points({0.0, 40.0});
    SublayerProfile.adhesion_case[1] = 3.0;
    compute_skin_friction_fhwa();
    EXPECT_EQ(adhesion(1), lookup_adhesion_case3(1.0, 40));
    EXPECT_EQ(adhesion(2), lookup_adhesion_case3(1.0, 40));
}

// ------------------------------------------------------ penetration ratio

TEST_F(FhwaSideResistance, PenetrationRatioCountsWholeLayersOfClay) {
    // Clay layers of 10 and 15 ft (points 0, 10, 25), sand from 25 to 30,
    // clay again from 30 to 40; D = 1 ft, L = 45 ft, case 3 everywhere by
    // user, su 2 ksf. P is 10 in the first layer, 25 in the second and 35 in
    // the second stratum, which starts with the first one's 25 ft.
    struct Case {
        const char* what;
        int units;
        double dv;
        std::vector<std::pair<double, double>> ratios;  // (sublayer bottom, P)
    };
    const Case cases[] = {
        {"1 ft sublayers", UnitSystem::ENGLISH, 1.0,
         {{1, 10}, {9, 10}, {10, 10}, {11, 25}, {24, 25}, {25, 25}, {31, 35}, {40, 35}}},
        // 9.5 and 10 both lie within 0.95 ft of the layer bottom at 10: each
        // adds the layer's 10 ft.
        {"0.5 ft sublayers", UnitSystem::ENGLISH, 0.5, {{9, 10}, {9.5, 10}, {10, 20}, {10.5, 35}}},
        {"SI, 0.25 m sublayers", UnitSystem::SI, 0.25, {{9.5, 10}, {9.75, 10}, {10, 20}, {10.25, 35}}},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool si = c.units == UnitSystem::SI;
        const int count = static_cast<int>(45 / c.dv);
        pile(c.units, si ? 1000.0 : 12.0, count, count + 1, c.dv);
        PileInput.pile_length = 45.0;
        soil_points({0.0, 10.0, 25.0, 25.0, 30.0, 30.0, 40.0, 45.0});
        const double su = si ? 2.0 * sp(47.88) : 2.0;
        for (int i = 1; i <= count; ++i) {
            const double b = SublayerProfile.bottom_depth[i];
            if (b > 25 + 1e-9 && b <= 30 + 1e-9) sand(i, 30, 0, 0);
            else clay(i, su);
            SublayerProfile.adhesion_case[i] = 3.0;
        }
        compute_skin_friction_fhwa();
        for (const auto& [bottom, p] : c.ratios) {
            const int i = static_cast<int>(std::lround(bottom / c.dv));
            ASSERT_NEAR(SublayerProfile.bottom_depth[i], bottom, 1e-9);
            EXPECT_DOUBLE_EQ(adhesion(i), lookup_adhesion_case3(su, p)) << c.what << ", bottom " << bottom;
        }
    }
    // Case 3 at 2 ksf: 0.688 at P 10, 0.794 at P 25.
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    EXPECT_NEAR(lookup_adhesion_case3(2.0, 25), 0.794, 1e-7);
}

TEST_F(FhwaSideResistance, PenetrationRatioToleranceLiesBetweenItsRoundedAndConvertedValues) {
    // Clay from 0 to 25 ft or m, one soil point between at 10 + gap; 1-ft or
    // 1-m sublayers, D = 1, L = 25, case 3 by user. The sublayer with its
    // bottom at 10 either ends the first layer (gap within the tolerance:
    // its thickness counts, P below = 25) or does not (P below = 25 - (10 +
    // gap)). The gaps lie between 0.95 ft and 0.29 m / 0.3048 = 0.9514 ft,
    // and between 0.28956 m and both 0.2896 and 0.29 m; the last lies under
    // 0.28956 but over 0.2895.
    struct Case {
        int units;
        double gap;
        bool counts;
    };
    const Case cases[] = {
        {UnitSystem::ENGLISH, 0.951, false},
        {UnitSystem::SI, 0.28958, false},
        {UnitSystem::SI, 0.28955, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const bool si = c.units == UnitSystem::SI;
        const double su = si ? 2.0 * sp(47.88) : 2.0;
        pile(c.units, si ? 1000.0 : 12.0, 25, 26);
        PileInput.pile_length = 25.0;
        const double joint = 10.0 + c.gap;
        soil_points({0.0, joint, 25.0});
        for (int i = 1; i <= 25; ++i) {
            clay(i, su);
            SublayerProfile.adhesion_case[i] = 3.0;
        }
        compute_skin_friction_fhwa();
        const double below = c.counts ? 25.0 : 25.0 - joint;
        EXPECT_DOUBLE_EQ(adhesion(10), lookup_adhesion_case3(su, joint)) << c.units << " gap " << c.gap;
        EXPECT_DOUBLE_EQ(adhesion(11), lookup_adhesion_case3(su, below)) << c.units << " gap " << c.gap;
        EXPECT_NE(lookup_adhesion_case3(su, 25.0), lookup_adhesion_case3(su, 25.0 - joint));
    }
}

TEST_F(FhwaSideResistance, PenetrationRatioBelowTheSoilPointsAndInATaperedPile) {
    // Points at 0 and 5 ft only: below 5 ft no layer holds the sublayer. The
    // bottom kept from the last ratio is 5 and the clay thickness 5; the top
    // is -0.1 ft in English and the kept top (5) in SI, so P = 10.1 and 5.
    for (const int units : {UnitSystem::ENGLISH, UnitSystem::SI}) {
        SetUp();
        const bool si = units == UnitSystem::SI;
        const double su = si ? 2.0 * sp(47.88) : 2.0;
        pile(units, si ? 1000.0 : 12.0, 7, 8);
        PileInput.pile_length = 45.0;
        soil_points({0.0, 5.0});
        for (int i = 1; i <= 7; ++i) {
            clay(i, su);
            SublayerProfile.adhesion_case[i] = 3.0;
        }
        compute_skin_friction_fhwa();
        EXPECT_DOUBLE_EQ(adhesion(5), lookup_adhesion_case3(su, 5)) << units;
        const double p = si ? 5.0 : 5.0 + sp(0.1) + 5.0;
        EXPECT_DOUBLE_EQ(adhesion(6), lookup_adhesion_case3(su, p)) << units;
        EXPECT_DOUBLE_EQ(adhesion(7), lookup_adhesion_case3(su, p)) << units;
    }

    // A pile of 8 ft in a clay layer from 0 to 20 ft, tapered by 1 degree
    // with 2 ft of stick-up: the mean diameter over the layer is D - tan(1
    // deg) (2 x 2 + 0 + 20) and P = (0 - 0 + min(8, 20)) / that.
    SetUp();
    pile(UnitSystem::ENGLISH, 24.0, 3, 4);
    PileInput.pile_length = 8.0;
    PileInput.taper_angle = 1.0;
    PileInput.stickup_length = 2.0;
    soil_points({0.0, 20.0});
    SublayerProfile.adhesion_case[1] = 3.0;
    clay(1, 2.0);
    compute_skin_friction_fhwa();
    const double dm = 2.0 - std::tan(sp(0.01745)) * 24.0;
    EXPECT_DOUBLE_EQ(adhesion(1), lookup_adhesion_case3(2.0, 8.0 / dm));
}

// ------------------------------------------------------------------ grid

TEST_F(FhwaSideResistance, GridIncrementsWithLimitsTensionAndLrfdFactors) {
    // Clay with user case 3, 4 sublayers of su 0.4 ksf (a = 1 at P 40), a
    // limit of 0.3 ksf from sublayer 3 on, LRFD factors 1.0, 1.0, 0.8, 0.5;
    // tension with a factor of 0.7.
    pile(UnitSystem::ENGLISH, 12.0, 4, 5);
    PileInput.pile_length = 40.0;
    soil_points({0.0, 40.0});
    for (int i = 1; i <= 4; ++i) {
        clay(i, 0.4);
        SublayerProfile.adhesion_case[i] = 3.0;
    }
    SublayerProfile.max_unit_friction[3] = 0.3;
    SublayerProfile.max_unit_friction[4] = 0.3;
    SublayerProfile.lrfd_friction_factor[3] = 0.8;
    SublayerProfile.lrfd_friction_factor[4] = 0.5;
    AnalysisOptions.loading_type = LoadingType::TENSION;
    AnalysisOptions.tension_reduction_factor = 0.7;
    compute_skin_friction_fhwa();

    const double f0 = lookup_adhesion_case3(0.4, 40.0) * 0.4;  // 0.4 ksf x a
    const double ft = 0.7 * f0;                                 // 0.28 x a, below 0.3
    const double lim = NO_LIMIT_VALUE;
    const double p = sp(3.14159) * 1.0;
    // Node 1 is never reduced or capped; the others are reduced, and capped
    // where the limit is below.
    const double f[] = {f0, ft, ft, ft, ft};
    const double limits[] = {lim, lim, 0.3, 0.3, 0.3};
    double w = 0.0;
    const double factors[] = {1.0, 1.0, 0.8, 0.5, 0.5};
    for (int k = 1; k <= 5; ++k) EXPECT_DOUBLE_EQ(MethodProfiles.fhwa_unit_friction[k], f[k - 1]) << k;
    for (int k = 2; k <= 5; ++k) {
        double dq = (f[k - 2] + f[k - 1]) * 0.5 * p;
        const double dq_lim = (limits[k - 2] + limits[k - 1]) * 0.5 * p;
        if (dq > dq_lim) dq = dq_lim;
        w += dq * factors[k - 1];
        EXPECT_NEAR(MethodProfiles.fhwa_side_capacity[k], w, 1e-12) << k;
        EXPECT_NEAR(DepthGrid.weighted_side_capacity[k], w, 1e-12) << k;
        EXPECT_EQ(DepthGrid.coordinate[k], k - 1.0);
    }
    EXPECT_EQ(MethodProfiles.fhwa_side_capacity[1], 0.0);
}

TEST_F(FhwaSideResistance, UserLimitCapsTheStoredFrictionAndTheIncrement) {
    // Clay of su 2 ksf, case 3, P 40: f = 0.9 x 2 = 1.8 ksf; a limit of
    // 1.0 ksf everywhere. Every node but node 1 shows 1.0, and each
    // increment is the limit's (1.0 + 1.0) / 2 x dz x p.
    pile(UnitSystem::ENGLISH, 12.0, 4, 5);
    PileInput.pile_length = 40.0;
    soil_points({0.0, 40.0});
    for (int i = 1; i <= 4; ++i) {
        clay(i, 2.0);
        SublayerProfile.adhesion_case[i] = 3.0;
        SublayerProfile.max_unit_friction[i] = 1.0;
    }
    compute_skin_friction_fhwa();
    const double p = sp(3.14159);
    EXPECT_DOUBLE_EQ(MethodProfiles.fhwa_unit_friction[1], sp(0.9) * 2.0);
    for (int k = 2; k <= 5; ++k) {
        EXPECT_EQ(MethodProfiles.fhwa_unit_friction[k], 1.0) << k;
        EXPECT_NEAR(MethodProfiles.fhwa_side_capacity[k], (k - 1) * 1.0 * p, 1e-12) << k;
    }
}

TEST_F(FhwaSideResistance, IncrementIsFormedFromTheLowerNodeBeforeItsCap) {
    // Clay of su 2 ksf, case 3, P 40 (f = 0.9 x 2 = 1.8 ksf), tension with
    // a factor of 0.8 (1.44 ksf), a limit of 1.0 ksf in sublayer 3 only,
    // LRFD factors 1.0, 0.9, 0.8, 0.7. At node 3 the limit of the interval
    // above (none + 1.0) does not hold, so that interval takes the reduced,
    // still uncapped 1.44 of node 3; node 3 is then stored capped at 1.0 and
    // the next interval starts from it.
    pile(UnitSystem::ENGLISH, 12.0, 4, 5);
    PileInput.pile_length = 40.0;
    soil_points({0.0, 40.0});
    for (int i = 1; i <= 4; ++i) {
        clay(i, 2.0);
        SublayerProfile.adhesion_case[i] = 3.0;
    }
    SublayerProfile.max_unit_friction[3] = 1.0;
    const double factors[] = {1.0, 0.9, 0.8, 0.7};
    for (int i = 1; i <= 4; ++i) SublayerProfile.lrfd_friction_factor[i] = factors[i - 1];
    AnalysisOptions.loading_type = LoadingType::TENSION;
    AnalysisOptions.tension_reduction_factor = 0.8;
    compute_skin_friction_fhwa();

    const double p = sp(3.14159);
    const double f0 = sp(0.9) * 2.0;
    const double ft = f0 * 0.8;
    const double stored[] = {f0, ft, 1.0, ft, ft};
    // Intervals ending at nodes 2 to 5: (f0 + ft), (ft + ft) with node 3
    // uncapped, (1.0 + ft), (ft + ft); each over dz / 2 x p and weighted
    // with the factor of the sublayer below its lower node (node 5 lies on
    // the bottom of sublayer 4).
    const double dq[] = {0.0, (f0 + ft) * 0.5 * p, (ft + ft) * 0.5 * p, (1.0 + ft) * 0.5 * p, (ft + ft) * 0.5 * p};
    const double weight[] = {0.0, 0.9, 0.8, 0.7, 0.7};
    double w = 0.0;
    for (int k = 1; k <= 5; ++k) {
        SCOPED_TRACE(testing::Message() << "node " << k);
        EXPECT_NEAR(MethodProfiles.fhwa_unit_friction[k], stored[k - 1], 1e-12);
        w += dq[k - 1] * weight[k - 1];
        EXPECT_NEAR(MethodProfiles.fhwa_side_capacity[k], w, 1e-12);
        if (k > 1) {
            EXPECT_NEAR(DepthGrid.weighted_side_capacity[k], w, 1e-12);
        }
    }
}

TEST_F(FhwaSideResistance, TaperedPerimeterIsTakenAtTheLowerNode) {
    // Clay of one strength and case (the same f at every node), OD 24 in,
    // 1 ft of stick-up, 1 degree of taper: the interval ending at node k+1
    // uses the diameter at depth k, 2 - 2 (1 + k) tan(0.01745).
    pile(UnitSystem::ENGLISH, 24.0, 3, 4);
    PileInput.pile_length = 40.0;
    PileInput.taper_angle = 1.0;
    PileInput.stickup_length = 1.0;
    soil_points({0.0, 40.0});
    for (int i = 1; i <= 3; ++i) {
        clay(i, 2.0);
        SublayerProfile.adhesion_case[i] = 3.0;
    }
    compute_skin_friction_fhwa();
    const double f = MethodProfiles.fhwa_unit_friction[1];
    ASSERT_GT(f, 0.0);
    for (int k = 2; k <= 4; ++k) ASSERT_EQ(MethodProfiles.fhwa_unit_friction[k], f);
    double qs = 0.0;
    for (int k = 1; k <= 3; ++k) {
        qs += 2 * f * 0.5 * sp(3.14159) * (2.0 - 2 * (1.0 + k) * std::tan(sp(0.01745)));
        EXPECT_NEAR(MethodProfiles.fhwa_side_capacity[k + 1], qs, 1e-12) << k;
    }
}
