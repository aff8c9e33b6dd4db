// The per-method assembly and the end-bearing profile: the end-bearing force
// on the pile's end section at the sublayer boundaries, the soil-plug friction
// inside an open-ended pile, the grid rule, the tip force averaged around each
// node, the plug decision with the plug length, the self weight under tension
// and the per-method copies.
//
// The records are set directly: a few sublayers with known depths, stresses
// and strengths, so that every expected value below is worked out by hand from
// the soil and the pile. Where only the end-bearing profile is under test, its
// inputs (unit end bearing, annulus force, plug friction) are filled in and
// compute_end_bearing_profile is called on its own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capacity/assembly.hpp"
#include "capacity/end_bearing_profile.hpp"
#include "capacity/end_bearing_records.hpp"
#include "capacity/sublayer_search.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "test_support.hpp"

namespace {

using namespace pile;

// The single-precision constants of the assembly, as the engine uses them.
const double QUARTER_PI = sp(0.7853975);
const double HALF_PI = sp(1.570795);
const double DEGREES_PER_RADIAN = sp(57.2958);

// A relative tolerance for values that the engine and the hand calculation
// reach by different sums of the same terms.
void expect_close(double expected, double actual, const std::string& what) {
    EXPECT_NEAR(expected, actual, 1e-9 * (std::fabs(expected) + 1.0)) << what;
}

class AssemblyTest : public ::testing::Test {
protected:
    void SetUp() override { reset_records(); }

public:
    static void reset_records() {
        pile_test::reset_records(PileInput, AnalysisOptions, AnalysisState, SublayerProfile, DepthGrid, MethodProfiles,
                                 PlugState, AreaTable, CptProfile, SublayerResults, PlugWork);
        AnalysisOptions.unit_system = UnitSystem::ENGLISH;
        AnalysisOptions.water_table_depth = NO_WATER_TABLE_DEPTH;
        AnalysisOptions.tension_reduction_factor = 1.0;
        AnalysisOptions.loading_type = LoadingType::COMPRESSION;
        AnalysisOptions.plug_condition = PlugCondition::COMPUTED;
        AnalysisOptions.tip_averaging_option = TipAveraging::NO_AVERAGING;
        AnalysisOptions.tip_averaging_diameters = 0.0;
        PileInput.pile_type = PileType::STEEL_PIPE;
    }

    // count sublayers of equal thickness from the ground surface down, with
    // no user limits.
    static void sublayers(int count, double thickness) {
        SublayerProfile.count = count;
        for (int i = 1; i <= count; ++i) {
            SublayerProfile.top_depth[i] = (i - 1) * thickness;
            SublayerProfile.bottom_depth[i] = i * thickness;
            SublayerProfile.soil_type[i] = SoilType::SAND;
            SublayerProfile.lateral_earth_pressure[i] = 0.8;
            SublayerProfile.max_unit_friction[i] = NO_LIMIT_VALUE;
            SublayerProfile.max_unit_bearing[i] = NO_LIMIT_VALUE;
            SublayerProfile.lrfd_friction_factor[i] = 1.0;
            SublayerProfile.lrfd_bearing_factor[i] = 1.0;
        }
    }

    // Effective stress growing linearly with the depth, gamma' in ksf per ft.
    static void linear_stress(double per_depth) {
        for (int i = 1; i <= SublayerProfile.count; ++i) {
            SublayerProfile.effective_stress(1, i) = per_depth * SublayerProfile.top_depth[i];
            SublayerProfile.effective_stress(2, i) = per_depth * SublayerProfile.bottom_depth[i];
        }
    }

    static void sand(int i, double phi, double k, double nq) {
        SublayerProfile.soil_type[i] = SoilType::SAND;
        SublayerProfile.friction_angle[i] = phi;
        SublayerProfile.lateral_earth_pressure[i] = k;
        SublayerProfile.bearing_capacity_factor[i] = nq;
    }

    static void clay(int i, double su, double sur) {
        SublayerProfile.soil_type[i] = SoilType::CLAY;
        SublayerProfile.undisturbed_shear_strength[i] = su;
        SublayerProfile.remolded_shear_strength[i] = sur;
    }

    // The embedded pile, its length increment and the vertical increment;
    // no enhanced end section, so the plug friction is summed over the whole
    // pile as the input reader arranges it.
    static void pile(double length, double dz, double dzv) {
        PileInput.pile_length = length;
        AnalysisOptions.length_increment = dz;
        AnalysisOptions.vertical_increment = dzv;
        DepthGrid.point_count = static_cast<int>(length / dz + 1e-6) + 1;
        PileInput.enhanced_end_length = length - sp(1e-7);
    }

    // A pipe pile, diameters in inches (English) or millimetres (SI); an
    // inside diameter of 0 makes it closed-ended.
    static void pipe(double outside, double inside) {
        PileInput.outside_diameter = outside;
        PileInput.inside_diameter = inside;
        PileInput.enhanced_end_inside_diameter = inside;
    }

    static void assemble(int code) {
        AnalysisState.current_method_code = code;
        assemble_method_capacity();
    }

    static void profile(int code) {
        AnalysisState.current_method_code = code;
        compute_end_bearing_profile();
    }
};

// ---------------------------------------------------------------------------
// Grid rule

using AssemblyGridRule = AssemblyTest;

TEST_F(AssemblyGridRule, BoundaryTakesTheBottomValueOfTheSublayerAboveAndTheLastBottomBelow) {
    // Sublayers 0-1, 1-3 and 3-4 ft with jumps at both boundaries.
    SublayerProfile.count = 3;
    const double tops[] = {0.0, 1.0, 3.0}, bottoms[] = {1.0, 3.0, 4.0};
    Array2<double, 2, MAX_SUBLAYERS> v;
    const double values[3][2] = {{1.0, 2.0}, {5.0, 6.0}, {10.0, 12.0}};
    for (int i = 1; i <= 3; ++i) {
        SublayerProfile.top_depth[i] = tops[i - 1];
        SublayerProfile.bottom_depth[i] = bottoms[i - 1];
        v(1, i) = values[i - 1][0];
        v(2, i) = values[i - 1][1];
    }
    struct Case {
        double depth, expected;
    };
    const Case cases[] = {
        {0.0, 1.0},    // ground surface: top of sublayer 1
        {0.5, 1.5},    // within sublayer 1
        {1.0, 2.0},    // boundary: bottom of sublayer 1, not the top of sublayer 2
        {1.0 + 5e-7, 2.0000005},  // within the boundary tolerance: still sublayer 1
        {2.0, 5.5},    // halfway through the 2-ft sublayer 2
        {3.0, 6.0},    // boundary: bottom of sublayer 2
        {3.25, 10.5},  // within sublayer 3
        {4.0, 12.0},   // bottom of the last sublayer
        {4.5, 12.0},   // below the last sublayer: its bottom value
        {9.0, 12.0},
    };
    // Each depth read on its own, then the whole list down and back up with
    // the sublayer carried from one read to the next.
    SublayerBottoms summed;
    sum_sublayer_bottoms(summed);
    for (const Case& c : cases) {
        int from = 1;
        expect_close(c.expected, read_sublayer_profile(v, c.depth, summed, from), "depth " + std::to_string(c.depth));
    }
    int carried = 1;
    for (const Case& c : cases) {
        expect_close(c.expected, read_sublayer_profile(v, c.depth, summed, carried), "down to " + std::to_string(c.depth));
    }
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
        expect_close(c->expected, read_sublayer_profile(v, c->depth, summed, carried), "up to " + std::to_string(c->depth));
    }
}

// ---------------------------------------------------------------------------
// End-bearing force on the end section

using AssemblyAnnulus = AssemblyTest;

TEST_F(AssemblyAnnulus, ConeMethodsOnAnOpenPileBearWithTheConeResistanceOfTheSublayerBelowTheBoundary) {
    // Three 1-ft clay sublayers with su = 2 ksf (9 su = 18 ksf of unit end
    // bearing) and cone resistances of 50, 80 and 120 ksf (given in psf).
    // 12-in pile, 11-in inside: annulus 0.7853975 x 23 / 144 ft^2.
    const double annulus = QUARTER_PI * (144.0 - 121.0) / 144.0;
    const double qc[] = {50.0, 80.0, 120.0};
    for (int code : {MethodCode::NGI, MethodCode::ICP_MTD, MethodCode::FUGRO, MethodCode::UWA, MethodCode::USER_UNITS}) {
        SetUp();
        sublayers(3, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) {
            clay(i, 2.0, 1.0);
            SublayerProfile.qc[i] = qc[i - 1] * 1000.0;
        }
        pile(3.0, 1.0, 1.0);
        pipe(12.0, 11.0);
        if (code == MethodCode::USER_UNITS) AnalysisOptions.loading_type = LoadingType::TENSION;
        assemble(code);
        const std::string at = "code " + std::to_string(code);
        for (int i = 1; i <= 3; ++i) {
            expect_close(qc[i - 1] * annulus, SublayerResults.annulus_force(1, i), at + " top of " + std::to_string(i));
            // The bottom boundary belongs to the sublayer that begins there;
            // the last sublayer's bottom keeps the last cone resistance.
            const double below = qc[i < 3 ? i : 2];
            expect_close(below * annulus, SublayerResults.annulus_force(2, i), at + " bottom of " + std::to_string(i));
        }
        // On the grid a boundary node takes the bottom value of the sublayer
        // above, which is the cone resistance of the sublayer below the node.
        const double node[] = {50.0, 80.0, 120.0, 120.0};
        for (int k = 1; k <= 4; ++k) {
            expect_close(node[k - 1] * annulus, PlugWork.node_annulus_force[k], at + " node " + std::to_string(k));
        }
    }
}

TEST_F(AssemblyAnnulus, OtherwiseTheUnitEndBearingActsOnTheEndSection) {
    // The same clay: 18 ksf of unit end bearing at every boundary. A closed
    // pile bears on its full section, an open one under a method that is not
    // a cone method on its annulus; the cone resistance is not used.
    struct Case {
        int code;
        double inside;
        double area;  // ft^2
    };
    const Case cases[] = {
        {MethodCode::API_RP2A, 11.0, QUARTER_PI * 23.0 / 144.0},
        {MethodCode::REVISED_LAMBDA, 11.0, QUARTER_PI * 23.0 / 144.0},
        {MethodCode::ARMY_CORPS, 11.0, QUARTER_PI * 23.0 / 144.0},
        {MethodCode::NGI, 0.0, QUARTER_PI},
    };
    for (const Case& c : cases) {
        SetUp();
        sublayers(3, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) {
            clay(i, 2.0, 1.0);
            SublayerProfile.qc[i] = 70000.0;
        }
        pile(3.0, 1.0, 1.0);
        pipe(12.0, c.inside);
        assemble(c.code);
        for (int i = 1; i <= 3; ++i) {
            for (int e = 1; e <= 2; ++e) {
                expect_close(18.0 * c.area, SublayerResults.annulus_force(e, i), "code " + std::to_string(c.code));
            }
        }
    }
}

TEST_F(AssemblyAnnulus, ConeResistanceFallsBackToTheProfileAndTheBlowCount) {
    // Sublayer 2 has no cone resistance of its own: the boundary at 1 ft (its
    // top, the bottom of sublayer 1) takes the CPT profile at 1 ft, or, with
    // an empty profile, 2.8 x pa x N, which is not divided by 1000.
    struct Case {
        const char* name;
        int units;
        int cpt_points;
        double outside, inside;
        double expected_q;    // at the 1-ft boundary, ksf / kPa
        double area_divisor;  // 144 in^2 / ft^2, 10^6 mm^2 / m^2
    };
    const Case cases[] = {
        // profile 0 at 0 ft to 200000 psf at 10 ft: 20000 psf at 1 ft
        {"English, CPT profile", UnitSystem::ENGLISH, 2, 12.0, 11.0, 20.0, 144.0},
        {"English, blow count", UnitSystem::ENGLISH, 0, 12.0, 11.0, sp(2.8) * sp(2.1168) * 30.0, 144.0},
        // profile 0 at 0 m to 20000 kPa at 10 m: 2000 kPa at 1 m
        {"SI, CPT profile", UnitSystem::SI, 2, 610.0, 570.0, 2000.0, 1.0e6},
        {"SI, blow count", UnitSystem::SI, 0, 610.0, 570.0, sp(2.8) * 100.0 * 30.0, 1.0e6},
    };
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        sublayers(3, 1.0);
        linear_stress(0.12);
        const bool english = c.units == UnitSystem::ENGLISH;
        for (int i = 1; i <= 3; ++i) {
            sand(i, 35.0, 0.8, 40.0);
            SublayerProfile.qc[i] = english ? 50000.0 : 5000.0;
            SublayerProfile.blow_count_or_ysr[i] = 30.0;
        }
        SublayerProfile.qc[2] = 0.0;
        CptProfile.point_count = c.cpt_points;
        CptProfile.depth[1] = 0.0;
        CptProfile.qc[1] = 0.0;
        CptProfile.depth[2] = 10.0;
        CptProfile.qc[2] = english ? 200000.0 : 20000.0;
        pile(3.0, 1.0, 1.0);
        pipe(c.outside, c.inside);
        assemble(MethodCode::NGI);
        const double area = QUARTER_PI * (c.outside * c.outside - c.inside * c.inside) / c.area_divisor;
        expect_close(c.expected_q * area, SublayerResults.annulus_force(2, 1), c.name);
        expect_close(c.expected_q * area, SublayerResults.annulus_force(1, 2), c.name);
        expect_close(c.expected_q * area, PlugWork.node_annulus_force[2], c.name);
        // The sublayers with a cone resistance of their own keep it.
        expect_close((english ? 50.0 : 5000.0) * area, SublayerResults.annulus_force(2, 2), c.name);
    }
}

TEST_F(AssemblyAnnulus, GivenTipAreaReplacesTheAnnulus) {
    sublayers(2, 1.0);
    linear_stress(0.12);
    for (int i = 1; i <= 2; ++i) clay(i, 2.0, 1.0);
    pile(2.0, 1.0, 1.0);
    pipe(12.0, 11.0);
    PileInput.tip_area = 0.5;
    assemble(MethodCode::API_RP2A);
    expect_close(18.0 * 0.5, SublayerResults.annulus_force(1, 1), "top");
    expect_close(18.0 * 0.5, PlugWork.node_annulus_force[3], "last node");
}

// ---------------------------------------------------------------------------
// Friction of the soil plug

using AssemblyInnerFriction = AssemblyTest;

TEST_F(AssemblyInnerFriction, UnitFrictionBySoilAndMethod) {
    const double tan30 = std::tan(30.0 / DEGREES_PER_RADIAN);
    const double tan20 = std::tan(20.0 / DEGREES_PER_RADIAN);
    struct Case {
        const char* name;
        int code;
        int units;
        double soil_type;
        double phi, su, sur;
        double s_top, s_bot;
        double max_friction;
        double pair_top, pair_bot;  // the method's own unit friction pair
        double expected_top, expected_bot;
    };
    const Case cases[] = {
        // K tan(phi - 5) s = 0.8 x tan 30 x 4 = 1.848 ksf, below the API
        // limit of 2.0 ksf at delta 30; at 10 ksf the limit holds.
        {"API sand phi 35", MethodCode::API_RP2A, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0, 0,
         1.8475200916, sp(2.0)},
        {"API sand phi 25", MethodCode::API_RP2A, UnitSystem::ENGLISH, 1.0, 25, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0, 0,
         0.8 * tan20 * 4.0, sp(1.4)},
        // SI: the API limit in kPa is 2.0 x 47.8.
        {"API sand SI", MethodCode::API_RP2A, UnitSystem::SI, 1.0, 35, 0, 0, 100.0, 300.0, NO_LIMIT_VALUE, 0, 0,
         46.188002291, sp(2.0) * sp(47.8)},
        // Revised Lambda and the user units have no API limit, only the
        // user's maximum.
        {"Lambda sand", MethodCode::REVISED_LAMBDA, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0,
         0, 1.8475200916, 4.6188002291},
        {"Lambda sand, user maximum", MethodCode::REVISED_LAMBDA, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, 3.0,
         0, 0, 1.8475200916, 3.0},
        {"Lambda sand, low user maximum", MethodCode::REVISED_LAMBDA, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0,
         1.5, 0, 0, 1.5, 1.5},
        {"user units sand", MethodCode::USER_UNITS, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0,
         0, 0.8 * tan30 * 4.0, 0.8 * tan30 * 10.0},
        // Clay: psi = su / s_bot. su 1, s 4: psi 0.25, alpha = min(1, 0.5 /
        // 0.5) = 1, f = sur = 0.5 at both ends.
        {"clay psi 0.25", MethodCode::API_RP2A, UnitSystem::ENGLISH, 2.0, 0, 1.0, 0.5, 2.0, 4.0, NO_LIMIT_VALUE, 0, 0,
         0.5, 0.5},
        // psi 0.125: 0.5 / sqrt(0.125) = 1.414, limited to 1.
        {"clay psi 0.125", MethodCode::API_RP2A, UnitSystem::ENGLISH, 2.0, 0, 0.5, 0.4, 2.0, 4.0, NO_LIMIT_VALUE, 0, 0,
         0.4, 0.4},
        // psi 0.5: alpha = 0.5 / sqrt(0.5) = 0.7071.
        {"clay psi 0.5", MethodCode::API_RP2A, UnitSystem::ENGLISH, 2.0, 0, 2.0, 1.0, 2.0, 4.0, NO_LIMIT_VALUE, 0, 0,
         0.70710678119, 0.70710678119},
        // psi 2: alpha = 0.5 / 2^0.25 = 0.42045; sur 2.
        {"clay psi 2", MethodCode::API_RP2A, UnitSystem::ENGLISH, 2.0, 0, 8.0, 2.0, 2.0, 4.0, NO_LIMIT_VALUE, 0, 0,
         0.84089641525, 0.84089641525},
        // Only a soil type within 1e-6 of 1 is sand here; silt and a type of
        // 1.2 follow the clay rule.
        {"type 1.2, psi 0.5", MethodCode::API_RP2A, UnitSystem::ENGLISH, 1.2, 30, 2.0, 1.0, 2.0, 4.0, NO_LIMIT_VALUE,
         0, 0, 0.70710678119, 0.70710678119},
        {"silt psi 0.5", MethodCode::REVISED_LAMBDA, UnitSystem::ENGLISH, 3.0, 30, 2.0, 1.0, 2.0, 4.0, NO_LIMIT_VALUE,
         0, 0, 0.70710678119, 0.70710678119},
        // Methods with their own pairs: both values in sand, the top value in
        // clay.
        {"FHWA sand, own pair", MethodCode::FHWA, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0.3,
         0.7, 0.3, 0.7},
        {"USACE clay, own pair", MethodCode::ARMY_CORPS, UnitSystem::ENGLISH, 2.0, 0, 1.0, 0.5, 2.0, 4.0,
         NO_LIMIT_VALUE, 0.3, 0.7, 0.3, 0.3},
        {"UWA sand, own pair", MethodCode::UWA, UnitSystem::ENGLISH, 1.0, 35, 0, 0, 4.0, 10.0, NO_LIMIT_VALUE, 0.25,
         0.65, 0.25, 0.65},
    };
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        const bool english = c.units == UnitSystem::ENGLISH;
        sublayers(1, 1.0);
        SublayerProfile.soil_type[1] = c.soil_type;
        SublayerProfile.friction_angle[1] = c.phi;
        SublayerProfile.lateral_earth_pressure[1] = 0.8;
        SublayerProfile.bearing_capacity_factor[1] = 20.0;
        SublayerProfile.undisturbed_shear_strength[1] = c.su;
        SublayerProfile.remolded_shear_strength[1] = c.sur;
        SublayerProfile.effective_stress(1, 1) = c.s_top;
        SublayerProfile.effective_stress(2, 1) = c.s_bot;
        SublayerProfile.max_unit_friction[1] = c.max_friction;
        SublayerProfile.qc[1] = english ? 50000.0 : 5000.0;
        MethodProfiles.unit_friction_pairs(1, 1, c.code) = c.pair_top;
        MethodProfiles.unit_friction_pairs(2, 1, c.code) = c.pair_bot;
        if (c.code == MethodCode::USER_UNITS) AnalysisOptions.loading_type = LoadingType::TENSION;
        pile(1.0, 1.0, 1.0);
        const double inside = english ? 11.0 : 570.0;
        pipe(english ? 12.0 : 610.0, inside);
        assemble(c.code);
        expect_close(c.expected_top, SublayerResults.inner_unit_friction(1, 1), std::string(c.name) + " top");
        expect_close(c.expected_bot, SublayerResults.inner_unit_friction(2, 1), std::string(c.name) + " bottom");
        // The force: mean unit friction x inner perimeter x thickness.
        const double force = 1.0 * HALF_PI * (c.expected_top + c.expected_bot) * inside / (english ? 12.0 : 1000.0);
        EXPECT_EQ(0.0, SublayerResults.inner_friction_force(1, 1)) << c.name;
        expect_close(force, SublayerResults.inner_friction_force(2, 1), std::string(c.name) + " force");
    }
}

TEST_F(AssemblyInnerFriction, ClayWithoutStressAtItsBottomIsGivenTheSmallestStress) {
    sublayers(1, 1.0);
    clay(1, 1.0, 1.0);
    SublayerProfile.effective_stress(1, 1) = 0.0;
    SublayerProfile.effective_stress(2, 1) = 0.0;
    pile(1.0, 1.0, 1.0);
    pipe(12.0, 11.0);
    assemble(MethodCode::API_RP2A);
    EXPECT_EQ(sp(1e-10), SublayerProfile.effective_stress(2, 1));
    // psi = 1 / 1e-10: alpha = 0.5 / psi^0.25 = 0.0015811.
    expect_close(0.0015811388354, SublayerResults.inner_unit_friction(1, 1), "f");
}

TEST_F(AssemblyInnerFriction, ForcesAccumulateDownThePileAndAlongABatter) {
    // Own unit friction pairs of 1, 2 and 3 ksf in three clay sublayers (the
    // top value counts at both ends); 24-in pile with a 12-in inside: each
    // sublayer adds 1.570795 x 2 f x 1 ft of vertical thickness, times
    // dz / dzv along a batter.
    for (double dzv : {1.0, 0.8}) {
        SetUp();
        sublayers(3, dzv);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) {
            clay(i, 1.0, 1.0);
            MethodProfiles.unit_friction_pairs(1, i, MethodCode::ARMY_CORPS) = i;
            MethodProfiles.unit_friction_pairs(2, i, MethodCode::ARMY_CORPS) = 50.0;
        }
        pile(3.0, 1.0, dzv);
        pipe(24.0, 12.0);
        assemble(MethodCode::ARMY_CORPS);
        // thickness x 1.570795 x (f + f) x 12 / 12 x dz / dzv, per ksf of f
        const double unit = dzv * HALF_PI * 2.0 * (12.0 / 12.0) * (1.0 / dzv);
        const double cumulative[] = {0.0, 1.0, 3.0, 6.0};
        for (int i = 1; i <= 3; ++i) {
            expect_close(cumulative[i - 1] * unit, SublayerResults.inner_friction_force(1, i), "top");
            expect_close(cumulative[i] * unit, SublayerResults.inner_friction_force(2, i), "bottom");
        }
    }
}

TEST_F(AssemblyInnerFriction, EnhancedEndWindowCountsTheFrictionOverItsLength) {
    // Own pairs of 1, 2, 3 and 4 ksf in four 1-ft clay sublayers: the inner
    // friction force P at 1, 2, 3 and 4 ft is 1, 3, 6 and 10 units.
    // plug_friction(k) = P(d_k) - P(d_k - Le), with P = 0 above the ground.
    struct Case {
        double le;
        double expected[5];  // units, nodes 1 .. 5
    };
    const Case cases[] = {
        {4.0 - sp(1e-7), {0.0, 1.0, 3.0, 6.0, 10.0}},  // no enhanced end: the whole friction
        {2.0, {0.0, 1.0, 3.0, 5.0, 7.0}},             // P(3) - P(1) = 5, P(4) - P(2) = 7
        {1.5, {0.0, 1.0, 2.5, 4.0, 5.5}},             // P(2) - P(0.5) = 3 - 0.5, ...
        {0.0, {0.0, 0.0, 0.0, 0.0, 0.0}},
    };
    const double unit = HALF_PI * 2.0;  // 24-in pile, 12-in enhanced end, per ksf and ft
    for (const Case& c : cases) {
        SetUp();
        sublayers(4, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 4; ++i) {
            clay(i, 1.0, 1.0);
            MethodProfiles.unit_friction_pairs(1, i, MethodCode::ARMY_CORPS) = i;
        }
        pile(4.0, 1.0, 1.0);
        pipe(24.0, 20.0);
        PileInput.enhanced_end_inside_diameter = 12.0;
        PileInput.enhanced_end_length = c.le;
        assemble(MethodCode::ARMY_CORPS);
        for (int k = 1; k <= 5; ++k) {
            const std::string at = "Le " + std::to_string(c.le) + " node " + std::to_string(k);
            expect_close(c.expected[k - 1] * unit, PlugWork.plug_friction[k], at);
            const double increment = k == 1 ? c.expected[0] : c.expected[k - 1] - c.expected[k - 2];
            expect_close(increment * unit, PlugWork.plug_friction_increment[k], at + " increment");
        }
    }
}

TEST_F(AssemblyInnerFriction, UnpluggedConditionClearsTheForcesButNotTheUnitFriction) {
    sublayers(3, 1.0);
    linear_stress(0.12);
    for (int i = 1; i <= 3; ++i) sand(i, 35.0, 0.8, 40.0);
    pile(3.0, 1.0, 1.0);
    pipe(12.0, 11.0);
    AnalysisOptions.plug_condition = PlugCondition::UNPLUGGED;
    assemble(MethodCode::API_RP2A);
    const double a = 0.8 * std::tan(30.0 / DEGREES_PER_RADIAN) * 0.12;
    expect_close(a * 3.0, SublayerResults.inner_unit_friction(2, 3), "unit friction");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(0.0, SublayerResults.inner_friction_force(1, i));
        EXPECT_EQ(0.0, SublayerResults.inner_friction_force(2, i));
    }
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(0.0, PlugWork.plug_friction[k]);
        EXPECT_EQ(0.0, PlugWork.plug_friction_increment[k]);
    }
}

// ---------------------------------------------------------------------------
// Tip force averaged around the node (the profile on its own)

using AssemblyTipAverage = AssemblyTest;

// Closed 12-in pile (At = 0.7853975 ft^2) over the sublayers already set.
void closed_twelve_inch_pile(double length) {
    PileInput.pile_length = length;
    AnalysisOptions.length_increment = 1.0;
    AnalysisOptions.vertical_increment = 1.0;
    DepthGrid.point_count = static_cast<int>(length + 1e-6) + 1;
    PileInput.outside_diameter = 12.0;
    PileInput.inside_diameter = 0.0;
}

// Unit end bearing growing linearly, 2.4 ksf per ft: the tip force is
// 2.4 z At, and its integral from the surface 1.2 z^2 At.
void linear_unit_end_bearing(int count) {
    for (int i = 1; i <= count; ++i) {
        SublayerResults.unit_end_bearing(1, i) = 2.4 * (i - 1);
        SublayerResults.unit_end_bearing(2, i) = 2.4 * i;
    }
}

TEST_F(AssemblyTipAverage, IncrementAverageWithoutWindowAndTheUserMaximum) {
    // Option 0: E(1) = 0 and E(k) = At x the mean unit end bearing of the
    // sublayer above the node, limited by At x that sublayer's maximum;
    // along a batter too (1-ft nodes along the pile, 0.8 ft apart in depth).
    for (double dzv : {1.0, 0.8}) {
        SetUp();
        sublayers(3, dzv);
        const double pairs[3][2] = {{2.0, 4.0}, {4.0, 6.0}, {10.0, 12.0}};
        for (int i = 1; i <= 3; ++i) {
            SublayerResults.unit_end_bearing(1, i) = pairs[i - 1][0];
            SublayerResults.unit_end_bearing(2, i) = pairs[i - 1][1];
            SublayerProfile.thickness[i] = 0.0;
        }
        SublayerProfile.max_unit_bearing[3] = 5.0;
        closed_twelve_inch_pile(3.0);
        AnalysisOptions.vertical_increment = dzv;
        profile(MethodCode::API_RP2A);
        const double expected[] = {0.0, 3.0, 5.0, 5.0};
        for (int k = 1; k <= 4; ++k) {
            const std::string at = "dzv " + std::to_string(dzv) + " node " + std::to_string(k);
            expect_close(expected[k - 1] * QUARTER_PI, DepthGrid.end_bearing[k], at);
            EXPECT_EQ(PlugCondition::PLUGGED, PlugState(k, MethodCode::API_RP2A)) << at;
        }
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(SublayerProfile.bottom_depth[i] - SublayerProfile.top_depth[i], SublayerProfile.thickness[i]);
        }
    }
}

TEST_F(AssemblyTipAverage, WindowsAroundTheNode) {
    // Closed 12-in pile, 1-ft sublayers, tip force 2.4 z At. With the window
    // of c diameters (c = nd x 1 ft) the averaged force is
    //   (IF(d + c) - IF(d - c)) / 2c,
    // the upper end cut at the ground surface (IF = 0) but the divisor kept at
    // 2c; below the deepest sublayer (5 ft in the 3-diameter case) the tip
    // force stays at its bottom value, 12 At. An option below 0 takes the increment average of
    // option 0 with the window the input reader gives it (1.5 diameters).
    struct Case {
        const char* name;
        int units;
        double outside;  // in / mm: 1 ft or 1 m
        int option;
        double diameters;
        int sublayer_count;
        double expected[5];  // E / At at d = 0 .. 4 ft
    };
    const Case cases[] = {
        // 1.5 diameters: (d + 1.5)^2 x 1.2 / 3 near the surface, 2.4 d below.
        {"1.5 diameters", UnitSystem::ENGLISH, 12.0, TipAveraging::ONE_AND_HALF_DIAMETERS, 1.5, 6, {0.9, 2.5, 4.8, 7.2, 9.6}},
        {"1.5 diameters, SI", UnitSystem::SI, 1000.0, TipAveraging::ONE_AND_HALF_DIAMETERS, 1.5, 6,
         {0.9, 2.5, 4.8, 7.2, 9.6}},
        // 3 diameters: IF(3) / 6, IF(4) / 6, IF(5) / 6, IF(6) / 6 with
        // IF(6) = 30 + 12 x 1 = 42, (IF(7) - IF(1)) / 6 = (54 - 1.2) / 6.
        {"3 diameters near the bottom", UnitSystem::ENGLISH, 12.0, TipAveraging::THREE_DIAMETERS, 3.0, 5, {1.8, 3.2, 5.0, 7.0, 8.8}},
        // ((B(k) - B(k-1)) + (A(k) - A(k-1))) / 2 with B = IF(d + 1.5) =
        // 2.7, 7.5, 14.7, 24.3, 36.3 and A = IF(d - 1.5) = 0, 0, 0.3, 2.7, 7.5.
        {"option below 0", UnitSystem::ENGLISH, 12.0, -1, 1.5, 6, {1.35, 2.4, 3.75, 6.0, 8.4}},
    };
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        sublayers(c.sublayer_count, 1.0);
        linear_unit_end_bearing(c.sublayer_count);
        closed_twelve_inch_pile(4.0);
        PileInput.outside_diameter = c.outside;
        AnalysisOptions.tip_averaging_option = c.option;
        AnalysisOptions.tip_averaging_diameters = c.diameters;
        profile(MethodCode::API_RP2A);
        for (int k = 1; k <= 5; ++k) {
            expect_close(c.expected[k - 1] * QUARTER_PI, DepthGrid.end_bearing[k],
                         std::string(c.name) + " node " + std::to_string(k));
        }
    }
}

TEST_F(AssemblyTipAverage, WindowEndWithinATenThousandthOfTheSurfaceCountsAsAbove) {
    // A window of 0.99995 diameters: at node 2 (1 ft) its upper end lies
    // 5e-5 ft below the ground, which counts as above it, so the whole
    // integral down to 1.99995 ft is divided by 2c. Uniform 1000 ksf.
    sublayers(3, 1.0);
    for (int i = 1; i <= 3; ++i) {
        SublayerResults.unit_end_bearing(1, i) = 1000.0;
        SublayerResults.unit_end_bearing(2, i) = 1000.0;
    }
    closed_twelve_inch_pile(2.0);
    AnalysisOptions.tip_averaging_option = TipAveraging::ONE_AND_HALF_DIAMETERS;
    AnalysisOptions.tip_averaging_diameters = 0.99995;
    profile(MethodCode::API_RP2A);
    const double force = 1000.0 * QUARTER_PI;
    expect_close(force * 1.99995 / (2 * 0.99995), DepthGrid.end_bearing[2], "node 2");
    expect_close(force, DepthGrid.end_bearing[3], "node 3");
}

TEST_F(AssemblyTipAverage, AveragedMaximumLimitsTheForceAlsoBelowTheDeepestSublayer) {
    // Unit end bearing 10 ksf above maxima of 8, 8 and 4 ksf in three 1-ft
    // sublayers; the integral of the maximum IM is 8z, 8 + 8(z - 1),
    // 16 + 4(z - 2) and, below the deepest sublayer, 20 + 4(z - 3) (x At).
    // The averaged maximum is below the averaged force at every node.
    struct Case {
        int option;
        double diameters;
        double expected[4];  // E / At at d = 0 .. 3 ft
    };
    const Case cases[] = {
        // IM(d + 3) / 6 = 20, 24, 28, 32 over 6.
        {TipAveraging::THREE_DIAMETERS, 3.0, {20.0 / 6.0, 24.0 / 6.0, 28.0 / 6.0, 32.0 / 6.0}},
        // (IM(d + 1.5) - IM(d - 1.5)) / 3 = 12 / 3, 18 / 3, (22 - 4) / 3,
        // (26 - 12) / 3: the window ends within the sublayers.
        {TipAveraging::ONE_AND_HALF_DIAMETERS, 1.5, {4.0, 6.0, 6.0, 14.0 / 3.0}},
    };
    for (const Case& c : cases) {
        SetUp();
        sublayers(3, 1.0);
        const double maxima[] = {8.0, 8.0, 4.0};
        for (int i = 1; i <= 3; ++i) {
            SublayerResults.unit_end_bearing(1, i) = 10.0;
            SublayerResults.unit_end_bearing(2, i) = 10.0;
            SublayerProfile.max_unit_bearing[i] = maxima[i - 1];
        }
        closed_twelve_inch_pile(3.0);
        AnalysisOptions.tip_averaging_option = c.option;
        AnalysisOptions.tip_averaging_diameters = c.diameters;
        profile(MethodCode::API_RP2A);
        for (int k = 1; k <= 4; ++k) {
            expect_close(c.expected[k - 1] * QUARTER_PI, DepthGrid.end_bearing[k],
                         std::to_string(c.diameters) + " diameters, node " + std::to_string(k));
        }
    }
}

TEST_F(AssemblyTipAverage, TipAreaFromTheDiameterTheTaperOrTheInput) {
    // Uniform 10 ksf on a closed pile with option 0: E(k >= 2) = 10 x At.
    struct Case {
        const char* name;
        int units;
        double outside;
        double taper;
        double tip_area;
        double expected_area;
    };
    // 18-in pile, 10 ft embedded and 2 ft of stick-up, taper 0.5 deg:
    // Dt = 1.5 - 2 x 12 x tan(0.01745 x 0.5) = 1.2905947 ft.
    const double dt = 1.5 - 2.0 * 12.0 * std::tan(sp(0.01745) * 0.5);
    const Case cases[] = {
        {"18 in", UnitSystem::ENGLISH, 18.0, 0.0, 0.0, QUARTER_PI * 2.25},
        {"18 in tapered", UnitSystem::ENGLISH, 18.0, 0.5, 0.0, QUARTER_PI * dt * dt},
        {"given tip area", UnitSystem::ENGLISH, 18.0, 0.5, 0.5, 0.5},
        {"tip area at the threshold", UnitSystem::ENGLISH, 18.0, 0.0, sp(1e-4), QUARTER_PI * 2.25},
        {"457.2 mm", UnitSystem::SI, 457.2, 0.0, 0.0, QUARTER_PI * 0.4572 * 0.4572},
    };
    EXPECT_NEAR(1.3081854, QUARTER_PI * dt * dt, 1e-7);
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        sublayers(10, 1.0);
        for (int i = 1; i <= 10; ++i) {
            SublayerResults.unit_end_bearing(1, i) = 10.0;
            SublayerResults.unit_end_bearing(2, i) = 10.0;
        }
        closed_twelve_inch_pile(10.0);
        PileInput.outside_diameter = c.outside;
        PileInput.stickup_length = 2.0;
        PileInput.taper_angle = c.taper;
        PileInput.tip_area = c.tip_area;
        profile(MethodCode::API_RP2A);
        expect_close(10.0 * c.expected_area, DepthGrid.end_bearing[2], c.name);
        expect_close(10.0 * c.expected_area, DepthGrid.end_bearing[11], c.name);
    }
}

TEST_F(AssemblyTipAverage, IcpTipForceIsRaisedToTheAnnulusForce) {
    // ICP/MTD open pile in sand with qc = 100 ksf, plug condition 1 (E = Y).
    // Unit end bearing qc (0.5 - 0.25 log10(304.8 / 36)) = 26.807 ksf, tip
    // force 21.054 kip. With a 10-in inside the annulus bears 100 x
    // 0.7853975 x 44 / 144 = 23.998 kip, which the tip force is raised to;
    // with 11.5 in it bears 6.409 kip and the tip force stays.
    struct Case {
        double inside;
        double expected;
    };
    const Case cases[] = {{10.0, 23.998257849}, {11.5, 21.054299714}};
    for (const Case& c : cases) {
        SetUp();
        sublayers(3, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) {
            sand(i, 35.0, 0.8, 40.0);
            SublayerProfile.qc[i] = 100000.0;
        }
        pile(3.0, 1.0, 1.0);
        pipe(12.0, c.inside);
        AnalysisOptions.plug_condition = PlugCondition::PLUGGED;
        assemble(MethodCode::ICP_MTD);
        EXPECT_EQ(0.0, DepthGrid.end_bearing[1]);
        for (int k = 2; k <= 4; ++k) {
            EXPECT_NEAR(c.expected, DepthGrid.end_bearing[k], 1e-8) << "inside " << c.inside << " node " << k;
        }
    }
}

// ---------------------------------------------------------------------------
// Plug decision of an open-ended pile

using AssemblyPlug = AssemblyTest;

// Open 12-in pipe with an 11-in inside in four sublayers of API sand (phi 35,
// K 0.8, Nq 40) under 0.12 ksf per ft of vertical depth; unit end bearing
// 4.8 z ksf, unit inner friction a z with a = 0.8 tan 30 x 0.12.
//   annulus G(k) = 4.8 d_k x 0.7853975 x 23 / 144
//   plug friction down to the node P(d_k) = 1.570795 x 11 / 12 x a x d_k^2 x dz / dzv
//   averaged tip force (option 0) Y(k) = 4.8 (d_k - dzv / 2) x 0.7853975
// The inner friction stays far below the tip force, so with plug condition 0
// every node is unplugged and bears G + P.
struct SandPile {
    double dz, dzv;
    double annulus(int k) const { return 4.8 * (k - 1) * dzv * QUARTER_PI * 23.0 / 144.0; }
    double plug_friction(int k) const {
        const double a = 0.8 * std::tan(30.0 / DEGREES_PER_RADIAN) * 0.12;
        const double d = (k - 1) * dzv;
        return HALF_PI * 11.0 / 12.0 * a * d * d * dz / dzv;
    }
    double averaged(int k) const { return k == 1 ? 0.0 : 4.8 * ((k - 1) * dzv - dzv / 2) * QUARTER_PI; }
};

void set_up_sand_pile(const SandPile& p) {
    AssemblyTest::sublayers(4, p.dzv);
    AssemblyTest::linear_stress(0.12);
    for (int i = 1; i <= 4; ++i) AssemblyTest::sand(i, 35.0, 0.8, 40.0);
    AssemblyTest::pile(4.0, p.dz, p.dzv);
    AssemblyTest::pipe(12.0, 11.0);
}

TEST_F(AssemblyPlug, SandPileUnderTheThreePlugConditions) {
    struct Case {
        const char* name;
        int condition;
        double dzv;
    };
    const Case cases[] = {
        {"computed", PlugCondition::COMPUTED, 1.0},
        {"plugged", PlugCondition::PLUGGED, 1.0},
        {"unplugged", PlugCondition::UNPLUGGED, 1.0},
        // Battered: nodes 0.8 ft apart in depth, 1 ft along the pile.
        {"computed, battered", PlugCondition::COMPUTED, 0.8},
    };
    for (const Case& c : cases) {
        SetUp();
        const SandPile p{1.0, c.dzv};
        set_up_sand_pile(p);
        AnalysisOptions.plug_condition = c.condition;
        // A second assembly starts its accumulations afresh.
        for (int run = 1; run <= 2; ++run) assemble(MethodCode::API_RP2A);
        for (int k = 1; k <= 5; ++k) {
            const std::string at = std::string(c.name) + " node " + std::to_string(k);
            double expected_bearing = 0.0;
            int expected_state = PlugCondition::UNPLUGGED;
            double counted = 0.0;
            switch (c.condition) {
                case PlugCondition::COMPUTED:
                    expected_bearing = p.annulus(k) + p.plug_friction(k);
                    counted = p.plug_friction(k);
                    break;
                case PlugCondition::PLUGGED:
                    expected_bearing = p.averaged(k);
                    expected_state = PlugCondition::PLUGGED;
                    counted = p.plug_friction(k);
                    break;
                default:
                    expected_bearing = p.annulus(k);
                    break;
            }
            expect_close(expected_bearing, DepthGrid.end_bearing[k], at);
            EXPECT_EQ(expected_state, PlugState(k, MethodCode::API_RP2A)) << at;
            // Every node slides: the plug grows by the whole increment along
            // the pile and counts all the friction.
            expect_close((k - 1) * p.dz, DepthGrid.plug_length[k], at + " plug length");
            expect_close(counted, PlugWork.counted_plug_friction[k], at + " counted friction");
        }
    }
    // The hand values: at the tip of the vertical pile, plug condition 0,
    // G = 2.40855 and P = 1.27691 kip against Y = 13.19468 kip.
    SetUp();
    set_up_sand_pile(SandPile{1.0, 1.0});
    assemble(MethodCode::API_RP2A);
    EXPECT_NEAR(2.40855 + 1.27691, DepthGrid.end_bearing[5], 1e-5);
}

// Open 12-in pipe with an 11-in inside in four clay sublayers of su = 1 ksf
// (9 ksf of unit end bearing), USACE with its own unit friction of 3 ksf:
//   G = 9 x 0.7853975 x 23 / 144 = 1.12901 kip, Y(k >= 2) = 9 x 0.7853975
//   = 7.06858 kip, dP = 1.570795 x 6 x 11 / 12 x dz = 8.63937 dz kip.
// Node 1 (Y = 0 < G) is plugged; at node 2 the plug must develop
// Y - G = 5.93957 kip, which 0.6875 ft of the pile provides (8.63937 kip per
// ft along the pile); below it the friction already counted carries the tip
// force, and the plug length stays.
void set_up_clay_pile(double dz, double dzv) {
    AssemblyTest::sublayers(4, dzv);
    AssemblyTest::linear_stress(0.12);
    for (int i = 1; i <= 4; ++i) {
        AssemblyTest::clay(i, 1.0, 0.5);
        MethodProfiles.unit_friction_pairs(1, i, MethodCode::ARMY_CORPS) = 3.0;
        MethodProfiles.unit_friction_pairs(2, i, MethodCode::ARMY_CORPS) = 99.0;
    }
    AssemblyTest::pile(4.0 * dz, dz, dzv);
    AssemblyTest::pipe(12.0, 11.0);
}

TEST_F(AssemblyPlug, ClayPileHoldsItsPlugAndGrowsItOnlyByTheFrictionItNeeds) {
    const double g = 9.0 * QUARTER_PI * 23.0 / 144.0;
    const double y = 9.0 * QUARTER_PI;
    struct Case {
        const char* name;
        double dz, dzv;
    };
    // Along a batter the friction of an increment grows with dz / dzv, and the
    // plug length is measured along the pile: 0.6875 ft whatever the batter.
    const Case cases[] = {{"vertical", 1.0, 1.0}, {"battered", 1.25, 1.0}, {"battered, short", 1.0, 0.8}};
    for (const Case& c : cases) {
        SetUp();
        set_up_clay_pile(c.dz, c.dzv);
        assemble(MethodCode::ARMY_CORPS);
        EXPECT_NEAR(0.6875, DepthGrid.plug_length[2], 1e-9) << c.name;
        for (int k = 1; k <= 5; ++k) {
            const std::string at = std::string(c.name) + " node " + std::to_string(k);
            EXPECT_EQ(PlugCondition::PLUGGED, PlugState(k, MethodCode::ARMY_CORPS)) << at;
            expect_close(k == 1 ? 0.0 : y, DepthGrid.end_bearing[k], at);
            expect_close(k == 1 ? 0.0 : 0.6875, DepthGrid.plug_length[k], at + " plug length");
            expect_close(k == 1 ? 0.0 : y - g, PlugWork.counted_plug_friction[k], at + " counted friction");
        }
    }
    EXPECT_NEAR(5.93957, y - g, 1e-5);
}

TEST_F(AssemblyPlug, TensionReplacesTheTipForceByTheSelfWeightInThePlugDecision) {
    // The clay pile above under tension: the plugged nodes bear the self
    // weight 0.49 x 0.7853975 x 23 / 144 x d, which the annulus already
    // carries, so the plug does not grow.
    set_up_clay_pile(1.0, 1.0);
    AnalysisOptions.loading_type = LoadingType::TENSION;
    assemble(MethodCode::ARMY_CORPS);
    const double as = QUARTER_PI * 23.0 / 144.0;
    for (int k = 1; k <= 5; ++k) {
        expect_close(sp(0.49) * as * (k - 1), DepthGrid.end_bearing[k], "node " + std::to_string(k));
        EXPECT_EQ(PlugCondition::PLUGGED, PlugState(k, MethodCode::ARMY_CORPS));
        EXPECT_EQ(0.0, DepthGrid.plug_length[k]);
        EXPECT_EQ(0.0, PlugWork.counted_plug_friction[k]);
    }
}

TEST_F(AssemblyPlug, ClosedPileAfterAnOpenOneHasNoPlug) {
    // The assembly of an open pile leaves plug lengths and counted friction;
    // the next assembly, of a closed pile, starts from none, and a closed
    // end has no inner friction to count.
    set_up_sand_pile(SandPile{1.0, 1.0});
    assemble(MethodCode::API_RP2A);
    ASSERT_GT(DepthGrid.plug_length[5], 0.0);
    ASSERT_GT(PlugWork.counted_plug_friction[5], 0.0);
    PileInput.inside_diameter = 0.0;
    PileInput.enhanced_end_inside_diameter = 0.0;
    assemble(MethodCode::API_RP2A);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(0.0, DepthGrid.plug_length[k]) << k;
        EXPECT_EQ(0.0, PlugWork.counted_plug_friction[k]) << k;
        EXPECT_EQ(0.0, PlugWork.plug_friction[k]) << k;
        EXPECT_EQ(PlugCondition::PLUGGED, PlugState(k, MethodCode::API_RP2A)) << k;
    }
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(0.0, SublayerResults.inner_friction_force(2, i)) << i;
}

TEST_F(AssemblyPlug, EnhancedEndWithoutInsideDiameterCountsAsPlugged) {
    // An open pipe whose enhanced end section has no inside diameter bears on
    // its full section without inner friction: G = Y = 9 su At, unplugged by
    // the comparison, marked plugged when the section has a length.
    struct Case {
        double le;
        int expected_state;
    };
    const Case cases[] = {{2.0, PlugCondition::PLUGGED}, {0.0, PlugCondition::UNPLUGGED}};
    for (const Case& c : cases) {
        SetUp();
        sublayers(3, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) clay(i, 1.0, 0.5);
        pile(3.0, 1.0, 1.0);
        pipe(12.0, 11.0);
        PileInput.enhanced_end_inside_diameter = 0.0;
        PileInput.enhanced_end_length = c.le;
        assemble(MethodCode::API_RP2A);
        // Node 1: Y = 0 below G, plugged whatever the section.
        EXPECT_EQ(PlugCondition::PLUGGED, PlugState(1, MethodCode::API_RP2A));
        for (int k = 2; k <= 4; ++k) {
            EXPECT_EQ(c.expected_state, PlugState(k, MethodCode::API_RP2A)) << "Le " << c.le << " node " << k;
            expect_close(9.0 * QUARTER_PI, DepthGrid.end_bearing[k], "bearing");
            expect_close(k - 1.0, DepthGrid.plug_length[k], "plug length");
        }
    }
}

// ---------------------------------------------------------------------------
// Self weight under tension

using AssemblySelfWeight = AssemblyTest;

TEST_F(AssemblySelfWeight, WeightByPileTypeWithAndWithoutWaterTable) {
    // 4 ft / 4 m embedded, nodes 1 apart; the weight at the depths 0, 1 and 4.
    struct Case {
        const char* name;
        int units;
        int type;
        int closed_end;
        double outside, inside, single_area, water_table, stickup;
        double expected[3];  // at d = 0, 1, 4
    };
    const Case cases[] = {
        // W = 76.97263 x 0.2827 x (d + 1.5) with no water table.
        {"SI closed pipe, dry", UnitSystem::SI, PileType::STEEL_PIPE, 1, 610.0, 560.0, 0.2827, NO_WATER_TABLE_DEPTH,
         1.5, {32.640245177, 54.400408628, 119.680898983}},
        // Water at 2 m: below it the full closed section (0.7853975 x 0.61^2)
        // is buoyed.
        {"SI closed pipe, water at 2", UnitSystem::SI, PileType::STEEL_PIPE, 1, 610.0, 560.0, 0.2827, 2.0, 1.5,
         {32.640245177, 54.400408628, 113.952869024}},
        // Open pipe: only the material section is buoyed.
        {"SI open pipe, water at 2", UnitSystem::SI, PileType::STEEL_PIPE, 0, 610.0, 560.0, 0.2827, 2.0, 1.5,
         {32.640245177, 54.400408628, 114.139978875}},
        // Timber 12 in, 3 ft of stick-up: 0.05 x 0.7853975 x (d + 3).
        {"timber", UnitSystem::ENGLISH, PileType::TIMBER, 0, 12.0, 0.0, 0.0, NO_WATER_TABLE_DEPTH, 3.0,
         {0.117809631, 0.157079508, 0.274889139}},
        // Concrete, water at 1 ft (kept): 0.15 At + (0.15 - 0.0624) At x 3.
        {"concrete, water at 1", UnitSystem::ENGLISH, PileType::PRECAST_CONCRETE, 0, 12.0, 0.0, 0.0, 1.0, 0.0,
         {0.0, 0.117809634, 0.324212123}},
        // Closed uniform taper with a given area of 100 in^2: 0.49 x 100 / 144
        // x d, less 0.0624 x 0.7853975 x (d - 2) below the water.
        {"closed taper, given area", UnitSystem::ENGLISH, PileType::UNIFORM_TAPER, 0, 12.0, 0.0, 100.0, 2.0, 0.0,
         {0.0, 0.340277784, 1.263093529}},
        {"closed monotube, given area", UnitSystem::ENGLISH, PileType::TAPERED_MONOTUBE, 1, 12.0, 10.0, 100.0, 2.0,
         0.0, {0.0, 0.340277784, 1.263093529}},
        // Without a given area the closed step taper is buoyed on its
        // material section 0.7853975 x 44 / 144 only.
        {"closed step taper", UnitSystem::ENGLISH, PileType::STEP_TAPER, 1, 12.0, 10.0, 0.0, 2.0, 0.0,
         {0.0, 0.117591466, 0.440416038}},
        // A steel pipe closed by its zero inside diameter but not marked
        // closed-ended is buoyed on its given area only.
        {"pipe closed by its diameter", UnitSystem::ENGLISH, PileType::STEEL_PIPE, 0, 12.0, 0.0, 100.0, 2.0, 0.0,
         {0.0, 0.340277784, 1.274444473}},
        // A water table at the ground surface is taken at 0.1 ft.
        {"H pile, water at 0", UnitSystem::ENGLISH, PileType::H_PILE, 0, 12.0, 0.0, 0.0, 0.0, 0.0,
         {0.0, 0.340736873, 1.348244850}},
    };
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.unit_system = c.units;
        AnalysisOptions.loading_type = LoadingType::TENSION;
        AnalysisOptions.water_table_depth = c.water_table;
        sublayers(4, 1.0);
        for (int i = 1; i <= 4; ++i) {
            SublayerResults.unit_end_bearing(1, i) = 50.0;
            SublayerResults.unit_end_bearing(2, i) = 50.0;
        }
        pile(4.0, 1.0, 1.0);
        pipe(c.outside, c.inside);
        PileInput.pile_type = c.type;
        PileInput.closed_end = c.closed_end;
        PileInput.stickup_length = c.stickup;
        AreaTable.single_area = c.single_area;
        profile(MethodCode::API_RP2A);
        const int nodes[] = {1, 2, 5};
        for (int j = 0; j < 3; ++j) {
            expect_close(c.expected[j], DepthGrid.end_bearing[nodes[j]],
                         std::string(c.name) + " node " + std::to_string(nodes[j]));
        }
    }
}

TEST_F(AssemblySelfWeight, ShallowWaterTableIsStoredAtATenthOfAUnit) {
    struct Case {
        double given, stored;
    };
    const Case cases[] = {{0.0, sp(0.1)}, {0.5, sp(0.1)}, {1.0, 1.0}, {NO_WATER_TABLE_DEPTH, NO_WATER_TABLE_DEPTH}};
    for (const Case& c : cases) {
        SetUp();
        AnalysisOptions.water_table_depth = c.given;
        sublayers(2, 1.0);
        pile(2.0, 1.0, 1.0);
        pipe(12.0, 0.0);
        profile(MethodCode::API_RP2A);
        EXPECT_EQ(c.stored, AnalysisOptions.water_table_depth) << c.given;
    }
}

// ---------------------------------------------------------------------------
// Copies kept per method

using AssemblyCopies = AssemblyTest;

TEST_F(AssemblyCopies, FhwaUsaceAndUserUnitsKeepTheirEndBearingAndPlugLength) {
    // Clay of su = 1 ksf in three 1-ft sublayers, no inner friction of the
    // methods' own: an open 12-in pipe with an 11-in inside slides at every
    // node below the surface and bears its annulus, 9 x 0.7853975 x 23 / 144;
    // a closed one bears 9 x 0.7853975. Under tension (the user units) the
    // open pipe bears its weight 0.49 x 0.7853975 x 23 / 144 x d.
    const double sentinel = -7.0;
    const double annulus = 9.0 * QUARTER_PI * 23.0 / 144.0;
    const double weight = sp(0.49) * QUARTER_PI * 23.0 / 144.0;
    struct Case {
        int code;
        double inside;
        bool tension;
    };
    const Case cases[] = {
        {MethodCode::FHWA, 11.0, false},   {MethodCode::FHWA, 0.0, false},       {MethodCode::ARMY_CORPS, 11.0, false},
        {MethodCode::ARMY_CORPS, 0.0, false}, {MethodCode::USER_UNITS, 11.0, true}, {MethodCode::API_RP2A, 11.0, false},
    };
    for (const Case& c : cases) {
        SetUp();
        sublayers(3, 1.0);
        linear_stress(0.12);
        for (int i = 1; i <= 3; ++i) clay(i, 1.0, 0.0);  // no remolded strength: no inner friction
        pile(3.0, 1.0, 1.0);
        pipe(12.0, c.inside);
        if (c.tension) AnalysisOptions.loading_type = LoadingType::TENSION;
        MethodProfiles.fhwa_end_bearing.fill(sentinel);
        MethodProfiles.fhwa_plug_length.fill(sentinel);
        MethodProfiles.army_corps_end_bearing.fill(sentinel);
        MethodProfiles.army_corps_plug_length.fill(sentinel);
        MethodProfiles.user_tip_capacity.fill(sentinel);
        PlugState.state.fill(5);
        assemble(c.code);
        const bool open = c.inside > 0.0;
        const std::string name = "code " + std::to_string(c.code) + (open ? " open" : " closed");
        for (int k = 1; k <= 4; ++k) {
            const std::string at = name + " node " + std::to_string(k);
            // Node 1 (Y = 0, below the annulus force) holds its plug.
            double bearing = k == 1 ? 0.0 : (open ? annulus : 9.0 * QUARTER_PI);
            if (c.tension) bearing = weight * (k - 1);
            expect_close(bearing, DepthGrid.end_bearing[k], at);
            const double plug = open && k >= 2 ? k - 1.0 : 0.0;
            expect_close(plug, DepthGrid.plug_length[k], at + " plug length");

            const bool fhwa = c.code == MethodCode::FHWA, usace = c.code == MethodCode::ARMY_CORPS;
            const double e = DepthGrid.end_bearing[k];
            EXPECT_EQ(fhwa ? e : sentinel, MethodProfiles.fhwa_end_bearing[k]) << at;
            EXPECT_EQ(usace ? e : sentinel, MethodProfiles.army_corps_end_bearing[k]) << at;
            EXPECT_EQ(c.code == MethodCode::USER_UNITS ? e : sentinel, MethodProfiles.user_tip_capacity[k]) << at;
            // The plug length is copied only where it is written: nodes below
            // the surface of an open pile.
            const bool copied = open && k >= 2;
            const double l = DepthGrid.plug_length[k];
            EXPECT_EQ(fhwa && copied ? l : sentinel, MethodProfiles.fhwa_plug_length[k]) << at;
            EXPECT_EQ(usace && copied ? l : sentinel, MethodProfiles.army_corps_plug_length[k]) << at;
            // Only the current method's plug state is written.
            for (int other = 1; other <= 9; ++other) {
                if (other != c.code) {
                    EXPECT_EQ(5, PlugState(k, other)) << at << " state of " << other;
                }
            }
        }
    }
}

}  // namespace
