// Load transfer and settlement: the t-z and q-z curve builders and the soil
// lookups at a depth, the tip-to-head solver and the curves at the
// verification depths driven from records set by hand, whole runs by API
// RP-2A through the report and the plot-data file, and the tip curve of each
// method when the bearing factor at the tip is 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "common/text_file.hpp"
#include "run_fixtures.hpp"
#include "settlement/curves.hpp"
#include "settlement/load_transfer.hpp"
#include "settlement/solver.hpp"
#include "settlement/verification_curves.hpp"
#include "test_support.hpp"

using namespace pile;
using pile_test::blanks;
using pile_test::contains;
using pile_test::crlf_records;
using pile_test::Deck;
using pile_test::index_of;
using pile_test::rj;
using pile_test::RunOutcome;
using pile_test::TempWorkDir;

namespace {

// ------------------------------------------------------------ text helpers

// An exponent field Ew.d as a Fortran compiler writes it: 0.dddd, an exponent
// letter, sign and two digits, right-justified. Written here with the C
// library so that the expected texts do not come from the engine's formatter.
std::string e_field(double v, int w, int d) {
    std::string body;
    if (v == 0.0) {
        body = "0." + std::string(static_cast<std::size_t>(d), '0') + "E+00";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*e", d - 1, std::fabs(v));
        const std::string s(buf);
        const std::string digits = s.substr(0, 1) + s.substr(2, static_cast<std::size_t>(d - 1));
        const int exponent = std::atoi(s.c_str() + s.find('e') + 1) + 1;
        char e[16];
        std::snprintf(e, sizeof e, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        body = std::string(v < 0 ? "-" : "") + "0." + digits + e;
    }
    return rj(body, w);
}

std::string i_field(int v, int w) { return rj(std::to_string(v), w); }

// A free-format record of one integer.
std::string count_record(int n) { return i_field(n, 12); }

// ----------------------------------------------------- fixed report records

std::vector<std::string> notes_records() {
    return {"",
            "",
            blanks(12) + "NOTES:",
            blanks(12) + "- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN",
            blanks(12) + "  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION",
            blanks(12) + "  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.",
            ""};
}

std::vector<std::string> self_weight_records() {
    return {"", blanks(12) + "- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE", blanks(12) + "  BOUYANCY EFFECT.", ""};
}

// A banner of two lines between rows of stars.
std::vector<std::string> starred_banner(const std::string& first, const std::string& second) {
    const std::string stars = blanks(16) + "*************************************************";
    return {"", "", stars, blanks(16) + first, blanks(16) + second, stars, "", ""};
}

std::vector<std::string> banner_records() {
    return starred_banner("* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *",
                          "* CURVES FOR AXIAL LOADING                      *");
}

std::vector<std::string> verification_banner_records() {
    return starred_banner("* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *",
                          "* (t-z) CURVES FOR VERIFICATION                 *");
}

std::vector<std::string> tz_heading_records(bool english) {
    const std::string units = english ? blanks(11) + "NO." + blanks(6) + "POINTS" + blanks(8) + "FT." + blanks(14) +
                                            "PSI" + blanks(13) + "IN."
                                      : blanks(11) + "NO." + blanks(6) + "POINTS" + blanks(8) + "M. " + blanks(14) +
                                            "KPA" + blanks(13) + "M. ";
    return {blanks(8) + "T-Z CURVE   NO. OF   DEPTH TO CURVE   LOAD " + "TRANSFER   PILE MOVEMENT", units, ""};
}

std::vector<std::string> tip_heading_records(bool english) {
    return {"",
            "",
            "",
            blanks(8) + "TIP   LOAD" + blanks(8) + "TIP MOVEMENT",
            blanks(12) + (english ? "KIP" : "KN.") + blanks(15) + (english ? "IN." : "M. "),
            ""};
}

std::vector<std::string> settlement_heading_records(bool english) {
    const std::string force = english ? "KIP" : "KN.", movement = english ? "IN." : "M. ";
    return {"",
            "",
            "",
            blanks(22) + "LOAD VERSUS SETTLEMENT CURVE",
            blanks(22) + "****************************",
            "",
            "",
            "",
            blanks(8) + "TOP  LOAD     TOP MOVEMENT       TIP  LOAD " + blanks(5) + "TIP MOVEMENT",
            blanks(11) + force + blanks(13) + movement + blanks(14) + force + blanks(12) + movement};
}

// --------------------------------------------------------------- records

// Every record that the builders and the solver read, back to zero.
void clear_records() {
    pile_test::reset_records(PileInput, AnalysisOptions, SoilProfile, DepthGrid, SublayerProfile, AreaTable,
                             TzMultiplierTable, TipMovementList, QzMultipliers, TzCurveTable, QzCurve,
                             LoadSettlementCurve, PileSectionTable);
}

struct SoilPoint {
    double depth, type, phi, z_peak, t_residual;
};

void set_soil(const std::vector<SoilPoint>& points) {
    SoilProfile.point_count = static_cast<std::int32_t>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const long k = static_cast<long>(i) + 1;
        SoilProfile.depth[k] = points[i].depth;
        SoilProfile.soil_type[k] = points[i].type;
        SoilProfile.friction_angle[k] = points[i].phi;
        SoilProfile.z_peak[k] = points[i].z_peak;
        SoilProfile.t_residual[k] = points[i].t_residual;
    }
}

class CurveBuilders : public ::testing::Test {
protected:
    void SetUp() override {
        clear_records();
        AnalysisOptions.unit_system = UnitSystem::ENGLISH;
        AnalysisOptions.load_transfer_method = ListedMethod::API_RP2A;
        PileInput.outside_diameter = 24.0;
    }
    void TearDown() override { clear_records(); }

    static std::vector<double> t_of(int k) {
        std::vector<double> t;
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) t.push_back(TzCurveTable.load_transfer(p, k));
        return t;
    }
    static std::vector<double> z_of(int k) {
        std::vector<double> z;
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) z.push_back(TzCurveTable.movement(p, k));
        return z;
    }
    static void expect_curve(int k, const std::vector<double>& t, const std::vector<double>& z) {
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            EXPECT_DOUBLE_EQ(TzCurveTable.load_transfer(p, k), t[i]) << "t of point " << p;
            EXPECT_DOUBLE_EQ(TzCurveTable.movement(p, k), z[i]) << "z of point " << p;
        }
    }
};

// The curve ratios as the curve families define them, in single precision.
const std::vector<double> DEFAULT_Z = {0, sp(0.16), sp(0.31), sp(0.57), sp(0.8), 1, 2, 3, 5, 20};
const std::vector<double> ARMY_CORPS_Z = {0, sp(0.01), sp(0.02), sp(0.04), sp(0.06), sp(0.08), sp(0.12), sp(0.16),
                                          sp(0.5), 10};
const std::vector<double> ARMY_CORPS_CLAY_T = {0, sp(0.18), sp(0.38), sp(0.79), sp(0.97), 1, sp(0.97), sp(0.93),
                                               sp(0.93), sp(0.93)};
const std::vector<double> QZ_Z_OVER_D = {0, sp(0.0005), sp(0.001), sp(0.002), sp(0.013), sp(0.042), sp(0.073),
                                         sp(0.1), sp(0.15), sp(0.2)};
const std::vector<double> QZ_Q_OVER_QULT = {0, sp(0.0625), sp(0.125), sp(0.25), sp(0.5), sp(0.75), sp(0.9), 1, 1, 1};
const std::vector<double> ARMY_CORPS_TIP_Z = {0, sp(0.0001), sp(0.005), sp(0.01), sp(0.05), sp(0.1), sp(0.2),
                                              sp(0.5), 1, 2};
const double IN_PER_M = sp(39.37);

std::vector<double> scaled(const std::vector<double>& v, double f) {
    std::vector<double> out;
    for (double x : v) out.push_back(x * f);
    return out;
}

// ------------------------------------------------------------ unit labels

TEST_F(CurveBuilders, UnitLabelsOfBothSystemsLeaveTheModulusAlone) {
    struct Case {
        std::int32_t system;
        const char *length, *small, *force, *stress, *weight, *area;
    };
    const Case cases[] = {
        {1, "FT.", "IN.", "KIP", "KSF", "LB/FT^3", "IN2"},
        {2, "M. ", "MM.", "KN.", "KPA", "KN/M^3 ", "M2 "},
        {0, "M. ", "MM.", "KN.", "KPA", "KN/M^3 ", "M2 "},  // anything but 1 is SI
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        UnitLabels.modulus.assign("XYZ");
        set_unit_labels(c.system == 1 ? 2 : 1);  // the other system first
        set_unit_labels(c.system);
        EXPECT_EQ(UnitLabels.length.view(), c.length);
        EXPECT_EQ(UnitLabels.small_length.view(), c.small);
        EXPECT_EQ(UnitLabels.force.view(), c.force);
        EXPECT_EQ(UnitLabels.stress.view(), c.stress);
        EXPECT_EQ(UnitLabels.unit_weight.view(), c.weight);
        EXPECT_EQ(UnitLabels.area.view(), c.area);
        EXPECT_EQ(UnitLabels.modulus.view(), "XYZ");
    }
}

// ------------------------------------------------------------ depth lookups

TEST_F(CurveBuilders, SkinFrictionIsInterpolatedOnTheGridAndConverted) {
    // Four nodes 2 ft (or 2 m) apart vertically.
    DepthGrid.point_count = 4;
    AnalysisOptions.vertical_increment = 2.0;
    const double f[] = {0.5, 1.0, 2.0, 4.0};
    for (int k = 1; k <= 4; ++k) DepthGrid.capped_unit_friction[k] = f[k - 1];
    struct Case {
        double depth_ft_or_m, value;  // value in ksf or kPa
    };
    const Case cases[] = {
        {-3.0, 0.5}, {0.0, 0.5}, {1.0, 0.75}, {2.0, 1.0}, {3.5, 1.75}, {4.0, 2.0}, {5.0, 3.0}, {6.0, 4.0}, {9.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth_ft_or_m);
        AnalysisOptions.unit_system = UnitSystem::ENGLISH;
        EXPECT_DOUBLE_EQ(interpolate_skin_friction_at_depth(c.depth_ft_or_m * 12.0), c.value * 1000.0 / 144.0);
        AnalysisOptions.unit_system = UnitSystem::SI;
        EXPECT_DOUBLE_EQ(interpolate_skin_friction_at_depth(c.depth_ft_or_m), c.value);
    }
}

TEST_F(CurveBuilders, LayerLookupsAtBoundariesGapsAndEnds) {
    // Two touching layers, 0-10 and 10-20 ft: sand above, clay below.
    set_soil({{0.0, 1.0, 30.0, 0.10, 0.50},
              {10.0, 1.0, 34.0, 0.20, 0.60},
              {10.0, 2.0, 0.0, 0.30, 0.70},
              {20.0, 2.0, 0.0, 0.40, 0.80}});
    struct Case {
        double depth_ft, z_peak, t_residual;
        std::int32_t type;
    };
    const Case cases[] = {
        {-1.0, 0.10, 0.50, 1},   // above ground: the first point
        {0.0, 0.10, 0.50, 1},
        {5.0, 0.15, 0.55, 1},    // inside the upper layer
        {10.0, 0.30, 0.70, 1},   // on the boundary: lower layer's Z and T, upper layer's type
        {15.0, 0.35, 0.75, 2},
        {20.0, 0.40, 0.80, 2},
        {25.0, 0.40, 0.80, 2},   // below the last point
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth_ft);
        AnalysisOptions.unit_system = UnitSystem::ENGLISH;  // the lookups take inches and compare feet
        EXPECT_NEAR(interpolate_reference_movement_at_depth(c.depth_ft * 12.0), c.z_peak, 1e-15);
        EXPECT_NEAR(interpolate_residual_ratio_at_depth(c.depth_ft * 12.0), c.t_residual, 1e-15);
        EXPECT_EQ(find_soil_type_at_depth(c.depth_ft * 12.0), c.type);
        AnalysisOptions.unit_system = UnitSystem::SI;
        EXPECT_NEAR(interpolate_reference_movement_at_depth(c.depth_ft), c.z_peak, 1e-15);
        EXPECT_EQ(find_soil_type_at_depth(c.depth_ft), c.type);
    }

    AnalysisOptions.unit_system = UnitSystem::SI;
    // A gap between 10 and 12 m: the layer below extrapolates to it, and the
    // type is the lower layer's.
    set_soil({{0.0, 1.0, 30.0, 0.10, 0.50},
              {10.0, 1.0, 34.0, 0.20, 0.60},
              {12.0, 3.0, 28.0, 0.30, 0.70},
              {20.0, 3.0, 28.0, 0.70, 0.90}});
    EXPECT_NEAR(interpolate_reference_movement_at_depth(11.0), 0.30 + 0.40 * (11.0 - 12.0) / 8.0, 1e-15);
    EXPECT_NEAR(interpolate_residual_ratio_at_depth(11.0), 0.70 + 0.20 * (11.0 - 12.0) / 8.0, 1e-15);
    EXPECT_EQ(find_soil_type_at_depth(11.0), 3);

    // A layer of no thickness reached by the lookup gives its top value.
    set_soil({{0.0, 1.0, 30.0, 0.10, 0.50},
              {10.0, 1.0, 30.0, 0.20, 0.60},
              {12.0, 2.0, 0.0, 0.30, 0.70},
              {12.0, 2.0, 0.0, 0.35, 0.75},
              {12.0, 2.0, 0.0, 0.40, 0.80},
              {20.0, 2.0, 0.0, 0.50, 0.90}});
    EXPECT_DOUBLE_EQ(interpolate_reference_movement_at_depth(11.0), 0.30);
    EXPECT_DOUBLE_EQ(interpolate_residual_ratio_at_depth(11.0), 0.70);
    // On its depth it is the first layer with that top, ahead of the layer
    // below that starts there too.
    EXPECT_DOUBLE_EQ(interpolate_reference_movement_at_depth(12.0), 0.30);
    EXPECT_DOUBLE_EQ(interpolate_residual_ratio_at_depth(12.0), 0.70);

    // Three points make one layer; a depth between the second and the third
    // point lies in no layer.
    set_soil({{0.0, 1.0, 30.0, 0.10, 0.50}, {10.0, 1.0, 30.0, 0.20, 0.60}, {20.0, 2.7, 0.0, 0.30, 0.70}});
    EXPECT_EQ(interpolate_reference_movement_at_depth(15.0), 0.0);
    EXPECT_EQ(interpolate_residual_ratio_at_depth(15.0), 0.0);
    EXPECT_EQ(find_soil_type_at_depth(15.0), 0);
    EXPECT_EQ(find_soil_type_at_depth(20.0), 2);  // the last point's type, truncated
}

TEST_F(CurveBuilders, FrictionAngleSkipsThinPairsAndHoldsBelowTheLast) {
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    // Points at 0, 10, 10.05 and 20 ft: the 0.05-ft pair is too thin to count.
    set_soil({{0.0, 1.0, 30.0, 0, 0}, {10.0, 1.0, 34.0, 0, 0}, {10.05, 1.0, 20.0, 0, 0}, {20.0, 1.0, 40.0, 0, 0}});
    struct Case {
        double depth_ft, phi;
    };
    const Case cases[] = {
        {-2.0, 30.0 + 4.0 * (-2.0 / 10.0)},  // the first pair extrapolates above ground
        {0.0, 30.0},
        {5.0, 32.0},
        {10.0, 34.0},
        {10.02, 20.0 + 20.0 * (10.02 - 10.05) / (20.0 - 10.05)},
        {15.0, 20.0 + 20.0 * (15.0 - 10.05) / (20.0 - 10.05)},
        {20.0, 40.0},
        {30.0, 40.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth_ft);
        EXPECT_NEAR(interpolate_friction_angle_at_depth(c.depth_ft * 12.0), c.phi, 1e-12);
    }
}

TEST_F(CurveBuilders, ThinPairLimitIsTheSameNumberInFeetAndInMetres) {
    // The least layer thickness is 0.11 in the length unit of either system,
    // not a conversion of one into the other: a 0.05-m pair (over 0.11 ft =
    // 0.0335 m) is still too thin, a 0.2-ft pair (under 0.11 m = 0.361 ft)
    // already counts. Points at 0, 10, 10 + gap and 20 with 30, 34, 20 and
    // 40 degrees; the depth 10.02 lies within the gap.
    struct Case {
        int units;
        double gap;
        double phi;
    };
    const Case cases[] = {
        // Skipped: the pair below, from 10.05, extrapolated up to 10.02.
        {UnitSystem::SI, 0.05, 20.0 + 20.0 * (10.02 - 10.05) / (20.0 - 10.05)},
        // Used: 34 + (20 - 34) x 0.02 / 0.2.
        {UnitSystem::ENGLISH, 0.2, 34.0 - 14.0 * 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        AnalysisOptions.unit_system = c.units;
        set_soil({{0.0, 1.0, 30.0, 0, 0}, {10.0, 1.0, 34.0, 0, 0}, {10.0 + c.gap, 1.0, 20.0, 0, 0},
                  {20.0, 1.0, 40.0, 0, 0}});
        const double depth = c.units == UnitSystem::ENGLISH ? 10.02 * 12.0 : 10.02;
        EXPECT_NEAR(interpolate_friction_angle_at_depth(depth), c.phi, 1e-12);
    }
}

// ------------------------------------------------------------ t-z curves

TEST_F(CurveBuilders, DefaultClayAndSandCurvesScaleByReferenceMovementAndResidual) {
    struct Case {
        int units;
        double diameter, zc, r;      // diameter in inches or metres
        double used_zc, used_r;
    };
    const Case cases[] = {
        {1, 24.0, 0.0, 0.0, sp(0.01) * 24.0, sp(0.9)},      // neither given: 0.01 D and 0.9
        {1, 24.0, -0.3, -0.5, sp(0.01) * 24.0, sp(0.9)},    // negative counts as not given
        {1, 24.0, 0.5, 0.7, 0.5, 0.7},
        {2, 0.6096, 0.0, 0.0, sp(0.01) * 0.6096, sp(0.9)},  // SI works in metres
        {2, 0.6096, 0.004, 0.8, 0.004, 0.8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " " << c.zc << " " << c.r);
        AnalysisOptions.unit_system = c.units;
        PileInput.outside_diameter = c.diameter;
        TzCurveTable.t_max[3] = 12.5;
        make_clay_tz_curve(3, c.zc, c.r);
        const std::vector<double> z = scaled(DEFAULT_Z, c.used_zc);
        expect_curve(3, scaled({0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1, c.used_r, c.used_r, c.used_r, c.used_r}, 12.5),
                     z);
        TzCurveTable.t_max[4] = 12.5;
        make_sand_tz_curve(4, c.zc);
        expect_curve(4, scaled({0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1, 1, 1, 1, 1}, 12.5), z);
    }
}

TEST_F(CurveBuilders, ArmyCorpsClayCurveHasFixedMovements) {
    AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        AnalysisOptions.unit_system = units;
        TzCurveTable.t_max[1] = 8.0;
        make_clay_tz_curve(1, 0.7, 0.5);  // neither is used by this family
        expect_curve(1, scaled(ARMY_CORPS_CLAY_T, 8.0), units == 1 ? ARMY_CORPS_Z : scaled(ARMY_CORPS_Z, 1.0 / IN_PER_M));
        // SI divides each movement by 39.37, as a division.
        if (units == 2) {
            EXPECT_EQ(TzCurveTable.movement(2, 1), sp(0.01) / IN_PER_M);
        }
    }
    // Any other chosen method builds the default family.
    AnalysisOptions.unit_system = 1;
    for (int method : {1, 3, 4, 5, 6}) {
        AnalysisOptions.load_transfer_method = method;
        make_clay_tz_curve(1, 0.5, 0.5);
        EXPECT_DOUBLE_EQ(TzCurveTable.movement(10, 1), 10.0) << method;       // 20 x 0.5
        EXPECT_DOUBLE_EQ(TzCurveTable.load_transfer(10, 1), 4.0) << method;  // 0.5 x 8
    }
}

TEST_F(CurveBuilders, ArmyCorpsSandStiffnessByFrictionAngle) {
    const double step = sp(1333.3);
    struct Case {
        double phi, e;
    };
    const Case cases[] = {
        {20.0, 6000.0},          {28.0, 6000.0},        {29.5, 6000.0 + 1.5 * step}, {31.0, 6000.0 + 3.0 * step},
        {31.5, 10000.0},         {32.0, 10000.0},       {33.0, 10000.0 + step},
        {34.0, 10000.0 + 2.0 * step},  // short of 14000
        {34.5, 14000.0},         {35.0, 14000.0},       {36.5, 14000.0 + 1.5 * step}, {38.0, 14000.0 + 3.0 * step},
        {38.01, 18000.0},        {45.0, 18000.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(army_corps_sand_stiffness(c.phi), c.e, 1e-9) << c.phi;
    EXPECT_LT(army_corps_sand_stiffness(34.0), 14000.0);
}

TEST_F(CurveBuilders, ArmyCorpsSandCurveIsTheHyperbolaInPsfAndInches) {
    AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
    struct Case {
        int units;
        double t_max, phi, e;
    };
    const Case cases[] = {
        {1, 6.0, 34.0, 10000.0 + 2.0 * sp(1333.3)},
        {1, 6.0, 34.5, 14000.0},
        {2, 40.0, 30.0, 6000.0 + 2.0 * sp(1333.3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.units << " phi " << c.phi);
        AnalysisOptions.unit_system = c.units;
        const double to_psf = c.units == 1 ? 144.0 : sp(20.89);
        TzCurveTable.t_max[2] = c.t_max;
        TzCurveTable.friction_angle[2] = c.phi;
        make_sand_tz_curve(2, 0.0);
        const double t_ult = to_psf * c.t_max;
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            const double z = ARMY_CORPS_Z[static_cast<std::size_t>(p - 1)];
            const double t_psf = z / (1.0 / c.e + z / t_ult);
            EXPECT_NEAR(TzCurveTable.load_transfer(p, 2), t_psf / to_psf, 1e-12 * c.t_max) << p;
            EXPECT_DOUBLE_EQ(TzCurveTable.movement(p, 2), c.units == 1 ? z : z / IN_PER_M) << p;
        }
        // The hyperbola approaches t_max from below.
        EXPECT_LT(TzCurveTable.load_transfer(10, 2), c.t_max);
        EXPECT_GT(TzCurveTable.load_transfer(10, 2), 0.9 * c.t_max);
    }
    // No friction: ten zero t at the fixed movements, in metres in SI.
    for (int units : {1, 2}) {
        AnalysisOptions.unit_system = units;
        TzCurveTable.t_max[2] = 0.0;
        TzCurveTable.friction_angle[2] = 32.0;
        make_sand_tz_curve(2, 0.0);
        expect_curve(2, std::vector<double>(10, 0.0), units == 1 ? ARMY_CORPS_Z : scaled(ARMY_CORPS_Z, 1.0 / IN_PER_M));
    }
}

TEST_F(CurveBuilders, MultipliersApplyOnlyWhenSwitchedOnWithRows) {
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    // Rows at 10, 20, 20 and 30 ft.
    TzMultiplierTable.count = 4;
    const double depth[] = {10.0, 20.0, 20.0, 30.0}, tm[] = {2.0, 1.0, 3.0, 0.5}, zm[] = {0.5, 1.0, 4.0, 2.0};
    for (int i = 1; i <= 4; ++i) {
        TzMultiplierTable.depth[i] = depth[i - 1];
        TzMultiplierTable.t_multiplier[i] = tm[i - 1];
        TzMultiplierTable.z_multiplier[i] = zm[i - 1];
    }
    auto build = [](double depth_in) {
        TzCurveTable.t_max[5] = 10.0;
        make_sand_tz_curve(5, 1.0);
        apply_tz_multipliers(5, depth_in);
    };
    struct Case {
        double depth_ft, t_factor, z_factor;
    };
    const Case on[] = {
        {0.0, 2.0, 0.5},  {10.0, 2.0, 0.5}, {15.0, 1.5, 0.75},
        {20.0, 1.0, 1.0},                  // equal to a row's depth: that row
        {25.0, 1.75, 3.0},                 // after two rows at one depth: between the later one and the next
        {30.0, 0.5, 2.0}, {45.0, 0.5, 2.0},
    };
    const std::vector<double> t = scaled({0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1, 1, 1, 1, 1}, 10.0);
    TzMultiplierTable.enabled = 1;
    for (const Case& c : on) {
        SCOPED_TRACE(c.depth_ft);
        build(c.depth_ft * 12.0);
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            EXPECT_NEAR(TzCurveTable.load_transfer(p, 5), t[static_cast<std::size_t>(p - 1)] * c.t_factor, 1e-12);
            EXPECT_NEAR(TzCurveTable.movement(p, 5), DEFAULT_Z[static_cast<std::size_t>(p - 1)] * c.z_factor, 1e-12);
        }
    }
    // Switched off, switched on with another value than 1, or with a single
    // row: the curve stays the family's.
    const std::pair<std::int32_t, std::int32_t> off[] = {{0, 4}, {2, 4}, {-1, 4}, {1, 1}, {1, 0}};
    for (const auto& [enabled, count] : off) {
        SCOPED_TRACE(testing::Message() << "enabled " << enabled << " count " << count);
        TzMultiplierTable.enabled = enabled;
        TzMultiplierTable.count = count;
        build(15.0 * 12.0);
        expect_curve(5, t, DEFAULT_Z);
    }
}

// A t_max, reference movement or multiplier that is not a number (NaN
// friction from a negative yield stress ratio, say) leaves point 1 at the
// origin in every family, while the points it scales carry the NaN.
TEST_F(CurveBuilders, PointOneIsTheOriginWhateverScalesTheCurve) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int method, kind;
        double t_max, zc, t_multiplier, z_multiplier;
        bool rest_not_finite;
    };
    const Case cases[] = {
        {ListedMethod::API_RP2A, 2, nan, 0.5, 1.0, 1.0, true},    // default clay
        {ListedMethod::API_RP2A, 1, nan, 0.5, 1.0, 1.0, true},    // default sand
        {ListedMethod::API_RP2A, 2, 6.0, inf, 1.0, 1.0, true},    // 0 x infinity is NaN
        {ListedMethod::API_RP2A, 1, -inf, 0.5, 1.0, 1.0, true},
        {ListedMethod::ARMY_CORPS, 2, nan, 0.0, 1.0, 1.0, true},  // fixed movements, clay
        // The hyperbola has no t at a t_ult not above 1e-9, which NaN is not.
        {ListedMethod::ARMY_CORPS, 1, nan, 0.0, 1.0, 1.0, false},
        {ListedMethod::API_RP2A, 1, 6.0, 0.5, nan, inf, true},    // multipliers
    };
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    PileInput.outside_diameter = 24.0;
    TzMultiplierTable.count = 2;
    for (int i = 1; i <= 2; ++i) TzMultiplierTable.depth[i] = 10.0 * i;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " kind " << c.kind << " t_max " << c.t_max << " zc " << c.zc
                                        << " tm " << c.t_multiplier);
        AnalysisOptions.load_transfer_method = c.method;
        TzMultiplierTable.enabled = c.t_multiplier == 1.0 ? 0 : 1;
        for (int i = 1; i <= 2; ++i) {
            TzMultiplierTable.t_multiplier[i] = c.t_multiplier;
            TzMultiplierTable.z_multiplier[i] = c.z_multiplier;
        }
        TzCurveTable.t_max[7] = c.t_max;
        TzCurveTable.friction_angle[7] = 30.0;
        if (c.kind == 2) make_clay_tz_curve(7, c.zc, 0.8);
        else make_sand_tz_curve(7, c.zc);
        apply_tz_multipliers(7, 15.0 * 12.0);
        // Exactly +0: a sign bit would not show in a field, but the value is
        // meant to be no load and no movement.
        EXPECT_EQ(TzCurveTable.load_transfer(1, 7), 0.0);
        EXPECT_EQ(TzCurveTable.movement(1, 7), 0.0);
        EXPECT_FALSE(std::signbit(TzCurveTable.load_transfer(1, 7)));
        EXPECT_FALSE(std::signbit(TzCurveTable.movement(1, 7)));
        // The rest of the curve is left to what scales it.
        bool any_not_finite = false;
        for (int p = 2; p <= TZ_CURVE_POINTS; ++p) {
            any_not_finite = any_not_finite || !std::isfinite(TzCurveTable.load_transfer(p, 7)) ||
                             !std::isfinite(TzCurveTable.movement(p, 7));
        }
        EXPECT_EQ(any_not_finite, c.rest_not_finite);
    }
}

// ------------------------------------------------------------ q-z curve

TEST_F(CurveBuilders, DefaultTipCurveScalesByDiameterAndUltimateLoad) {
    struct Case {
        int units;
        double diameter;
    };
    for (const Case& c : {Case{1, 24.0}, Case{2, 0.61}}) {
        SCOPED_TRACE(c.units);
        AnalysisOptions.unit_system = c.units;
        PileInput.outside_diameter = c.diameter;
        make_qz_curve(250000.0, 1, 30.0, 0.0);
        EXPECT_EQ(QzCurve.point_count, 10);
        for (int p = 1; p <= 10; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            EXPECT_DOUBLE_EQ(QzCurve.tip_movement[p], QZ_Z_OVER_D[i] * c.diameter) << p;
            EXPECT_DOUBLE_EQ(QzCurve.tip_load[p], QZ_Q_OVER_QULT[i] * 250000.0) << p;
        }
    }
    // The multipliers count only when switched on with exactly 1.
    AnalysisOptions.unit_system = 1;
    PileInput.outside_diameter = 24.0;
    QzMultipliers.load_multiplier = 1.5;
    QzMultipliers.movement_multiplier = 0.5;
    for (std::int32_t enabled : {0, 1, 2}) {
        SCOPED_TRACE(enabled);
        QzMultipliers.enabled = enabled;
        make_qz_curve(1000.0, 2, 0.0, 0.0);
        const double qf = enabled == 1 ? 1.5 : 1.0, zf = enabled == 1 ? 0.5 : 1.0;
        for (int p = 1; p <= 10; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            EXPECT_DOUBLE_EQ(QzCurve.tip_movement[p], QZ_Z_OVER_D[i] * 24.0 * zf) << p;
            EXPECT_DOUBLE_EQ(QzCurve.tip_load[p], QZ_Q_OVER_QULT[i] * 1000.0 * qf) << p;
        }
    }
}

// An end bearing that is not a number (NaN from a negative yield stress
// ratio, say) leaves point 1 of the tip curve at the origin in both
// families, and the multipliers leave it there too, with no sign bit, while
// the points the end bearing scales carry the NaN.
TEST_F(CurveBuilders, TipCurvePointOneIsTheOriginWhateverScalesTheCurve) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        int method;
        double q_ult, load_multiplier, movement_multiplier;
    };
    const Case cases[] = {
        {ListedMethod::API_RP2A, nan, 1.0, 1.0},     // default family
        {ListedMethod::API_RP2A, -inf, 1.0, 1.0},
        {ListedMethod::API_RP2A, 1000.0, -1.0, -2.0},  // 0 x a negative multiplier is -0
        {ListedMethod::ARMY_CORPS, nan, 1.0, 1.0},
        {ListedMethod::ARMY_CORPS, 1000.0, -1.0, -2.0},
    };
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    PileInput.outside_diameter = 24.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "method " << c.method << " q_ult " << c.q_ult << " multipliers "
                                        << c.load_multiplier << ", " << c.movement_multiplier);
        AnalysisOptions.load_transfer_method = c.method;
        QzMultipliers.enabled = c.load_multiplier == 1.0 ? 0 : 1;
        QzMultipliers.load_multiplier = c.load_multiplier;
        QzMultipliers.movement_multiplier = c.movement_multiplier;
        for (std::int32_t tip_type : {1, 2}) {
            SCOPED_TRACE(tip_type);
            make_qz_curve(c.q_ult, tip_type, 30.0, 0.0);
            EXPECT_EQ(QzCurve.tip_load[1], 0.0);
            EXPECT_EQ(QzCurve.tip_movement[1], 0.0);
            EXPECT_FALSE(std::signbit(QzCurve.tip_load[1]));
            EXPECT_FALSE(std::signbit(QzCurve.tip_movement[1]));
            EXPECT_EQ(std::isfinite(QzCurve.tip_load[5]), std::isfinite(c.q_ult));
            // The multipliers still scale the points after the first.
            EXPECT_EQ(QzCurve.tip_movement[5] < 0.0, c.movement_multiplier < 0.0);
        }
    }
}

TEST_F(CurveBuilders, ArmyCorpsSandTipGrowsPastTheUltimateLoad) {
    AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
    AnalysisOptions.unit_system = UnitSystem::ENGLISH;
    PileInput.outside_diameter = 24.0;
    const double q_ult = 100000.0;
    struct Case {
        std::int32_t type;
        double phi, z_r, z_ref, exponent;
    };
    const Case cases[] = {
        {1, 30.0, 0.0, 1.2, 0.5},  // z_r 0: 0.05 D = 1.2 in
        {1, 31.0, 0.0, 1.2, 0.5},
        {1, 31.5, 0.0, 1.2, sp(0.333)},
        {1, 38.0, 0.0, 1.2, sp(0.333)},
        {1, 38.5, 0.0, 1.2, 0.25},
        {3, 30.0, 0.0, 1.2, 0.5},  // silt goes with sand
        {1, 30.0, 0.8, 0.8, 0.5},  // a reference movement given is used as it stands
        {1, 30.0, -0.4, 1.2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " phi " << c.phi << " z_r " << c.z_r);
        make_qz_curve(q_ult, c.type, c.phi, c.z_r);
        const double z_ref = c.z_ref == 1.2 ? sp(0.05) * 24.0 : c.z_ref;
        EXPECT_EQ(QzCurve.tip_load[1], 0.0);
        for (int p = 1; p <= 10; ++p) {
            const double z = ARMY_CORPS_TIP_Z[static_cast<std::size_t>(p - 1)];
            EXPECT_DOUBLE_EQ(QzCurve.tip_movement[p], z) << p;
            if (p > 1) {
                EXPECT_NEAR(QzCurve.tip_load[p], q_ult * std::pow(z / z_ref, c.exponent), 1e-9) << p;
            }
        }
    }
    // At 2 in with phi at most 31 the load is (2 / 1.2)^0.5 times the ultimate.
    make_qz_curve(q_ult, 1, 31.0, 0.0);
    EXPECT_NEAR(QzCurve.tip_load[10], q_ult * std::sqrt(2.0 / 1.2), 1e-6 * q_ult);
    EXPECT_GT(QzCurve.tip_load[10], q_ult);
}

TEST_F(CurveBuilders, ArmyCorpsClayTipIsCappedAtTheUltimateLoad) {
    AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
    const double q_ult = 100000.0;
    for (std::int32_t type : {2, 0}) {  // any type but sand and silt
        SCOPED_TRACE(type);
        AnalysisOptions.unit_system = UnitSystem::ENGLISH;
        PileInput.outside_diameter = 24.0;
        make_qz_curve(q_ult, type, 30.0, 0.8);
        for (int p = 2; p <= 10; ++p) {
            const double z = ARMY_CORPS_TIP_Z[static_cast<std::size_t>(p - 1)];
            EXPECT_NEAR(QzCurve.tip_load[p], std::min(q_ult, 0.5 * q_ult * std::sqrt(z / (sp(0.01) * 24.0))), 1e-6)
                << p;
        }
        EXPECT_NEAR(QzCurve.tip_load[8], 0.5 * std::sqrt(0.5 / 0.24) * q_ult, 1e-6 * q_ult);  // 0.5 in
        EXPECT_EQ(QzCurve.tip_load[9], q_ult);                                        // 1 in
        EXPECT_EQ(QzCurve.tip_load[10], q_ult);                                       // 2 in
    }
    // SI: movements in metres, the diameter in metres.
    AnalysisOptions.unit_system = UnitSystem::SI;
    PileInput.outside_diameter = 0.6096;
    make_qz_curve(500.0, 2, 0.0, 0.0);
    for (int p = 2; p <= 10; ++p) {
        const double z = ARMY_CORPS_TIP_Z[static_cast<std::size_t>(p - 1)] / IN_PER_M;
        EXPECT_DOUBLE_EQ(QzCurve.tip_movement[p], z) << p;
        EXPECT_NEAR(QzCurve.tip_load[p], std::min(500.0, 0.5 * 500.0 * std::sqrt(z / (sp(0.01) * 0.6096))), 1e-9)
            << p;
    }
}

// ------------------------------------------------------------ the solver

// A pile in one sand layer, set record by record: English unless said, unit
// friction uniform along the grid, no stick-up, the default curve families.
struct PileCase {
    const char* name = "plain";
    int units = 1;
    double length = 20.0;  // embedded, ft / m
    double stickup = 0.0;
    double increment = 1.0;
    double batter_deg = 0.0;
    double taper_deg = 0.0;
    double zero_friction = 0.0;
    double od = 12.0, id = 11.0;  // in / mm
    double modulus = 30.0e6;      // psi / kPa
    double area = 10.0;           // in^2 / m^2
    double friction = 1.44;       // ksf / kPa
    std::vector<double> node_friction;  // per grid node instead, for a length that is a multiple of the increment
    double q_ult = 50.0;          // kip / kN
    std::vector<double> tips = {0.3, 1.2, 3.0};  // empty: the built-in list
};

int node_count(const PileCase& c) { return static_cast<int>(c.length / c.increment + 1e-6) + 1; }

void set_pile(const PileCase& c) {
    clear_records();
    const double cosine = std::cos(c.batter_deg * sp(3.1415927) / 180.0);
    AnalysisOptions.unit_system = c.units;
    AnalysisOptions.printing_increment = 1;
    AnalysisOptions.load_transfer_method = ListedMethod::API_RP2A;
    AnalysisOptions.length_increment = c.increment;
    AnalysisOptions.vertical_increment = c.increment * cosine;
    PileInput.pile_length = c.length;
    PileInput.stickup_length = c.stickup;
    PileInput.batter_angle = c.batter_deg * sp(3.1415927) / 180.0;
    PileInput.taper_angle = c.taper_deg;
    PileInput.zero_friction_length = c.zero_friction;
    PileInput.outside_diameter = c.od;
    PileInput.inside_diameter = c.id;
    PileInput.elastic_modulus = c.modulus;
    AreaTable.area_option = 1;
    AreaTable.single_area = c.area;
    set_soil({{0.0, 1.0, 32.0, 0.0, 0.0}, {100.0, 1.0, 32.0, 0.0, 0.0}});
    const int n = node_count(c);
    DepthGrid.point_count = n;
    for (int k = 1; k <= n; ++k) {
        DepthGrid.capped_unit_friction[k] =
            c.node_friction.empty() ? c.friction : c.node_friction.at(static_cast<std::size_t>(k - 1));
    }
    DepthGrid.end_bearing[n] = c.q_ult;
    SublayerProfile.count = n + 5;
    TipMovementList.enabled = c.tips.empty() ? 0 : 1;
    TipMovementList.count = static_cast<std::int32_t>(c.tips.size());
    for (std::size_t m = 0; m < c.tips.size(); ++m) TipMovementList.movement[static_cast<long>(m) + 1] = c.tips[m];
}

// What solve_load_transfer wrote to the report and the plot-data file.
struct SolverOutput {
    std::vector<std::string> report, plot;
};

SolverOutput run_solver(std::int32_t print_switch = 1) {
    TempWorkDir dir;
    open_text_file(OpenFiles.report, "lt.out", FileMode::Write);
    open_text_file(OpenFiles.plot, "lt.plt", FileMode::Write);
    solve_load_transfer(print_switch);
    close_text_file(OpenFiles.report);
    close_text_file(OpenFiles.plot);
    return {crlf_records(pile_test::read_file("lt.out")), crlf_records(pile_test::read_file("lt.plt"))};
}

class LoadTransferSolver : public ::testing::Test {
protected:
    void TearDown() override { clear_records(); }
};

// The tip load of the default q-z curve at a movement, from its definition.
double default_tip_load(double z, double d, double q_ult) {
    for (std::size_t j = 1; j < QZ_Z_OVER_D.size(); ++j) {
        const double z0 = QZ_Z_OVER_D[j - 1] * d, z1 = QZ_Z_OVER_D[j] * d;
        if (z1 >= z) {
            const double q0 = QZ_Q_OVER_QULT[j - 1] * q_ult, q1 = QZ_Q_OVER_QULT[j] * q_ult;
            return q0 + (q1 - q0) * (z - z0) / (z1 - z0);
        }
    }
    return q_ult;
}

struct ElementRow {
    double position, load, movement;  // along the pile from the head, P at mid-element, mid-element movement
};
struct March {
    double tip_load = 0, top_load = 0, top_movement = 0, top_diameter = 0;
    std::vector<ElementRow> rows;  // from the tip up
};

// The march for a pile whose movements stay beyond the reference movement of
// the default sand curve: there the t of every node curve is its t_max,
// whatever the movement, so each element is known in closed form. An
// element's t is linear in depth between the node curves around its
// mid-point; below node N - 1 it is that node's, as the tip node's curve
// takes no part. With a stick-up the node at the ground has no friction, so
// t rises linearly to the next node's; elements above the ground carry no
// friction, nor do those whose mid-point lies within the zero-friction length.
March plateau_march(const PileCase& c, double z_tip) {
    const bool english = c.units == 1;
    const double to_in = english ? 12.0 : 1.0;
    const double od = english ? c.od : c.od / 1000.0;
    const double cosine = std::cos(c.batter_deg * sp(3.1415927) / 180.0);
    const int n = node_count(c);
    const double hs = c.stickup * to_in * cosine, lv = c.length * to_in * cosine;
    const double s_total = (c.stickup + c.length) * to_in, sv = s_total * cosine;
    const double dl = s_total / n, dlv = sv / n;
    const auto node_t = [&](int k) {
        if (k == 1 && c.stickup > 0) return 0.0;
        const double f = c.node_friction.empty() ? c.friction : c.node_friction.at(static_cast<std::size_t>(k - 1));
        return english ? f * 1000.0 / 144.0 : f;
    };
    const auto node_depth = [&](int k) { return (k - 1) * lv / (n - 1) + hs; };
    const auto t_at = [&](double y) {
        if (y < node_depth(1)) return 0.0;
        if (y >= node_depth(n - 1)) return node_t(n - 1);
        int k = 2;
        while (node_depth(k) < y) ++k;
        const double d0 = node_depth(k - 1), d1 = node_depth(k);
        return node_t(k - 1) + (node_t(k) - node_t(k - 1)) * (y - d0) / (d1 - d0);
    };
    const double ae = c.area * c.modulus;
    March m;
    m.tip_load = default_tip_load(z_tip, od, english ? c.q_ult * 1000.0 : c.q_ult);
    double p = m.tip_load, w = z_tip;
    for (int i = 1; i <= n; ++i) {
        const double s = s_total - (i - 0.5) * dl, y = sv - (i - 0.5) * dlv;
        double t = t_at(y);
        if (c.zero_friction * to_in > s) t = 0.0;
        const double d = c.taper_deg > 0 ? od - 2.0 * y * std::tan(c.taper_deg * sp(0.01745)) : od;
        const double dq = sp(3.1416) * d * dl * t;
        m.rows.push_back({s, p + dq / 2, w + (dl / 4) * (p + (p + p + dq) / 2) / ae});
        m.top_diameter = d;
        w = w + dl * (p + dq / 2) / ae;
        p = p + dq;
    }
    m.top_load = p;
    m.top_movement = w;
    return m;
}

// The plot-data file of the solver, cut into its records.
struct SolverPlot {
    int curve_count = -1;
    std::vector<std::string> curves;  // 11 records per curve
    std::vector<std::string> tip;     // 10 records
    int movement_count = -1;
    std::vector<std::string> distribution;
};

SolverPlot split_plot(const std::vector<std::string>& plot, bool with_curves = true) {
    SolverPlot out;
    std::size_t at = 0;
    if (with_curves) {
        out.curve_count = std::atoi(plot.at(at++).c_str());
        for (int i = 0; i < 11 * out.curve_count; ++i) out.curves.push_back(plot.at(at++));
    }
    for (int i = 0; i < 10; ++i) out.tip.push_back(plot.at(at++));
    out.movement_count = std::atoi(plot.at(at++).c_str());
    while (at < plot.size()) out.distribution.push_back(plot[at++]);
    return out;
}

std::string distribution_row(double s, double p, double w) {
    return blanks(3) + e_field(s, 10, 3) + blanks(3) + e_field(p, 10, 3) + blanks(3) + e_field(w, 10, 3);
}

TEST_F(LoadTransferSolver, MarchMatchesTheClosedFormBeyondTheReferenceMovement) {
    std::vector<PileCase> cases(7);
    cases[1].name = "stick-up";
    cases[1].stickup = 3.0;
    cases[2].name = "zero-friction length longer than the stick-up, from the head";
    cases[2].stickup = 3.0;
    cases[2].zero_friction = 6.0;
    cases[3].name = "taper";
    cases[3].taper_deg = 0.5;
    cases[4].name = "batter";
    cases[4].batter_deg = 15.0;
    cases[4].stickup = 2.0;
    cases[5].name = "length not a multiple of the increment";
    cases[5].length = 20.5;
    cases[5].stickup = 1.2;
    cases[6].name = "SI";
    cases[6].units = 2;
    cases[6].length = 6.0;
    cases[6].stickup = 1.0;
    cases[6].increment = 0.5;
    cases[6].od = 300.0;
    cases[6].id = 280.0;
    cases[6].modulus = 2.0e8;
    cases[6].area = 0.009;
    cases[6].friction = 60.0;
    cases[6].q_ult = 400.0;
    cases[6].tips = {0.005, 0.04, 0.08};
    for (const PileCase& c : cases) {
        SCOPED_TRACE(c.name);
        set_pile(c);
        const SolverOutput out = run_solver();
        const int n = node_count(c);
        const SolverPlot plot = split_plot(out.plot);
        ASSERT_EQ(plot.movement_count, 3);
        ASSERT_EQ(plot.distribution.size(), static_cast<std::size_t>(3 * n));  // printing increment 1
        ASSERT_EQ(LoadSettlementCurve.movement_count, 3);
        const bool english = c.units == 1;
        for (int m = 1; m <= 3; ++m) {
            const double z_tip = c.tips[static_cast<std::size_t>(m - 1)];
            SCOPED_TRACE(z_tip);
            const March expected = plateau_march(c, z_tip);
            EXPECT_EQ(LoadSettlementCurve.tip_movement[m], z_tip);
            EXPECT_NEAR(LoadSettlementCurve.tip_load[m], expected.tip_load, 1e-12 * expected.tip_load);
            EXPECT_NEAR(LoadSettlementCurve.top_load[m], expected.top_load, 1e-12 * expected.top_load);
            EXPECT_NEAR(LoadSettlementCurve.top_movement[m], expected.top_movement, 1e-12 * expected.top_movement);
            for (int i = 1; i <= n; ++i) {
                const ElementRow& r = expected.rows[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(plot.distribution[static_cast<std::size_t>((m - 1) * n + i - 1)],
                          english ? distribution_row(r.position / 12.0, r.load / 1000.0, r.movement)
                                  : distribution_row(r.position, r.load, r.movement))
                    << "element " << i;
            }
        }
        // The last element solved sets the diameter: the top element's.
        const double top_diameter = plateau_march(c, c.tips[0]).top_diameter;
        EXPECT_NEAR(TzSolverState.element_diameter, top_diameter, 1e-12);
        if (c.taper_deg > 0) {
            EXPECT_LT(top_diameter, c.od);
        }
        EXPECT_EQ(TzSolverState.node_count, n);
        EXPECT_EQ(TzSolverState.tolerance, sp(1e-4));
    }
}

// Unit friction that changes from node to node: each element takes t by
// depth between the node curves around it, and the elements below node N - 1
// take that node's curve alone: the tip node's friction, here far above the
// others, plays no part.
// The node curve an element reads is the first of curves 1 to n - 1 whose
// depth is at or below the element's, or n - 1 when all lie above it, whether
// the depths grow from curve to curve (a march up the pile carries its
// answer) or fall (a batter within a hair of 90 degrees, whose cosine comes
// out below zero).
TEST_F(LoadTransferSolver, NodeCurveOfAnElementWhetherTheDepthsGrowOrFall) {
    struct Case {
        const char* what;
        double step;  // depth of curve k: (k - 1) x step
        double y;
        int from;
        int expected;
    };
    const Case cases[] = {
        {"growing, between curves 3 and 4", 10.0, 25.0, 4, 4},
        {"growing, on curve 3", 10.0, 20.0, 4, 3},
        {"growing, carried from curve 3", 10.0, 5.0, 3, 2},
        {"growing, above the first", 10.0, -1.0, 2, 1},
        {"growing, below curve n - 1", 10.0, 35.0, 4, 4},
        {"falling, curve 1 at or below", -10.0, -15.0, 4, 1},
        {"falling, all above", -10.0, 5.0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int k = 1; k <= 5; ++k) TzCurveTable.depth[k] = (k - 1) * c.step;
        EXPECT_EQ(node_curve_at(c.y, c.from, 5), c.expected);
    }
}

TEST_F(LoadTransferSolver, ElementsBetweenNodesInterpolateAndTheTipNodeCurveTakesNoPart) {
    for (const double stickup : {0.0, 3.0}) {
        SCOPED_TRACE(stickup);
        PileCase c;
        c.stickup = stickup;
        const int n = node_count(c);
        for (int k = 1; k <= n; ++k) c.node_friction.push_back(k == n ? 9.0 : 0.5 + 0.05 * k);
        set_pile(c);
        const SolverPlot plot = split_plot(run_solver().plot);
        ASSERT_EQ(plot.distribution.size(), static_cast<std::size_t>(3 * n));
        for (int m = 1; m <= 3; ++m) {
            const March expected = plateau_march(c, c.tips[static_cast<std::size_t>(m - 1)]);
            EXPECT_NEAR(LoadSettlementCurve.top_load[m], expected.top_load, 1e-12 * expected.top_load);
            for (int i = 1; i <= n; ++i) {
                const ElementRow& r = expected.rows[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(plot.distribution[static_cast<std::size_t>((m - 1) * n + i - 1)],
                          distribution_row(r.position / 12.0, r.load / 1000.0, r.movement))
                    << "element " << i;
            }
        }
        // The same pile with the tip node's friction like its neighbour's
        // carries the same load to the head.
        const double top_load = LoadSettlementCurve.top_load[1];
        c.node_friction.back() = c.node_friction[static_cast<std::size_t>(n - 2)];
        set_pile(c);
        run_solver();
        EXPECT_EQ(LoadSettlementCurve.top_load[1], top_load);
    }
}

// A zero-friction length that ends exactly on an element's mid-point leaves
// that element its load transfer: only mid-points strictly within the length
// lose it. 15 ft in 16 elements of 11.25 in: element 15 (from the tip) has its
// mid-point 16.875 in below the head, which is 1.40625 ft.
TEST_F(LoadTransferSolver, ZeroFrictionLengthEndingOnAMidPointLeavesThatElementItsFriction) {
    const auto top_load = [](double zero_friction) {
        PileCase c;
        c.length = 15.0;
        c.zero_friction = zero_friction;
        c.tips = {0.5};
        set_pile(c);
        run_solver();
        return LoadSettlementCurve.top_load[1];
    };
    ASSERT_EQ(180.0 - (15 - 0.5) * (180.0 / 16), 1.40625 * 12.0);
    const double on_the_mid_point = top_load(1.40625);
    EXPECT_EQ(on_the_mid_point, top_load(1.0));  // only element 16 (mid-point 5.625 in) without friction
    EXPECT_LT(top_load(1.5), on_the_mid_point);  // element 15 without friction as well
    PileCase c;
    c.length = 15.0;
    c.zero_friction = 1.40625;
    c.tips = {0.5};
    EXPECT_NEAR(on_the_mid_point, plateau_march(c, 0.5).top_load, 1e-12 * on_the_mid_point);
}

TEST_F(LoadTransferSolver, StickUpNodeHasNoFrictionAndStickUpElementsShedNoLoad) {
    PileCase c;
    c.stickup = 3.0;
    c.tips = {0.5};
    set_pile(c);
    const SolverOutput out = run_solver();
    // Node curves: node 1 at the ground, without friction though the grid has it.
    const int n = node_count(c);
    EXPECT_EQ(TzCurveTable.depth[1], 36.0);
    EXPECT_EQ(TzCurveTable.t_max[1], 0.0);
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(TzCurveTable.load_transfer(p, 1), 0.0);
    EXPECT_DOUBLE_EQ(TzCurveTable.t_max[2], 10.0);
    EXPECT_DOUBLE_EQ(TzCurveTable.depth[n], 36.0 + 240.0);
    // Every element whose mid-point lies in the stick-up passes its load on.
    const SolverPlot plot = split_plot(out.plot);
    const double dl = 276.0 / n;
    std::vector<std::string> in_stickup;
    for (int i = 1; i <= n; ++i) {
        if (276.0 - (i - 0.5) * dl < 36.0) in_stickup.push_back(plot.distribution[static_cast<std::size_t>(i - 1)]);
    }
    ASSERT_EQ(in_stickup.size(), 3u);  // 3 ft of stick-up, 13.1-in elements
    const std::string top_load = e_field(LoadSettlementCurve.top_load[1] / 1000.0, 10, 3);
    for (const std::string& row : in_stickup) EXPECT_EQ(row.substr(16, 10), top_load) << row;

    // Without the stick-up node 1 takes the grid's friction at the ground.
    c.stickup = 0.0;
    set_pile(c);
    run_solver();
    EXPECT_EQ(TzCurveTable.depth[1], 0.0);
    EXPECT_DOUBLE_EQ(TzCurveTable.t_max[1], 10.0);
}

TEST_F(LoadTransferSolver, NoFrictionCarriesTheTipLoadToTheHeadWithElasticShortening) {
    // t_max 0 everywhere: the head load is the tip load and the head moves by
    // the tip movement plus Q_tip S / AE, for each way of giving the area.
    struct Case {
        const char* name;
        std::int32_t option;
        double single_area, tip_area;
        std::vector<std::pair<double, double>> rows;  // distance ft, area in^2
        std::function<double(double)> area_at;         // along the pile, in
    };
    const double annulus = (12.0 * 12.0 - 11.0 * 11.0) * sp(0.7854);
    const std::vector<Case> cases = {
        {"single area", 1, 10.0, 0.0, {}, [](double) { return 10.0; }},
        {"computed area", 0, 14.5, 0.0, {}, [](double) { return 14.5; }},
        {"tip area in square feet", 1, 0.0, 0.1, {}, [](double) { return 0.1 * 144.0; }},
        {"annulus", 1, 0.0, 0.0, {}, [annulus](double) { return annulus; }},
        {"one table row", 2, 10.0, 0.0, {{5.0, 20.0}}, [](double) { return 20.0; }},
        // Element 11's mid-point lies on the step; it takes the rows before it.
        {"a step: two rows at one distance",
         3,
         10.0,
         0.0,
         {{0.0, 12.0}, {10.0, 12.0}, {10.0, 24.0}, {20.0, 24.0}},
         [](double s) { return s <= 120.0 ? 12.0 : 24.0; }},
        // The first two rows at one distance: the later row's stiffness.
        {"first two rows at one distance",
         2,
         10.0,
         0.0,
         {{10.0, 12.0}, {10.0, 24.0}, {20.0, 48.0}},
         [](double s) { return s <= 120.0 ? 24.0 : 24.0 + 24.0 * (s - 120.0) / 120.0; }},
        {"linear, extrapolated before the first row and held beyond the last",
         2,
         10.0,
         0.0,
         {{2.0, 10.0}, {12.0, 20.0}, {15.0, 30.0}},
         [](double s) {
             if (s <= 144.0) return 10.0 + 10.0 * (s - 24.0) / 120.0;
             if (s <= 180.0) return 20.0 + 10.0 * (s - 144.0) / 36.0;
             return 30.0;
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        PileCase c;
        c.friction = 0.0;
        c.tips = {0.01, 0.3, 3.0};
        set_pile(c);
        AreaTable.area_option = k.option;
        AreaTable.single_area = k.single_area;
        PileInput.tip_area = k.tip_area;
        AreaTable.point_count = static_cast<std::int32_t>(k.rows.size());
        for (std::size_t r = 0; r < k.rows.size(); ++r) {
            AreaTable.distance[static_cast<long>(r) + 1] = k.rows[r].first;
            AreaTable.area[static_cast<long>(r) + 1] = k.rows[r].second;
        }
        run_solver();
        const int n = node_count(c);
        const double s_total = 240.0, dl = s_total / n;
        for (int m = 1; m <= 3; ++m) {
            const double z = c.tips[static_cast<std::size_t>(m - 1)];
            const double q = default_tip_load(z, 12.0, 50000.0);
            double shortening = 0.0;
            for (int i = 1; i <= n; ++i) shortening += dl * q / (k.area_at(s_total - (i - 0.5) * dl) * 30.0e6);
            EXPECT_NEAR(LoadSettlementCurve.tip_load[m], q, 1e-9);
            EXPECT_NEAR(LoadSettlementCurve.top_load[m], q, 1e-9);
            EXPECT_NEAR(LoadSettlementCurve.top_movement[m], z + shortening, 1e-12);
            if (k.rows.empty()) {
                EXPECT_NEAR(LoadSettlementCurve.top_movement[m], z + q * s_total / (k.area_at(0) * 30.0e6), 1e-12);
            }
        }
    }
}

TEST_F(LoadTransferSolver, TipMovementsBuiltInOrTheUsersWhenSwitchedOnWithOne) {
    const double builtin[] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1, 2};
    struct Case {
        int units;
        std::int32_t enabled;
        std::vector<double> list;
        std::vector<double> expected;
    };
    std::vector<double> english_builtin, si_builtin;
    for (double z : builtin) {
        english_builtin.push_back(sp(z));
        si_builtin.push_back(sp(z) / IN_PER_M);
    }
    const std::vector<Case> cases = {
        {1, 0, {0.3, 0.7}, english_builtin},
        {1, 2, {0.3, 0.7}, english_builtin},  // only 1 switches the list on
        {1, 1, {0.3, 0.7}, {0.3, 0.7}},
        {2, 0, {0.3, 0.7}, si_builtin},
        {2, 1, {0.003, 0.007}, {0.003, 0.007}},  // the user's are in metres already
        {1, 1, {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "units " << k.units << " enabled " << k.enabled << " "
                                        << k.list.size());
        PileCase c;
        c.units = k.units;
        if (k.units == 2) {
            c.od = 300.0;
            c.id = 280.0;
            c.length = 6.0;
            c.increment = 0.5;
        }
        c.tips = k.list;
        set_pile(c);
        TipMovementList.enabled = k.enabled;
        TipMovementList.count = static_cast<std::int32_t>(k.list.size());
        const SolverOutput out = run_solver();
        const SolverPlot plot = split_plot(out.plot);
        ASSERT_EQ(LoadSettlementCurve.movement_count, static_cast<std::int32_t>(k.expected.size()));
        EXPECT_EQ(plot.movement_count, static_cast<int>(k.expected.size()));
        EXPECT_EQ(plot.distribution.size(), k.expected.size() * static_cast<std::size_t>(node_count(c)));
        for (std::size_t m = 0; m < k.expected.size(); ++m) {
            EXPECT_EQ(LoadSettlementCurve.tip_movement[static_cast<long>(m) + 1], k.expected[m]) << m + 1;
        }
    }
}

TEST_F(LoadTransferSolver, PrintingIncrementChoosesTheDistributionRows) {
    struct Case {
        std::int32_t increment;
        std::vector<int> elements;  // from the tip, N = 21
    };
    const Case cases[] = {
        {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}},
        {4, {1, 5, 9, 13, 17, 21}},
        {3, {1, 4, 7, 10, 13, 16, 19, 21}},
        {25, {1, 21}},
        {0, {1, 21}},
        {-2, {1, 21}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.increment);
        PileCase c;
        c.tips = {0.3, 3.0};
        set_pile(c);
        AnalysisOptions.printing_increment = k.increment;
        const SolverOutput out = run_solver();
        const SolverPlot plot = split_plot(out.plot);
        ASSERT_EQ(plot.distribution.size(), 2 * k.elements.size());
        for (int m = 0; m < 2; ++m) {
            const March expected = plateau_march(c, c.tips[static_cast<std::size_t>(m)]);
            for (std::size_t j = 0; j < k.elements.size(); ++j) {
                const ElementRow& r = expected.rows[static_cast<std::size_t>(k.elements[j] - 1)];
                EXPECT_EQ(plot.distribution[static_cast<std::size_t>(m) * k.elements.size() + j],
                          distribution_row(r.position / 12.0, r.load / 1000.0, r.movement))
                    << "element " << k.elements[j];
            }
        }
    }
}

TEST_F(LoadTransferSolver, LayerCurvesForEachThickPairOfPoints) {
    // Sand 0-10 ft, clay 10-20 ft touching it, a 5-ft gap, sand 25-40 ft over
    // silt. The joint at 10 ft is skipped; the gap gets curves of its own.
    // With two grid nodes the node curves take only slots 1 and 2, so the
    // layer curves behind them stay readable.
    for (double stickup : {0.0, 4.0}) {
        SCOPED_TRACE(stickup);
        PileCase c;
        c.length = 30.0;
        c.increment = 30.0;
        c.stickup = stickup;
        set_pile(c);
        set_soil({{0.0, 1.0, 30.0, 0.0, 0.0},
                  {10.0, 1.0, 34.0, 0.0, 0.0},
                  {10.0, 2.0, 0.0, 0.0, 0.0},
                  {20.0, 2.0, 0.0, 0.0, 0.0},
                  {25.0, 1.0, 36.0, 0.0, 0.0},
                  {40.0, 3.0, 28.0, 0.0, 0.0}});
        DepthGrid.capped_unit_friction[1] = 0.0;
        DepthGrid.capped_unit_friction[2] = 2.88;  // 20 psi at the tip, 30 ft
        const SolverOutput out = run_solver();
        const double hs = stickup * 12.0;
        struct Curve {
            double depth_in;
            std::int32_t kind;
            double phi;
        };
        const Curve curves[] = {
            {0.5, 1, 30.0 + 4.0 * 0.5 / 120.0},     {60.0, 1, 32.0},  {119.5, 1, 30.0 + 4.0 * 119.5 / 120.0},
            {120.5, 2, 0.0},                        {180.0, 2, 0.0},  {239.5, 2, 0.0},
            {240.5, 3, 36.0 * 0.5 / 60.0},          {270.0, 3, 18.0}, {299.5, 3, 36.0 * 59.5 / 60.0},
            {300.5, 3, 36.0 - 8.0 * 0.5 / 180.0},   {390.0, 3, 32.0}, {479.5, 3, 36.0 - 8.0 * 179.5 / 180.0},
        };
        const int first = stickup > 0 ? 4 : 1;
        ASSERT_EQ(TzCurveTable.curve_count, first - 1 + 12);
        for (int j = 0; j < 12; ++j) {
            const int k = first + j;
            const Curve& e = curves[j];
            SCOPED_TRACE(k);
            if (k <= 2) continue;  // taken by the node curves
            EXPECT_EQ(TzCurveTable.number[k], k);
            EXPECT_EQ(TzCurveTable.point_count[k], 10);
            EXPECT_DOUBLE_EQ(TzCurveTable.depth[k], e.depth_in + hs);
            EXPECT_EQ(TzCurveTable.curve_kind[k], e.kind);
            EXPECT_NEAR(TzCurveTable.friction_angle[k], e.phi, 1e-12);
            const double t_max = std::min(e.depth_in, 360.0) / 360.0 * 20.0;
            EXPECT_NEAR(TzCurveTable.t_max[k], t_max, 1e-12);
            // Clay curves fall to the residual 0.9 t_max, the others stay.
            EXPECT_NEAR(TzCurveTable.load_transfer(10, k), (e.kind == 2 ? sp(0.9) : 1.0) * t_max, 1e-12);
            EXPECT_DOUBLE_EQ(TzCurveTable.movement(10, k), 20.0 * sp(0.01) * 12.0);
        }
        if (stickup > 0) {
            EXPECT_DOUBLE_EQ(TzCurveTable.depth[3], 48.0 - 0.5);
            EXPECT_EQ(TzCurveTable.t_max[3], 0.0);
            EXPECT_EQ(TzCurveTable.load_transfer(6, 3), 0.0);
        }
        // The printout leaves the stick-up curves out, numbers from 1 and
        // gives depths below the ground in feet.
        const SolverPlot plot = split_plot(out.plot);
        ASSERT_EQ(plot.curve_count, 12);
        for (int j = 0; j < 12; ++j) {
            const std::string record =
                blanks(8) + i_field(j + 1, 5) + i_field(10, 11) + e_field(curves[j].depth_in / 12.0, 16, 4);
            EXPECT_EQ(plot.curves[static_cast<std::size_t>(11 * j)], record) << j + 1;
        }
        // The report holds the heading, the same curve records, then the tip curve.
        ASSERT_GE(out.report.size(), 3u + 12 * 11 + 6 + 10);
        const std::vector<std::string> heading = tz_heading_records(true);
        for (std::size_t i = 0; i < heading.size(); ++i) EXPECT_EQ(out.report[i], heading[i]);
        for (std::size_t i = 0; i < plot.curves.size(); ++i) EXPECT_EQ(out.report[3 + i], plot.curves[i]) << i;
        const std::vector<std::string> tip = tip_heading_records(true);
        for (std::size_t i = 0; i < tip.size(); ++i) EXPECT_EQ(out.report[3 + 132 + i], tip[i]);
        for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(out.report[3 + 132 + 6 + i], plot.tip[i]);
        EXPECT_EQ(out.report.size(), 3u + 132 + 6 + 10);
    }
    // Pairs closer than 0.11 ft, or 0.11 m in SI (not 0.11 ft converted,
    // 0.0335 m), are joints, not layers.
    struct Joint {
        int units;
        double gap_bottom;
        std::int32_t expected;
    };
    for (const Joint& j : {Joint{1, 10.05, 6}, Joint{1, 10.2, 9}, Joint{2, 10.05, 6}}) {
        const double gap_bottom = j.gap_bottom;
        const std::int32_t expected = j.expected;
        SCOPED_TRACE(testing::Message() << j.units << " " << gap_bottom);
        PileCase c;
        c.units = j.units;
        if (j.units == 2) {
            c.od = 610.0;
            c.id = 570.0;
        }
        set_pile(c);
        set_soil({{0.0, 1.0, 30.0, 0.0, 0.0}, {10.0, 1.0, 30.0, 0.0, 0.0}, {gap_bottom, 1.0, 30.0, 0.0, 0.0},
                  {20.0, 1.0, 30.0, 0.0, 0.0}});
        const SolverOutput out = run_solver();
        EXPECT_EQ(TzCurveTable.curve_count, expected);
        EXPECT_EQ(out.plot.at(0), count_record(expected));
    }
}

TEST_F(LoadTransferSolver, PrintSwitchOtherThanOneLeavesTheLayerCurvesOut) {
    PileCase c;
    set_pile(c);
    const SolverOutput out = run_solver(0);
    ASSERT_EQ(out.report.size(), 16u);  // the tip curve alone
    const std::vector<std::string> tip = tip_heading_records(true);
    for (std::size_t i = 0; i < tip.size(); ++i) EXPECT_EQ(out.report[i], tip[i]);
    const SolverPlot plot = split_plot(out.plot, false);
    EXPECT_EQ(plot.movement_count, 3);
}

TEST_F(LoadTransferSolver, TipCurveRowsInKipsAndInchesOrKilonewtonsAndMetres) {
    for (int units : {1, 2}) {
        SCOPED_TRACE(units);
        PileCase c;
        c.units = units;
        if (units == 2) {
            c.od = 610.0;
            c.id = 570.0;
            c.length = 6.0;
            c.increment = 0.5;
            c.q_ult = 1500.0;
        }
        set_pile(c);
        const SolverOutput out = run_solver();
        const SolverPlot plot = split_plot(out.plot);
        const double d = units == 1 ? 12.0 : 0.61;
        for (int p = 1; p <= 10; ++p) {
            const std::size_t i = static_cast<std::size_t>(p - 1);
            const std::string row = e_field(QZ_Q_OVER_QULT[i] * c.q_ult, 18, 4) + e_field(QZ_Z_OVER_D[i] * d, 19, 4);
            EXPECT_EQ(plot.tip[i], row) << p;
        }
        // SI turns the diameters into metres in place.
        EXPECT_EQ(PileInput.outside_diameter, units == 1 ? 12.0 : 0.61);
        EXPECT_EQ(PileInput.inside_diameter, units == 1 ? 11.0 : 0.57);
        const std::vector<std::string> heading = tz_heading_records(units == 1);
        EXPECT_EQ(out.report[1], heading[1]);
    }
}

TEST_F(LoadTransferSolver, ArmyCorpsTipTakesTypeAndReferenceMovementAtTheTip) {
    // The 20-ft pile's tip: z_r from the sublayer that starts there, the soil
    // type of the first point at or below it, the friction angle at it.
    PileCase c;
    const int n = node_count(c);
    const double q_ult = 50000.0, z_ref_default = sp(0.05) * 12.0;
    struct Case {
        const char* name;
        std::vector<SoilPoint> soil;
        double z_r, expected_q10;
    };
    const std::vector<Case> cases = {
        {"sand, z_r given", {{0.0, 1.0, 32.0, 0, 0}, {100.0, 1.0, 32.0, 0, 0}}, 0.4,
         q_ult * std::pow(2.0 / 0.4, sp(0.333))},
        {"the point at the tip is sand", {{0.0, 1.0, 32.0, 0, 0}, {20.0, 1.0, 32.0, 0, 0}, {20.0, 2.0, 0.0, 0, 0},
                                          {100.0, 2.0, 0.0, 0, 0}},
         0.0, q_ult * std::pow(2.0 / z_ref_default, sp(0.333))},
        {"first point below the tip is sand", {{0.0, 2.0, 0.0, 0, 0}, {19.5, 2.0, 0.0, 0, 0}, {19.5, 1.0, 30.0, 0, 0},
                                               {100.0, 1.0, 30.0, 0, 0}},
         0.0, q_ult * std::sqrt(2.0 / z_ref_default)},
        {"first point below the tip is clay", {{0.0, 1.0, 30.0, 0, 0}, {19.5, 1.0, 30.0, 0, 0}, {19.5, 2.0, 0.0, 0, 0},
                                               {100.0, 2.0, 0.0, 0, 0}},
         0.0, q_ult},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        set_pile(c);
        AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
        set_soil(k.soil);
        SublayerProfile.tip_reference_movement[n - 1] = 9.0;
        SublayerProfile.tip_reference_movement[n] = k.z_r;
        SublayerProfile.tip_reference_movement[n + 1] = 7.0;
        run_solver();
        EXPECT_NEAR(QzCurve.tip_load[10], k.expected_q10, 1e-9 * q_ult);
    }
}

TEST_F(LoadTransferSolver, AnIterationThatDoesNotSettleIsBoundedAndReported) {
    // A very soft pile on a softening clay curve: the mid-element movement
    // jumps between the rising and the residual branch and never settles.
    PileCase c;
    c.length = 10.0;
    c.increment = 10.0;  // two nodes, two 60-in elements
    c.od = 12.0;
    c.q_ult = 0.0;
    c.area = 1.0;
    c.friction = 1.44;  // 10 psi
    c.tips = {0.5};
    set_pile(c);
    set_soil({{0.0, 2.0, 0.0, 1.0, 0.1}, {100.0, 2.0, 0.0, 1.0, 0.1}});
    // dL / 4 / AE x pi D dL t_max / 2 = 2 in: the rising branch throws the
    // movement beyond 2 z_c, the residual branch back below z_c.
    const double dl = 60.0, k = 2.0 / 10.0;
    PileInput.elastic_modulus = (dl / 4.0) * sp(3.1416) * 12.0 * dl / 2.0 / k;
    const SolverOutput out = run_solver();
    std::vector<std::string> messages;
    for (const std::string& r : out.report) {
        if (contains(r, "NOT CONVERGE")) messages.push_back(r);
    }
    ASSERT_FALSE(messages.empty());
    EXPECT_TRUE(contains(messages[0], e_field(0.5, 12, 4))) << messages[0];
    EXPECT_EQ(messages.size(), 1u);
    const std::size_t element = messages[0].rfind("ELEMENT");
    ASSERT_NE(element, std::string::npos) << messages[0];
    EXPECT_EQ(std::atoi(messages[0].c_str() + element + 7), 1) << messages[0];
    EXPECT_TRUE(std::isfinite(LoadSettlementCurve.top_load[1]));
    EXPECT_TRUE(std::isfinite(LoadSettlementCurve.top_movement[1]));
    EXPECT_EQ(LoadSettlementCurve.movement_count, 1);

    // A pile without stiffness: the first movement is not finite; the run
    // goes on with a message for each element.
    set_pile(PileCase{});
    PileInput.elastic_modulus = 0.0;
    const SolverOutput soft = run_solver();
    int count = 0;
    for (const std::string& r : soft.report) count += contains(r, "NOT CONVERGE") ? 1 : 0;
    EXPECT_EQ(count, 3 * node_count(PileCase{}));
    EXPECT_EQ(LoadSettlementCurve.movement_count, 3);
}

// ------------------------------------------------------------ whole runs

RunOutcome run_deck_here(const Deck& deck) { return pile_test::run_deck(deck); }

// The load-transfer part of a report and of a plot-data file, cut at the
// records whose layouts are fixed.
struct LoadTransferOutput {
    std::vector<std::string> curve_records;  // L4 / D5, 11 per curve
    std::vector<std::string> tip_rows;       // L5 / D6
    std::vector<std::string> settlement_rows;  // L7 / D8
    std::vector<std::string> distribution;     // D7
    int plot_curve_count = -1, plot_movement_count = -1;
};

// Checks every fixed record of the report from the closing notes to the end
// and the plot-data file's records after the capacity rows, and returns the
// variable rows. `curves` and `movements` are the expected counts,
// `rows_per_movement` the D7 rows of each movement.
LoadTransferOutput check_load_transfer_output(const RunOutcome& o, bool english, bool tension, int curves,
                                              int movements, int rows_per_movement) {
    LoadTransferOutput out;
    const std::vector<std::string> report = crlf_records(o.report);
    std::size_t at = index_of(report, blanks(12) + "NOTES:");
    EXPECT_LT(at, report.size()) << o.report;
    if (at >= report.size()) return out;
    at -= 2;
    auto expect_block = [&](const std::vector<std::string>& block, const char* what) {
        SCOPED_TRACE(what);
        for (const std::string& r : block) {
            EXPECT_LT(at, report.size());
            if (at >= report.size()) return;
            EXPECT_EQ(report[at], r) << "report record " << at;
            ++at;
        }
    };
    expect_block(notes_records(), "notes");
    if (tension) expect_block(self_weight_records(), "self-weight note");
    expect_block(banner_records(), "banner");
    expect_block(tz_heading_records(english), "t-z heading");
    for (int j = 1; j <= curves && at + 11 <= report.size(); ++j) {
        const std::string& c = report[at];
        EXPECT_EQ(c.substr(0, 24), blanks(8) + i_field(j, 5) + i_field(10, 11)) << c;
        EXPECT_EQ(c.size(), 40u) << c;
        for (int p = 0; p < 11; ++p) out.curve_records.push_back(report[at + static_cast<std::size_t>(p)]);
        for (int p = 1; p <= 10; ++p) {
            const std::string& r = report[at + static_cast<std::size_t>(p)];
            EXPECT_EQ(r.substr(0, 40), blanks(40)) << r;
            EXPECT_EQ(r.size(), 73u) << r;
        }
        at += 11;
    }
    expect_block(tip_heading_records(english), "tip heading");
    for (int p = 0; p < 10 && at < report.size(); ++p) out.tip_rows.push_back(report[at++]);
    expect_block(settlement_heading_records(english), "load-settlement heading");
    while (at < report.size()) out.settlement_rows.push_back(report[at++]);
    EXPECT_EQ(out.settlement_rows.size(), static_cast<std::size_t>(movements));
    for (const std::string& r : out.settlement_rows) EXPECT_EQ(r.size(), 65u) << r;

    // The plot-data file ends with D5 to D8, the same rows as the report.
    const std::vector<std::string> plot = crlf_records(o.plot);
    const std::size_t tail = 1 + 11 * static_cast<std::size_t>(curves) + 10 + 1 +
                             static_cast<std::size_t>(movements * rows_per_movement + movements);
    EXPECT_GE(plot.size(), tail);
    if (plot.size() < tail) return out;
    std::size_t p = plot.size() - tail;
    EXPECT_EQ(plot[p++], count_record(curves));
    for (const std::string& r : out.curve_records) EXPECT_EQ(plot[p++], r);
    for (const std::string& r : out.tip_rows) EXPECT_EQ(plot[p++], r);
    EXPECT_EQ(plot[p++], count_record(movements));
    for (int i = 0; i < movements * rows_per_movement; ++i) out.distribution.push_back(plot[p++]);
    for (const std::string& r : out.settlement_rows) EXPECT_EQ(plot[p++], r);
    return out;
}

class LoadTransferRun : public ::testing::Test {
protected:
    TempWorkDir dir;
};

TEST_F(LoadTransferRun, ReportSectionsAndPlotRecordsInEnglish) {
    // The default deck: stick-up 5 ft, one sand layer, 76 grid nodes,
    // printing increment 1, the 13 built-in tip movements.
    for (const char* loading : {"0  1.0", "1  1.0", "2  1.0"}) {
        SCOPED_TRACE(loading);
        const bool tension = loading[0] == '1';  // only 1 is tension
        Deck d;
        d.loading = loading;
        const RunOutcome o = run_deck_here(d);
        ASSERT_EQ(o.result, 0) << o.report << o.console;
        const LoadTransferOutput out = check_load_transfer_output(o, true, tension, 3, 13, 76);
        ASSERT_EQ(out.curve_records.size(), 33u);
        // Curves 0.5 in below the top of the layer, at its middle and 0.5 in
        // above its bottom, in feet; the sand curve's movements are those of
        // the default family with 0.01 D = 0.24 in.
        const double depths[] = {0.5 / 12.0, 50.0, (1200.0 - 0.5) / 12.0};
        for (int j = 0; j < 3; ++j) {
            const std::string& c = out.curve_records[static_cast<std::size_t>(11 * j)];
            EXPECT_EQ(c.substr(24), e_field(depths[j], 16, 4)) << c;
            for (int p = 1; p <= 10; ++p) {
                const std::string& r = out.curve_records[static_cast<std::size_t>(11 * j + p)];
                EXPECT_EQ(r.substr(57), e_field(DEFAULT_Z[static_cast<std::size_t>(p - 1)] * sp(0.01) * 24.0, 16, 4))
                    << r;
                if (p > 6) {  // sand: flat beyond the reference movement
                    EXPECT_EQ(r.substr(40, 17), out.curve_records[static_cast<std::size_t>(11 * j + 6)].substr(40, 17));
                }
            }
            EXPECT_EQ(out.curve_records[static_cast<std::size_t>(11 * j + 1)].substr(40, 17), e_field(0.0, 17, 4));
        }
        // The tip movements column: the built-in list, smallest first.
        const double builtin[] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1, 2};
        for (std::size_t m = 0; m < out.settlement_rows.size(); ++m) {
            EXPECT_EQ(out.settlement_rows[m].substr(49), e_field(sp(builtin[m]), 16, 4));
        }
        // The tip curve: the default q-z movements of a 24-in pile.
        for (std::size_t p = 0; p < out.tip_rows.size(); ++p) {
            EXPECT_EQ(out.tip_rows[p].substr(18), e_field(QZ_Z_OVER_D[p] * 24.0, 19, 4));
        }
        EXPECT_EQ(o.errors, "");
    }
}

TEST_F(LoadTransferRun, ReportSectionsAndPlotRecordsInSi) {
    // 24 m with 1 m of stick-up, 0.5-m increments: 47 grid nodes.
    const RunOutcome o = run_deck_here(pile_test::si_deck());
    ASSERT_EQ(o.result, 0) << o.report << o.console;
    const LoadTransferOutput out = check_load_transfer_output(o, false, false, 3, 13, 47);
    ASSERT_EQ(out.curve_records.size(), 33u);
    const double depths[] = {0.01, 15.0, 30.0 - 0.01};
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(out.curve_records[static_cast<std::size_t>(11 * j)].substr(24), e_field(depths[j], 16, 4));
        // Movements in metres: 0.01 D with D = 0.61 m.
        EXPECT_EQ(out.curve_records[static_cast<std::size_t>(11 * j + 10)].substr(57),
                  e_field(20.0 * sp(0.01) * 0.61, 16, 4));
    }
    const double builtin[] = {0.0001, 0.001, 0.005, 0.01, 0.02, 0.05, 0.08, 0.1, 0.2, 0.5, 0.8, 1, 2};
    for (std::size_t m = 0; m < out.settlement_rows.size(); ++m) {
        EXPECT_EQ(out.settlement_rows[m].substr(49), e_field(sp(builtin[m]) / IN_PER_M, 16, 4));
    }
    for (std::size_t p = 0; p < out.tip_rows.size(); ++p) {
        EXPECT_EQ(out.tip_rows[p].substr(18), e_field(QZ_Z_OVER_D[p] * 0.61, 19, 4));
    }
    // The diameters stay in metres after the run.
    EXPECT_EQ(PileInput.outside_diameter, 0.61);
    EXPECT_EQ(PileInput.inside_diameter, 0.57);
}

TEST_F(LoadTransferRun, WithoutFrictionTheHeadCarriesTheTipLoadAndShortensElastically) {
    // A zero-friction length as long as the whole pile, counted from the
    // head: no element sheds load. The head load is the tip load, the head
    // movement the tip movement plus Q_tip S / AE, with AE from the input's
    // cross-section area.
    struct Case {
        const char* name;
        Deck deck;
        PileCase pile;
    };
    std::vector<Case> cases(2);
    cases[0].name = "English";
    cases[0].deck.options = "80.0  1.0  1  0.0  4  0  0";
    cases[0].deck.depths = "100.0  20.0";
    cases[0].deck.area = "0  1";
    cases[0].deck.tips = "1\r\n3\r\n0.3\r\n0.6\r\n1.2";
    cases[0].pile.length = 75.0;
    cases[0].pile.stickup = 5.0;
    cases[0].pile.zero_friction = 80.0;
    cases[0].pile.od = 24.0;
    cases[0].pile.id = 22.5;
    cases[0].pile.modulus = 29.0e6;
    cases[0].pile.area = 20.0;
    cases[0].pile.tips = {0.3, 0.6, 1.2};
    cases[1].name = "SI";
    cases[1].deck = pile_test::si_deck();
    cases[1].deck.options = "24.0  0.5  1  0.0  4  0  0";
    cases[1].deck.depths = "30.0  0.02";
    cases[1].deck.area = "0  1";
    cases[1].deck.tips = "1\r\n3\r\n0.005\r\n0.01\r\n0.03";
    cases[1].pile.units = 2;
    cases[1].pile.length = 23.0;
    cases[1].pile.stickup = 1.0;
    cases[1].pile.increment = 0.5;
    cases[1].pile.zero_friction = 24.0;
    cases[1].pile.od = 610.0;
    cases[1].pile.id = 570.0;
    cases[1].pile.modulus = 2.0e8;
    cases[1].pile.area = 0.02;
    cases[1].pile.tips = {0.005, 0.01, 0.03};
    for (Case& k : cases) {
        SCOPED_TRACE(k.name);
        const bool english = k.pile.units == 1;
        const RunOutcome o = run_deck_here(k.deck);
        ASSERT_EQ(o.result, 0) << o.report << o.console;
        const int n = node_count(k.pile);
        ASSERT_EQ(DepthGrid.point_count, n);
        // The tip capacity handed over is the one input taken from the run.
        k.pile.q_ult = DepthGrid.end_bearing[n];
        ASSERT_GT(k.pile.q_ult, 0.0);
        const LoadTransferOutput out = check_load_transfer_output(o, english, false, 3, 3, n);
        ASSERT_EQ(out.distribution.size(), static_cast<std::size_t>(3 * n));
        const double s_total = english ? 960.0 : 24.0, ae = k.pile.area * k.pile.modulus;
        const double to_kips = english ? 1000.0 : 1.0;
        const double d = english ? 24.0 : 0.61;
        for (int m = 1; m <= 3; ++m) {
            const double z = k.pile.tips[static_cast<std::size_t>(m - 1)];
            SCOPED_TRACE(z);
            const double q = default_tip_load(z, d, english ? k.pile.q_ult * 1000.0 : k.pile.q_ult);
            EXPECT_NEAR(LoadSettlementCurve.tip_load[m], q, 1e-12 * q);
            EXPECT_NEAR(LoadSettlementCurve.top_load[m], q, 1e-12 * q);
            EXPECT_NEAR(LoadSettlementCurve.top_movement[m], z + q * s_total / ae, 1e-12);
            EXPECT_EQ(out.settlement_rows[static_cast<std::size_t>(m - 1)],
                      e_field(q / to_kips, 17, 4) + e_field(z + q * s_total / ae, 16, 4) + e_field(q / to_kips, 16, 4) +
                          e_field(z, 16, 4));
            // Load distribution: positions in feet or metres, loads in kips
            // or kN, movements in inches or metres; the load stays Q_tip.
            const March expected = plateau_march(k.pile, z);
            for (int i = 1; i <= n; ++i) {
                const ElementRow& r = expected.rows[static_cast<std::size_t>(i - 1)];
                EXPECT_EQ(r.load, q);
                EXPECT_EQ(out.distribution[static_cast<std::size_t>((m - 1) * n + i - 1)],
                          distribution_row(english ? r.position / 12.0 : r.position, q / to_kips, r.movement))
                    << "element " << i;
            }
        }
        // The ten tip-curve rows: loads in kips or kN.
        for (std::size_t p = 0; p < 10; ++p) {
            EXPECT_EQ(out.tip_rows[p], e_field(QZ_Q_OVER_QULT[p] * k.pile.q_ult, 18, 4) +
                                           e_field(QZ_Z_OVER_D[p] * d, 19, 4));
        }
    }
}

TEST_F(LoadTransferRun, StickUpKeepsTheLayerCurvesAndTheirCount) {
    // The same embedded pile with and without 5 ft of stick-up: the printed
    // layer curves are the same records; the stick-up adds three curves that
    // are built but not printed, and moves the node curves down by 60 in.
    Deck with_stickup;
    Deck without = with_stickup;
    without.pile_line = "0.0  0.0  24.0  22.5  29000000.0  75.0  0.0";
    const RunOutcome a = run_deck_here(with_stickup);
    ASSERT_EQ(a.result, 0) << a.report;
    EXPECT_EQ(TzCurveTable.curve_count, 6);
    EXPECT_EQ(TzCurveTable.depth[1], 60.0);
    EXPECT_EQ(TzCurveTable.t_max[1], 0.0);
    EXPECT_EQ(TzCurveTable.depth[76], 60.0 + 900.0);
    const LoadTransferOutput out_a = check_load_transfer_output(a, true, false, 3, 13, 76);

    const RunOutcome b = run_deck_here(without);
    ASSERT_EQ(b.result, 0) << b.report;
    EXPECT_EQ(TzCurveTable.curve_count, 3);
    EXPECT_EQ(TzCurveTable.depth[1], 0.0);
    const LoadTransferOutput out_b = check_load_transfer_output(b, true, false, 3, 13, 76);
    EXPECT_EQ(out_a.curve_records, out_b.curve_records);
    EXPECT_EQ(out_a.tip_rows, out_b.tip_rows);
}

TEST_F(LoadTransferRun, UserTipMovementsOnlyWithSwitchOne) {
    struct Case {
        const char* tips;
        std::vector<double> movements;
    };
    const Case cases[] = {
        {"1\r\n3\r\n0.05\r\n0.4\r\n1.5", {0.05, 0.4, 1.5}},
        {"1\r\n0", {}},
        {"2", {sp(0.0001), sp(0.001), sp(0.005), sp(0.01), sp(0.02), sp(0.05), sp(0.08), sp(0.1), sp(0.2), sp(0.5),
               sp(0.8), 1, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tips);
        Deck d;
        d.tips = k.tips;
        const RunOutcome o = run_deck_here(d);
        ASSERT_EQ(o.result, 0) << o.report;
        const int count = static_cast<int>(k.movements.size());
        const LoadTransferOutput out = check_load_transfer_output(o, true, false, 3, count, 76);
        for (std::size_t m = 0; m < k.movements.size() && m < out.settlement_rows.size(); ++m) {
            EXPECT_EQ(out.settlement_rows[m].substr(49), e_field(k.movements[m], 16, 4));
        }
    }
}

TEST_F(LoadTransferRun, PrintingIncrementThinsTheLoadDistribution) {
    // 76 elements, every fourth from the tip and the top one: 1, 5, ..., 73, 76.
    Deck d;
    d.counts = "1  4  2  0";
    d.tips = "1\r\n2\r\n0.1\r\n0.5";
    const RunOutcome o = run_deck_here(d);
    ASSERT_EQ(o.result, 0) << o.report;
    const LoadTransferOutput out = check_load_transfer_output(o, true, false, 3, 2, 20);
    ASSERT_EQ(out.distribution.size(), 40u);
    const double dl = 960.0 / 76.0;
    for (int m = 0; m < 2; ++m) {
        for (int j = 0; j < 20; ++j) {
            const int element = j < 19 ? 1 + 4 * j : 76;
            const std::string& row = out.distribution[static_cast<std::size_t>(20 * m + j)];
            EXPECT_EQ(row.substr(0, 13), blanks(3) + e_field((960.0 - (element - 0.5) * dl) / 12.0, 10, 3)) << row;
        }
    }
}

TEST_F(LoadTransferRun, SingleNodeGridSkipsTheAnalysisWithResultOne) {
    // 0.5 ft embedded with a 1-ft increment: one grid node.
    Deck d;
    d.pile_line = "0.0  0.0  24.0  22.5  29000000.0  5.5  5.0";
    const RunOutcome o = run_deck_here(d);
    EXPECT_EQ(o.result, 1);
    EXPECT_TRUE(contains(o.report, "API RP-2A")) << o.report;  // the capacity table stays
    EXPECT_TRUE(contains(o.report, "ONE NODE")) << o.report;
    EXPECT_TRUE(contains(o.console, "ONE NODE")) << o.console;
    EXPECT_FALSE(contains(o.report, "COMPUTE LOAD-DISTRIBUTION"));
    EXPECT_FALSE(contains(o.report, "LOAD VERSUS SETTLEMENT"));
}

TEST_F(LoadTransferRun, AreaTableSelectedWithoutRowsIsRejectedOnReading) {
    for (const char* area : {"0  2", "0  5"}) {
        SCOPED_TRACE(area);
        Deck d;
        d.area = area;
        const RunOutcome o = run_deck_here(d);
        EXPECT_EQ(o.result, 1);
        EXPECT_TRUE(contains(o.report, "AREA")) << o.report;
        EXPECT_TRUE(contains(o.report, "COMPUTATION DOES NOT PROCEED")) << o.report;
        EXPECT_FALSE(contains(o.report, "API RP-2A")) << o.report;
        EXPECT_FALSE(contains(o.report, "NOTES:"));
    }
    // With rows the table gives the stiffness: 20 in^2 over the upper 40 ft,
    // 10 in^2 below; without friction the head moves by the tip movement plus
    // Q_tip dL (38 / 20 + 38 / 10) / E.
    Deck d;
    d.options = "80.0  1.0  1  0.0  4  0  0";
    d.area = "4  2\r\n0.0  20.0\r\n40.0  20.0\r\n40.0  10.0\r\n80.0  10.0";
    d.tips = "1\r\n1\r\n0.6";
    const RunOutcome o = run_deck_here(d);
    ASSERT_EQ(o.result, 0) << o.report;
    const double q = default_tip_load(0.6, 24.0, DepthGrid.end_bearing[76] * 1000.0);
    const double dl = 960.0 / 76.0;
    EXPECT_NEAR(LoadSettlementCurve.top_load[1], q, 1e-12 * q);
    EXPECT_NEAR(LoadSettlementCurve.top_movement[1], 0.6 + q * dl * (38.0 / 20.0 + 38.0 / 10.0) / 29.0e6, 1e-12);
}

// ------------------------------------------ tip bearing factor of 0

// A 12-in closed-ended steel pipe, 18 ft long, no stick-up, no tip
// averaging, a length increment of 1 ft and a row every fifth node (19
// nodes; rows at 0, 5, 10, 15 and 18 ft), with the user units, FHWA, USACE,
// Revised Lambda, API RP-2A and NGI selected and the cone-penetration
// methods on (the CPT profile rises from 0 at the surface to 100000 psf at
// 50 ft). The tip layer is clay (su 2500 psf) below 3 ft of sand, or sand
// (phi 32, Nq 0) below 10 ft of clay; 120 pcf throughout. Only the tip layer
// carries user units (1000 psf friction, 30000 psf end bearing), and the
// LRFD bearing factor at both of its points is `bearing_factor`; every other
// LRFD factor is 1.0. Six layer curves: three per layer.
Deck tip_factor_deck(bool clay_tip, const std::string& bearing_factor, int load_transfer) {
    Deck d;
    d.counts = "1  5  4  1";
    d.pile_line = "0.0  0.0  12.0  0.0  29000000.0  18.0  0.0  0  0.0  0";
    d.enhanced_end = "0.0  0.0  0.0";
    d.options = "0.0  1.0  1  0.0  " + std::to_string(load_transfer) + "  1  0";
    d.methods = "1  1  1  1  1  1  0  0  0";
    d.depths = "25.0  0.0";
    const std::string sand = "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  ";
    const std::string clay = "0.0  0.0  2500.0  1250.0  0.0  25.0  0.0  ";
    const std::string upper = "0.0  0.0  1.0  1.0  0.0  0.0  0.0";
    const std::string tip = "1000.0  30000.0  1.0  " + bearing_factor + "  0.0  0.0  0.0";
    const std::string sand_point = "1.0  1.0  120.0  32.0  0.0", clay_point = "2.0  0.8  120.0  0.0  0.0";
    if (clay_tip) {
        d.soil = {"0.0  " + sand_point,  sand + upper, "3.0  " + sand_point,  sand + upper,
                  "3.0  " + clay_point,  clay + tip,   "25.0  " + clay_point, clay + tip};
    } else {
        d.soil = {"0.0  " + clay_point,  clay + upper, "10.0  " + clay_point, clay + upper,
                  "10.0  " + sand_point, sand + tip,   "25.0  " + sand_point, sand + tip};
    }
    return d;
}

// Hand calculation of the tip end bearing, before the LRFD factor: the unit
// end bearing averaged over the sublayer above the tip (17 to 18 ft, stress
// 2.04 to 2.16 ksf) on At = 0.7853975 ft^2.
//   user units, either tip: 30 ksf, 23.561926 kip.
//   clay tip, FHWA, USACE, Revised Lambda, API RP-2A and NGI: 9 su =
//     22.5 ksf, 17.671444 kip.
//   sand tip, FHWA: Nq' = alpha_t x Nq = 0.6256 x 40.4 = 25.27 (phi 32, L/D
//     below 20) gives 51.6 ksf and more, above the limit 2 x 16.5 tsf = 33
//     ksf: 25.918118 kip.
//   sand tip, USACE: critical depth 10 D = 10 ft, where the stress is 1.2
//     ksf; the first sand sublayer below 11 ft fixes that limit, and Nq 30
//     gives 36 ksf: 28.274311 kip.
//   sand tip, Revised Lambda and API RP-2A: Nq = 28 at phi - 5 = 27 degrees,
//     28 x 2.1 ksf = 58.8 ksf, below the limit of 140 ksf: 46.181375 kip.
//   sand tip, NGI: qc = 34 ksf at the sublayer's top (17 ft); Dr = 0.4
//     ln(qc / (22 sqrt(2.1168 s))) and 0.8 qc / (1 + Dr^2) give 26.823692
//     ksf at the top and 26.748811 ksf at the bottom: 21.037856 kip.
const double TIP_USER = 23.561926, TIP_CLAY = 17.671444, TIP_SAND_FHWA = 25.918118, TIP_SAND_USACE = 28.274311,
             TIP_SAND_API = 46.181375, TIP_SAND_NGI = 21.037856;

// The ten rows of the tip curve of the 12-in pile for an ultimate tip load
// of q_ult kip: the default family, or the Army Corps family, which grows as
// (z / 0.05 D)^0.333 past the ultimate load on the sand tip (phi 32, no
// reference movement given) and is capped at it on the clay tip.
std::vector<std::string> tip_rows_of(int method, bool clay_tip, double q_ult) {
    std::vector<std::string> rows;
    for (std::size_t p = 0; p < 10; ++p) {
        double ratio, z;
        if (method == ListedMethod::ARMY_CORPS) {
            z = ARMY_CORPS_TIP_Z[p];
            ratio = clay_tip ? std::min(1.0, 0.5 * std::sqrt(z / (sp(0.01) * 12.0)))
                             : std::pow(z / (sp(0.05) * 12.0), sp(0.333));
        } else {
            z = QZ_Z_OVER_D[p] * 12.0;
            ratio = QZ_Q_OVER_QULT[p];
        }
        rows.push_back(e_field(ratio * q_ult, 18, 4) + e_field(z, 19, 4));
    }
    return rows;
}

// A bearing factor of 0 at the tip takes the end bearing out of every table
// there, but the load-transfer analysis must still get the end bearing
// before the factoring (the factored one cannot be divided back), whichever
// method drives it. The tip curve of each method, in the report and the
// plot-data file, is the hand calculation's and the same as that of the deck
// with the factor 1.0, whose table prints the unfactored end bearing.
TEST_F(LoadTransferRun, ZeroBearingFactorAtTheTipLeavesTheTipCurveItsUnfactoredEndBearing) {
    struct Case {
        const char* what;
        int method;
        bool clay_tip;
        double q_ult;  // kip
    };
    const Case cases[] = {
        {"user units, clay tip", ListedMethod::USER_UNITS, true, TIP_USER},
        {"FHWA, clay tip", ListedMethod::FHWA, true, TIP_CLAY},
        {"USACE, clay tip", ListedMethod::ARMY_CORPS, true, TIP_CLAY},
        {"Revised Lambda, clay tip", ListedMethod::REVISED_LAMBDA, true, TIP_CLAY},
        {"API RP-2A, clay tip", ListedMethod::API_RP2A, true, TIP_CLAY},
        {"NGI, clay tip", ListedMethod::NGI, true, TIP_CLAY},
        {"user units, sand tip", ListedMethod::USER_UNITS, false, TIP_USER},
        {"FHWA, sand tip", ListedMethod::FHWA, false, TIP_SAND_FHWA},
        {"USACE, sand tip", ListedMethod::ARMY_CORPS, false, TIP_SAND_USACE},
        {"Revised Lambda, sand tip", ListedMethod::REVISED_LAMBDA, false, TIP_SAND_API},
        {"API RP-2A, sand tip", ListedMethod::API_RP2A, false, TIP_SAND_API},
        {"NGI, sand tip", ListedMethod::NGI, false, TIP_SAND_NGI},
    };
    // The capacity curves of the plot-data file: the user units first, then
    // FHWA, USACE, Revised Lambda, API RP-2A and NGI, five rows each.
    auto tip_row = [](const std::vector<std::string>& plot, int method) {
        const int curve = method == ListedMethod::USER_UNITS ? 0 : method < ListedMethod::USER_UNITS ? method : 5;
        const std::size_t at = static_cast<std::size_t>(5 + 5 * curve);
        return at < plot.size() ? plot[at] : std::string("<no row>");
    };
    auto end_bearing_field = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%8.1f", v);
        return std::string(buf);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RunOutcome unfactored = run_deck_here(tip_factor_deck(c.clay_tip, "1.0", c.method));
        ASSERT_EQ(unfactored.result, 0) << unfactored.report << unfactored.console << unfactored.errors;
        const LoadTransferOutput reference = check_load_transfer_output(unfactored, true, false, 6, 13, 5);
        const RunOutcome o = run_deck_here(tip_factor_deck(c.clay_tip, "0.0", c.method));
        ASSERT_EQ(o.result, 0) << o.report << o.console << o.errors;
        const LoadTransferOutput out = check_load_transfer_output(o, true, false, 6, 13, 5);

        // The method's capacity curve at the tip (18 ft): the end bearing of
        // the hand calculation with the factor 1.0, none with 0.
        const std::vector<std::string> plot_unfactored = crlf_records(unfactored.plot), plot = crlf_records(o.plot);
        ASSERT_FALSE(plot.empty());
        EXPECT_EQ(plot[0], i_field(6, 12) + i_field(5, 12) + i_field(1, 12) + i_field(c.method, 12));
        const std::string row_unfactored = tip_row(plot_unfactored, c.method), row = tip_row(plot, c.method);
        EXPECT_EQ(row_unfactored.substr(0, 9), blanks(4) + "18.00") << row_unfactored;
        EXPECT_EQ(row_unfactored.substr(21, 8), end_bearing_field(c.q_ult)) << row_unfactored;
        EXPECT_EQ(row.substr(0, 21), row_unfactored.substr(0, 21)) << row;
        EXPECT_EQ(row.substr(21, 8), end_bearing_field(0.0)) << row;

        // The tip curve reaches the unfactored end bearing.
        EXPECT_EQ(out.tip_rows, tip_rows_of(c.method, c.clay_tip, c.q_ult));
        EXPECT_EQ(out.tip_rows, reference.tip_rows);
        EXPECT_NEAR(DepthGrid.end_bearing[19], c.q_ult, 1e-5);
        EXPECT_EQ(o.errors, "");
    }
}

// ------------------------------------------------------ verification curves

const char* const OUTSIDE_SOIL_MESSAGE = "CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE";

std::string verification_curve_record(int i, double depth) {
    return blanks(8) + i_field(i, 5) + i_field(10, 11) + e_field(depth, 16, 4);
}

// The curve record of list position i and its ten point records.
std::vector<std::string> verification_curve_records(int i, double depth, const std::vector<double>& t,
                                                    const std::vector<double>& z) {
    std::vector<std::string> out = {verification_curve_record(i, depth)};
    for (std::size_t p = 0; p < 10; ++p) out.push_back(blanks(40) + e_field(t[p], 17, 4) + e_field(z[p], 16, 4));
    return out;
}

void append(std::vector<std::string>& to, const std::vector<std::string>& records) {
    to.insert(to.end(), records.begin(), records.end());
}

const std::vector<double> DEFAULT_SAND_T = {0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1, 1, 1, 1, 1};

std::vector<double> default_clay_t(double r) { return {0, sp(0.3), sp(0.5), sp(0.75), sp(0.9), 1, r, r, r, r}; }

// The records the verification curves read, set by hand: grid nodes 1 ft (or
// 1 m) apart from the ground down to 25 ft (m), whose unit friction makes
// t_max at a depth of d ft (m) d + 1 psi (kPa); a 24-in (0.61-m) pile; one
// sand layer from 0 to 20 unless a test sets its own soil.
class VerificationCurves : public ::testing::Test {
protected:
    void SetUp() override { set_units(UnitSystem::ENGLISH); }
    void TearDown() override {
        clear_records();
        VerificationDepths = VerificationDepthsRecord{};
    }

    static void set_units(int units) {
        clear_records();
        AnalysisOptions.unit_system = units;
        AnalysisOptions.load_transfer_method = ListedMethod::API_RP2A;
        AnalysisOptions.vertical_increment = 1.0;
        PileInput.outside_diameter = units == UnitSystem::ENGLISH ? 24.0 : 0.61;
        DepthGrid.point_count = 26;
        for (int k = 1; k <= 26; ++k) {
            DepthGrid.capped_unit_friction[k] = units == UnitSystem::ENGLISH ? k * 144.0 / 1000.0 : k;  // ksf / kPa
        }
        set_soil({{0.0, 1.0, 32.0, 0.0, 0.0}, {20.0, 1.0, 32.0, 0.0, 0.0}});
    }
    static void set_depths(const std::vector<double>& depths) {
        VerificationDepths.count = static_cast<std::int32_t>(depths.size());
        for (std::size_t i = 0; i < depths.size(); ++i) VerificationDepths.depth[static_cast<long>(i) + 1] = depths[i];
    }
    // What write_verification_tz_curves wrote to the report and the plot-data file.
    static SolverOutput write_curves() {
        TempWorkDir dir;
        open_text_file(OpenFiles.report, "vc.out", FileMode::Write);
        open_text_file(OpenFiles.plot, "vc.plt", FileMode::Write);
        write_verification_tz_curves();
        close_text_file(OpenFiles.report);
        close_text_file(OpenFiles.plot);
        return {crlf_records(pile_test::read_file("vc.out")), crlf_records(pile_test::read_file("vc.plt"))};
    }
};

TEST_F(VerificationCurves, DepthsOutsideTheSoilGetTheMessageAndStayOutOfThePlot) {
    // The soil ends at 20 ft; each valid depth builds the default sand curve
    // of a 24-in pile (z_c = 0.24 in) with t_max = depth + 1 psi.
    struct Case {
        const char* name;
        std::vector<double> depths;
        std::vector<bool> valid;
    };
    const Case cases[] = {
        {"the second of three below the soil", {10.0, 25.0, 20.0}, {true, false, true}},
        {"both ends of the soil, and just beyond each", {0.0, 20.0, -0.1, 20.0001}, {true, true, false, false}},
        {"no depth in the soil", {-0.1}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_units(UnitSystem::ENGLISH);
        set_depths(c.depths);
        const SolverOutput out = write_curves();

        std::vector<std::string> report = verification_banner_records();
        append(report, tz_heading_records(true));
        std::vector<std::string> plot;
        int valid_count = 0;
        for (std::size_t j = 0; j < c.depths.size(); ++j) {
            const int i = static_cast<int>(j) + 1;
            const double d = c.depths[j];
            if (!c.valid[j]) {
                report.push_back(verification_curve_record(i, d));
                report.push_back(blanks(15) + OUTSIDE_SOIL_MESSAGE);
                continue;
            }
            ++valid_count;
            const std::vector<std::string> curve =
                verification_curve_records(i, d, scaled(DEFAULT_SAND_T, d + 1.0), scaled(DEFAULT_Z, sp(0.01) * 24.0));
            append(report, curve);
            append(plot, curve);
        }
        plot.insert(plot.begin(), count_record(valid_count));
        EXPECT_EQ(out.report, report);
        EXPECT_EQ(out.plot, plot);
        // The input's depths and the pile are left as they were.
        ASSERT_EQ(VerificationDepths.count, static_cast<std::int32_t>(c.depths.size()));
        for (std::size_t j = 0; j < c.depths.size(); ++j) {
            EXPECT_EQ(VerificationDepths.depth[static_cast<long>(j) + 1], c.depths[j]);
        }
        EXPECT_EQ(PileInput.outside_diameter, 24.0);
    }
}

TEST_F(VerificationCurves, EnglishDepthsInFeetAreBuiltInInchesAndSiInMetres) {
    // A depth of 10 is printed as 0.1000E+02 in both systems. In English the
    // curve is built 120 in below ground: t_max is the grid's 11 psi at 10 ft,
    // and the multiplier rows, given in feet, apply their values at 10 ft
    // (t x 2, z x 3); the movements are inches and t psi. SI builds at 10 m
    // in kPa and metres, with z_c = 0.01 D of the diameter in metres.
    struct Case {
        int units;
        double zc;
    };
    const Case cases[] = {{UnitSystem::ENGLISH, sp(0.01) * 24.0}, {UnitSystem::SI, sp(0.01) * 0.61}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        set_units(c.units);
        TzMultiplierTable.enabled = 1;
        TzMultiplierTable.count = 2;
        TzMultiplierTable.depth[1] = 0.0;
        TzMultiplierTable.t_multiplier[1] = 1.0;
        TzMultiplierTable.z_multiplier[1] = 1.0;
        TzMultiplierTable.depth[2] = 20.0;
        TzMultiplierTable.t_multiplier[2] = 3.0;
        TzMultiplierTable.z_multiplier[2] = 5.0;
        set_depths({10.0});
        const SolverOutput out = write_curves();
        const bool english = c.units == UnitSystem::ENGLISH;
        const std::vector<std::string> heading = tz_heading_records(english);
        ASSERT_EQ(out.report.size(), 8u + 3u + 11u);
        EXPECT_EQ(std::vector<std::string>(out.report.begin() + 8, out.report.begin() + 11), heading);
        EXPECT_EQ(out.report[11], blanks(8) + "    1         10      0.1000E+02");
        EXPECT_NEAR(TzCurveTable.t_max[1], 11.0, 1e-12);
        const std::vector<std::string> curve =
            verification_curve_records(1, 10.0, scaled(DEFAULT_SAND_T, 11.0 * 2.0), scaled(DEFAULT_Z, c.zc * 3.0));
        EXPECT_EQ(std::vector<std::string>(out.report.begin() + 11, out.report.end()), curve);
        ASSERT_EQ(out.plot.size(), 12u);
        EXPECT_EQ(out.plot[0], count_record(1));
        EXPECT_EQ(std::vector<std::string>(out.plot.begin() + 1, out.plot.end()), curve);
    }
}

TEST_F(VerificationCurves, ClayDepthTakesItsLayersZPeakAndTResidualOrTheDefaults) {
    // Sand from 0 to 10 ft over clay from 10 to 30 ft; the curve at 20 ft is
    // the clay curve with t_max 21 psi, and its reference movement and
    // residual ratio interpolated half-way down the clay layer, or 0.01 D =
    // 0.24 in and 0.9 when the layer gives none.
    struct Case {
        const char* name;
        double z_top, z_bottom, r_top, r_bottom;
        double zc, r;
    };
    const Case cases[] = {
        {"the layer's own", 0.3, 0.5, 0.7, 0.8, 0.4, 0.75},
        {"none given", 0.0, 0.0, 0.0, 0.0, sp(0.01) * 24.0, sp(0.9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_units(UnitSystem::ENGLISH);
        set_soil({{0.0, 1.0, 30.0, 0.1, 0.5},
                  {10.0, 1.0, 30.0, 0.1, 0.5},
                  {10.0, 2.0, 0.0, c.z_top, c.r_top},
                  {30.0, 2.0, 0.0, c.z_bottom, c.r_bottom}});
        set_depths({20.0});
        const SolverOutput out = write_curves();
        EXPECT_EQ(TzCurveTable.curve_kind[1], 2);
        EXPECT_EQ(TzCurveTable.number[1], 1);
        EXPECT_EQ(TzCurveTable.point_count[1], 10);
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            const std::size_t j = static_cast<std::size_t>(p - 1);
            EXPECT_NEAR(TzCurveTable.movement(p, 1), DEFAULT_Z[j] * c.zc, 1e-12) << p;
            EXPECT_NEAR(TzCurveTable.load_transfer(p, 1), default_clay_t(c.r)[j] * 21.0, 1e-9) << p;
        }
        const std::vector<std::string> curve =
            verification_curve_records(1, 20.0, scaled(default_clay_t(c.r), 21.0), scaled(DEFAULT_Z, c.zc));
        EXPECT_EQ(std::vector<std::string>(out.plot.begin() + 1, out.plot.end()), curve);
        // The soil's values are not replaced by the defaults.
        EXPECT_EQ(SoilProfile.z_peak[3], c.z_top);
        EXPECT_EQ(SoilProfile.t_residual[4], c.r_bottom);
    }
}

TEST_F(VerificationCurves, ArmyCorpsFamilyBuildsTheSandHyperbolaAtTheFrictionAngleOfTheDepth) {
    // Clay from 0 to 5 ft over sand from 5 to 25 ft whose friction angle runs
    // from 30 to 38 degrees: at 20 ft it is 36, E = 14000 + 1333.3 psf/in, and
    // t_max 21 psi (3024 psf); at 2.5 ft the clay curve of fixed ratios with
    // t_max 3.5 psi.
    AnalysisOptions.load_transfer_method = ListedMethod::ARMY_CORPS;
    set_soil({{0.0, 2.0, 0.0, 0.0, 0.0},
              {5.0, 2.0, 0.0, 0.0, 0.0},
              {5.0, 1.0, 30.0, 0.0, 0.0},
              {25.0, 1.0, 38.0, 0.0, 0.0}});
    set_depths({2.5, 20.0});
    const SolverOutput out = write_curves();
    EXPECT_DOUBLE_EQ(TzCurveTable.friction_angle[2], 36.0);
    EXPECT_EQ(TzCurveTable.curve_kind[2], 1);
    EXPECT_EQ(TzCurveTable.curve_kind[1], 2);
    const double e = 14000.0 + sp(1333.3);
    const double t_ult = 144.0 * 21.0;
    std::vector<double> sand_t;
    for (double z : ARMY_CORPS_Z) sand_t.push_back(z / (1.0 / e + z / t_ult) / 144.0);
    for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
        const std::size_t j = static_cast<std::size_t>(p - 1);
        EXPECT_NEAR(TzCurveTable.load_transfer(p, 2), sand_t[j], 1e-12) << p;
        EXPECT_EQ(TzCurveTable.movement(p, 2), ARMY_CORPS_Z[j]) << p;
    }
    std::vector<std::string> plot = {count_record(2)};
    append(plot, verification_curve_records(1, 2.5, scaled(ARMY_CORPS_CLAY_T, 3.5), ARMY_CORPS_Z));
    append(plot, verification_curve_records(2, 20.0, sand_t, ARMY_CORPS_Z));
    EXPECT_EQ(out.plot, plot);
}

TEST_F(LoadTransferRun, VerificationCurvesCloseTheReportAndThePlotAndRepeatInASecondRun) {
    // The default deck's sand runs from 0 to 100 ft under a pile whose grid
    // ends at 75 ft. The curve at 50 ft is built like the solver's middle
    // layer curve at 50 ft, and the one at 100 ft, below the grid, like the
    // layer curve 0.5 in above it: their points are the same records. 150 ft
    // lies below the soil. SI: 15 m is the middle of its 0-30 m layer, and
    // the diameter, in metres after the solver, gives the same curve in a
    // second run.
    struct Case {
        const char* name;
        Deck deck;
        bool english;
        std::vector<double> depths;
        std::vector<int> layer_curve;  // the layer curve of each depth, 0 for a depth outside the soil
    };
    std::vector<Case> cases(2);
    cases[0] = {"English", Deck{}, true, {50.0, 150.0, 100.0}, {2, 0, 3}};
    cases[1] = {"SI", pile_test::si_deck(), false, {15.0}, {2}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.deck.verification = "1\r\n" + std::to_string(c.depths.size());
        for (double d : c.depths) c.deck.verification += "\r\n" + std::to_string(d);
        const RunOutcome first = run_deck_here(c.deck);
        ASSERT_EQ(first.result, 0) << first.report << first.console;
        const std::vector<std::string> report = crlf_records(first.report);
        const std::vector<std::string> plot = crlf_records(first.plot);

        // The layer curves follow the first t-z heading.
        const std::vector<std::string> heading = tz_heading_records(c.english);
        const std::size_t heading_at = index_of(report, heading[0]);
        const std::size_t banner_line = index_of(report, verification_banner_records()[3]);
        ASSERT_LT(banner_line, report.size()) << first.report;
        ASSERT_LT(heading_at, banner_line);
        const std::size_t layers = heading_at + 3, banner = banner_line - 3;

        std::vector<std::string> expected = verification_banner_records();
        append(expected, heading);
        std::vector<std::string> expected_plot;
        int valid = 0;
        for (std::size_t j = 0; j < c.depths.size(); ++j) {
            const int i = static_cast<int>(j) + 1;
            expected.push_back(verification_curve_record(i, c.depths[j]));
            if (c.layer_curve[j] == 0) {
                expected.push_back(blanks(15) + OUTSIDE_SOIL_MESSAGE);
                continue;
            }
            ++valid;
            expected_plot.push_back(expected.back());
            const std::size_t from = layers + 11 * static_cast<std::size_t>(c.layer_curve[j] - 1) + 1;
            for (std::size_t p = from; p < from + 10; ++p) {
                expected.push_back(report[p]);
                expected_plot.push_back(report[p]);
            }
        }
        EXPECT_EQ(std::vector<std::string>(report.begin() + static_cast<long>(banner), report.end()), expected);
        // The plot-data file: the load-settlement rows, then the count of
        // valid depths and their curves, to the end.
        expected_plot.insert(expected_plot.begin(), count_record(valid));
        ASSERT_GT(plot.size(), expected_plot.size());
        const std::size_t tail = plot.size() - expected_plot.size();
        EXPECT_EQ(std::vector<std::string>(plot.begin() + static_cast<long>(tail), plot.end()), expected_plot);
        EXPECT_EQ(plot[tail - 1], report[banner - 1]) << "the last load-settlement row";

        const RunOutcome second = run_deck_here(c.deck);
        ASSERT_EQ(second.result, 0);
        EXPECT_EQ(pile_test::after_header(second.report), pile_test::after_header(first.report));
        EXPECT_EQ(second.plot, first.plot);
    }
    // A run that stops before the load-transfer analysis writes no
    // verification curves.
    Deck short_pile;
    short_pile.pile_line = "0.0  0.0  24.0  22.5  29000000.0  5.5  5.0";
    short_pile.verification = "1\r\n1\r\n10.0";
    const RunOutcome o = run_deck_here(short_pile);
    EXPECT_EQ(o.result, 1);
    EXPECT_FALSE(contains(o.report, "VERIFICATION")) << o.report;
    EXPECT_TRUE(contains(o.report, "ONE NODE"));
}

}  // namespace

TEST_F(LoadTransferRun, NanFrictionLeavesEveryPrintedCurveStartingAtTheOrigin) {
    // A negative yield stress ratio in the top clay layer gives the ICP/MTD
    // friction NaN there. The run still ends with the note and result 1, and
    // every t-z curve it prints, the layer curves and the curve at a
    // verification depth in that clay, starts at no load and no movement.
    std::string deck = pile_test::example_file("cpt_pipe_pile_si", "pile.dat");
    for (const char* clay : {"0.0  0.0  15.0  6.0  1.5  35.0", "0.0  0.0  30.0  12.0  1.5  35.0"}) {
        const std::size_t at = deck.find(clay);
        ASSERT_NE(at, std::string::npos) << clay;
        deck.replace(deck.find("1.5", at), 3, "-1.5");
    }
    const std::size_t verification = deck.find("\r\n0\r\n0  1.0\r\n");
    ASSERT_NE(verification, std::string::npos);
    deck.replace(verification, 5, "\r\n1\r\n1\r\n3.0\r\n");
    pile_test::copy_example("cpt_pipe_pile_si", &deck);
    const RunOutcome o = pile_test::run_engine();
    ASSERT_EQ(o.result, 1) << o.console;
    EXPECT_NE(o.report.find("SOME RESULTS ABOVE ARE NOT FINITE NUMBERS"), std::string::npos);
    for (const std::string* file : {&o.report, &o.plot}) {
        const std::vector<std::string> records = crlf_records(*file);
        int curves = 0, nan_points = 0;
        for (std::size_t i = 0; i + 1 < records.size(); ++i) {
            // A curve's record: its number, 10 points and its depth.
            int number = 0, points = 0;
            char depth[32];
            if (std::sscanf(records[i].c_str(), " %d %d %31s", &number, &points, depth) != 3 || points != 10 ||
                std::string(depth).find('E') == std::string::npos) {
                continue;
            }
            ++curves;
            std::string first = records[i + 1];
            first.erase(0, first.find_first_not_of(' '));
            EXPECT_EQ(first, "0.0000E+00      0.0000E+00") << "curve " << number << " at " << depth;
            for (std::size_t p = i + 2; p <= i + 10 && p < records.size(); ++p) {
                if (records[p].find("NaN") != std::string::npos) ++nan_points;
            }
        }
        // The 12 layer curves and the verification curve; the NaN friction
        // shows in the points after the first.
        EXPECT_EQ(curves, 13);
        EXPECT_GT(nan_points, 0);
    }
}
