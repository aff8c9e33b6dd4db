// The cone-penetration methods: the cone resistance of a sublayer with its
// fallbacks, the interface-angle chart, the equivalent radius and height
// ratio, the ICP/MTD clay formula with its report messages, the friction of
// each method, and its bearing through the assembly for an end section whose
// inside diameter differs from the shaft's. Expected values are hand
// calculations of the published formulas at chosen points.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "capacity/assembly.hpp"
#include "capacity/cone_resistance.hpp"
#include "capacity/end_bearing_records.hpp"
#include "capacity/fugro.hpp"
#include "capacity/icp_mtd.hpp"
#include "capacity/ngi.hpp"
#include "capacity/unit_end_bearing.hpp"
#include "capacity/uwa.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "common/text_file.hpp"
#include "last_digits.hpp"
#include "method_fixture.hpp"
#include "test_support.hpp"

using namespace pile;

// Relative comparison for hand calculations made with the decimals as
// published (the engine widens single-precision literals).
#define EXPECT_CLOSE(actual, expected) EXPECT_NEAR((actual), (expected), 1e-6 * std::fabs(expected) + 1e-12)

namespace {

constexpr int ENGLISH = UnitSystem::ENGLISH;
constexpr int SI = UnitSystem::SI;

class ConeMethods : public ::testing::Test {
protected:
    void SetUp() override {
        pile_test::reset_records(PileInput, AnalysisOptions, SublayerProfile, CptProfile, DepthGrid, MethodProfiles);
    }

    // A vertical pile of embedded length `length` over `count` sand sublayers
    // of `dz` each, compression, LRFD factors 1, a grid reaching the tip (the
    // length need not be a whole number of increments).
    static void pile(int units, double d, double di, double length, double dz, int count) {
        pile_test::uniform_sublayers(units, d, count, static_cast<int>(length / dz + 1e-6) + 1, dz);
        PileInput.pile_length = length;
        PileInput.inside_diameter = di;
        PileInput.enhanced_end_inside_diameter = di;
        for (int i = 1; i <= count; ++i) SublayerProfile.soil_type[i] = SoilType::SAND;
    }

    static void stresses(int i, double top, double bottom) {
        SublayerProfile.effective_stress(1, i) = top;
        SublayerProfile.effective_stress(2, i) = bottom;
    }

    // One sand sublayer of a vertical pile and the pair a method gives it.
    struct SandCase {
        const char* what;
        int units;
        double d, di, length, dz;
        int sublayer;
        double qc, phi, top, bottom;
        int loading;
        double f_top, f_bottom;
    };

    // Runs `routine` on each case's sublayer and compares the pair it stores
    // under `code`.
    void expect_sand_pairs(std::initializer_list<SandCase> cases, void (*routine)(), int code) {
        for (const SandCase& c : cases) {
            SCOPED_TRACE(c.what);
            SetUp();
            pile(c.units, c.d, c.di, c.length, c.dz, c.sublayer);
            AnalysisOptions.loading_type = c.loading;
            CptProfile.point_count = 1;  // a qc of 0 stays 0
            SublayerProfile.qc[c.sublayer] = c.qc;
            SublayerProfile.friction_angle[c.sublayer] = c.phi;
            stresses(c.sublayer, c.top, c.bottom);
            routine();
            EXPECT_CLOSE(MethodProfiles.unit_friction_pairs(1, c.sublayer, code), c.f_top);
            EXPECT_CLOSE(MethodProfiles.unit_friction_pairs(2, c.sublayer, code), c.f_bottom);
        }
    }

    static void clay(int i, double su, double sur, double ysr, double pi, double top, double bottom,
                     double type = SoilType::CLAY) {
        SublayerProfile.soil_type[i] = type;
        SublayerProfile.undisturbed_shear_strength[i] = su;
        SublayerProfile.remolded_shear_strength[i] = sur;
        SublayerProfile.blow_count_or_ysr[i] = ysr;
        SublayerProfile.plasticity_index[i] = pi;
        stresses(i, top, bottom);
    }
};

// The report is opened on a fresh file while the object lives; text() closes
// it and gives what was written.
class ReportCapture {
public:
    ReportCapture() { open_text_file(OpenFiles.report, "cone.out", FileMode::Write); }
    ~ReportCapture() { close_text_file(OpenFiles.report); }
    std::string text() {
        close_text_file(OpenFiles.report);
        return pile_test::read_file("cone.out");
    }

private:
    pile_test::TempWorkDir dir_;
};

const std::string PI_MESSAGE = "ERROR - NO DATA FOUND FOR PLASTIC INDEX.\r\n";
const std::string SUR_MESSAGE = "ERROR - NO DATA FOUND FOR REMOLDED SHEAR STRENGTH.\r\n";

// ---------------------------------------------------------------------------
// Cone resistance of a sublayer.

TEST_F(ConeMethods, ConeResistanceTakesTheSublayerThenTheProfileThenTheBlowCount) {
    struct Case {
        const char* what;
        int units;
        int cpt_points;  // -1: a negative count
        double qc, n, top;
        double expected;
    };
    const Case cases[] = {
        {"SI sublayer qc", SI, 3, 5000.0, 30.0, 10.0, 5000.0},
        {"English sublayer qc, psf to ksf", ENGLISH, 3, 120000.0, 30.0, 10.0, 120.0},
        {"qc at the threshold is used", SI, 0, sp(1e-5), 30.0, 10.0, sp(1e-5)},
        {"SI profile at the top depth", SI, 3, 0.0, 30.0, 25.0, 50000.0},
        {"English profile, psf to ksf", ENGLISH, 3, 0.0, 30.0, 75.0, 150.0},
        {"qc just below the threshold", ENGLISH, 3, 9e-6, 30.0, 0.0, 0.0},  // the profile's zero
        {"below the profile", SI, 3, 0.0, 30.0, 140.0, 200000.0},
        // 2.8 atmospheres per blow, not divided by 1000: 280 kPa and
        // 2.8 x 2.0885546 = 5.847953 ksf.
        {"SI blow count", SI, 0, 0.0, 10.0, 10.0, 2800.0},
        {"English blow count", ENGLISH, 0, 0.0, 10.0, 10.0, 58.47953},
        {"negative count keeps the sublayer value", ENGLISH, -1, 5e-6, 10.0, 10.0, 5e-9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pile(c.units, 610.0, 0.0, 20.0, 1.0, 1);
        CptProfile.point_count = c.cpt_points;
        CptProfile.depth[1] = 0.0, CptProfile.qc[1] = 0.0;
        CptProfile.depth[2] = 50.0, CptProfile.qc[2] = 100000.0;
        CptProfile.depth[3] = 100.0, CptProfile.qc[3] = 200000.0;
        SublayerProfile.qc[1] = c.qc;
        SublayerProfile.blow_count_or_ysr[1] = c.n;
        SublayerProfile.top_depth[1] = c.top;
        CptPosition from_the_top;
        EXPECT_NEAR(resolve_sublayer_qc(1, from_the_top), c.expected, 1e-6 * std::fabs(c.expected) + 1e-15);
    }
}

TEST_F(ConeMethods, SideAndEndBearingKeepTheirOwnAtmosphericPressureForTheBlowCount) {
    pile(ENGLISH, 24.0, 0.0, 20.0, 1.0, 1);
    SublayerProfile.blow_count_or_ysr[1] = 10.0;
    CptPosition cpt;
    EXPECT_CLOSE(resolve_sublayer_qc(1, cpt), 10 * 2.8 * 2.0885546);
    EXPECT_CLOSE(end_bearing_sublayer_qc(1, cpt), 10 * 2.8 * 2.1168);
    AnalysisOptions.unit_system = SI;
    EXPECT_EQ(resolve_sublayer_qc(1, cpt), end_bearing_sublayer_qc(1, cpt));
}

// ---------------------------------------------------------------------------
// Interface angle, equivalent radius, height ratio.

TEST_F(ConeMethods, InterfaceAngleAgainstPlasticityIndex) {
    const double cases[][2] = {
        {-1.0, 34.0}, {0.0, 34.0},   {2.5, 33.0},   {20.0, 24.5}, {42.5, 16.1},
        {72.5, 9.6},  {79.0, 8.64}, {80.0, 8.5},   {120.0, 8.5},
    };
    for (const auto& c : cases) EXPECT_CLOSE(lookup_icp_interface_angle(c[0]), c[1]) << "PI " << c[0];
}

TEST_F(ConeMethods, HeightRatioUsesTheEquivalentRadiusAndIsRaisedTo8) {
    struct Case {
        int units;
        double d, di, length, dz;
        int sublayer;
        double r_star, ratio;
    };
    const Case cases[] = {
        // sqrt((24^2 - 22.5^2) / 4) = 4.175823 in; 12 x 80 / R*.
        {ENGLISH, 24.0, 22.5, 80.0, 1.0, 1, 4.175823272, 229.8947866},
        {ENGLISH, 24.0, 22.5, 80.0, 1.0, 80, 4.175823272, 8.0},  // 12 in above the tip: 2.87
        {ENGLISH, 24.0, 22.5, 80.0, 1.0, 90, 4.175823272, 8.0},  // below the tip
        {SI, 610.0, 570.0, 24.0, 0.5, 1, 108.6278049, 220.9379083},
        {SI, 610.0, 0.0, 24.0, 0.5, 3, 305.0, 75.40983607},  // closed: R* = R
        {SI, 610.0, 0.0, 24.0, 0.5, 47, 305.0, 8.0},          // 1 m above the tip: 3.28
    };
    for (const Case& c : cases) {
        SetUp();
        pile(c.units, c.d, c.di, c.length, c.dz, 100);
        EXPECT_CLOSE(icp_equivalent_radius(), c.r_star) << c.units << " " << c.sublayer;
        EXPECT_CLOSE(icp_height_ratio(c.sublayer), c.ratio) << c.units << " " << c.sublayer;
    }
    EXPECT_DOUBLE_EQ(sublayer_height_above_tip(47), 1.0);
    EXPECT_DOUBLE_EQ(sublayer_height_above_tip(60), -5.5);
}

// ---------------------------------------------------------------------------
// ICP/MTD clay formula.

TEST_F(ConeMethods, IcpClayFrictionAtHandComputedPoints) {
    ReportCapture report;
    {
        SCOPED_TRACE("SI: h/R* = 23000 / 305, St 3, YSR 2.5, PI 42.5 (16.1 degrees)");
        pile(SI, 610.0, 0.0, 24.0, 0.5, 60);
        clay(3, 60.0, 20.0, 2.5, 42.5, 15.0, 20.0);
        // Kc = (2 - 0.625 log10 3) x 2.5^0.42 x 75.40984^-0.2 = 1.053313;
        // f = 0.8 Kc sigma tan(16.1 / 57.2958).
        const FrictionPair f = compute_icp_clay_friction(3);
        EXPECT_CLOSE(f.top, 3.648277);
        EXPECT_CLOSE(f.bottom, 4.864370);
    }
    {
        SCOPED_TRACE("English near the tip (ratio raised to 8), silt, no PI (34 degrees)");
        SetUp();
        pile(ENGLISH, 24.0, 22.5, 80.0, 1.0, 100);
        clay(80, 1.2, 0.4, 1.0, -1.0, 9.0, 9.12, SoilType::SILT);
        // Kc = (2 - 0.625 log10 3) x 8^-0.2 = 1.122769.
        const FrictionPair f = compute_icp_clay_friction(80);
        EXPECT_CLOSE(f.top, 5.452681);
        EXPECT_CLOSE(f.bottom, 5.525383);
    }
    EXPECT_EQ(report.text(), PI_MESSAGE);
}

TEST_F(ConeMethods, IcpClayWithoutUsableDataWritesItsMessages) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        int units;
        double su, sur, ysr, pi, bottom;
        std::string messages;
        bool zero;             // 0 at both ends
        double stored_bottom;  // the bottom stress left in the record
    };
    const Case cases[] = {
        {"sur 0", SI, 60.0, 0.0, 2.0, 20.0, 20.0, SUR_MESSAGE, true, 20.0},
        {"sur negative", ENGLISH, 1.0, -0.5, 2.0, 20.0, 2.0, SUR_MESSAGE, true, 2.0},
        {"su 0", SI, 0.0, 20.0, 2.0, 20.0, 20.0, SUR_MESSAGE, true, 20.0},
        {"su and sur 0", SI, 0.0, 0.0, 2.0, 20.0, 20.0, SUR_MESSAGE, true, 20.0},
        // Their ratio, 2, would pass for a sensitivity.
        {"su and sur negative", ENGLISH, -1.0, -0.5, 2.0, 20.0, 2.0, SUR_MESSAGE, true, 2.0},
        {"both messages, PI first", SI, 60.0, 0.0, 2.0, -1.0, 20.0, PI_MESSAGE + SUR_MESSAGE, true, 20.0},
        {"infinite su", SI, inf, 20.0, 2.0, 20.0, 20.0, SUR_MESSAGE, true, 20.0},
        // A zero yield stress ratio gives zero friction without a message.
        {"YSR 0", SI, 60.0, 20.0, 0.0, 20.0, 20.0, "", true, 20.0},
        // SI raises a zero bottom stress to 1e-10 in the record; English
        // leaves it.
        {"SI zero bottom stress", SI, 60.0, 20.0, 2.0, 20.0, 0.0, "", false, sp(1e-10)},
        {"English zero bottom stress", ENGLISH, 1.0, 0.5, 2.0, 20.0, 0.0, "", false, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ReportCapture report;
        pile(c.units, c.units == SI ? 610.0 : 24.0, 0.0, 20.0, 1.0, 40);
        clay(5, c.su, c.sur, c.ysr, c.pi, 0.5, c.bottom);
        const FrictionPair f = compute_icp_clay_friction(5);
        EXPECT_EQ(report.text(), c.messages);
        EXPECT_EQ(SublayerProfile.effective_stress(2, 5), c.stored_bottom);
        EXPECT_TRUE(std::isfinite(f.top) && std::isfinite(f.bottom));
        if (c.zero) {
            EXPECT_EQ(f.top, 0.0);
            EXPECT_EQ(f.bottom, 0.0);
        } else {
            EXPECT_GT(f.top, 0.0);
            EXPECT_LT(f.bottom, 1e-9);
        }
    }
}

// ---------------------------------------------------------------------------
// ICP/MTD.

double icp_pair(int end, int i) { return MethodProfiles.unit_friction_pairs(end, i, MethodCode::ICP_MTD); }

TEST_F(ConeMethods, IcpSandAtHandComputedPoints) {
    expect_sand_pairs({
        // English open pile, 70 ft above the tip: r = 840 / 4.175823 = 201.16;
        // eta = 200 / sqrt(2.0885546 x 0.66) = 170.35, G = 1010.37 ksf,
        // dilation 2 G 0.0007874016 / 12 = 0.13259 ksf; delta 30.
        {"English, compression", ENGLISH, 24.0, 22.5, 80.0, 1.0, 11, 200000.0, 35.0, 0.6, 0.66,
         LoadingType::COMPRESSION, 0.4559579, 0.4606881},
        // Tension: (0.8 radial + dilation) tan delta, x 0.9 for the open end.
        {"English, tension, open end", ENGLISH, 24.0, 22.5, 80.0, 1.0, 11, 200000.0, 35.0, 0.6, 0.66,
         LoadingType::TENSION, 0.3420693, 0.3454750},
        // SI closed pile 14 m above the tip: r = 14000 / 305; eta = 120,
        // G = 78539.4 kPa, dilation 2 G 0.02 / 305 = 10.300 kPa; delta 27.
        {"SI, compression", SI, 610.0, 0.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0, LoadingType::COMPRESSION,
         46.39676, 46.67206},
        {"SI, tension, closed end: no 0.9", SI, 610.0, 0.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0,
         LoadingType::TENSION, 38.16706, 38.38730},
        {"loading code 2 is compression", SI, 610.0, 0.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0, 2, 46.39676,
         46.67206},
        // Dense sand at low stress: eta = 2000 puts the modulus's denominator
        // below zero; G = -8533.5 kPa and the dilation term is negative.
        {"negative modulus", SI, 610.0, 0.0, 24.0, 0.5, 21, 20000.0, 38.0, 0.5, 1.0, LoadingType::COMPRESSION,
         43.46246, 47.62922},
    }, compute_skin_friction_icp, MethodCode::ICP_MTD);
}

TEST_F(ConeMethods, IcpTensionOpenEndFactorStartsAboveTheSinglePrecisionThreshold) {
    auto tension_friction = [this](double di) {
        SetUp();
        pile(SI, 610.0, di, 24.0, 0.5, 21);
        AnalysisOptions.loading_type = LoadingType::TENSION;
        SublayerProfile.qc[21] = 12000.0;
        SublayerProfile.friction_angle[21] = 32.0;
        stresses(21, 95.0, 100.0);
        compute_skin_friction_icp();
        return icp_pair(2, 21);
    };
    const double at = tension_friction(sp(1e-5));
    const double above = tension_friction(std::nextafter(sp(1e-5), 1.0));
    EXPECT_CLOSE(at, 38.38730);
    EXPECT_NEAR(above, 0.9 * at, 1e-7 * at);  // 0.9 in single precision
}

TEST_F(ConeMethods, IcpRoutineFillsItsPairsAndTheGrid) {
    // SI closed pile, 1 m embedded, four sublayers of 0.5 m: sand (20 blows,
    // empty CPT profile: qc 5600 kPa), clay, sand (30 blows), clay below the
    // tip without PI. Every height ratio is raised to 8.
    ReportCapture report;
    pile(SI, 610.0, 0.0, 1.0, 0.5, 4);
    SublayerProfile.blow_count_or_ysr[1] = 20.0;
    SublayerProfile.friction_angle[1] = 30.0;
    stresses(1, 0.0, 9.0);
    clay(2, 40.0, 20.0, 3.0, 30.0, 9.0, 18.0);
    SublayerProfile.blow_count_or_ysr[3] = 30.0;
    SublayerProfile.friction_angle[3] = 34.0;
    stresses(3, 18.0, 27.0);
    clay(4, 50.0, 25.0, 2.0, -1.0, 27.0, 36.0, SoilType::SILT);
    compute_skin_friction_icp();

    // Sand at zero stress keeps its dilation term: 1.62 kPa at the surface.
    const double pairs[4][2] = {{1.621057, 26.74777}, {4.969296, 9.938592}, {52.23148, 54.88506}, {23.30126, 31.06834}};
    for (int i = 1; i <= 4; ++i) {
        EXPECT_CLOSE(icp_pair(1, i), pairs[i - 1][0]) << i;
        EXPECT_CLOSE(icp_pair(2, i), pairs[i - 1][1]) << i;
    }
    // Nodes at 0, 0.5 and 1.0 m read the top of sublayer 1 and the bottoms
    // of sublayers 1 and 2; the perimeter is pi x 0.61 m.
    const double f[3] = {1.621057, 26.74777, 9.938592};
    const double q[3] = {0.0, 13.59129, 13.59129 + 17.57616};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_CLOSE(DepthGrid.unit_friction[k], f[k - 1]) << k;
        EXPECT_EQ(DepthGrid.capped_unit_friction[k], DepthGrid.unit_friction[k]) << k;
        EXPECT_CLOSE(DepthGrid.side_capacity[k], q[k - 1]) << k;
    }
    // The sublayer below the tip is computed too, with its message.
    EXPECT_EQ(report.text(), PI_MESSAGE);
}

// ---------------------------------------------------------------------------
// NGI.

double ngi_pair(int end, int i) { return MethodProfiles.unit_friction_pairs(end, i, MethodCode::NGI); }

TEST_F(ConeMethods, NgiSandAtHandComputedPoints) {
    struct Case {
        const char* what;
        int units, pile_type;
        double di;
        int loading;
        double qc, top, bottom;
        double f_top, f_bottom;
    };
    // Sublayer 21 of 0.5 units on a pile of 20: z / L = 10 / 20 at both ends.
    // f = pa x 2.1 (Dr - 0.1)^1.7 x (sigma / pa)^0.25 x z/L x F_tip x F_load
    // x F_mat, Dr = 0.4 ln(qc / (22 sqrt(pa sigma))).
    const Case cases[] = {
        // Dr 0.7678 at the bottom; F_tip 1.0, F_load 1.3, F_mat 1.2.
        {"SI open timber, compression", SI, PileType::TIMBER, 570.0, LoadingType::COMPRESSION, 15000.0, 95.0, 100.0,
         83.54868, 82.46200},
        // F_tip 1.6, F_load 1.0, F_mat 1.2 in SI ...
        {"SI closed precast, tension", SI, PileType::PRECAST_CONCRETE, 0.0, LoadingType::TENSION, 15000.0, 95.0, 100.0,
         102.8291, 101.4917},
        // ... and 1.0 in English.
        {"English closed precast, tension", ENGLISH, PileType::PRECAST_CONCRETE, 0.0, LoadingType::TENSION, 300000.0,
         1.9, 2.0, 1.732135, 1.709028},
        // qc 1000 lies below 22 sqrt(100 x 40) = 1391.4 and becomes 1405.3
        // for both ends: Dr at the bottom is 0.4 ln 1.01 (floored to
        // 0.20001), at the top 0.4 ln(1405.3 / 695.7) = 0.2812.
        {"SI loose: the raised qc serves the top", SI, PileType::STEEL_PIPE, 570.0, LoadingType::COMPRESSION, 1000.0,
         10.0, 40.0, 4.208821, 2.166314},
        // ln 0 = minus infinity: Dr takes the floor 0.200001.
        {"English qc 0", ENGLISH, PileType::STEEL_PIPE, 22.5, LoadingType::COMPRESSION, 0.0, 1.9, 2.0, 0.05555368,
         0.05627065},
        // No raise in English: a negative Dr takes the floor too.
        {"English loose", ENGLISH, PileType::STEEL_PIPE, 22.5, LoadingType::COMPRESSION, 10000.0, 1.9, 2.0,
         0.05555368, 0.05627065},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pile(c.units, c.units == SI ? 610.0 : 24.0, c.di, 20.0, 0.5, 21);
        PileInput.pile_type = c.pile_type;
        AnalysisOptions.loading_type = c.loading;
        CptProfile.point_count = 1;  // no blow-count fallback
        SublayerProfile.qc[21] = c.qc;
        stresses(21, c.top, c.bottom);
        compute_skin_friction_ngi();
        EXPECT_CLOSE(ngi_pair(1, 21), c.f_top);
        EXPECT_CLOSE(ngi_pair(2, 21), c.f_bottom);
        EXPECT_EQ(SublayerProfile.qc[21], c.qc);  // the SI raise is not stored
        EXPECT_EQ(SublayerProfile.effective_stress(1, 21), c.top);
    }
}

TEST_F(ConeMethods, NgiSandZeroStressEndHasNoFrictionAndEnglishKeepsTheSurfaceOffZero) {
    for (int units : {SI, ENGLISH}) {
        SCOPED_TRACE(units);
        SetUp();
        // Sublayer 1 at the surface; sublayer 21 with a zero top stress
        // halfway down the pile. qc 0 everywhere (a CPT profile of zeros).
        pile(units, 610.0, 570.0, 20.0, 0.5, 21);
        CptProfile.point_count = 1;
        stresses(1, 0.0, 9.5);
        clay(2, 10.0, 5.0, 1.0, 20.0, 0.0, 9.5);
        stresses(21, 0.0, 20.0);
        compute_skin_friction_ngi();
        EXPECT_EQ(ngi_pair(1, 1), 0.0);
        EXPECT_EQ(ngi_pair(2, 1), 0.0);  // z / L = 0 at the surface
        EXPECT_EQ(ngi_pair(1, 21), 0.0);
        // SI raises qc 0 to 1.01 x 22 sqrt(100 x 20): Dr at the floor.
        // English: Dr of ln 0 at its floor.
        EXPECT_CLOSE(ngi_pair(2, 21), units == SI ? 1.821646 : 0.05627065 * std::pow(20.0 / 2.0, 0.25));
        EXPECT_EQ(DepthGrid.unit_friction[1], 0.0);
        EXPECT_EQ(DepthGrid.capped_unit_friction[21], DepthGrid.unit_friction[21]);
        // English raises every zero sand top stress to 1e-8 afterwards.
        const double raised = units == SI ? 0.0 : sp(1e-8);
        EXPECT_EQ(SublayerProfile.effective_stress(1, 1), raised);
        EXPECT_EQ(SublayerProfile.effective_stress(1, 21), raised);
        EXPECT_EQ(SublayerProfile.effective_stress(1, 2), 0.0);  // clay keeps its top stress
    }
}

TEST_F(ConeMethods, NgiClayByPsiRangeWithThePlugFriction) {
    struct Case {
        const char* what;
        int units;
        double di, su, sur, pi, bottom;
        double f, g;  // grid friction at both ends; plug friction at both ends
    };
    const Case cases[] = {
        // psi 0.2: f = 0.08 x 1 x 20^0.3; g = F_o alpha sur with F_o = 0.8 +
        // 0.2 sqrt(0.2) and alpha = 0.32 x 20^0.3, above f_min = 0.06 x 18^0.33.
        {"English open, psi 0.2", ENGLISH, 22.5, 0.2, 0.4, 30.0, 1.0, 0.1965165, 0.2796642},
        {"psi 0.2, g raised to f_min", ENGLISH, 22.5, 0.2, 0.1, 30.0, 1.0, 0.1965165, 0.1557368},
        // The middle range, both ends included. At psi 0.25 the open-ended
        // factor 0.8 + 0.2 x 0.5 parts it from the range below.
        {"psi exactly 0.25", ENGLISH, 22.5, 0.25, 0.1, 30.0, 1.0, 0.1768648, 0.1557368},
        {"psi 0.6", ENGLISH, 22.5, 0.6, 0.3, 30.0, 1.0, 0.3960308, 0.1980154},
        // At psi 1 alpha is 0.5 in the middle range and in the range above
        // alike, so this case checks the value, not the range ...
        {"psi 1: alpha 0.5", ENGLISH, 22.5, 1.0, 0.5, 30.0, 1.0, 0.5, 0.25},
        // ... which only a binding minimum shows: PI 1000 gives f_min =
        // 0.06 x 988^0.33 = 0.5840110 above alpha su = 0.5, and the range
        // above has no minimum for f.
        {"psi exactly 1, PI 1000: f raised to f_min", ENGLISH, 22.5, 1.0, 0.5, 1000.0, 1.0, 0.5840110, 0.5840110},
        // psi 2: alpha = 0.5 x 2^-0.3; F_o = 0.8 + 0.2 sqrt 2 for the open end.
        {"English open, psi 2", ENGLISH, 22.5, 2.0, 1.0, 30.0, 1.0, 0.8795416, 0.4397708},
        {"English closed, psi 2", ENGLISH, 0.0, 2.0, 1.0, 30.0, 1.0, 0.8122524, 0.4061262},
        {"SI open: no open-ended factor", SI, 570.0, 120.0, 60.0, 30.0, 60.0, 48.73514, 24.36757},
        // PI 12 or less in the middle range: PI - 12 = 9.5e-7 (12.000001 in
        // single precision), f_min = 6.2e-4 sigma, alpha1 = 0.394.
        {"SI, psi 0.5, PI 12", SI, 570.0, 30.0, 10.0, 12.0, 60.0, 14.03505, 4.678349},
        // PI 10 or less below psi 0.25: f = 0.00125 sigma.
        {"SI, psi 0.1, PI 10", SI, 570.0, 6.0, 3.0, 10.0, 60.0, 0.075, 0.03711116},
        {"SI, no remolded strength: g = f_min", SI, 570.0, 30.0, 0.0, 40.0, 60.0, 23.91055, 10.81097},
        {"SI, su 0: psi 1e-10", SI, 570.0, 0.0, 0.0, 40.0, 60.0, 13.31612, 10.81097},
        // English open: psi is raised to 1e-10 before F_o = 0.8 + 0.2 x
        // sqrt(psi) = 0.800002 takes it; g = F_o x 0.32 x 20^0.3 x 0.4.
        {"English open, su 0: psi 1e-10 in F_o", ENGLISH, 22.5, 0.0, 0.4, 30.0, 1.0, 0.1965165, 0.2515417},
        // A zero bottom stress is raised to 1e-10 in both unit systems.
        {"SI, zero bottom stress", SI, 570.0, 2.0, 1.0, 40.0, 0.0, 8.122524e-4, 4.061262e-4},
        {"English closed, zero bottom stress", ENGLISH, 0.0, 2.0, 1.0, 30.0, 0.0, 8.122524e-4, 4.061262e-4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pile(c.units, c.units == SI ? 610.0 : 24.0, c.di, 20.0, 0.5, 3);
        // The top stress plays no part in clay.
        clay(3, c.su, c.sur, 2.0, c.pi, 0.5 * c.bottom + 0.3, c.bottom);
        compute_skin_friction_ngi();
        EXPECT_CLOSE(ngi_pair(1, 3), c.g);
        EXPECT_CLOSE(ngi_pair(2, 3), c.g);
        EXPECT_CLOSE(DepthGrid.unit_friction[4], c.f);  // node 4 reads the bottom of sublayer 3
        EXPECT_EQ(SublayerProfile.effective_stress(2, 3), c.bottom < 1e-10 ? sp(1e-10) : c.bottom);
    }
}

TEST_F(ConeMethods, NgiOpenAndClosedThresholdsAtTheSinglePrecision1e5) {
    // The sand's F_tip counts an end open above 1e-5, the English clay's F_o
    // from 1e-5 on: at exactly the single-precision 1e-5 the sand is closed
    // (1.6) and the clay open.
    struct Case {
        double di;
        double f_tip, f_open;
    };
    const double above = std::nextafter(sp(1e-5), 1.0);
    const double below = std::nextafter(sp(1e-5), 0.0);
    const double f_open = 0.8 + 0.2 * std::sqrt(2.0);
    const Case cases[] = {{below, 1.6, 1.0}, {sp(1e-5), 1.6, f_open}, {above, 1.0, f_open}};
    for (const Case& c : cases) {
        SetUp();
        pile(ENGLISH, 24.0, c.di, 20.0, 0.5, 22);
        CptProfile.point_count = 1;
        SublayerProfile.qc[21] = 300000.0;
        stresses(21, 1.9, 2.0);
        clay(22, 2.0, 1.0, 2.0, 30.0, 2.0, 1.0);  // psi 2
        compute_skin_friction_ngi();
        // English steel pile in compression: 1.388585 ksf at the bottom with
        // F_tip 1.0.
        EXPECT_CLOSE(ngi_pair(2, 21), 1.388585 * c.f_tip) << c.di;
        EXPECT_CLOSE(DepthGrid.unit_friction[23], c.f_open * 0.5 * std::pow(2.0, -0.3) * 2.0) << c.di;
    }
}

// ---------------------------------------------------------------------------
// FUGRO.

double fugro_pair(int end, int i) { return MethodProfiles.unit_friction_pairs(end, i, MethodCode::FUGRO); }

TEST_F(ConeMethods, FugroSandAtHandComputedPoints) {
    // The sand formula does not use the friction angle (0 below).
    expect_sand_pairs({
        // R* = 12 sqrt(1 - (22.5 / 24)^2) in, r = 840 / R* = 201.16:
        // f = 0.08 qc (sigma / pa)^0.05 r^-0.9.
        {"English open, compression", ENGLISH, 24.0, 22.5, 80.0, 1.0, 11, 200000.0, 0.0, 0.6, 0.66,
         LoadingType::COMPRESSION, 0.1270141, 0.1276208},
        // f = 0.045 qc (sigma / pa)^0.15 r^-0.85.
        {"English open, tension", ENGLISH, 24.0, 22.5, 80.0, 1.0, 11, 200000.0, 0.0, 0.6, 0.66, LoadingType::TENSION,
         0.08222080, 0.08340472},
        // 0.5 m above the tip: r = 500 / 305 = 1.639, the friction takes r / 4.
        {"SI near the tip, compression", SI, 610.0, 0.0, 24.0, 0.5, 48, 12000.0, 0.0, 230.0, 240.0,
         LoadingType::COMPRESSION, 262.8843, 263.4443},
        // In tension r is held at 4.
        {"SI near the tip, tension", SI, 610.0, 0.0, 24.0, 0.5, 48, 12000.0, 0.0, 230.0, 240.0, LoadingType::TENSION,
         188.3224, 189.5285},
        // Below the tip h is raised to 1e-5 mm: r = 3.3e-8.
        {"SI below the tip, compression", SI, 610.0, 0.0, 24.0, 0.5, 60, 12000.0, 0.0, 230.0, 240.0,
         LoadingType::COMPRESSION, 44.65475, 44.74987},
        {"SI below the tip, tension", SI, 610.0, 0.0, 24.0, 0.5, 60, 12000.0, 0.0, 230.0, 240.0, LoadingType::TENSION,
         188.3224, 189.5285},
        // r = 1220 / 305 = 4 exactly, where the two branches meet (both give
        // 0.08 qc (0.2)^0.05 4^-0.9, so the case checks the value, not the
        // branch); the zero stress at the surface gives 0.
        {"SI, r exactly 4: the value where the branches meet", SI, 610.0, 0.0, 1.22, 0.5, 1, 12000.0, 0.0, 0.0, 20.0, LoadingType::COMPRESSION, 0.0,
         254.3717},
    }, compute_skin_friction_fugro, MethodCode::FUGRO);
}

// ---------------------------------------------------------------------------
// UWA.

double uwa_pair(int end, int i) { return MethodProfiles.unit_friction_pairs(end, i, MethodCode::UWA); }

TEST_F(ConeMethods, UwaSandAtHandComputedPoints) {
    // Piles of 24 m in 0.5 m increments, 80 ft in 1 ft increments.
    // sigma'rc = 0.03 qc Ar^0.3 / sqrt(max(2, h / D)); qc1N = (qc / pa) /
    // sqrt(max(1e-7, sigma / pa)); G = 185 qc / qc1N^0.75; f = (sigma'rc +
    // k_d G) tan(phi - 5).
    expect_sand_pairs({
        // Di 0.57 m: IFR = 0.38^0.2 = 0.82406, Ar = 1 - IFR (570 / 610)^2 =
        // 0.28047; h / D = 14000 / 610; k_d = 0.08 / 610.
        {"SI open, compression", SI, 610.0, 570.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0,
         LoadingType::COMPRESSION, 30.16154, 30.23949},
        {"SI open, tension: x 0.75", SI, 610.0, 570.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0,
         LoadingType::TENSION, 22.62115, 22.67962},
        // Di 1.8 m: IFR held at 1, Ar = 1 - 0.9^2.
        {"SI, IFR held at 1", SI, 2000.0, 1800.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0,
         LoadingType::COMPRESSION, 43.34968, 43.37346},
        // Di 0.3 m: IFR = 0.2^0.2 = 0.7248.
        {"SI, Di 0.3 m", SI, 610.0, 300.0, 24.0, 0.5, 21, 12000.0, 32.0, 95.0, 100.0, LoadingType::COMPRESSION,
         40.15109, 40.22904},
        // Closed: Ar = 1; h / D = 840 / 24; k_d = 0.0031496063 / 24.
        {"English closed", ENGLISH, 24.0, 0.0, 80.0, 1.0, 11, 200000.0, 35.0, 0.6, 0.66, LoadingType::COMPRESSION,
         0.6429068, 0.6449943},
        // 1 m above the tip: h / D raised to 2; the zero stress at the top
        // is floored at 1e-7 atmospheres, so the dilation term stays.
        {"SI near the tip, zero top stress", SI, 610.0, 0.0, 24.0, 0.5, 47, 12000.0, 32.0, 0.0, 9.5,
         LoadingType::COMPRESSION, 129.7137, 131.3965},
        // qc 0: the modulus is 0 (its limit), not 0 / 0.
        {"qc 0", SI, 610.0, 0.0, 24.0, 0.5, 47, 0.0, 32.0, 0.0, 9.5, LoadingType::COMPRESSION, 0.0, 0.0},
    }, compute_skin_friction_uwa, MethodCode::UWA);
}

// ---------------------------------------------------------------------------
// A battered pile: depth below ground and length along the pile part.

TEST_F(ConeMethods, BatteredPileReadsTheProfileAtDepthAndTakesTheHeightAlongThePile) {
    // English open pile of 80 ft along its axis in 1 ft increments, 0.8 ft
    // apart in depth. Sublayer 11 starts 10 ft down the pile, 8 ft below
    // ground: the CPT profile (0 at the surface, 500000 psf at 100 ft) gives
    // qc = 40 ksf there, not the 50 ksf of 10 ft; its height above the tip is
    // 80 - 10 = 70 ft along the pile, not 80 - 8.
    pile(ENGLISH, 24.0, 22.5, 80.0, 1.0, 11);
    AnalysisOptions.vertical_increment = 0.8;
    for (int i = 1; i <= 11; ++i) {
        SublayerProfile.top_depth[i] = (i - 1) * 0.8;
        SublayerProfile.bottom_depth[i] = i * 0.8;
        SublayerProfile.thickness[i] = 0.8;
    }
    CptProfile.point_count = 2;
    CptProfile.depth[1] = 0.0, CptProfile.qc[1] = 0.0;
    CptProfile.depth[2] = 100.0, CptProfile.qc[2] = 500000.0;
    SublayerProfile.friction_angle[11] = 35.0;
    stresses(11, 0.6, 0.66);
    // ICP/MTD: r = 840 / 4.175823 = 201.16; eta = 40 / sqrt(2.0885546 x 0.66),
    // G = 40 / (0.0203 + 0.00125 eta - 1.216e-6 eta^2); f = (0.029 qc
    // (sigma / pa)^0.13 r^-0.38 + 2 G 0.0007874016 / 12) tan 30.
    compute_skin_friction_icp();
    EXPECT_CLOSE(icp_pair(1, 11), 0.1251805);
    EXPECT_CLOSE(icp_pair(2, 11), 0.1261266);
    // NGI: z / L = 8 / 80, the depth of the sublayer's top over the length;
    // Dr = 0.4 ln(40 / (22 sqrt(pa sigma))) is below its floor 0.200001, so
    // f = pa x 2.1 x 0.100001^1.7 x (sigma / pa)^0.25 x 0.1 x 1.3.
    compute_skin_friction_ngi();
    EXPECT_CLOSE(ngi_pair(1, 11), 0.008328986);
    EXPECT_CLOSE(ngi_pair(2, 11), 0.008529829);
}

// ---------------------------------------------------------------------------
// Every constant in its single-precision value.

// Each expected value below is the method's formula worked out in double
// arithmetic in the order the method gives it, with every constant at its
// single-precision value (2.0885546f = 2.0885546207427979, ...), compared
// with EXPECT_TO_LAST_DIGITS.

TEST_F(ConeMethods, SandPairsWithEveryConstantInSinglePrecision) {
    struct Case {
        const char* what;
        void (*routine)();
        int code;
        int units;
        double d, di;
        int pile_type, loading;
        double length, dz;
        int sublayer;
        double qc, blows;  // blows: an empty CPT profile and this blow count
        double phi, top, bottom;
        double f_top, f_bottom;
    };
    const Case cases[] = {
        // z/L = 0.5; Dr = 0.4f ln(15000 / (22 sqrt(100 sigma))); f = 100 x
        // 2.1f (Dr - 0.1f)^1.7f (sigma / 100)^0.25f x 0.5 x 1.0 x 1.3f x 1.2f.
        {"NGI, SI open timber in compression", compute_skin_friction_ngi, MethodCode::NGI, SI, 610.0, 570.0,
         PileType::TIMBER, LoadingType::COMPRESSION, 20.0, 0.5, 21, 15000.0, 0.0, 0.0, 95.0, 100.0,
         83.54867573301058, 82.46199593328768},
        // qc = 1.01f x 22 sqrt(100 x 40) at the bottom, where Dr takes the
        // floor 0.20001f; the top keeps that qc.
        {"NGI, SI loose sand: qc raised, Dr at the floor", compute_skin_friction_ngi, MethodCode::NGI, SI, 610.0,
         570.0, PileType::STEEL_PIPE, LoadingType::COMPRESSION, 20.0, 0.5, 21, 1000.0, 0.0, 0.0, 10.0, 40.0,
         4.208820575482324, 2.166313935674198},
        // Dr = 0.200001f; f = pa 2.1f (0.200001f - 0.1f)^1.7f (sigma /
        // pa)^0.25f x 0.5 x 1.6f x 1.0 x 1.0, pa = 2.0885546f.
        {"NGI, English closed precast in tension, qc 0", compute_skin_friction_ngi, MethodCode::NGI, ENGLISH, 24.0,
         0.0, PileType::PRECAST_CONCRETE, LoadingType::TENSION, 20.0, 0.5, 21, 0.0, 0.0, 0.0, 1.9, 2.0,
         0.06837374709110544, 0.0692561714904496},
        // qc = 2.8f x 2.0885546f x 30 = 175.43858515 ksf; r = 840 / R*, R* =
        // sqrt((24^2 - 22.5^2) / 4); eta = qc / sqrt(pa 0.66); G = qc / (0.0203f
        // + 0.00125f eta - 1.216e-6f eta^2); f = (0.8f 0.029f qc (sigma /
        // pa)^0.13f r^-0.38f + 2 G 0.0007874016f / 12) tan(30 / 57.2958f) x 0.9f.
        {"ICP/MTD, English open in tension, qc from 30 blows", compute_skin_friction_icp, MethodCode::ICP_MTD,
         ENGLISH, 24.0, 22.5, PileType::STEEL_PIPE, LoadingType::TENSION, 80.0, 1.0, 11, 0.0, 30.0, 35.0, 0.6, 0.66,
         0.3061117883454388, 0.3090992772630395},
        // r = 14000 / 305; dilation 2 G 0.02f / 305; f = (0.029f qc (sigma /
        // 100)^0.13f r^-0.38f + dilation) tan(27 / 57.2958f).
        {"ICP/MTD, SI closed in compression", compute_skin_friction_icp, MethodCode::ICP_MTD, SI, 610.0, 0.0,
         PileType::STEEL_PIPE, LoadingType::COMPRESSION, 24.0, 0.5, 21, 12000.0, 0.0, 32.0, 95.0, 100.0,
         46.39676304611596, 46.67206354586525},
        // r = 840 / (12 sqrt(1 - (22.5 / 24)^2)); f = 0.08f qc (sigma /
        // pa)^0.05f r^-0.9f.
        {"FUGRO, English open in compression", compute_skin_friction_fugro, MethodCode::FUGRO, ENGLISH, 24.0, 22.5,
         PileType::STEEL_PIPE, LoadingType::COMPRESSION, 80.0, 1.0, 11, 200000.0, 0.0, 0.0, 0.6, 0.66,
         0.1270140721288615, 0.1276208033838995},
        // A wall so thin that both forms of R* lose digits to cancellation:
        // (D / 2) sqrt(1 - (Di / D)^2) and sqrt((D^2 - Di^2) / 4) part by 2e-12
        // here, and FUGRO takes the first.
        {"FUGRO, SI wall of 0.0025 mm: R* in the FUGRO form", compute_skin_friction_fugro, MethodCode::FUGRO, SI,
         610.0, 609.995, PileType::STEEL_PIPE, LoadingType::COMPRESSION, 24.0, 0.5, 21, 12000.0, 0.0, 0.0, 95.0,
         100.0, 0.21483888850728475, 0.21539058538957645},
        // h = 1e-5f mm below the tip, r = h / 305 below 4: f = 0.08f qc (sigma /
        // 100)^0.05f r^-0.9f (r / 4).
        {"FUGRO, SI below the tip in compression", compute_skin_friction_fugro, MethodCode::FUGRO, SI, 610.0, 0.0,
         PileType::STEEL_PIPE, LoadingType::COMPRESSION, 24.0, 0.5, 60, 12000.0, 0.0, 0.0, 230.0, 240.0,
         44.65472926047394, 44.74985484166147},
        // r = 500 / 305 held at 4: f = 0.045f qc (sigma / 100)^0.15f 4^-0.85f.
        {"FUGRO, SI near the tip in tension", compute_skin_friction_fugro, MethodCode::FUGRO, SI, 610.0, 0.0,
         PileType::STEEL_PIPE, LoadingType::TENSION, 24.0, 0.5, 48, 12000.0, 0.0, 0.0, 230.0, 240.0,
         188.32238587581298, 189.52847083531125},
        // IFR = (22.5 x 0.0254f / 1.5f)^0.2f, Ar = 1 - IFR (22.5 / 24)^2;
        // sigma'rc = 0.03f qc Ar^0.3f / sqrt(840 / 24); G = 185 qc / qc1N^0.75f;
        // f = (sigma'rc + 0.0031496063f / 24 x G) tan(30 / 57.2958f).
        {"UWA, English open in compression", compute_skin_friction_uwa, MethodCode::UWA, ENGLISH, 24.0, 22.5,
         PileType::STEEL_PIPE, LoadingType::COMPRESSION, 80.0, 1.0, 11, 200000.0, 0.0, 35.0, 0.6, 0.66,
         0.4550367457476611, 0.4571242009058338},
        // The zero top stress is floored at 1e-7f atmospheres in qc1N; k_d =
        // 0.08f / 610; both ends x 0.75f.
        {"UWA, SI open in tension, zero top stress", compute_skin_friction_uwa, MethodCode::UWA, SI, 610.0, 570.0,
         PileType::STEEL_PIPE, LoadingType::TENSION, 24.0, 0.5, 21, 12000.0, 0.0, 32.0, 0.0, 100.0,
         19.61819533355098, 22.67961631613627},
        // qc = 2.8f x 100 x -10, below 0: G = 0 and f = sigma'rc tan(27 /
        // 57.2958f), the same at both ends.
        {"UWA, SI negative qc (-10 blows): no modulus", compute_skin_friction_uwa, MethodCode::UWA, SI, 610.0,
         570.0, PileType::STEEL_PIPE, LoadingType::COMPRESSION, 24.0, 0.5, 21, 0.0, -10.0, 32.0, 95.0, 100.0,
         -6.101174479483979, -6.101174479483979},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        pile(c.units, c.d, c.di, c.length, c.dz, c.sublayer);
        PileInput.pile_type = c.pile_type;
        AnalysisOptions.loading_type = c.loading;
        CptProfile.point_count = c.blows != 0.0 ? 0 : 1;  // a profile of one zero
        SublayerProfile.qc[c.sublayer] = c.qc;
        SublayerProfile.blow_count_or_ysr[c.sublayer] = c.blows;
        SublayerProfile.friction_angle[c.sublayer] = c.phi;
        stresses(c.sublayer, c.top, c.bottom);
        c.routine();
        EXPECT_TO_LAST_DIGITS(MethodProfiles.unit_friction_pairs(1, c.sublayer, c.code), c.f_top);
        EXPECT_TO_LAST_DIGITS(MethodProfiles.unit_friction_pairs(2, c.sublayer, c.code), c.f_bottom);
    }
}

TEST_F(ConeMethods, ClayPairsWithEveryConstantInSinglePrecision) {
    // Sublayer 3 of a pile of 20 in increments of 0.5, 19 above the tip.
    struct Case {
        const char* what;
        void (*routine)();
        int code;
        int units;
        double d, di;
        double su, sur, ysr, pi, top, bottom;
        double stored_top, stored_bottom;  // NGI: the plug friction g
        double grid;                       // node 4, on the sublayer's bottom
    };
    const Case cases[] = {
        // F_o = 0.8f + 0.2f sqrt(0.6); alpha1 = 0.32f 20^0.3f, alpha2 = 0.5f
        // 0.6^-0.3f, alpha = alpha1 + (0.6 - 0.25f)(alpha2 - alpha1) / 0.75f;
        // f = F_o alpha 0.6 and g = F_o alpha 0.3, both above f_min = 0.06f x
        // 18^0.33f.
        {"NGI, English open, psi 0.6", compute_skin_friction_ngi, MethodCode::NGI, ENGLISH, 24.0, 22.5, 0.6, 0.3,
         2.0, 30.0, 0.8, 1.0, 0.19801542549229217, 0.19801542549229217, 0.39603085098458435},
        // f = 0.08f x 1 x 20^0.3f; g = F_o 0.32f 20^0.3f x 0.4.
        {"NGI, English open, psi 0.2", compute_skin_friction_ngi, MethodCode::NGI, ENGLISH, 24.0, 22.5, 0.2, 0.4,
         2.0, 30.0, 0.8, 1.0, 0.2796642575608344, 0.2796642575608344, 0.19651648680402},
        // PI raised to 12.000001f: alpha1 = 0.32f (12.000001f - 10)^0.3f,
        // f_min = 0.06f x 60 x (12.000001f - 12)^0.33f; no F_o in SI.
        {"NGI, SI, psi 0.5, PI 12", compute_skin_friction_ngi, MethodCode::NGI, SI, 610.0, 570.0, 30.0, 10.0, 2.0,
         12.0, 30.3, 60.0, 4.6783491263775465, 4.6783491263775465, 14.03504737913264},
        // f = 0.08f x 60 x (10.000001f - 10)^0.3f; g = 0.32f (10.000001f -
        // 10)^0.3f x 3 below f_min.
        {"NGI, SI, psi 0.1, PI 10", compute_skin_friction_ngi, MethodCode::NGI, SI, 610.0, 570.0, 6.0, 3.0, 2.0,
         10.0, 30.3, 60.0, 0.03711115241473407, 0.03711115241473407, 0.07499998592918322},
        // f = 0.5f 2^-0.3f x 2 (closed: no F_o).
        {"NGI, English closed, psi 2", compute_skin_friction_ngi, MethodCode::NGI, ENGLISH, 24.0, 0.0, 2.0, 1.0,
         2.0, 30.0, 0.8, 1.0, 0.40612619482231394, 0.40612619482231394, 0.8122523896446279},
        // delta_f = 15.2f + (45 - 42.5)(17 - 15.2f) / 5; r = 19000 / 305;
        // Kc = (2 - 0.625f log10 3) 2.5^0.42f r^-0.2f; f = 0.8f Kc sigma
        // tan(delta_f / 57.2958f).
        {"ICP/MTD clay, SI, PI 42.5", compute_skin_friction_icp, MethodCode::ICP_MTD, SI, 610.0, 0.0, 60.0, 20.0, 2.5,
         42.5, 15.0, 20.0, 3.790379534970584, 5.053839379960779, 5.053839379960779},
        // delta_f = 9.2f + (75 - 72.5)(10 - 9.2f) / 5; r = 228 / 4.175823.
        {"FUGRO clay, English open, PI 72.5", compute_skin_friction_fugro, MethodCode::FUGRO, ENGLISH, 24.0, 22.5,
         1.2, 0.4, 1.5, 72.5, 0.9, 1.1, 0.11040784540987987, 0.13494292216763096, 0.13494292216763096},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ReportCapture report;
        pile(c.units, c.d, c.di, 20.0, 0.5, 3);
        clay(3, c.su, c.sur, c.ysr, c.pi, c.top, c.bottom);
        c.routine();
        EXPECT_TO_LAST_DIGITS(MethodProfiles.unit_friction_pairs(1, 3, c.code), c.stored_top);
        EXPECT_TO_LAST_DIGITS(MethodProfiles.unit_friction_pairs(2, 3, c.code), c.stored_bottom);
        EXPECT_TO_LAST_DIGITS(DepthGrid.unit_friction[4], c.grid);
    }
}

// ---------------------------------------------------------------------------
// The four together.

TEST_F(ConeMethods, LaterMethodsReadTheSurfaceStressThatNgiLeavesInEnglish) {
    // English open pile, sand at the surface: qc 200 ksf, bottom stress
    // 0.06 ksf, r = 960 / 4.175823 for ICP/MTD and FUGRO. After NGI the top
    // stress is 1e-8: ICP/MTD takes (1e-8 / 2.0885546)^0.13 in its radial
    // stress and FUGRO 0.08 qc (1e-8 / 2.0885546)^0.05 r^-0.9 (about 0.031 qc
    // r^-0.9); UWA's floor of 1e-7 atmospheres hides the difference.
    struct Expected {
        double icp, fugro, uwa;
    };
    const Expected without_ngi = {0.04478327, 0.0, 0.3722031};
    const Expected after_ngi = {0.07993171, 0.04599933, 0.3722031};
    for (bool ngi_first : {false, true}) {
        SCOPED_TRACE(ngi_first ? "after NGI" : "without NGI");
        SetUp();
        ReportCapture report;
        pile(ENGLISH, 24.0, 22.5, 80.0, 1.0, 2);
        CptProfile.point_count = 1;
        SublayerProfile.qc[1] = 200000.0;
        SublayerProfile.friction_angle[1] = 35.0;
        stresses(1, 0.0, 0.06);
        clay(2, 0.5, 0.25, 1.0, -1.0, 0.06, 0.12);
        if (ngi_first) compute_skin_friction_ngi();
        compute_skin_friction_icp();
        compute_skin_friction_fugro();
        compute_skin_friction_uwa();
        const Expected& e = ngi_first ? after_ngi : without_ngi;
        EXPECT_CLOSE(icp_pair(1, 1), e.icp);
        EXPECT_CLOSE(fugro_pair(1, 1), e.fugro);
        EXPECT_CLOSE(uwa_pair(1, 1), e.uwa);
        EXPECT_CLOSE(icp_pair(2, 1), 0.3121244);
        // The clay without PI gets one message from each of the three
        // ICP-family routines; NGI writes none.
        EXPECT_EQ(report.text(), PI_MESSAGE + PI_MESSAGE + PI_MESSAGE);
    }
}

// ---------------------------------------------------------------------------
// An end section whose inside diameter is not the shaft's: the methods take
// the end section's, for the friction and for the bearing.

// English pipe, D 24 in, shaft ID 23.25 in (unless a case gives another),
// with an end section 5 ft long:
// 10 ft embedded in 5-ft increments over clay (0-5 ft: su 0.6, sur 0.3 ksf,
// YSR 3, PI 30) and sand (5-15 ft, phi 32), 0.06 ksf per ft, qc 60, 80, 100
// ksf in the three sublayers, plug condition 0, no tip averaging, undrained
// clay. Each method's routine, then its assembly.
class ConeEndSection : public ConeMethods {
protected:
    void SetUp() override {
        ConeMethods::SetUp();
        pile_test::reset_records(AnalysisState, SublayerResults, PlugWork, PlugState, AreaTable);
    }

    static void end_section_pile(double end_inside_diameter, int loading, double shaft_inside_diameter = 23.25) {
        pile(ENGLISH, 24.0, end_inside_diameter, 10.0, 5.0, 3);
        PileInput.inside_diameter = shaft_inside_diameter;
        PileInput.enhanced_end_length = 5.0;
        AnalysisOptions.loading_type = loading;
        AnalysisOptions.plug_condition = PlugCondition::COMPUTED;
        AnalysisOptions.icp_clay_drained = 0;
        AnalysisOptions.tip_averaging_option = TipAveraging::NO_AVERAGING;
        AnalysisOptions.tip_averaging_diameters = 0.0;
        AnalysisOptions.water_table_depth = NO_WATER_TABLE_DEPTH;
        CptProfile.point_count = 1;
        clay(1, 0.6, 0.3, 3.0, 30.0, 0.0, 0.3);
        stresses(2, 0.3, 0.6);
        stresses(3, 0.6, 0.9);
        for (int i = 1; i <= 3; ++i) {
            SublayerProfile.qc[i] = 40000.0 + 20000.0 * i;
            SublayerProfile.max_unit_bearing[i] = NO_LIMIT_VALUE;
            if (i > 1) SublayerProfile.friction_angle[i] = 32.0;
        }
    }
};

TEST_F(ConeEndSection, FrictionAndBearingTakeTheEndSectionsInsideDiameter) {
    // Open end, Di 22 in: R* = sqrt((24^2 - 22^2) / 4) = 4.795832 in, h / R*
    // = 120 / R* = 25.02 (clay) and 60 / R* = 12.51 (sand); FUGRO Ar = 1 -
    // (22 / 24)^2 = 0.1597222; UWA IFR = (22 x 0.0254 / 1.5)^0.2 = 0.8207918,
    // Ar = 1 - IFR (22 / 24)^2 = 0.3103069; NGI clay (psi 2) F_o = 0.8 + 0.2
    // sqrt 2, g = F_o 0.5 x 2^-0.3 x 0.3. Clay pair by the ICP/MTD formula:
    // Kc = (2 - 0.625 log10 2) 3^0.42 25.02^-0.2, f = 0.8 Kc 0.3 tan 20.
    // Tip At = 0.7853975 x 2^2 = 3.14159 ft^2, annulus Aa = 0.7853975 x
    // (576 - 484) / 144 = 0.5017817 ft^2, on which an open end bears qc of
    // the sublayer below the node; inner friction 5 x 1.570795 x (f_top +
    // f_bot) x 22 / 12 per sublayer (clay: its top value twice), of which
    // node 2 counts sublayer 1 and node 3 sublayer 2 (the 5-ft window).
    //   Node 2: the clay bears 9 su At = 16.96459 kip (ICP/MTD: raised to the
    //   annuli 60 Aa and 80 Aa, 35.12472), less than G = 80 Aa = 40.14254
    //   kip: plugged, E = Y, no plug length.
    //   Node 3: Y = the mean sand tip force of sublayer 2 (NGI 0.7 qc / (1 +
    //   3 Dr^2), Dr = 0.4 ln(qc / (22 sqrt(2.1168 s))); ICP/MTD qc (0.5 -
    //   0.25 log10(609.6 / 36)) At, raised to 100 Aa at the bottom, 49.31884;
    //   FUGRO 8.5 pa sqrt(qc / pa) Ar^0.25; UWA qc (0.15 + 0.45 Ar)) against
    //   PC = (F2 - F1) + 100 Aa: NGI 9.818596 + 50.17817 = 59.99677 below
    //   94.79888, FUGRO 17.51608 + G = 67.69426 below 219.6821, UWA 16.70531
    //   + G = 66.88349 below 72.79393: unplugged, E = PC, plug length 5 ft;
    //   ICP/MTD 12.09426 + G above Y, and G alone carries it: plugged.
    // End plate, Di 0 (the shaft stays open): R* = R = 12 in, Ar = 1, IFR =
    // 0, F_o = 1, NGI sand F_tip 1.6; no inner friction; the full section
    // bears the unit end bearing: NGI 0.8 qc / (1 + Dr^2), ICP/MTD qc (1 -
    // 0.5 log10(609.6 / 36)), UWA 0.6 qc, and 0.8 qc in the clay for the ICP
    // family. G at a node is At times the bearing there and Y the mean above
    // it: where G <= Y the node takes G, unplugged by the comparison but
    // marked plugged (an end section without an inside diameter), and the
    // plug length grows by 5 ft.
    // A shaft without an inside diameter over the open end section makes a
    // closed pile of the plug decision (E = Y), while UWA's bearing keeps the
    // open end's floor: 80 (0.15 + 0.45 x 0.3103069) = 23.17105 ksf lies
    // between 0.15 qc and the closed end's 0.3 qc.
    struct Case {
        const char* what;
        void (*routine)();
        int code;
        double shaft, di;
        double clay_bottom, sand_top, sand_bottom;  // pairs of sublayers 1 and 2 (NGI clay: g)
        double e2, e3, plug3;                       // end bearing at nodes 2 and 3, plug length at 3
        int state3;
    };
    const Case cases[] = {
        {"NGI, open end", compute_skin_friction_ngi, MethodCode::NGI, 23.25, 22.0,
         0.1319312, 0.5584867, 0.3872722, 16.96459, 59.99677, 5.0, PlugCondition::UNPLUGGED},
        {"ICP/MTD, open end", compute_skin_friction_icp, MethodCode::ICP_MTD, 23.25, 22.0,
         0.1318646, 0.4033902, 0.4365501, 35.12472, 49.31884, 0.0, PlugCondition::PLUGGED},
        {"FUGRO, open end", compute_skin_friction_fugro, MethodCode::FUGRO, 23.25, 22.0,
         0.1318646, 0.5977026, 0.6187805, 16.96459, 67.69426, 5.0, PlugCondition::UNPLUGGED},
        {"UWA, open end", compute_skin_friction_uwa, MethodCode::UWA, 23.25, 22.0,
         0.1318646, 0.5754797, 0.5846957, 16.96459, 66.88349, 5.0, PlugCondition::UNPLUGGED},
        {"NGI, end plate", compute_skin_friction_ngi, MethodCode::NGI, 23.25, 0.0,
         0.1218379, 0.8935788, 0.6196356, 16.96459, 155.8816, 5.0, PlugCondition::PLUGGED},
        {"ICP/MTD, end plate", compute_skin_friction_icp, MethodCode::ICP_MTD, 23.25, 0.0,
         0.1584133, 0.4685219, 0.5078233, 150.7963, 96.91900, 10.0, PlugCondition::PLUGGED},
        {"FUGRO, end plate", compute_skin_friction_fugro, MethodCode::FUGRO, 23.25, 0.0,
         0.1584133, 1.364491, 1.412610, 150.7963, 347.4988, 10.0, PlugCondition::PLUGGED},
        {"UWA, end plate", compute_skin_friction_uwa, MethodCode::UWA, 23.25, 0.0,
         0.1584133, 0.8044518, 0.8136677, 150.7963, 150.7963, 10.0, PlugCondition::PLUGGED},
        {"UWA, shaft without inside diameter", compute_skin_friction_uwa, MethodCode::UWA, 0.0, 22.0,
         0.1318646, 0.5754797, 0.5846957, 16.96459, 72.79393, 0.0, PlugCondition::PLUGGED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        end_section_pile(c.di, LoadingType::COMPRESSION, c.shaft);
        c.routine();
        EXPECT_CLOSE(MethodProfiles.unit_friction_pairs(2, 1, c.code), c.clay_bottom);
        EXPECT_CLOSE(MethodProfiles.unit_friction_pairs(1, 2, c.code), c.sand_top);
        EXPECT_CLOSE(MethodProfiles.unit_friction_pairs(2, 2, c.code), c.sand_bottom);
        AnalysisState.current_method_code = c.code;
        assemble_method_capacity();
        EXPECT_CLOSE(DepthGrid.end_bearing[2], c.e2);
        EXPECT_CLOSE(DepthGrid.end_bearing[3], c.e3);
        EXPECT_CLOSE(DepthGrid.plug_length[3], c.plug3);
        EXPECT_EQ(PlugState(3, c.code), c.state3);
    }
}

TEST_F(ConeEndSection, IcpTensionFactorOfAnOpenEndFollowsTheEndSection) {
    // The pile above in tension, ICP/MTD sand of sublayer 2: (0.8 x 0.029 qc
    // (s / pa)^0.13 r^-0.38 + 2 G 0.0007874016 / 12) tan 27, with eta = 80 /
    // sqrt(2.0885546 x 0.6), G = qc / (0.0203 + 0.00125 eta - 1.216e-6
    // eta^2); times 0.9 for the open end (r = 12.51), not for the end plate
    // (r = 60 / 12 = 5, raised to 8).
    struct Case {
        double di;
        double top, bottom;
    };
    const Case cases[] = {{22.0, 0.2997513, 0.3236264}, {0.0, 0.3851624, 0.4166035}};
    for (const Case& c : cases) {
        SetUp();
        end_section_pile(c.di, LoadingType::TENSION);
        compute_skin_friction_icp();
        EXPECT_CLOSE(icp_pair(1, 2), c.top) << c.di;
        EXPECT_CLOSE(icp_pair(2, 2), c.bottom) << c.di;
    }
}

}  // namespace
