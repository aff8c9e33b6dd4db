// The computation start of a run and the sublayers of each pass: depth
// snapping, the sublayer geometry with a battered pile, the soil values at
// mid-sublayer, the friction angle estimated from the blow count, su from the
// cone resistance, the effective and limited stresses under the three
// critical-depth options, what the second pass rebuilds and what it carries
// over, and the checks that end a run before any sublayer is built.
//
// Small profiles are set directly in the records so that every value below
// can be worked out by hand; the checks that end a run are run as whole decks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "common/text_file.hpp"
#include "run/run_records.hpp"
#include "run/sublayers.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;

namespace {

using pile::AnalysisOptions;
using pile::PileInput;
using pile::SoilProfile;
using pile::SublayerProfile;

bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// A soil layer of constant values: two soil points at its top and bottom.
struct Layer {
    double thickness;
    double type;
    double gamma;  // effective unit weight
    double phi;
    double blow_count = 0.0;
};

// Every test starts from cleared records and an English run with a length
// increment of 1 ft, a 24-in vertical pile, no tension reduction and the
// critical depth by density.
class Sublayers : public testing::Test {
protected:
    void SetUp() override {
        PileInput = pile::PileInputRecord{};
        AnalysisOptions = pile::AnalysisOptionsRecord{};
        pile::AnalysisState = pile::AnalysisStateRecord{};
        SoilProfile = pile::SoilProfileRecord{};
        SublayerProfile = pile::SublayerProfileRecord{};
        pile::DepthGrid.point_count = 0;
        pile::SublayerSetup = pile::SublayerSetupRecord{};
        AnalysisOptions.unit_system = pile::UnitSystem::ENGLISH;
        AnalysisOptions.length_increment = 1.0;
        AnalysisOptions.tension_reduction_factor = 1.0;
        AnalysisOptions.usace_critical_depth_option = pile::CriticalDepthOption::BY_DENSITY;
        PileInput.outside_diameter = 24.0;
    }

    // Soil points from the layers, from depth 0 down; a layer's bottom point
    // and the next layer's top point share a depth.
    static void layers(std::initializer_list<Layer> list) {
        int i = 0;
        double top = 0.0;
        for (const Layer& l : list) {
            for (double depth : {top, top + l.thickness}) {
                ++i;
                SoilProfile.depth[i] = depth;
                SoilProfile.soil_type[i] = l.type;
                SoilProfile.effective_unit_weight[i] = l.gamma;
                SoilProfile.friction_angle[i] = l.phi;
                SoilProfile.blow_count_or_ysr[i] = l.blow_count;
                SoilProfile.lateral_earth_pressure[i] = 0.8;
                SoilProfile.undisturbed_shear_strength[i] = 1.0;
                SoilProfile.lrfd_friction_factor[i] = 1.0;
                SoilProfile.lrfd_bearing_factor[i] = 1.0;
                SoilProfile.max_unit_friction[i] = pile::NO_LIMIT_VALUE;
                SoilProfile.max_unit_bearing[i] = pile::NO_LIMIT_VALUE;
            }
            top += l.thickness;
        }
        SoilProfile.point_count = i;
    }

    // The computation start for a deepest soil depth and an embedded pile
    // length; it must pass.
    static void start(double deepest, double pile_length) {
        AnalysisOptions.deepest_soil_depth = deepest;
        PileInput.pile_length = pile_length;
        ASSERT_TRUE(pile::start_computation());
    }

    // Plain and limited bottom stress of sublayer i.
    static double plain(int i) { return SublayerProfile.effective_stress(2, i); }
    static double limited(int i) { return SublayerProfile.limited_effective_stress(2, i); }
};

// ------------------------------------------------------------------ snapping

TEST(Snapping, PointsCloserThanTheIncrementFallTogetherOrMoveOneIncrementDown) {
    struct Case {
        const char* name;
        double dz;
        std::vector<double> read, snapped;
    };
    const Case cases[] = {
        // 0.4 is within half an increment of 0 and falls onto it; 5.7 is
        // 0.7 below 5.0 and moves to one increment below it.
        {"worked example", 1.0, {0.0, 0.4, 5.0, 5.7, 12.0}, {0.0, 0.0, 5.0, 6.0, 12.0}},
        // Each gap is measured from the point above as already snapped:
        // 0.6 moves to 1.0, and 1.2 is then only 0.2 below it.
        {"gap from the snapped depth", 1.0, {0.0, 0.6, 1.2}, {0.0, 1.0, 1.0}},
        // A gap of exactly half an increment moves down; exactly one
        // increment stays.
        {"half an increment", 1.0, {0.0, 0.5, 1.5}, {0.0, 1.0, 2.0}},
        {"one increment and just under", 1.0, {0.0, 1.0, 1.99}, {0.0, 1.0, 2.0}},
        {"layer joints stay", 1.0, {0.0, 3.0, 3.0, 8.0}, {0.0, 3.0, 3.0, 8.0}},
        {"half-metre increment", 0.5, {0.0, 0.2, 3.0, 3.3, 3.55}, {0.0, 0.0, 3.0, 3.5, 3.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile::AnalysisOptions.length_increment = c.dz;
        pile::SoilProfile.point_count = static_cast<std::int32_t>(c.read.size());
        for (std::size_t i = 0; i < c.read.size(); ++i) pile::SoilProfile.depth[static_cast<long>(i + 1)] = c.read[i];
        pile::snap_soil_depths();
        for (std::size_t i = 0; i < c.snapped.size(); ++i) {
            EXPECT_EQ(pile::SoilProfile.depth[static_cast<long>(i + 1)], c.snapped[i]) << "point " << i + 1;
        }
    }
}

// The snapping is done even when the sublayer count then ends the run, and
// the result columns are zeroed before it.
TEST_F(Sublayers, StartSnapsAndZeroesEvenWhenTheSegmentCheckFails) {
    TempWorkDir dir;
    ConsoleCapture console;
    pile::open_text_file(pile::OpenFiles.report, "report.txt", pile::FileMode::Write);
    layers({{0.6, 1.0, 120.0, 32.0}, {600.0, 1.0, 120.0, 32.0}});  // points 0, 0.6, 0.6, 600.6
    pile::ResultColumns.lambda_total.fill(7.0);
    pile::ResultColumns.army_corps_total.fill(8.0);
    AnalysisOptions.deepest_soil_depth = 501.0;  // 501 sublayers of 1 ft
    PileInput.pile_length = 75.0;
    EXPECT_FALSE(pile::start_computation());
    pile::close_text_file(pile::OpenFiles.report);
    EXPECT_EQ(SoilProfile.depth[2], 1.0);
    EXPECT_EQ(SoilProfile.depth[3], 1.0);
    EXPECT_EQ(SoilProfile.depth[4], 600.6);
    for (long k = 1; k <= pile::MAX_GRID_NODES; ++k) {
        ASSERT_EQ(pile::ResultColumns.lambda_total[k], 0.0) << k;
        ASSERT_EQ(pile::ResultColumns.army_corps_total[k], 0.0) << k;
    }
    EXPECT_NE(console.output().find("YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN"), std::string::npos);
    EXPECT_NE(read_file("report.txt").find("YOUR NUMBERS OF SEGMENT  501 IS LARGER THAN"), std::string::npos);
}

// ------------------------------------------------------------------ geometry

// Deepest soil depth 60 ft and a length increment of 0.5 ft: 120 sublayers,
// each 0.5 cos(10 degrees) ft thick for a pile battered 10 degrees, the
// degrees turned into radians with pi as the single-precision 3.1415927
// (3.14159274101257): 0.492403876084415 ft, so the last bottom lies at
// 120 times that, 59.0884651301299 ft.
// The grid counts length increments along the pile: 40 / 0.5 + 1 = 81 nodes.
TEST_F(Sublayers, BatteredPileHasThinnerSublayersAndAGridAlongThePile) {
    AnalysisOptions.length_increment = 0.5;
    PileInput.batter_angle = 10.0 * pile::sp(3.1415927) / 180.0;
    layers({{60.0, 1.0, 120.0, 32.0}});
    start(60.0, 40.0);
    EXPECT_EQ(pile::AnalysisState.pass_number, 1);
    EXPECT_NEAR(AnalysisOptions.vertical_increment, 0.492403876084415, 1e-12);
    pile::build_sublayers();
    ASSERT_EQ(SublayerProfile.count, 120);
    EXPECT_EQ(pile::DepthGrid.point_count, 81);
    const double vi = AnalysisOptions.vertical_increment;
    EXPECT_EQ(SublayerProfile.top_depth[1], 0.0);
    for (int i = 1; i <= 120; ++i) {
        // Each bottom is its top plus one vertical increment, and the next
        // top is that bottom: the depths are running sums.
        ASSERT_EQ(SublayerProfile.bottom_depth[i], SublayerProfile.top_depth[i] + vi) << i;
        if (i > 1) {
            ASSERT_EQ(SublayerProfile.top_depth[i], SublayerProfile.bottom_depth[i - 1]) << i;
        }
    }
    EXPECT_NEAR(SublayerProfile.bottom_depth[120], 59.0884651301299, 1e-9);
}

// A grid node k reads sublayer k: a grid of one node more than the sublayers
// ends on the bottom of the last one and is accepted.
TEST_F(Sublayers, GridOfOneNodeMoreThanTheSublayersIsAccepted) {
    struct Case {
        const char* name;
        double batter_degrees, pile_length;
        int nodes;
    };
    const Case cases[] = {
        {"vertical pile as long as the soil", 0.0, 60.0, 61},
        {"battered pile as long as the soil along its axis", 10.0, 60.0, 61},
        {"a quotient just under the next node", 0.0, 59.9999, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PileInput.batter_angle = c.batter_degrees * pile::sp(3.1415927) / 180.0;
        layers({{60.0, 1.0, 120.0, 32.0}});
        start(60.0, c.pile_length);
        pile::build_sublayers();
        EXPECT_EQ(SublayerProfile.count, 60);
        EXPECT_EQ(pile::DepthGrid.point_count, c.nodes);
    }
}

// ------------------------------------------------------------------ soil values at mid-sublayer

// Points at 0, 4 and 10 m carry 10c, 30c and 18c in the column of factor c.
// With 1-m sublayers: sublayer 3 (mid 2.5) 10c + 20c x 2.5 / 4 = 22.5c;
// sublayer 5 (mid 4.5, the layer below the point at 4) 30c - 12c x 0.5 / 6 =
// 29c; sublayer 7 (mid 6.5) 25c; sublayer 10 (mid 9.5) 19c. The soil type is
// the upper point's, not interpolated.
TEST_F(Sublayers, EverySoilColumnIsInterpolatedAtMidSublayer) {
    using Column = pile::Array1<double, pile::MAX_SOIL_POINTS> pile::SoilProfileRecord::*;
    using Target = pile::Array1<double, pile::MAX_SUBLAYERS> pile::SublayerProfileRecord::*;
    struct Case {
        const char* name;
        Column from;
        Target to;
        double c;
    };
    using S = pile::SoilProfileRecord;
    using T = pile::SublayerProfileRecord;
    const Case cases[] = {
        {"unit weight", &S::effective_unit_weight, &T::effective_unit_weight, 1},
        {"friction angle", &S::friction_angle, &T::friction_angle, 2},
        {"Nq", &S::bearing_capacity_factor, &T::bearing_capacity_factor, 3},
        {"friction limit", &S::max_unit_friction, &T::max_unit_friction, 4},
        {"bearing limit", &S::max_unit_bearing, &T::max_unit_bearing, 5},
        {"su", &S::undisturbed_shear_strength, &T::undisturbed_shear_strength, 6},
        {"remolded su", &S::remolded_shear_strength, &T::remolded_shear_strength, 7},
        {"blow count", &S::blow_count_or_ysr, &T::blow_count_or_ysr, 8},
        {"plasticity index", &S::plasticity_index, &T::plasticity_index, 9},
        {"qc", &S::qc, &T::qc, 10},
        {"user unit friction (SI, factor 1)", &S::unit_skin_friction, &T::unit_skin_friction, 11},
        {"user unit bearing (SI, factor 1)", &S::unit_end_bearing, &T::unit_end_bearing, 12},
        {"LRFD friction factor", &S::lrfd_friction_factor, &T::lrfd_friction_factor, 13},
        {"LRFD bearing factor", &S::lrfd_bearing_factor, &T::lrfd_bearing_factor, 14},
        {"adhesion case", &S::adhesion_case_or_tip_movement, &T::adhesion_case, 15},
        {"tip reference movement", &S::adhesion_case_or_tip_movement, &T::tip_reference_movement, 15},
        {"K", &S::lateral_earth_pressure, &T::lateral_earth_pressure, 16},
    };
    AnalysisOptions.unit_system = pile::UnitSystem::SI;
    PileInput.outside_diameter = 610.0;
    SoilProfile.point_count = 3;
    const double depth[] = {0.0, 4.0, 10.0};
    const double type[] = {1.0, 2.0, 3.0};
    const double value[] = {10.0, 30.0, 18.0};
    for (int i = 1; i <= 3; ++i) {
        SoilProfile.depth[i] = depth[i - 1];
        SoilProfile.soil_type[i] = type[i - 1];
        for (const Case& c : cases) (SoilProfile.*c.from)[i] = c.c * value[i - 1];
    }
    start(10.0, 8.0);
    pile::build_sublayers();
    ASSERT_EQ(SublayerProfile.count, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& col = SublayerProfile.*c.to;
        EXPECT_DOUBLE_EQ(col[3], 22.5 * c.c);
        EXPECT_DOUBLE_EQ(col[5], 29.0 * c.c);
        EXPECT_DOUBLE_EQ(col[7], 25.0 * c.c);
        EXPECT_DOUBLE_EQ(col[10], 19.0 * c.c);
    }
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(SublayerProfile.soil_type[i], i <= 4 ? 1.0 : 2.0) << i;
}

// Points at 0.2 and 0.5 ft with an increment of 1 ft: the snapping moves the
// second onto the first, and the first sublayer lies in a layer of no
// thickness, which gives its top values (not 0/0); the layer below
// interpolates as usual and every stress stays a number.
TEST_F(Sublayers, ALayerOfNoThicknessGivesItsTopValues) {
    SoilProfile.point_count = 3;
    const double depth[] = {0.2, 0.5, 10.0};
    const double gamma[] = {120.0, 120.0, 100.0};  // equal at the two first points: 0/0 without the rule
    const double phi[] = {30.0, 34.0, 36.0};
    for (int i = 1; i <= 3; ++i) {
        SoilProfile.depth[i] = depth[i - 1];
        SoilProfile.soil_type[i] = 1.0;
        SoilProfile.effective_unit_weight[i] = gamma[i - 1];
        SoilProfile.friction_angle[i] = phi[i - 1];
        SoilProfile.lateral_earth_pressure[i] = 0.8;
    }
    start(10.0, 6.0);
    ASSERT_EQ(SoilProfile.depth[2], 0.2);
    pile::build_sublayers();
    EXPECT_EQ(SublayerProfile.effective_unit_weight[1], 120.0);
    EXPECT_EQ(SublayerProfile.friction_angle[1], 30.0);
    // Sublayer 2, mid-depth 1.5, between the points at 0.2 and 10.0.
    EXPECT_DOUBLE_EQ(SublayerProfile.effective_unit_weight[2], 120.0 - 20.0 * 1.3 / 9.8);
    EXPECT_DOUBLE_EQ(SublayerProfile.friction_angle[2], 34.0 + 2.0 * 1.3 / 9.8);
    for (int i = 1; i <= SublayerProfile.count; ++i) {
        EXPECT_TRUE(std::isfinite(SublayerProfile.effective_stress(2, i))) << i;
        EXPECT_TRUE(std::isfinite(SublayerProfile.limited_effective_stress(2, i))) << i;
    }
}

// A friction or bearing limit given at one point of a layer only: the other
// point holds the no-limit marker, and the sublayers between the two have no
// limit either, also the one whose mid-depth lies below the layer's lower
// point (a line through the marker would give about 9999999 inside the layer
// and a huge negative limit there). A layer with limits at both points
// interpolates, and extrapolates, as before.
TEST_F(Sublayers, ALimitAtOnePointOfALayerOnlyGivesNoLimit) {
    const double none = pile::NO_LIMIT_VALUE;
    SoilProfile.point_count = 4;
    // Points at 0, 10.3, 10.3 and 20 ft: sublayer 11 (mid-depth 10.5) still
    // lies in the first layer, whose lower point is at 10.3.
    const double depth[] = {0.0, 10.3, 10.3, 20.0};
    const double friction[] = {none, 2.0, 1.0, 1.5};  // none at the top, a limit at the bottom
    const double bearing[] = {80.0, none, 60.0, 90.0};  // the other way round
    for (int i = 1; i <= 4; ++i) {
        SoilProfile.depth[i] = depth[i - 1];
        SoilProfile.soil_type[i] = 1.0;
        SoilProfile.effective_unit_weight[i] = 120.0;
        SoilProfile.friction_angle[i] = 32.0;
        SoilProfile.lateral_earth_pressure[i] = 0.8;
        SoilProfile.max_unit_friction[i] = friction[i - 1];
        SoilProfile.max_unit_bearing[i] = bearing[i - 1];
    }
    start(20.0, 15.0);
    pile::build_sublayers();
    ASSERT_EQ(SublayerProfile.count, 20);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(SublayerProfile.max_unit_friction[i], none) << i;
        EXPECT_EQ(SublayerProfile.max_unit_bearing[i], none) << i;
    }
    // The second layer: mid-depths 11.5 to 19.5 between 10.3 and 20.
    for (int i = 12; i <= 20; ++i) {
        const double m = i - 0.5;
        EXPECT_DOUBLE_EQ(SublayerProfile.max_unit_friction[i], 1.0 + 0.5 * (m - 10.3) / 9.7) << i;
        EXPECT_DOUBLE_EQ(SublayerProfile.max_unit_bearing[i], 60.0 + 30.0 * (m - 10.3) / 9.7) << i;
    }

    // Limits at both points of the first layer: sublayer 11 extrapolates.
    SoilProfile.max_unit_friction[1] = 1.0;
    SoilProfile.max_unit_bearing[2] = 100.0;
    pile::build_sublayers();
    EXPECT_DOUBLE_EQ(SublayerProfile.max_unit_friction[11], 1.0 + 1.0 * 10.5 / 10.3);
    EXPECT_DOUBLE_EQ(SublayerProfile.max_unit_bearing[11], 80.0 + 20.0 * 10.5 / 10.3);
}

// K of 0 at both points becomes the default 0.8 (a single-precision
// constant); an interpolated K that is not exactly 0 is kept, even where one
// of its points is 0.
TEST_F(Sublayers, ZeroLateralEarthPressureBecomesTheDefault) {
    layers({{4.0, 1.0, 120.0, 32.0}, {10.0, 1.0, 120.0, 32.0}});
    SoilProfile.lateral_earth_pressure[1] = 0.0;
    SoilProfile.lateral_earth_pressure[2] = 0.0;
    SoilProfile.lateral_earth_pressure[3] = 0.0;  // 0 at 4 ft, 1.0 at 14 ft
    SoilProfile.lateral_earth_pressure[4] = 1.0;
    start(14.0, 8.0);
    pile::build_sublayers();
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(SublayerProfile.lateral_earth_pressure[i], 0.800000011920929) << i;
    EXPECT_DOUBLE_EQ(SublayerProfile.lateral_earth_pressure[5], 0.05);   // mid 4.5: 0.5 / 10
    EXPECT_DOUBLE_EQ(SublayerProfile.lateral_earth_pressure[12], 0.75);  // mid 11.5: 7.5 / 10
}

// The user's unit skin friction and end bearing are multiplied by the
// tension reduction factor whatever the loading, and turned from psf into
// ksf in English: 500 psf x 0.7 = 0.35 ksf, 2000 psf x 0.7 = 1.4 ksf;
// 24 kPa x 0.7 = 16.8 kPa, 100 kPa x 0.7 = 70 kPa.
TEST_F(Sublayers, UserUnitValuesTakeTheTensionFactorAndEnglishUnits) {
    struct Case {
        std::int32_t units, loading;
        double friction, bearing, expected_friction, expected_bearing;
    };
    const Case cases[] = {
        {pile::UnitSystem::ENGLISH, pile::LoadingType::COMPRESSION, 500.0, 2000.0, 0.35, 1.4},
        {pile::UnitSystem::ENGLISH, pile::LoadingType::TENSION, 500.0, 2000.0, 0.35, 1.4},
        {pile::UnitSystem::SI, pile::LoadingType::TENSION, 24.0, 100.0, 16.8, 70.0},
        {pile::UnitSystem::SI, pile::LoadingType::COMPRESSION, 24.0, 100.0, 16.8, 70.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << ", loading " << c.loading);
        SetUp();
        AnalysisOptions.unit_system = c.units;
        AnalysisOptions.loading_type = c.loading;
        AnalysisOptions.tension_reduction_factor = 0.7;
        layers({{10.0, 1.0, 120.0, 32.0}});
        for (int i = 1; i <= 2; ++i) {
            SoilProfile.unit_skin_friction[i] = c.friction;
            SoilProfile.unit_end_bearing[i] = c.bearing;
        }
        start(10.0, 5.0);
        pile::build_sublayers();
        for (int i = 1; i <= 10; ++i) {
            EXPECT_DOUBLE_EQ(SublayerProfile.unit_skin_friction[i], c.expected_friction) << i;
            EXPECT_DOUBLE_EQ(SublayerProfile.unit_end_bearing[i], c.expected_bearing) << i;
        }
    }
}

// ------------------------------------------------------------------ values from the stresses

// With 144 lb/ft^3 and 1-ft sublayers the bottom stress of sublayer i is
// 0.144 i ksf = i psi. Sand, friction angle not given:
// - blow count 1 (at most 20 psi, below 6 blows): C0(1) = 16 (between 0 : 0
//   and 2 : 32), phi = 16 - (s / 20)(16 - 30) = 16 + 0.7 s, under its upper
//   limit (about 30 degrees);
// - blow count 15 at 9 and 10 psi: C0(15) = 42, C20(15) = 34,
//   phi = 42 - 0.4 s = 38.4 and 38; upper limit P0(15) = 36.25,
//   P40(15) = 31.25, cap = 36.25 - s / 8 = 35.125 and 35.0, which governs;
// - blow count 0: the estimate made for the last sublayer above with a blow
//   count, and 0 when there is none yet in this run;
// - a given friction angle is kept and leaves the estimate alone.
// The estimate carries into the second pass: its first sublayers then take
// the last estimate of the first pass, 35.0.
TEST_F(Sublayers, FrictionAngleFromTheBlowCountWithTheRunningEstimate) {
    layers({{2.0, 1.0, 144.0, 0.0, 0.0},     // sublayers 1-2
            {3.0, 1.0, 144.0, 0.0, 1.0},     // 3-5
            {1.0, 1.0, 144.0, 35.0, 30.0},   // 6
            {2.0, 1.0, 144.0, 0.0, 0.0},     // 7-8
            {2.0, 1.0, 144.0, 0.0, 15.0}});  // 9-10
    start(10.0, 5.0);
    const double first[] = {0.0, 0.0, 18.1, 18.8, 19.5, 35.0, 19.5, 19.5, 35.125, 35.0};
    const double second[] = {35.0, 35.0, 18.1, 18.8, 19.5, 35.0, 19.5, 19.5, 35.125, 35.0};
    pile::build_sublayers();
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(SublayerProfile.friction_angle[i], first[i - 1], 1e-9) << "pass 1, " << i;
    pile::build_sublayers();
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(SublayerProfile.friction_angle[i], second[i - 1], 1e-9) << "pass 2, " << i;

    // A new run starts the estimate again from 0.
    start(10.0, 5.0);
    pile::build_sublayers();
    EXPECT_EQ(SublayerProfile.friction_angle[1], 0.0);
    EXPECT_EQ(SublayerProfile.friction_angle[2], 0.0);
}

// In SI the stress goes into psi divided by 6.8948: with a unit weight of
// 6.8948 kN/m^3 (as single precision) and 1-m sublayers the bottom of
// sublayer i is at i psi, and blow count 1 gives 16 + 0.7 i.
TEST_F(Sublayers, FrictionAngleFromTheBlowCountInSI) {
    AnalysisOptions.unit_system = pile::UnitSystem::SI;
    PileInput.outside_diameter = 610.0;
    layers({{5.0, 1.0, pile::sp(6.8948), 0.0, 1.0}});
    start(5.0, 3.0);
    pile::build_sublayers();
    for (int i = 1; i <= 5; ++i) EXPECT_NEAR(SublayerProfile.friction_angle[i], 16.0 + 0.7 * i, 1e-9) << i;
}

// Missing su comes from the cone resistance divided by 15, in the stress
// unit of the record: 30000 psf is 30 ksf and gives 2 ksf; 30 kPa gives 2 kPa.
// A given su stays.
TEST_F(Sublayers, MissingUndrainedStrengthComesFromTheConeResistance) {
    struct Case {
        std::int32_t units;
        double su, qc, expected;
    };
    const Case cases[] = {
        {pile::UnitSystem::ENGLISH, 0.0, 30000.0, 2.0},
        {pile::UnitSystem::SI, 0.0, 30.0, 2.0},
        {pile::UnitSystem::ENGLISH, 1.5, 30000.0, 1.5},
        {pile::UnitSystem::SI, 40.0, 30.0, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "units " << c.units << ", su " << c.su);
        SetUp();
        AnalysisOptions.unit_system = c.units;
        layers({{6.0, 2.0, 110.0, 0.0}});
        for (int i = 1; i <= 2; ++i) {
            SoilProfile.undisturbed_shear_strength[i] = c.su;
            SoilProfile.qc[i] = c.qc;
        }
        start(6.0, 3.0);
        pile::build_sublayers();
        for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(SublayerProfile.undisturbed_shear_strength[i], c.expected) << i;
    }
}

// ------------------------------------------------------------------ critical depth and limited stress

// Sand of 125 lb/ft^3 in 1-ft sublayers: plain bottom stress 0.125 i ksf.
// By density the 24-in (2-ft) pile has a critical depth of 10, 15 or 20
// diameters: below 33 degrees 20 ft, from 33 to below 36 degrees 30 ft, from
// 36 on 40 ft. Sublayers whose bottom is above it keep the plain stress;
// from the sublayer whose bottom reaches it on, the stress at the critical
// depth, 0.125 h.
TEST_F(Sublayers, CriticalDepthByDensityHoldsTheStressBelowIt) {
    struct Case {
        double phi, h;
    };
    const Case cases[] = {{32.9, 20.0}, {33.0, 30.0}, {34.0, 30.0}, {35.9, 30.0}, {36.0, 40.0}, {40.0, 40.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "phi " << c.phi);
        SetUp();
        layers({{50.0, 1.0, 125.0, c.phi}});
        start(50.0, 40.0);
        pile::build_sublayers();
        EXPECT_EQ(SublayerProfile.limited_effective_stress(1, 1), 0.0);
        for (int i = 1; i <= 50; ++i) {
            EXPECT_EQ(plain(i), 0.125 * i) << i;
            EXPECT_EQ(SublayerProfile.effective_stress(1, i), 0.125 * (i - 1)) << i;
            EXPECT_EQ(limited(i), i < c.h ? 0.125 * i : 0.125 * c.h) << i;
            if (i > 1) {
                EXPECT_EQ(SublayerProfile.limited_effective_stress(1, i), limited(i - 1)) << i;
            }
        }
    }
}

// SI: a 610-mm pile in sand of 34 degrees, 10 kN/m^3, 0.5-m sublayers:
// h = 15 x 0.61 = 9.15 m. Sublayer 18 (bottom 9.0) keeps 90 kPa; from
// sublayer 19 (bottom 9.5) on, the stress of sublayer 18 carried to 9.15 m:
// 85 + 0.65 x 10 = 91.5 kPa.
TEST_F(Sublayers, CriticalDepthByDensityInSI) {
    AnalysisOptions.unit_system = pile::UnitSystem::SI;
    AnalysisOptions.length_increment = 0.5;
    PileInput.outside_diameter = 610.0;
    layers({{15.0, 1.0, 10.0, 34.0}});
    start(15.0, 10.0);
    pile::build_sublayers();
    ASSERT_EQ(SublayerProfile.count, 30);
    EXPECT_DOUBLE_EQ(limited(18), 90.0);
    for (int i = 19; i <= 30; ++i) EXPECT_NEAR(limited(i), 91.5, 1e-9) << i;
}

// A user critical depth of 20 ft holds every sublayer from 20 ft down at the
// stress of 20 ft (2.5 ksf at 125 lb/ft^3), sand or clay, in place of the
// depths by density (40 ft for the 38-degree sand on top, 20 ft for the
// 30-degree sand at the bottom).
TEST_F(Sublayers, UserCriticalDepthHoldsEverySoil) {
    AnalysisOptions.usace_critical_depth_option = pile::CriticalDepthOption::USER;
    AnalysisOptions.critical_depth = 20.0;
    layers({{10.0, 1.0, 125.0, 38.0}, {20.0, 2.0, 125.0, 0.0}, {10.0, 1.0, 125.0, 30.0}});
    start(40.0, 30.0);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        pile::build_sublayers();
        for (int i = 1; i <= 40; ++i) EXPECT_EQ(limited(i), i < 20 ? 0.125 * i : 2.5) << i;
        EXPECT_EQ(AnalysisOptions.critical_depth, 20.0);
    }
}

// The stress at the critical depth is the stress at the top of the sublayer
// above the first one reaching it, carried on with that sublayer's unit
// weight. Sublayers of 100, 200, 50 and 50 lb/ft^3 have plain bottom stresses
// 0.1, 0.3, 0.35 and 0.4 ksf.
// - h = 2.5: the first bottom at or below it is sublayer 3's, so
//   0.1 + 1.5 x 0.2 = 0.4 (beyond the plain stress at 2.5 ft, 0.325);
// - h = 2.0: sublayer 2's bottom reaches it, so 0 + 2.0 x 0.1 = 0.2 for
//   sublayers 2 to 4;
// - h = 0.4, inside sublayer 1: 0.4 x 0.1 = 0.04 for sublayers 2 to 4; the
//   first sublayer always keeps its plain stress;
// - h = 10, below them all: the plain stresses.
TEST_F(Sublayers, LimitedStressCarriesTheSublayerAboveToTheCriticalDepth) {
    struct Case {
        double h;
        double expected[4];
    };
    const Case cases[] = {
        {2.5, {0.1, 0.3, 0.4, 0.4}},
        {2.0, {0.1, 0.2, 0.2, 0.2}},
        {0.4, {0.1, 0.04, 0.04, 0.04}},
        {10.0, {0.1, 0.3, 0.35, 0.4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "h " << c.h);
        SetUp();
        AnalysisOptions.usace_critical_depth_option = pile::CriticalDepthOption::USER;
        AnalysisOptions.critical_depth = c.h;
        layers({{1.0, 1.0, 100.0, 32.0}, {1.0, 1.0, 200.0, 32.0}, {2.0, 1.0, 50.0, 32.0}});
        start(4.0, 2.0);
        pile::build_sublayers();
        EXPECT_EQ(SublayerProfile.limited_effective_stress(1, 1), 0.0);
        for (int i = 1; i <= 4; ++i) {
            EXPECT_NEAR(limited(i), c.expected[i - 1], 1e-12) << i;
            if (i > 1) {
                EXPECT_EQ(SublayerProfile.limited_effective_stress(1, i), limited(i - 1)) << i;
            }
        }
    }
}

// At a stress: the critical depth is the bottom of the first sublayer from
// the second on whose bottom stress exceeds 3.5 ksf (English) or 167.58 kPa
// (SI); a stress equal to the threshold does not exceed it. Unit weights per
// 1-ft or 1-m sublayer:
// - English 3500, 0, 1, 1: 3.5, 3.5, 3.501, 3.502 ksf -> 3 ft; sublayers 3
//   and 4 hold the stress of sublayer 2 carried to 3 ft: 3.5 + 2 x 0 = 3.5;
// - English 4000, 1, 1: sublayer 1 exceeds but does not count -> 2 ft, held
//   at 0 + 2 x 4.0 = 8.0;
// - English 125 x 6: 0.75 ksf at most, none -> no critical depth, the plain
//   stresses (the depth the input gave is replaced);
// - SI 167.5, 0, 0.1, 0.1: 167.5, 167.5, 167.6, 167.7 -> 3 m, held at 167.5;
// - SI 167.5, 0, 0.07, 0.07: 167.57 stays under 167.58 -> 4 m, held at
//   167.5 + 2 x 0.07 = 167.64 (the plain stress there);
// - SI 167.5, 0, 0.07: none -> the plain stresses.
TEST_F(Sublayers, CriticalDepthAtAStress) {
    struct Case {
        const char* name;
        std::int32_t units;
        std::vector<double> gamma;
        double critical;
        double held;  // limited bottom stress from the critical depth on
    };
    const Case cases[] = {
        {"English, reached at the third", pile::UnitSystem::ENGLISH, {3500, 0, 1, 1}, 3.0, 3.5},
        {"English, the first does not count", pile::UnitSystem::ENGLISH, {4000, 1, 1}, 2.0, 8.0},
        {"English, none reached", pile::UnitSystem::ENGLISH, {125, 125, 125, 125, 125, 125}, 0.0, 0.0},
        {"SI, reached at the third", pile::UnitSystem::SI, {167.5, 0, 0.1, 0.1}, 3.0, 167.5},
        {"SI, just under at the third", pile::UnitSystem::SI, {167.5, 0, 0.07, 0.07}, 4.0, 167.64},
        {"SI, none reached", pile::UnitSystem::SI, {167.5, 0, 0.07}, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        AnalysisOptions.unit_system = c.units;
        AnalysisOptions.usace_critical_depth_option = pile::CriticalDepthOption::AT_STRESS;
        PileInput.outside_diameter = c.units == pile::UnitSystem::SI ? 610.0 : 24.0;
        const int n = static_cast<int>(c.gamma.size());
        SoilProfile.point_count = 2 * n;
        for (int i = 1; i <= n; ++i) {
            for (int e = 0; e < 2; ++e) {
                const int p = 2 * i - 1 + e;
                SoilProfile.depth[p] = i - 1 + e;
                SoilProfile.soil_type[p] = 1.0;
                SoilProfile.friction_angle[p] = 32.0;
                SoilProfile.effective_unit_weight[p] = c.gamma[static_cast<std::size_t>(i - 1)];
            }
        }
        for (int pass = 1; pass <= 2; ++pass) {
            SCOPED_TRACE(pass);
            AnalysisOptions.critical_depth = 12.0;  // the input's depth, or what pass 1 found, is found again
            if (pass == 1) start(n, n - 1.0);
            pile::build_sublayers();
            EXPECT_EQ(AnalysisOptions.critical_depth, c.critical);
            for (int i = 1; i <= n; ++i) {
                const bool held = c.critical > 0.0 && i >= c.critical;
                EXPECT_NEAR(limited(i), held ? c.held : plain(i), 1e-9) << i;
            }
        }
    }
}

// Clay takes the critical depth of the nearest non-clay sublayer above it.
// A 2.4-in (0.2-ft) pile in 125 lb/ft^3 soil, 1-ft sublayers: sand of 30
// degrees has h = 2 ft, silt of 37 degrees h = 4 ft.
//   sublayers 1-3 clay, 4-6 sand 30, 7-9 clay, 10-12 silt 37, 13-15 clay.
// First pass: sublayers 2 and 3 lie above every non-clay sublayer and take
// the running value as the run began, 0: held at the stress at 0 ft, 0.
// Sublayers 4 to 9 hold the stress at 2 ft, 0.25; 10 to 15 that at 4 ft,
// 0.5. Second pass: sublayers 2 and 3 take the deepest non-clay value, 4 ft,
// which their bottoms do not reach: plain stresses 0.25 and 0.375.
TEST_F(Sublayers, ClayTakesTheCriticalDepthOfTheNonClayAbove) {
    PileInput.outside_diameter = 2.4;
    layers({{3.0, 2.0, 125.0, 0.0},
            {3.0, 1.0, 125.0, 30.0},
            {3.0, 2.0, 125.0, 0.0},
            {3.0, 3.0, 125.0, 37.0},
            {3.0, 2.0, 125.0, 0.0}});
    start(15.0, 10.0);
    const double first[] = {0.125, 0, 0, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    const double second[] = {0.125, 0.25, 0.375, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    pile::build_sublayers();
    for (int i = 1; i <= 15; ++i) EXPECT_NEAR(limited(i), first[i - 1], 1e-12) << "pass 1, " << i;
    pile::build_sublayers();
    for (int i = 1; i <= 15; ++i) EXPECT_NEAR(limited(i), second[i - 1], 1e-12) << "pass 2, " << i;

    // A new run starts the running value from 0 again.
    start(15.0, 10.0);
    pile::build_sublayers();
    for (int i = 1; i <= 15; ++i) EXPECT_NEAR(limited(i), first[i - 1], 1e-12) << "next run, " << i;
}

// Clay is a soil type from 1.5 to 2.5 inclusive. Over 2 ft of 30-degree sand
// (h = 2 ft for the 0.2-ft pile) lies a 37-degree layer of the given type: as
// clay it keeps h = 2 ft and sublayers 3 and 5 hold 0.25; otherwise h = 4 ft,
// sublayer 3 keeps its plain 0.375 and sublayer 5 holds the stress at 4 ft,
// 0.5.
TEST_F(Sublayers, ClayIsTheSoilTypeRangeFromOneAndAHalfToTwoAndAHalf) {
    struct Case {
        double type;
        bool clay;
    };
    const Case cases[] = {{1.0, false}, {1.49, false}, {1.5, true}, {2.0, true},
                          {2.5, true},  {2.51, false}, {3.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        SetUp();
        PileInput.outside_diameter = 2.4;
        layers({{2.0, 1.0, 125.0, 30.0}, {4.0, c.type, 125.0, 37.0}});
        start(6.0, 3.0);
        pile::build_sublayers();
        EXPECT_NEAR(limited(3), c.clay ? 0.25 : 0.375, 1e-12);
        EXPECT_NEAR(limited(5), c.clay ? 0.25 : 0.5, 1e-12);
    }
}

// ------------------------------------------------------------------ the second pass

// The second pass rebuilds every field from the soil points: what the
// methods of the first pass wrote into the sublayers (K 1.0 for 0, an Nq,
// a friction limit, a raised bottom stress), the grid's node
// count and the critical depth found at a stress come back as the first pass
// built them. The profile gives every friction angle and the critical depth
// is found at a stress, so nothing depends on the running values.
TEST_F(Sublayers, SecondPassRebuildsWhatTheFirstPassMethodsChanged) {
    using Target = pile::Array1<double, pile::MAX_SUBLAYERS> pile::SublayerProfileRecord::*;
    using T = pile::SublayerProfileRecord;
    const Target columns[] = {
        &T::top_depth, &T::bottom_depth, &T::soil_type, &T::lateral_earth_pressure, &T::effective_unit_weight,
        &T::friction_angle, &T::bearing_capacity_factor, &T::max_unit_friction, &T::max_unit_bearing,
        &T::undisturbed_shear_strength, &T::remolded_shear_strength, &T::blow_count_or_ysr, &T::plasticity_index,
        &T::qc, &T::unit_skin_friction, &T::unit_end_bearing, &T::lrfd_friction_factor, &T::lrfd_bearing_factor,
        &T::adhesion_case, &T::tip_reference_movement};
    AnalysisOptions.usace_critical_depth_option = pile::CriticalDepthOption::AT_STRESS;
    AnalysisOptions.length_increment = 0.5;
    layers({{12.0, 1.0, 125.0, 33.0}, {18.0, 2.0, 120.0, 25.0}, {10.0, 3.0, 130.0, 36.0}});
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        SoilProfile.undisturbed_shear_strength[i] = i <= 2 ? 0.0 : 0.9 + 0.1 * i;  // the sand's from qc
        SoilProfile.qc[i] = 20000.0 + 1000.0 * i;
        SoilProfile.unit_skin_friction[i] = 300.0 + i;
        SoilProfile.unit_end_bearing[i] = 4000.0 - i;
        SoilProfile.lateral_earth_pressure[i] = i <= 2 ? 0.0 : 1.2;
        SoilProfile.adhesion_case_or_tip_movement[i] = 0.1 * i;
        SoilProfile.plasticity_index[i] = 20.0 + i;
    }
    start(40.0, 35.0);
    pile::build_sublayers();
    const int n = SublayerProfile.count;
    ASSERT_EQ(n, 80);
    const double critical = AnalysisOptions.critical_depth;
    // 1.5 ksf at the bottom of the sand, then 0.12 ksf per foot of clay:
    // 3.48 after 16.5 ft, 3.54 after 17 ft.
    EXPECT_EQ(critical, 29.0);
    const pile::SublayerProfileRecord first = SublayerProfile;

    // What the methods of a pass may leave behind.
    for (int i = 1; i <= n; ++i) {
        if (SublayerProfile.lateral_earth_pressure[i] == 0.0) SublayerProfile.lateral_earth_pressure[i] = 1.0;
        SublayerProfile.lateral_earth_pressure[i] += 0.5;
        SublayerProfile.bearing_capacity_factor[i] = 40.0;
        SublayerProfile.max_unit_friction[i] = 2.0;
        SublayerProfile.effective_stress(2, i) += 1e-10;
        SublayerProfile.limited_effective_stress(2, i) = -1.0;
        SublayerProfile.undisturbed_shear_strength[i] = 0.0;
    }
    AnalysisOptions.critical_depth = 3.0;
    pile::DepthGrid.point_count = 7;

    pile::build_sublayers();
    EXPECT_EQ(SublayerProfile.count, n);
    EXPECT_EQ(pile::DepthGrid.point_count, 71);
    EXPECT_EQ(AnalysisOptions.critical_depth, critical);
    for (Target col : columns) {
        for (int i = 1; i <= n; ++i) ASSERT_EQ((SublayerProfile.*col)[i], (first.*col)[i]) << i;
    }
    for (int e = 1; e <= 2; ++e) {
        for (int i = 1; i <= n; ++i) {
            ASSERT_EQ(SublayerProfile.effective_stress(e, i), first.effective_stress(e, i)) << e << ", " << i;
            ASSERT_EQ(SublayerProfile.limited_effective_stress(e, i), first.limited_effective_stress(e, i))
                << e << ", " << i;
        }
    }
}

// The pass loop of a whole run builds the sublayers in each of its two
// passes and leaves the pass number at 3. A 24-in pile in 10 ft of clay over
// sand of 34 degrees (h = 30 ft), 125 lb/ft^3, 1-ft sublayers: in the first
// pass the clay sublayers 2 to 10 lie above every non-clay sublayer and are
// held at the stress at 0 ft; the sublayers the run leaves behind are the
// second pass's, where the clay takes the sand's 30 ft and keeps its plain
// stresses, 0.125 i ksf. The sand is held at the stress at 30 ft, 3.75 ksf.
TEST(PassLoop, SecondPassOfAWholeRunCarriesTheCriticalDepthToTheClayOnTop) {
    TempWorkDir dir;
    Deck d;
    d.counts = "1  1  4  0";
    const std::string clay_values = "0.0  0.0  1000.0  500.0  1.0  20.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    const std::string sand_values = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    d.soil = {"0.0  2.0  0.8  125.0  0.0  0.0",   clay_values, "10.0  2.0  0.8  125.0  0.0  0.0",   clay_values,
              "10.0  1.0  0.8  125.0  34.0  0.0", sand_values, "100.0  1.0  0.8  125.0  34.0  0.0", sand_values};
    RunOutcome o = run_deck(d);
    EXPECT_EQ(o.result, 0) << o.console << o.errors;
    EXPECT_EQ(pile::AnalysisState.pass_number, 3);
    ASSERT_EQ(SublayerProfile.count, 100);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(SublayerProfile.limited_effective_stress(2, i), i < 30 ? 0.125 * i : 3.75) << i;
    }
}

// ------------------------------------------------------------------ checks that end a run

namespace checks {

// A two-point deck with its length increment, deepest soil depth and the
// depth of its last soil point.
Deck deck_with(const std::string& increment, const std::string& deepest, const std::string& last_point,
               Deck d = Deck()) {
    d.options = "0.0  " + increment + "  1  0.0  4  0  0";
    d.depths = deepest + "  0.0";
    d.soil[2] = last_point + d.soil[2].substr(d.soil[2].find(' '));
    return d;
}

const std::string BANNER =
    "\r\n\r\n\r\n1\r\n          **********************\r\n          * COMPUTATION RESULT *\r\n"
    "          **********************\r\n";

std::string segment_message(const std::string& count) {
    return "\r\n\r\n YOUR NUMBERS OF SEGMENT " + count +
           " IS LARGER THAN\r\n DEFAULT VALUE 500. YOU MIGHT WANT TO CHANGE THE LENGTH OF \r\n"
           " SEGMENT OR CONSULT VORNEK, INC. FOR CHANGING THE DEFAULT VALUE\r\n";
}

struct Case {
    const char* name;
    Deck deck;
    std::string message;  // empty: the run goes through
};

void expect_runs(const Case& c) {
    SCOPED_TRACE(c.name);
    TempWorkDir dir;
    RunOutcome o = run_deck(c.deck);
    EXPECT_EQ(o.errors, "");
    if (c.message.empty()) {
        // The passes run; none of the messages of the computation start.
        EXPECT_EQ(o.result, 0);
        EXPECT_EQ(o.console.rfind(PROGRESS_LINE, 0), 0u) << o.console;
        EXPECT_NE(o.report.find(BANNER), std::string::npos) << o.report;
        for (const char* text : {"SEGMENT", "NODES BUT", "LAST SOIL POINT"}) {
            EXPECT_EQ(o.console.find(text), std::string::npos) << o.console;
            EXPECT_EQ(o.report.find(text), std::string::npos) << o.report;
        }
    } else {
        EXPECT_EQ(o.result, 1);
        // Console first, then the report, right after the banner; the
        // plot-data file stays empty.
        EXPECT_EQ(o.console, PROGRESS_LINE + c.message);
        EXPECT_TRUE(ends_with(o.report, BANNER + c.message)) << o.report;
        EXPECT_EQ(o.plot, "");
    }
}

}  // namespace checks

// The sublayer count is the deepest soil depth over the length increment,
// plus 1e-6, truncated: 500 sublayers go on, 501 end the run with the count
// in I4. Soil points reach 260 ft.
TEST(SegmentCheck, MoreThanFiveHundredSublayersEndTheRun) {
    using checks::deck_with;
    const checks::Case cases[] = {
        {"250.4999 / 0.5 = 500.9998", deck_with("0.5", "250.4999", "260.0"), ""},
        {"250.0 / 0.5 = 500", deck_with("0.5", "250.0", "260.0"), ""},
        {"250.5 / 0.5 = 501", deck_with("0.5", "250.5", "260.0"), checks::segment_message(" 501")},
        // 500.9999995 plus 1e-6 passes 501.
        {"250.49999975 / 0.5", deck_with("0.5", "250.49999975", "260.0"), checks::segment_message(" 501")},
        {"10000 sublayers overflow I4", deck_with("0.5", "5000.0", "260.0"), checks::segment_message("****")},
    };
    for (const checks::Case& c : cases) checks::expect_runs(c);
}

// The other checks of the computation start, each with result 1 and its
// message on the console and then in the report; the cases beside them pass.
TEST(SegmentCheck, GridAndSoilExtentAndIncrementChecksEndTheRun) {
    using checks::deck_with;
    Deck battered;
    battered.enhanced_end = "0.0  0.0  60.0";  // 75 ft along the pile, 37.5 ft deep
    Deck three_points = deck_with("1.0", "100.0", "99.0");
    three_points.counts = "1  1  3  0";
    three_points.soil.push_back("99.4  1.0  0.8  120.0  32.0  0.0");
    three_points.soil.push_back(three_points.soil[1]);
    Deck three_points_deeper = three_points;
    three_points_deeper.soil[4] = "99.6  1.0  0.8  120.0  32.0  0.0";  // snapped to 100

    const std::string grid_message =
        "\r\n\r\n THE PILE NEEDS         76 NODES BUT THE SOIL IS CUT INTO ONLY   74 SEGMENTS.\r\n"
        " GIVE A DEEPEST SOIL DEPTH OF AT LEAST THE PILE LENGTH ALONG ITS AXIS (     75.00 FT.)\r\n";
    const std::string last_point_message =
        "\r\n\r\n THE LAST SOIL POINT AT      99.00 FT. DOES NOT REACH BELOW THE TOP OF THE\r\n"
        " LAST COMPUTATION SEGMENT AT      99.00 FT.\r\n"
        " EXTEND THE SOIL PROFILE OR REDUCE THE DEEPEST SOIL DEPTH USED FOR THE COMPUTATION\r\n";
    const std::string increment_message =
        "\r\n\r\n THE LENGTH OF SEGMENT     100.00 FT. IS LONGER THAN THE DEEPEST SOIL DEPTH      79.00 FT.\r\n"
        " NO SEGMENT CAN BE BUILT. REDUCE THE LENGTH OF SEGMENT\r\n";
    const std::string si_last_point_message =
        "\r\n\r\n THE LAST SOIL POINT AT      29.50 M.  DOES NOT REACH BELOW THE TOP OF THE\r\n"
        " LAST COMPUTATION SEGMENT AT      29.50 M. \r\n"
        " EXTEND THE SOIL PROFILE OR REDUCE THE DEEPEST SOIL DEPTH USED FOR THE COMPUTATION\r\n";
    const checks::Case cases[] = {
        // 76 nodes along the 75-ft pile; 74 or 75 sublayers of 0.5 ft.
        {"grid two nodes beyond the sublayers", deck_with("1.0", "74.0", "100.0", battered), grid_message},
        {"grid one node beyond the sublayers", deck_with("1.0", "75.0", "100.0", battered), ""},
        // 100 sublayers of 1 ft: the top of the last is at 99 ft.
        {"last point at the top of the last sublayer", deck_with("1.0", "100.0", "99.0"), last_point_message},
        {"last point just below it", deck_with("1.0", "100.0", "99.00001"), ""},
        {"last point snapped up to it", three_points, last_point_message},
        {"last point snapped below it", three_points_deeper, ""},
        // 60 sublayers of 0.5 m: the top of the last is at 29.5 m.
        {"SI last point at the top of the last sublayer", deck_with("0.5", "30.0", "29.5", si_deck()),
         si_last_point_message},
        {"no sublayer", deck_with("100.0", "79.0", "100.0"), increment_message},
    };
    for (const checks::Case& c : cases) checks::expect_runs(c);
}

}  // namespace
