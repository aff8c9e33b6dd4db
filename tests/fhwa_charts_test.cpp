// The FHWA design charts: the end values and points of each curve, the blends
// of the adhesion curves by penetration ratio, of the K_delta curves by
// displaced volume and of the C_F curves by delta/phi, the SI strength, and
// pile types without a curve of their own.
#include <gtest/gtest.h>

#include "capacity/fhwa_charts.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "last_digits.hpp"

using namespace pile;

namespace {

class FhwaCharts : public ::testing::Test {
protected:
    void SetUp() override { AnalysisOptions.unit_system = UnitSystem::ENGLISH; }
    void TearDown() override { AnalysisOptions = AnalysisOptionsRecord{}; }
};

struct AdhesionCase {
    const char* what;
    double (*chart)(double, double);
    double su, p, expected;
};

}  // namespace

TEST_F(FhwaCharts, AdhesionCurvesAndTheirBlendsByPenetrationRatio) {
    const AdhesionCase cases[] = {
        // Case 3: the P < 10 and P >= 40 curves, clamped beyond 4.5 ksf.
        {"case 3, 4.5 ksf, P 5", lookup_adhesion_case3, 4.5, 5, sp(0.238)},
        {"case 3, 6 ksf, P 5", lookup_adhesion_case3, 6.0, 5, sp(0.238)},
        {"case 3, 4.5 ksf, P 40", lookup_adhesion_case3, 4.5, 40, sp(0.299)},
        {"case 3, 6 ksf, P 90", lookup_adhesion_case3, 6.0, 90, sp(0.299)},
        {"case 3, 6 ksf, P 25: halfway", lookup_adhesion_case3, 6.0, 25, (sp(0.238) + sp(0.299)) / 2},
        {"case 3, below 0 ksf", lookup_adhesion_case3, -1.0, 5, 1.0},
        // 1.25 ksf between 0.923 and 0.829 on the P < 10 curve.
        {"case 3, 1.25 ksf, P 0", lookup_adhesion_case3, 1.25, 0, (sp(0.923) + sp(0.829)) / 2},
        // Case 2: 10 to 20 blended, 1.0 ksf between 0.398 and 0.746.
        {"case 2, 1 ksf, P 9.99", lookup_adhesion_case2, 1.0, 9.99, sp(0.398)},
        {"case 2, 1 ksf, P 15", lookup_adhesion_case2, 1.0, 15, (sp(0.398) + sp(0.746)) / 2},
        {"case 2, 1 ksf, P 20", lookup_adhesion_case2, 1.0, 20, sp(0.746)},
        {"case 2, 0 ksf, P 12", lookup_adhesion_case2, 0.0, 12, sp(0.7) + 0.2 * (sp(0.97) - sp(0.7))},
        // Case 1: three curves, 1 below P 10, then towards 0.875 at P 20 and
        // 0.5 at P 40 (2.5 ksf).
        {"case 1, 2.5 ksf, P 10", lookup_adhesion_case1, 2.5, 10, 1.0},
        {"case 1, 2.5 ksf, P 15", lookup_adhesion_case1, 2.5, 15, 0.9375},
        {"case 1, 2.5 ksf, P 20", lookup_adhesion_case1, 2.5, 20, 0.875},
        {"case 1, 2.5 ksf, P 30", lookup_adhesion_case1, 2.5, 30, 0.6875},
        {"case 1, 2.5 ksf, P 40", lookup_adhesion_case1, 2.5, 40, 0.5},
        {"case 1, 4.5 ksf, P 100", lookup_adhesion_case1, 4.5, 100, sp(0.4)},
        {"case 1, 1.75 ksf, P 40", lookup_adhesion_case1, 1.75, 40, (sp(0.815) + sp(0.68)) / 2},
    };
    for (const AdhesionCase& c : cases) EXPECT_NEAR(c.chart(c.su, c.p), c.expected, 1e-9) << c.what;

    // The blends are continuous at every range limit.
    for (double su : {0.3, 1.7, 2.5, 3.2, 4.1}) {
        for (double limit : {10.0, 20.0, 40.0}) {
            const double below = limit - 1e-9;
            EXPECT_NEAR(lookup_adhesion_case1(su, below), lookup_adhesion_case1(su, limit), 1e-8) << su << " " << limit;
            EXPECT_NEAR(lookup_adhesion_case2(su, below), lookup_adhesion_case2(su, limit), 1e-8) << su << " " << limit;
            EXPECT_NEAR(lookup_adhesion_case3(su, below), lookup_adhesion_case3(su, limit), 1e-8) << su << " " << limit;
        }
    }
}

TEST_F(FhwaCharts, SiStrengthIsConvertedToKsfOnlyForUnitSystemTwo) {
    AnalysisOptions.unit_system = UnitSystem::SI;
    // 47.88 kPa is 1.0 ksf: 0.398 + 0.5 (0.746 - 0.398).
    EXPECT_NEAR(lookup_adhesion_case2(47.88, 15), 0.572, 1e-6);
    EXPECT_NEAR(lookup_adhesion_case3(6 * 47.88, 40), sp(0.299), 1e-9);
    // Any other unit-system value reads the strength as ksf.
    for (std::int32_t units : {0, 1, 3}) {
        AnalysisOptions.unit_system = units;
        EXPECT_NEAR(lookup_adhesion_case2(1.0, 15), 0.572, 1e-7) << units;
        EXPECT_NEAR(lookup_adhesion_case2(47.88, 25), sp(0.54), 1e-9) << units;
    }
}

TEST_F(FhwaCharts, FrictionAngleRatioByPileType) {
    EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(0.05, PileType::H_PILE), sp(0.727));
    EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(3.0, PileType::H_PILE), sp(0.98));
    EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(sp(0.3), PileType::H_PILE), sp(0.8875));
    // A closed 12-in pipe displaces 0.7854 ft^3/ft: between 0.6 (0.516) and
    // 0.8 (0.593) on the steel curve, 0.58738.
    EXPECT_NEAR(lookup_friction_angle_ratio(0.7854, PileType::STEEL_PIPE), 0.58738, 5e-6);
    const struct {
        int type;
        double at_1_9;
    } last_points[] = {{1, 0.798}, {2, 0.825}, {3, 0.914}, {4, 1.024}, {5, 1.27}, {6, 0.98}, {7, 1.062}};
    for (const auto& c : last_points) {
        EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(1.9, c.type), sp(c.at_1_9)) << c.type;
        EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(0.01, c.type), lookup_friction_angle_ratio(sp(0.08), c.type)) << c.type;
    }
    EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(sp(0.52), PileType::UNIFORM_TAPER), sp(0.895));
    // Types without a curve read the steel-pipe curve.
    for (int type : {0, -3, 8, 99}) {
        EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(0.7854, type), lookup_friction_angle_ratio(0.7854, 1)) << type;
        EXPECT_DOUBLE_EQ(lookup_friction_angle_ratio(1.9, type), sp(0.798)) << type;
    }
}

TEST_F(FhwaCharts, KDeltaBlendsLinearlyInTheDisplacedVolume) {
    struct Case {
        const char* what;
        double (*chart)(double, double);
        double taper, v, expected;
    };
    const Case cases[] = {
        {"40 deg, V 0.1", lookup_k_delta_phi40, 0, 0.1, sp(1.7)},
        {"40 deg, V 0.05", lookup_k_delta_phi40, 0, 0.05, sp(1.7)},
        {"40 deg, V 1", lookup_k_delta_phi40, 0, 1, 3},
        {"40 deg, V 10", lookup_k_delta_phi40, 0, 10, sp(4.3)},
        {"40 deg, V 50", lookup_k_delta_phi40, 0, 50, sp(4.3)},
        {"40 deg, V 5.5: halfway", lookup_k_delta_phi40, 0, 5.5, 3.65},
        {"40 deg, V 0.55: halfway", lookup_k_delta_phi40, 0, 0.55, (sp(1.7) + 3) / 2},
        {"40 deg, taper 2.5", lookup_k_delta_phi40, 2.5, 1, sp(17.54)},
        {"40 deg, taper 0.43", lookup_k_delta_phi40, 0.43, 0.1, sp(16.64)},
        // A closed 12-in pipe at no taper.
        {"30 deg, V 0.7854", lookup_k_delta_phi30, 0, 0.7854, 1.07847},
        {"35 deg, V 0.7854", lookup_k_delta_phi35, 0, 0.7854, 1.60693},
        {"25 deg, taper 1.2", lookup_k_delta_phi25, 1.2, 0.5, sp(2.917)},
        {"25 deg, taper 0.7", lookup_k_delta_phi25, 0.7, 10, (sp(1.646) + sp(1.944)) / 2},
        {"30 deg, taper 1.9", lookup_k_delta_phi30, 1.9, 3, sp(6.494)},
        {"30 deg, taper 1.0", lookup_k_delta_phi30, 1.0, 7, sp(5.36)},
        {"35 deg, taper 0.25", lookup_k_delta_phi35, 0.25, 10, sp(3.72)},
        {"35 deg, taper 1.5", lookup_k_delta_phi35, 1.5, 0.1, sp(10.34)},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.chart(c.taper, c.v), c.expected, 5e-6) << c.what;
}

TEST_F(FhwaCharts, KDeltaBlendBelowAVolumeOfOneUsesTheSinglePrecisionLowCurve) {
    // y2 + (1 - v)(y1 - y2) / (1 - 0.1f), worked out in double with the
    // curves' ordinates at their single-precision values; a volume between
    // 0.1 and 0.1f still reads the low curve alone.
    const struct {
        const char* what;
        double (*chart)(double, double);
        double taper, v, expected;
    } cases[] = {
        {"40 deg, taper 0, V 0.4", lookup_k_delta_phi40, 0, 0.4, 2.1333333636875507},
        {"25 deg, taper 0.5, V 0.7", lookup_k_delta_phi25, 0.5, 0.7, 1.3000000317013927},
        {"40 deg, taper 0, V 0.1000000001", lookup_k_delta_phi40, 0, 0.1000000001, 1.7000000476837158},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TO_LAST_DIGITS(c.chart(c.taper, c.v), c.expected);
    }
}

TEST_F(FhwaCharts, CorrectionFactorBetweenNeighbouringCurves) {
    struct Case {
        double r, phi, expected;
    };
    const Case cases[] = {
        {1.3, 30, 1.045},   // halfway between the 1.2 and 1.4 curves
        {0.3, 10, 0.865},   // 14 degrees at the least, between 0.83 and 0.9
        {0.1, 30, sp(0.58)},
        {0.2, 45, sp(0.24)},
        {1.4, 14, sp(1.02)},
        {2.0, 50, sp(1.16)},
        {1.0, 37, 1.0},
        {0.9, 22, (sp(0.97) + 1.0) / 2},
        // Between the 0.4 and 0.6 curves at 32 degrees (0.66 and 0.795).
        {0.58738, 32, 0.78648},
        {0.5, 26, (sp(0.74) + sp(0.85)) / 2},
    };
    for (const Case& c : cases) EXPECT_NEAR(lookup_k_delta_correction(c.r, c.phi), c.expected, 5e-6) << c.r << " " << c.phi;
    // Continuous where one interval hands over to the next.
    for (double r : {0.4, 0.6, 0.8, 1.0, 1.2}) {
        EXPECT_NEAR(lookup_k_delta_correction(sp(r) - 1e-9, 33), lookup_k_delta_correction(sp(r), 33), 1e-7) << r;
    }
}
