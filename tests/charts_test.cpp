// Design charts and soil correlations: end values, interpolation between
// points, the blend between curves, and the blow-count bands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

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

// A walk of lookups carries its position, yet each answer is the lookup's
// from the top: on a profile whose depths go back (point 3 above point 2), at
// a depth looked up twice, and at a depth above the one before.
TEST(Charts, CptLookupsOfAWalkGiveTheAnswersFromTheTop) {
    CptProfile.point_count = 5;
    const double depths[] = {1.0, 5.0, 3.0, 8.0, 10.0};
    const double qcs[] = {100.0, 500.0, 300.0, 800.0, 1000.0};
    for (int i = 1; i <= 5; ++i) CptProfile.depth[i] = depths[i - 1], CptProfile.qc[i] = qcs[i - 1];
    struct Step {
        double depth, expected;
    };
    // From the top: 2 and 5 fall between points 1 and 2; 6 passes point 3
    // (above it) and lies between points 3 and 4; 12 is below them all.
    const Step walk[] = {{0.5, 100.0}, {2.0, 200.0}, {5.0, 500.0},   {6.0, 600.0}, {6.0, 600.0},
                         {2.0, 200.0}, {9.0, 900.0}, {12.0, 1000.0}, {4.0, 400.0}};
    CptPosition from;
    for (const Step& s : walk) {
        SCOPED_TRACE(s.depth);
        EXPECT_EQ(interpolate_cpt_qc_at_depth(s.depth), s.expected);
        EXPECT_EQ(interpolate_cpt_qc_at_depth(s.depth, from), s.expected);
    }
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

namespace {

struct ChartPoints {
    const char* name;
    double (*chart)(double);
    std::vector<std::pair<double, double>> points;  // x : y as the chart gives them
};

}  // namespace

TEST(Charts, EveryPointOfTheOneCurveCharts) {
    // Read at each of its abscissas a chart gives that point's ordinate
    // exactly, widened from single precision: a wrong digit in either column
    // of a table shows here.
    const ChartPoints charts[] = {
        {"api friction limit", lookup_api_friction_limit,
         {{15, 1.0}, {20, 1.4}, {25, 1.7}, {30, 2.0}, {35, 2.4}}},
        {"api nq", lookup_api_nq, {{15, 8}, {20, 12}, {25, 20}, {30, 40}, {35, 50}}},
        {"army corps nq", lookup_nq_army_corps,
         {{0, 1.0}, {5, 1.6}, {10, 2.7}, {15, 4.4}, {20, 7.4}, {30, 23}, {32, 30}, {36, 56}, {38, 68}, {39, 79},
          {40, 88}, {45, 200}, {50, 415.1}}},
        {"fhwa nq", lookup_nq_fhwa,
         {{15, 4.8}, {17.5, 6.2}, {20, 8.2}, {22.5, 12}, {25, 15}, {27.5, 21}, {30, 30}, {32.5, 43}, {35, 64},
          {37.5, 98}, {40, 160}, {42.5, 265}, {45, 475}}},
        {"fhwa limit end bearing", lookup_limit_end_bearing_fhwa,
         {{30, 6.66}, {31.25, 11.25}, {32.5, 20}, {33.75, 32.5}, {35, 53.8}, {36.25, 81.3}, {37.5, 117.5},
          {38.75, 159.5}, {40, 208.8}, {41.25, 262.5}, {42.5, 318.8}, {43.75, 368.8}}},
    };
    for (const ChartPoints& c : charts) {
        for (const auto& [x, y] : c.points) {
            EXPECT_EQ(c.chart(x), sp(y)) << c.name << " at " << x;
        }
        // Halfway between neighbours: the mean of their ordinates.
        for (std::size_t i = 1; i < c.points.size(); ++i) {
            const auto& [x0, y0] = c.points[i - 1];
            const auto& [x1, y1] = c.points[i];
            EXPECT_NEAR(c.chart((x0 + x1) / 2), (sp(y0) + sp(y1)) / 2, 1e-12) << c.name << " between " << x0
                                                                                 << " and " << x1;
        }
    }
}

TEST(Charts, EveryPointOfTheAlphaTCurves) {
    const double phi[] = {20, 20.5, 22.5, 25, 27.5, 30, 32.5, 35, 36.5, 37.5, 40, 42.5, 45};
    const double ld20[] = {0.365, 0.375, 0.416, 0.47, 0.525, 0.58, 0.637, 0.68, 0.7, 0.715, 0.75, 0.78, 0.8};
    const double ld30[] = {0.256, 0.267, 0.319, 0.389, 0.4, 0.52, 0.605, 0.67, 0.7, 0.715, 0.75, 0.78, 0.8};
    const double ld45[] = {0.177, 0.19, 0.242, 0.318, 0.4, 0.49, 0.578, 0.66, 0.7, 0.715, 0.75, 0.78, 0.8};
    for (int i = 0; i < 13; ++i) {
        EXPECT_EQ(lookup_alpha_t(phi[i], 20), sp(ld20[i])) << "L/D 20, phi " << phi[i];
        // At 30 the blend weighs the L/D 30 curve fully (to the last bit or so).
        EXPECT_DOUBLE_EQ(lookup_alpha_t(phi[i], 30), sp(ld30[i])) << "L/D 30, phi " << phi[i];
        EXPECT_EQ(lookup_alpha_t(phi[i], 45), sp(ld45[i])) << "L/D 45, phi " << phi[i];
        // Between 30 and 45 the blend is linear in the ratio: 40 lies two thirds of the way.
        EXPECT_NEAR(lookup_alpha_t(phi[i], 40), sp(ld45[i]) + 5 * (sp(ld30[i]) - sp(ld45[i])) / 15, 1e-15)
            << "L/D 40, phi " << phi[i];
    }
}

TEST(Charts, AlphaTClampsAndJoinsAtTheCurveRatios) {
    // Outside 20 to 45 degrees each curve keeps its end value, blended as usual.
    EXPECT_EQ(lookup_alpha_t(10, 20), sp(0.365));
    EXPECT_NEAR(lookup_alpha_t(10, 25), (sp(0.365) + sp(0.256)) / 2, 1e-15);
    EXPECT_EQ(lookup_alpha_t(10, 60), sp(0.177));
    EXPECT_EQ(lookup_alpha_t(50, 60), sp(0.8));
    EXPECT_DOUBLE_EQ(lookup_alpha_t(50, 25), sp(0.8));
    // Approaching 30 and 45 from below the blend reaches the next curve.
    EXPECT_NEAR(lookup_alpha_t(25, 30 - 1e-9), sp(0.389), 1e-9);
    EXPECT_NEAR(lookup_alpha_t(25, 45 - 1e-9), sp(0.318), 1e-9);
    EXPECT_NEAR(lookup_alpha_t(30, 20 + 1e-9), sp(0.58), 1e-9);
}

TEST(Charts, NonFiniteArgumentsStayInsideTheTables) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(lookup_api_friction_limit(nan), sp(2.4));
    EXPECT_EQ(lookup_nq_fhwa(nan), 475);
    EXPECT_EQ(lookup_limit_end_bearing_fhwa(nan), sp(368.8));
    EXPECT_EQ(lookup_nq_fhwa(inf), 475);
    EXPECT_EQ(lookup_nq_fhwa(-inf), sp(4.8));
    // alpha_t: a NaN angle reads the last point of each curve, a NaN ratio the L/D 45 curve.
    EXPECT_DOUBLE_EQ(lookup_alpha_t(nan, 25), sp(0.8));
    EXPECT_EQ(lookup_alpha_t(25, nan), sp(0.318));
    EXPECT_EQ(lookup_alpha_t(25, inf), sp(0.318));
    EXPECT_EQ(lookup_alpha_t(25, -inf), sp(0.47));
    EXPECT_EQ(lookup_alpha_t(-inf, 20), sp(0.365));

    CptProfile.point_count = 2;
    CptProfile.depth[1] = 1.0;  CptProfile.qc[1] = 50.0;
    CptProfile.depth[2] = 3.0;  CptProfile.qc[2] = 90.0;
    EXPECT_EQ(interpolate_cpt_qc_at_depth(nan), 90.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(inf), 90.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(-inf), 50.0);
    // One point: its qc at every depth.
    CptProfile.point_count = 1;
    EXPECT_EQ(interpolate_cpt_qc_at_depth(0.0), 50.0);
    EXPECT_EQ(interpolate_cpt_qc_at_depth(7.0), 50.0);
    CptProfile.point_count = 0;
}

TEST(FrictionAngleFromSpt, RulesBelowTheUpperLimit) {
    // Cases chosen where the estimate stays under the upper limit, so the
    // rule itself shows. Between 0 and 40 psi the limit is P0(N) - s / 8
    // (P40 lies 5 degrees under P0 at every point).
    const SptCase cases[] = {
        // band A takes negative stresses, limited by P0 alone:
        // C0(1) = 16: 16 - (-1) x (16 - 30) = 2
        {0, 1, -20, 2, "band A, negative stress, rule A1"},
        // C0(4) = 34: 34 + 4 = 38, limited to P0(4) = 32 (not the blend 34.5)
        {0, 4, -20, 32, "band A, negative stress, limit P0"},
        // C0(7) = 36.5, C20(7) = 30.5: 36.5 - 0.9 x 6 = 31.1; limit 33.5 - 2.25
        {0, 7, 18, 31.1, "rule A2 blend"},
        // at 20 psi rule A2 is C20: C20(12) = 32.8; limit 35.5 - 2.5
        {0, 12, 20, 32.8, "rule A2 at 20 psi"},
        {0, 6, 21, 30, "rule B1 at N = 6"},
        // 30 + 0.5 x 2; limit 34 - 2.625
        {0, 8, 21, 31, "rule B2"},
        // 30 + 0.5 x 3.5; limit P0(9.5) = 34.75, less 2.625
        {0, 9.5, 21, 31.75, "rule B2 near its end"},
        // B3 starts lower than B2 ends: C20(10) = 32, C40(10) = 31: 32 - 0.05
        {0, 10, 21, 31.95, "rule B3 at N = 10"},
        // C20(12) = 32.8, C40(12) = 31.4: 32.8 - 0.05 x 1.4; limit 35.5 - 2.625
        {0, 12, 21, 32.73, "rule B3"},
    };
    for (const SptCase& c : cases) {
        EXPECT_NEAR(spt(c.phi_in, c.n, c.s), c.expected, 1e-12) << c.why;
    }
}

TEST(FrictionAngleFromSpt, SettingOrKeepingTheValuePassedIn) {
    // A low value passed in tells a rule that sets the angle (then limited)
    // from one that keeps it; band limits in stress and blow count included.
    const SptCase cases[] = {
        {0, 55, 10, 41.25, "rule A4 sets 48, limited to P0(55) - 1.25"},
        {0, 70, 10, 41.75, "rule A5 sets, limited to 43 - 1.25"},
        {0, 90, 10, 41.75, "rule A6 sets 50, limited"},
        {0, 90, 20, 40.5, "20 psi is still band A: N = 90 sets 50"},
        {0, 90, 30, 0, "rule B5 keeps the value at N = 90"},
        {0, 95, 30, 39.25, "rule B6 sets 50, limited to 43 - 3.75"},
        {0, 95, 39, 38.125, "39 psi is still band B"},
        {20, 95, 40, 20, "40 psi is band C: N >= 90 keeps the value"},
        {20, 90, 40, 20, "band C at N = 90 keeps the value"},
        {20, 10, 40, 20, "band C at N = 10 keeps the value"},
        // C40(10.5) = 31.1 is set, then limited to P40(10.5) = 30.125
        {20, 10.5, 40, 30.125, "band C just above 10 blows sets C40"},
        {0, 60, 60, 38, "band C above 40 psi: C40(60) = 40, limited to P40(60)"},
    };
    for (const SptCase& c : cases) {
        EXPECT_NEAR(spt(c.phi_in, c.n, c.s), c.expected, 1e-12) << c.why;
    }
    // An infinite blow count sets 50 in band A and is limited by the last points.
    EXPECT_NEAR(spt(0, std::numeric_limits<double>::infinity(), 10), 41.75, 1e-12);
}
