// Design charts and soil correlations: end values, interpolation between
// points, the blend between curves, and the blow-count bands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "capacity/charts.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

using namespace pile;

namespace {

struct ChartCase {
    const char* name;
    double (*chart)(double);
    double at;
    double expected;
};

}  // namespace

TEST(Charts, ClampedAtBothEndsAndLinearBetweenPoints) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const ChartCase cases[] = {
        {"api friction below 15", lookup_api_friction_limit, 10, sp(1.0)},
        {"api friction at 15", lookup_api_friction_limit, 15, sp(1.0)},
        {"api friction above 35", lookup_api_friction_limit, 40, sp(2.4)},
        // halfway between 20 : 1.4 and 25 : 1.7
        {"api friction 22.5", lookup_api_friction_limit, 22.5, sp(1.7) - 2.5 * (sp(1.7) - sp(1.4)) / 5},
        {"api nq below 15", lookup_api_nq, 0, 8},
        {"api nq above 35", lookup_api_nq, 36, 50},
        {"api nq 27", lookup_api_nq, 27, 28},  // 20 + 2/5 * 20
        {"army corps nq at 0", lookup_nq_army_corps, 0, sp(1.0)},
        {"army corps nq negative", lookup_nq_army_corps, -3, sp(1.0)},
        {"army corps nq above 50", lookup_nq_army_corps, 51, sp(415.1)},
        {"army corps nq 34", lookup_nq_army_corps, 34, 43},  // between 32 : 30 and 36 : 56
        {"fhwa nq below 15", lookup_nq_fhwa, 10, sp(4.8)},
        {"fhwa nq above 45", lookup_nq_fhwa, 46, 475},
        {"fhwa nq at 30", lookup_nq_fhwa, 30, 30},
        {"fhwa limit below 30", lookup_limit_end_bearing_fhwa, 29, sp(6.66)},
        {"fhwa limit above 43.75", lookup_limit_end_bearing_fhwa, 44, sp(368.8)},
        {"fhwa limit at 35", lookup_limit_end_bearing_fhwa, 35, sp(53.8)},
        // A NaN argument stays inside the table: it falls through to the last point.
        {"nan api nq", lookup_api_nq, nan, 50},
        {"nan army corps", lookup_nq_army_corps, nan, sp(415.1)},
    };
    for (const ChartCase& c : cases) {
        EXPECT_DOUBLE_EQ(c.chart(c.at), c.expected) << c.name;
    }
}

TEST(Charts, AlphaTBlendsBetweenLengthToDiameterCurves) {
    // phi = 25: curves 0.47 (L/D 20), 0.389 (L/D 30), 0.318 (L/D 45)
    EXPECT_DOUBLE_EQ(lookup_alpha_t(25, 20), sp(0.47));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(25, 5), sp(0.47));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(25, 30), sp(0.389));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(25, 45), sp(0.318));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(25, 100), sp(0.318));
    EXPECT_NEAR(lookup_alpha_t(25, 25), (sp(0.47) + sp(0.389)) / 2, 1e-15);
    // 37.5 between L/D 30 and 45: a third of the way
    EXPECT_NEAR(lookup_alpha_t(30, 35), sp(0.49) + (45 - 35) * (sp(0.52) - sp(0.49)) / 15, 1e-15);
    // Above 36.5 degrees the curves coincide: the ratio has no effect.
    EXPECT_DOUBLE_EQ(lookup_alpha_t(40, 22), sp(0.75));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(40, 44), sp(0.75));
    // Between points of one curve
    EXPECT_NEAR(lookup_alpha_t(21.5, 20), sp(0.375) + (sp(0.416) - sp(0.375)) / 2, 1e-15);
}

TEST(Charts, CptLookupClampsAndInterpolates) {
    CptProfile.point_count = 0;
    EXPECT_EQ(interpolate_cpt_qc_at_depth(5.0), 0.0);
    CptProfile.point_count = 3;
    CptProfile.depth[1] = 2.0;  CptProfile.qc[1] = 100.0;
    CptProfile.depth[2] = 4.0;  CptProfile.qc[2] = 300.0;
    CptProfile.depth[3] = 10.0; CptProfile.qc[3] = 0.0;
    EXPECT_EQ(interpolate_cpt_qc_at_depth(0.0), 100.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(2.0), 100.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(3.0), 200.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(4.0), 300.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(7.0), 150.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(12.0), 0.0);
    CptProfile.point_count = 0;
}

namespace {

struct SptCase {
    double phi_in;
    double n;
    double s;
    double expected;
    const char* why;
};

double spt(double phi_in, double n, double s) {
    double phi = phi_in;
    compute_friction_angle_from_spt(phi, n, s);
    return phi;
}

}  // namespace

TEST(FrictionAngleFromSpt, BandsAndUpperLimit) {
    const SptCase cases[] = {
        {0, 10, 0, 35, "band A: C0(10) = 38, limited to P0(10) = 35"},
        {0, 10, 30, 31.25, "band B: 32 - 0.5 x 1 = 31.5, limited to 35 - 0.75 x 5"},
        {0, 30, 40, 35, "band C: C40(30) = 36, limited to P40(30) = 35"},
        {17, 5, 50, 17, "band C below 10 blows keeps the value passed in (under the cap)"},
        {40, 5, 50, 27.5, "band C keeps the value, then P40(5) = 27.5 limits it"},
        // band A, N < 6: p0 = C0(3) = 33, s = 10: 33 - 0.5 x 3 = 31.5; cap P0(3) + 0.25 x (25 - 30) = 28.75
        {0, 3, 10, 28.75, "band A below 6 blows, capped"},
        // band A, N = 1 at s = 0: C0(1) = 16, under the cap P0(1) = 30
        {0, 1, 0, 16, "band A small N"},
        // band A, 20 <= N < 55 at s = 10: C20(40) = 41, 41 + 0.5 x 4 = 43; the cap blends
        // P0(40) = 41 and P40(40) = 36: 41 - 0.25 x 5 = 39.75
        {0, 40, 10, 39.75, "band A, C20 rule, capped at the blended limit"},
        // N >= 90 in band A: 50, capped by P0(90) = 43 at s = 0
        {0, 95, 0, 43, "band A large N"},
        // band B, N <= 6: 30; cap at s = 30, N = 5: P0(5) = 32.5, P40(5) = 27.5 -> 32.5 - 0.75 x 5 = 28.75
        {0, 5, 30, 28.75, "band B small N"},
        // band B, N = 8: 30 + 0.5 x 2 = 31; cap P0(8) = 34, P40(8) = 29 -> 34 - 0.75 x 5 = 30.25
        {0, 8, 30, 30.25, "band B 6 < N < 10"},
        // band B, N = 90 keeps the value passed in; the cap at s = 30: P0 = 43, P40 = 38 -> 39.25
        {20, 90, 30, 20, "band B N = 90 keeps the value"},
        {45, 90, 30, 39.25, "band B N = 90 keeps the value, capped"},
        // band B at N = 55: C20 has no point above 55 and keeps its last value 45; C40(55) = 39
        // -> 45 - 0.5 x 6 = 42 at s = 30; cap P0(55) + 0.75 x (P40(55) - P0(55)), P0(55) = 42.5, P40(55) = 37.5
        {0, 55, 30, 38.75, "band B at N = 55 stays in its table"},
    };
    for (const SptCase& c : cases) {
        EXPECT_NEAR(spt(c.phi_in, c.n, c.s), c.expected, 1e-12) << c.why;
    }
}

TEST(FrictionAngleFromSpt, JoinsAtBandLimits) {
    // Continuity across s = 20 (band A rule A2/A3 against band B rule B3)
    // and from rule to rule, away from the stated exceptions; the cap is
    // continuous too, so the limited results join as well.
    for (double n : {7.0, 12.0, 18.0, 22.0, 30.0, 44.0, 60.0, 75.0}) {
        EXPECT_NEAR(spt(0, n, 20.0), spt(0, n, 20.0 + 1e-9), 1e-6) << "N = " << n;
    }
    // At 40 psi band C keeps the value passed in for N <= 10 and N >= 90; between, it joins.
    for (double n : {12.0, 18.0, 22.0, 30.0, 44.0, 60.0, 75.0}) {
        EXPECT_NEAR(spt(0, n, 40.0 - 1e-9), spt(0, n, 40.0), 1e-6) << "N = " << n;
    }
    // Rule A2 ends where A3 starts (N = 20) at every stress in band A.
    for (double s : {0.0, 5.0, 12.0, 20.0}) {
        EXPECT_NEAR(spt(0, 20 - 1e-9, s), spt(0, 20, s), 1e-6) << "s = " << s;
    }
    // NaN arguments leave the value as it was and read nothing outside the tables.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(spt(31, nan, 10), 31);
    EXPECT_EQ(spt(31, 10, nan), 31);
}
