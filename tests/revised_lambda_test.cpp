// Revised Lambda side resistance against closed forms of the lambda method:
// uniform clay and sand in both unit systems (both lambda forms and the lower
// bound), the strength ratio at its split, the pile areas of the stiffness,
// the sand strength, the zero-friction length, a capacity that decreases, the
// caps with their make-up, and tension applied after the caps.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "capacity/revised_lambda.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"
#include "last_digits.hpp"
#include "test_support.hpp"

using namespace pile;

namespace {

const double PI = sp(3.14159);
const double DEGREES_PER_RADIAN = sp(57.2958);

enum class Form { FIRST, SECOND, FLOOR };

// The pile and the grid of a case: sublayers of one vertical increment, the
// last node on the bottom of the last sublayer.
struct Pile {
    int units = UnitSystem::ENGLISH;
    double d = 24.0, di = 0.0;  // in / mm (the inside diameter of the pile's end)
    double e = 29.0e6;          // psi / kPa
    double tip_area = 0.0;      // ft^2 / m^2
    double dz = 1.0, dzv = 1.0;
    int nodes = 11;
};

double perimeter(const Pile& p) { return p.units == UnitSystem::ENGLISH ? PI * p.d / 12.0 : PI * p.d / 1000.0; }

// The section of the stiffness number as a designer takes it: in^2 or mm^2.
double annulus(const Pile& p) { return (p.d * p.d - p.di * p.di) * sp(0.7853975); }

// Pi2 as ten times pi D z^2 s / (A E), with D and z in inches, A in square
// inches and s and E in one stress unit (psi in English; kPa in SI).
double pi2_in_inches(const Pile& p, double area, double z, double s_m) {
    if (p.units == UnitSystem::ENGLISH) {
        const double z_in = 12.0 * z;
        return 10.0 * PI * p.d * z_in * z_in * (s_m * 1000.0 / 144.0) / (area * p.e);
    }
    const double d_in = p.d / 25.4, z_in = z / 0.0254, area_in2 = area / (25.4 * 25.4);
    return 10.0 * PI * d_in * z_in * z_in * s_m / (area_in2 * p.e);
}

// lambda (sigma_m + 2 s_m) p z, lambda of the form the case is designed for;
// the design is checked against the ratio and the bound.
double lambda_capacity(const Pile& p, double area, double z, double sigma_m, double s_m, Form form) {
    const double ln_pi2 = std::log(pi2_in_inches(p, area, z, s_m));
    const double r = s_m / sigma_m;
    const double first = sp(0.178) - sp(0.016) * ln_pi2, second = sp(0.232) - sp(0.032) * ln_pi2;
    double lambda = sp(0.14);
    if (form == Form::FIRST) {
        EXPECT_LT(r, sp(0.4)) << "z " << z;
        EXPECT_GE(first, sp(0.14)) << "z " << z;
        lambda = first;
    } else if (form == Form::SECOND) {
        EXPECT_GE(r, sp(0.4)) << "z " << z;
        EXPECT_GE(second, sp(0.14)) << "z " << z;
        lambda = second;
    } else {
        EXPECT_LT(r < sp(0.4) ? first : second, sp(0.14)) << "z " << z;
    }
    return lambda * (sigma_m + 2 * s_m) * perimeter(p) * z;
}

void expect_relative(double actual, double expected, double tolerance, const std::string& what) {
    EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected) + 1e-12) << what;
}

class RevisedLambda : public ::testing::Test {
protected:
    void SetUp() override {
        pile_test::reset_records(PileInput, AnalysisOptions, SublayerProfile, DepthGrid, MethodProfiles);
    }

    // Uniform soil of effective unit weight gamma (stress per unit depth):
    // clay (type above 1) of strength su, or sand of K and phi. Compression,
    // LRFD factor `lrfd`, no caps, no zero-friction length.
    static void uniform(const Pile& p, double type, double su, double k, double phi, double gamma,
                        double lrfd = 1.0) {
        AnalysisOptions.unit_system = p.units;
        AnalysisOptions.length_increment = p.dz;
        AnalysisOptions.vertical_increment = p.dzv;
        AnalysisOptions.loading_type = LoadingType::COMPRESSION;
        AnalysisOptions.tension_reduction_factor = 1.0;
        PileInput.outside_diameter = p.d;
        PileInput.enhanced_end_inside_diameter = p.di;
        PileInput.elastic_modulus = p.e;
        PileInput.tip_area = p.tip_area;
        PileInput.pile_length = (p.nodes - 1) * p.dz;
        const int nseg = p.nodes - 1;
        SublayerProfile.count = nseg;
        for (int j = 1; j <= nseg; ++j) {
            SublayerProfile.top_depth[j] = (j - 1) * p.dzv;
            SublayerProfile.bottom_depth[j] = j * p.dzv;
            SublayerProfile.thickness[j] = p.dzv;
            SublayerProfile.soil_type[j] = type;
            SublayerProfile.undisturbed_shear_strength[j] = su;
            SublayerProfile.lateral_earth_pressure[j] = k;
            SublayerProfile.friction_angle[j] = phi;
            SublayerProfile.effective_stress(1, j) = gamma * (j - 1) * p.dzv;
            SublayerProfile.effective_stress(2, j) = gamma * j * p.dzv;
            SublayerProfile.lrfd_friction_factor[j] = lrfd;
            SublayerProfile.max_unit_friction[j] = NO_LIMIT_VALUE;
        }
        DepthGrid.point_count = p.nodes;
    }

    // One sublayer of thickness 1 with stresses 0 and 2 (mean stress 1 at
    // node 2), two nodes.
    static void one_sublayer(const Pile& p, double type, double su) {
        Pile q = p;
        q.nodes = 2;
        uniform(q, type, su, 0.8, 30.0, 2.0);
    }

    static double capacity(int k) { return MethodProfiles.lambda_side_capacity[k]; }
    static double friction(int k) { return MethodProfiles.lambda_unit_friction[k]; }
};

// ---------------------------------------------------------------------------
// Uniform soil: the mean stress over the depth z is gamma z / 2, the mean
// strength su in clay and K tan(phi) gamma z / 2 in sand, so that without caps
// the capacity at every node is the lambda formula itself and the unit
// friction its slope per unit of shaft area along the pile.

TEST_F(RevisedLambda, UniformSoilFollowsTheLambdaFormula) {
    struct Case {
        const char* name;
        Pile pile;
        double type, su, k, phi, gamma, lrfd;
        Form form;
    };
    const double c15 = std::cos(15.0 * 3.141592653589793 / 180.0);
    const Case cases[] = {
        // su / (gamma z / 2) = 40 / z stays above 0.4 on 20 ft.
        {"English clay, second form", {1, 24.0, 22.5, 29.0e6, 0.0, 1.0, 1.0, 21}, 2.0, 1.0, 0.8, 0.0, 0.05, 1.0,
         Form::SECOND},
        // In sand the ratio is K tan(phi) = 0.8 tan(25 deg) = 0.373.
        {"English sand, first form, LRFD 0.8", {1, 18.0, 0.0, 29.0e6, 0.0, 1.0, 1.0, 21}, 1.0, 0.0, 0.8, 25.0, 0.06,
         0.8, Form::FIRST},
        // A modulus of 100 psi makes Pi2 above 100 from node 2 on.
        {"English clay, lower bound", {1, 24.0, 22.5, 100.0, 0.0, 1.0, 1.0, 11}, 2.0, 1.0, 0.8, 0.0, 0.05, 1.0,
         Form::FLOOR},
        // Battered 15 degrees: the nodes are 0.5 m apart along the pile and
        // 0.5 cos(15 deg) m in depth; Q takes the vertical depth.
        {"SI clay, second form, battered", {2, 610.0, 570.0, 2.0e8, 0.0, 0.5, 0.5 * c15, 21}, 2.0, 50.0, 0.8, 0.0,
         8.0, 0.9, Form::SECOND},
        // K tan(phi) = tan(20 deg) = 0.364.
        {"SI sand, first form", {2, 400.0, 0.0, 3.0e7, 0.0, 0.5, 0.5, 21}, 1.0, 0.0, 1.0, 20.0, 10.0, 1.0,
         Form::FIRST},
        {"SI sand, lower bound", {2, 400.0, 0.0, 50.0, 0.0, 0.5, 0.5, 11}, 1.0, 0.0, 1.0, 20.0, 10.0, 1.0,
         Form::FLOOR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        uniform(c.pile, c.type, c.su, c.k, c.phi, c.gamma, c.lrfd);
        // What another method of the pass left in the grid stays there.
        for (auto* column : {&DepthGrid.unit_friction, &DepthGrid.capped_unit_friction, &DepthGrid.side_increment,
                             &DepthGrid.side_capacity})
            column->fill(7.0);
        compute_skin_friction_revised_lambda();
        for (const auto* column : {&DepthGrid.unit_friction, &DepthGrid.capped_unit_friction,
                                   &DepthGrid.side_increment, &DepthGrid.side_capacity})
            for (int k = 1; k <= c.pile.nodes; ++k) EXPECT_EQ((*column)[k], 7.0) << k;
        const double p = perimeter(c.pile);
        const double ratio = c.type > 1.0 ? 0.0 : c.k * std::tan(c.phi / DEGREES_PER_RADIAN);
        std::vector<double> q(c.pile.nodes + 1, 0.0);
        EXPECT_EQ(capacity(1), 0.0);
        EXPECT_EQ(friction(1), 0.0);
        for (int k = 2; k <= c.pile.nodes; ++k) {
            const double z = (k - 1) * c.pile.dzv;
            const double sigma_m = c.gamma * z / 2;
            const double s_m = c.type > 1.0 ? c.su : ratio * sigma_m;
            q[k] = lambda_capacity(c.pile, annulus(c.pile), z, sigma_m, s_m, c.form);
            const double slope = (q[k] - q[k - 1]) / (p * c.pile.dz);
            const std::string node = "node " + std::to_string(k);
            EXPECT_DOUBLE_EQ(DepthGrid.coordinate[k], z) << node;
            expect_relative(capacity(k), c.lrfd * q[k], 1e-7, node);
            expect_relative(friction(k), slope, 1e-6, node);
            EXPECT_EQ(DepthGrid.weighted_side_capacity[k], capacity(k)) << node;
        }
    }
}

// The increment of capacity ending at node k takes the LRFD friction factor
// of sublayer k; the last node, on the bottom of the last sublayer, takes the
// last sublayer's.
TEST_F(RevisedLambda, EachIncrementTakesTheFactorOfTheSublayerBelowItsUpperNode) {
    Pile pile;
    pile.di = 22.5;
    uniform(pile, SoilType::CLAY, 1.0, 0.8, 0.0, 0.05);
    for (int j = 1; j <= 10; ++j) SublayerProfile.lrfd_friction_factor[j] = 1.0 - 0.05 * j;
    compute_skin_friction_revised_lambda();
    double q_above = 0.0, weighted = 0.0;
    for (int k = 2; k <= 11; ++k) {
        const double z = k - 1.0;
        const double q = lambda_capacity(pile, annulus(pile), z, 0.05 * z / 2, 1.0, Form::SECOND);
        weighted += (q - q_above) * (1.0 - 0.05 * (k <= 10 ? k : 10));
        const std::string node = "node " + std::to_string(k);
        expect_relative(capacity(k), weighted, 1e-7, node);
        // The unit friction is not weighted.
        expect_relative(friction(k), (q - q_above) / perimeter(pile), 1e-6, node);
        q_above = q;
    }
}

// The ratio of mean strength to mean stress splits the two forms at the
// single-precision 0.4; a pile without strength around it has no lambda at
// all, a zero modulus the lower bound (also at node 1, where Pi2 is 0 / 0).
TEST_F(RevisedLambda, LambdaAtTheSplitWithoutStrengthAndWithoutModulus) {
    struct Case {
        const char* name;
        double su, e;
        std::function<double(double pi2)> lambda;
    };
    const double split = sp(0.4);
    const double below = std::nextafter(split, 0.0);
    auto first = [](double pi2) { return sp(0.178) - sp(0.016) * std::log(pi2); };
    auto second = [](double pi2) { return sp(0.232) - sp(0.032) * std::log(pi2); };
    const Case cases[] = {
        {"ratio exactly the single-precision 0.4", split, 29.0e6, second},
        {"ratio just below it", below, 29.0e6, first},
        {"no strength: lambda 0, not the bound", 0.0, 29.0e6, [](double) { return 0.0; }},
        {"zero modulus: the bound", 1.0, 0.0, [](double) { return sp(0.14); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile;
        pile.e = c.e;
        one_sublayer(pile, SoilType::CLAY, c.su);
        compute_skin_friction_revised_lambda();
        // Node 2: depth 1 ft, mean stress (2 + 0) / 2 = 1, mean strength su.
        const double pi2 = pi2_in_inches(pile, annulus(pile), 1.0, c.su);
        const double expected = c.lambda(pi2) * (1.0 + 2 * c.su) * perimeter(pile) * 1.0;
        EXPECT_EQ(capacity(1), 0.0);
        expect_relative(capacity(2), expected, 1e-8, "node 2");
        expect_relative(friction(2), expected / perimeter(pile), 1e-8, "node 2");
    }
    // Worked values of the two forms at Pi2 = 1.
    EXPECT_EQ(first(1.0), sp(0.178));
    EXPECT_EQ(second(1.0), sp(0.232));
}

// The section in Pi2: the user's tip area above 1e-4 (in square inches or
// square millimetres), otherwise the annulus of the pile's end.
TEST_F(RevisedLambda, StiffnessTakesTheTipAreaOrTheAnnulusOfTheEnd) {
    struct Case {
        const char* name;
        int units;
        double tip_area, d, di;
        double area;  // in^2 / mm^2
    };
    const Case cases[] = {
        {"English tip area 0.5 ft^2", 1, 0.5, 24.0, 22.5, 72.0},
        {"English annulus", 1, 0.0, 24.0, 22.5, 69.75 * sp(0.7853975)},
        {"English tip area of 1e-4 is not above it", 1, sp(1e-4), 24.0, 0.0, 576.0 * sp(0.7853975)},
        {"SI tip area 0.05 m^2", 2, 0.05, 610.0, 570.0, 50000.0},
        {"SI annulus", 2, 0.0, 610.0, 570.0, 47200.0 * sp(0.7853975)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile;
        pile.units = c.units;
        pile.d = c.d;
        pile.di = c.di;
        pile.tip_area = c.tip_area;
        pile.e = c.units == 1 ? 29.0e6 : 2.0e8;
        const double su = c.units == 1 ? 1.0 : 50.0;
        one_sublayer(pile, SoilType::CLAY, su);
        // The inside diameter of the pile itself plays no part.
        PileInput.inside_diameter = c.d / 2;
        compute_skin_friction_revised_lambda();
        const double z = 1.0, sigma_m = 1.0;
        expect_relative(capacity(2), lambda_capacity(pile, c.area, z, sigma_m, su, Form::SECOND), 1e-7, "node 2");
    }
}

// Sublayers whose boundaries miss the nodes. Sublayer 1 (su 0.5) is
// 1 - offset thick and sublayer 2 (su 3) 1 + offset, so node 2 (depth 1) lies
// `offset` below the first boundary and node 3 on the second. A node within
// the search tolerance (1e-6 in single precision, 9.99999997e-7) below a
// boundary takes the means of the sublayer above it, extended past its
// bottom; one further below takes the means into the sublayer below. The
// expected values are the method's steps worked out independently with the
// node search restarted from the surface at every node.
TEST_F(RevisedLambda, NodeSearchToleranceAtBoundariesThatMissTheNodes) {
    const struct {
        const char* name;
        double offset;
        double f[3], s[3];  // nodes 2 to 4
    } cases[] = {
        {"on the boundary", 0.0, {0.600634091099865, 2.89039324713321, 2.593875156235163},
         {3.7738922507568566, 21.934753977771837, 38.232539096197684}},
        {"5e-7 above it", -5e-7, {0.6006340741007954, 2.8903921124787186, 2.5938752407427863},
         {3.7738921439486384, 21.934746741724947, 38.23253239112742}},
        {"5e-7 below it: the sublayer above", 5e-7, {0.6006341080989516, 2.890394381787655, 2.5938750717275525},
         {3.7738923575651815, 21.93476121381855, 38.23254580126785}},
        {"between 1e-6 in single and in double precision below it: the sublayer below", 9.99999998e-7,
         {0.6006367886773307, 2.8903928528627727, 2.5938749872199547},
         {3.7739092001222767, 21.93476844986504, 38.23255250633787}},
        {"2e-6 below it: the sublayer below", 2e-6, {0.6006394862541049, 2.8903924585929213, 2.593874818204802},
         {3.7739261494833514, 21.934782921957577, 38.23256591647774}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile;
        pile.nodes = 4;
        uniform(pile, SoilType::CLAY, 3.0, 0.8, 30.0, 0.12);
        SublayerProfile.undisturbed_shear_strength[1] = 0.5;
        SublayerProfile.thickness[1] = 1.0 - c.offset;
        SublayerProfile.thickness[2] = 1.0 + c.offset;
        const double stresses[] = {0.0, 0.12, 0.24, 0.36};
        for (int j = 1; j <= 3; ++j) {
            SublayerProfile.effective_stress(1, j) = stresses[j - 1];
            SublayerProfile.effective_stress(2, j) = stresses[j];
        }
        compute_skin_friction_revised_lambda();
        EXPECT_EQ(friction(1), 0.0);
        EXPECT_EQ(capacity(1), 0.0);
        for (int k = 2; k <= 4; ++k) {
            const std::string node = "node " + std::to_string(k);
            expect_relative(friction(k), c.f[k - 2], 1e-12, node);
            expect_relative(capacity(k), c.s[k - 2], 1e-12, node);
        }
    }
}

// The method's steps worked out independently in double arithmetic in the
// order they are written, every constant at its single-precision value
// (0.14f, 0.1f, 2.54f, 57.2958f, 1e-4f, ...). In the first case lambda takes
// its lower bound at every node, so no logarithm or tangent enters the
// values and they must agree to the last bit: the difference is divided by
// p dz and the capacity grows by F times p dz, in that order, along a
// battered pile (dz 1.1, dzv 1).
TEST_F(RevisedLambda, ConstantsInSinglePrecisionAndTheOrderOfTheDifference) {
    struct Case {
        const char* name;
        Pile pile;
        double type;
        std::vector<double> su, phi, top, bottom;
        double tip_area;
        bool to_the_bit;
        std::vector<double> f, s;  // nodes 1 to n
    };
    auto pile_of = [](int units, double d, double e, double dz, double dzv, int nodes) {
        Pile p;
        p.units = units;
        p.d = d;
        p.e = e;
        p.dz = dz;
        p.dzv = dzv;
        p.nodes = nodes;
        return p;
    };
    const Case cases[] = {
        {"lower bound, battered",
         pile_of(UnitSystem::ENGLISH, 20.0, 30.0, 1.1, 1.0, 6),
         SoilType::CLAY,
         {0.8, 0.8, 0.8, 0.8, 0.8},
         {30, 30, 30, 30, 30},
         {0.0, 0.1, 0.2, 0.3, 0.4},
         {0.1, 0.2, 0.3, 0.4, 0.5},
         0.0,
         true,
         {0.0, 0.21000000089406964, 0.2227272736755285, 0.23545454645698718, 0.24818181923844596,
          0.2609090920199047},
         {0.0, 1.2095122007366257, 2.492328171214866, 3.848447911434719, 5.277871421396186, 6.780598701099266}},
        {"SI clay",
         pile_of(UnitSystem::SI, 610.0, 2.0e8, 0.5, 0.5, 5),
         SoilType::CLAY,
         {40.0, 40.0, 60.0, 60.0},
         {30, 30, 30, 30},
         {0.0, 4.0, 8.0, 12.0},
         {4.0, 8.0, 12.0, 16.0},
         0.0,
         false,
         {0.0, 42.522080463739435, 37.14360945187325, 52.443057715766194, 50.49701282194299},
         {0.0, 40.74401907870791, 76.33446798559356, 126.58461851477702, 174.9700980443943}},
        {"English sand, K 0.5: the first form",
         pile_of(UnitSystem::ENGLISH, 24.0, 29.0e6, 1.0, 1.0, 5),
         SoilType::SAND,
         {0.0, 0.0, 0.0, 0.0},
         {30.0, 30.0, 34.0, 34.0},
         {0.0, 0.12, 0.24, 0.36},
         {0.12, 0.24, 0.36, 0.48},
         0.0,
         false,
         {0.0, 0.03777325411313436, 0.1007245341879506, 0.1653814507027967, 0.21998343385602617},
         {0.0, 0.23733616372388985, 0.8702065662961596, 1.9093280288879986, 3.2915235929191913}},
        // Above 1e-4f, not above 1e-4: the given area (in square inches).
        {"tip area 9.99999985e-5 ft^2",
         pile_of(UnitSystem::ENGLISH, 24.0, 29.0e6, 1.0, 1.0, 4),
         SoilType::CLAY,
         {0.8, 0.8, 0.8},
         {30, 30, 30},
         {0.0, 0.1, 0.2},
         {0.1, 0.2, 0.3},
         9.99999985e-05,
         false,
         {0.0, 0.36338540618080845, 0.23457993047733156, 0.18912720920994533},
         {0.0, 2.283216002462758, 3.757123985591694, 4.945444328743864}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile = c.pile;
        pile.tip_area = c.tip_area;
        uniform(pile, c.type, 0.0, 0.5, 30.0, 0.0);
        for (int j = 1; j < pile.nodes; ++j) {
            SublayerProfile.undisturbed_shear_strength[j] = c.su[j - 1];
            SublayerProfile.friction_angle[j] = c.phi[j - 1];
            SublayerProfile.effective_stress(1, j) = c.top[j - 1];
            SublayerProfile.effective_stress(2, j) = c.bottom[j - 1];
        }
        compute_skin_friction_revised_lambda();
        for (int k = 1; k <= pile.nodes; ++k) {
            SCOPED_TRACE(testing::Message() << "node " << k);
            if (c.to_the_bit) {
                EXPECT_EQ(friction(k), c.f[k - 1]);
                EXPECT_EQ(capacity(k), c.s[k - 1]);
            } else {
                EXPECT_TO_LAST_DIGITS(friction(k), c.f[k - 1]);
                EXPECT_TO_LAST_DIGITS(capacity(k), c.s[k - 1]);
            }
        }
    }
}

// The strength of a sublayer: su above soil type 1, K (sigma_top +
// sigma_bottom) / 2 tan(phi) at or below it; a K of exactly 0 becomes 1.0,
// in the record too.
TEST_F(RevisedLambda, SublayerStrengthAndTheCoefficientOfZero) {
    struct Case {
        const char* name;
        double type, k, su;
        double k_after, strength;
    };
    // Stresses 1.0 and 1.2 at the ends: a mean stress of 1.1.
    const double t30 = std::tan(30.0 / DEGREES_PER_RADIAN);
    const Case cases[] = {
        {"sand, K 0.8, phi 30: about 0.508", 1.0, 0.8, 5.0, 0.8, 0.8 * 1.1 * t30},
        {"sand, K 0", 1.0, 0.0, 5.0, 1.0, 1.0 * 1.1 * t30},
        {"soil type below 1 is sand", 0.5, 0.8, 5.0, 0.8, 0.8 * 1.1 * t30},
        {"silt takes su; its K of 0 is replaced too", 3.0, 0.0, 0.7, 1.0, 0.7},
    };
    EXPECT_NEAR(0.8 * 1.1 * t30, 0.508, 5e-4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile;
        one_sublayer(pile, c.type, c.su);
        SublayerProfile.lateral_earth_pressure[1] = c.k;
        SublayerProfile.friction_angle[1] = 30.0;
        SublayerProfile.effective_stress(1, 1) = 1.0;
        SublayerProfile.effective_stress(2, 1) = 1.2;
        compute_skin_friction_revised_lambda();
        EXPECT_EQ(SublayerProfile.lateral_earth_pressure[1], c.k_after);
        // Node 2, at the bottom: mean stress (1.2 + 1.0) / 2.
        expect_relative(capacity(2), lambda_capacity(pile, annulus(pile), 1.0, 1.1, c.strength, Form::SECOND), 1e-7,
                        "node 2");
    }
}

// ---------------------------------------------------------------------------
// Along the pile.

// The sublayers wholly within the zero-friction length lose their strength,
// not their stress: below, the mean strength is su (z - z0) / z with z0 the
// top of the first sublayer that keeps it, the mean stress still gamma z / 2.
TEST_F(RevisedLambda, ZeroFrictionLengthRemovesTheStrengthOfWholeSublayersAbove) {
    struct Case {
        const char* name;
        double zf, z0;
    };
    const Case cases[] = {
        {"on a sublayer boundary", 3.0, 3.0},
        {"within the tolerance of a boundary", 3.0 - 5e-7, 3.0},
        {"inside a sublayer: it keeps its strength", 2.5, 2.0},
        {"just above a boundary", 3.0 - 2e-6, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Pile pile;
        pile.di = 22.5;
        uniform(pile, SoilType::CLAY, 1.0, 0.8, 0.0, 0.05);
        PileInput.zero_friction_length = c.zf;
        compute_skin_friction_revised_lambda();
        const double p = perimeter(pile);
        double q_above = 0.0;
        for (int k = 1; k <= pile.nodes; ++k) {
            const double z = k - 1.0;
            const std::string node = "node " + std::to_string(k);
            if (z <= c.z0) {
                EXPECT_EQ(capacity(k), 0.0) << node;
                EXPECT_EQ(friction(k), 0.0) << node;
                continue;
            }
            const double q = lambda_capacity(pile, annulus(pile), z, 0.05 * z / 2, 1.0 * (z - c.z0) / z, Form::SECOND);
            expect_relative(capacity(k), q, 1e-7, node);
            expect_relative(friction(k), (q - q_above) / p, 1e-6, node);
            q_above = q;
        }
    }
}

// Strength in the first sublayer only and no stress: the capacity of the
// formula is 4 lambda p t below it and falls as lambda does, so the unit
// friction of node 2 is carried on and the capacity grows by it per node.
TEST_F(RevisedLambda, DecreasingCapacityCarriesTheFrictionOfTheNodeAbove) {
    Pile pile;
    pile.nodes = 6;
    uniform(pile, SoilType::CLAY, 0.0, 0.8, 0.0, 0.0);
    SublayerProfile.undisturbed_shear_strength[1] = 2.0;
    compute_skin_friction_revised_lambda();
    const double p = perimeter(pile);
    // With no stress the ratio is infinite: the second form.
    auto formula = [&](double z) {
        const double s_m = 2.0 / z;
        return (sp(0.232) - sp(0.032) * std::log(pi2_in_inches(pile, annulus(pile), z, s_m))) * (2 * s_m) * p * z;
    };
    const double s2 = formula(1.0);
    for (int k = 2; k <= 6; ++k) {
        const std::string node = "node " + std::to_string(k);
        if (k >= 3) {
            EXPECT_LT(formula(k - 1.0), formula(k - 2.0)) << "the case needs a falling capacity";
        }
        expect_relative(friction(k), s2 / p, 1e-9, node);
        expect_relative(capacity(k), (k - 1) * s2, 1e-9, node);
    }
}

// A cap below the differenced friction holds the node at the cap; the next
// node's differenced friction makes up the gap to the formula as far as its
// own cap allows. In tension the reduction comes after the caps: the capped
// friction and the capacity are reduced, not the friction before capping.
TEST_F(RevisedLambda, CapsWithMakeUpAndTensionAfterThem) {
    Pile pile;
    pile.di = 22.5;
    const double p = perimeter(pile);
    // The uncapped capacity Q and unit friction F of every node.
    std::vector<double> Q(12, 0.0), F(12, 0.0);
    for (int k = 2; k <= 11; ++k) {
        Q[k] = lambda_capacity(pile, annulus(pile), k - 1.0, 0.05 * (k - 1) / 2, 1.0, Form::SECOND);
        F[k] = (Q[k] - Q[k - 1]) / p;
    }
    const double cap5 = 0.5 * F[5];
    const double cap6 = F[6];  // its own friction: not enough to make up node 5's gap
    struct Case {
        const char* name;
        double factor;          // tension reduction; 0 for compression
        double cap5, cap6;      // caps of sublayers 5 and 6
        double f[4], s[4];      // expected at nodes 5 to 8, before the reduction
    };
    const double none = NO_LIMIT_VALUE;
    const Case cases[] = {
        {"node 5 capped, node 6 makes up", 0.0, cap5, none,
         {cap5, (Q[6] - Q[4] - cap5 * p) / p, F[7], F[8]},
         {Q[4] + cap5 * p, Q[6], Q[7], Q[8]}},
        {"nodes 5 and 6 capped, node 7 makes up", 0.0, cap5, cap6,
         {cap5, cap6, (Q[7] - Q[4] - (cap5 + cap6) * p) / p, F[8]},
         {Q[4] + cap5 * p, Q[4] + (cap5 + cap6) * p, Q[7], Q[8]}},
        {"tension 0.7, no caps", 0.7, none, none, {F[5], F[6], F[7], F[8]}, {Q[5], Q[6], Q[7], Q[8]}},
        {"tension 0.7, node 5 capped", 0.7, cap5, none,
         {cap5, (Q[6] - Q[4] - cap5 * p) / p, F[7], F[8]},
         {Q[4] + cap5 * p, Q[6], Q[7], Q[8]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        uniform(pile, SoilType::CLAY, 1.0, 0.8, 0.0, 0.05);
        SublayerProfile.max_unit_friction[5] = c.cap5;
        SublayerProfile.max_unit_friction[6] = c.cap6;
        if (c.factor > 0.0) {
            AnalysisOptions.loading_type = LoadingType::TENSION;
            AnalysisOptions.tension_reduction_factor = c.factor;
        }
        compute_skin_friction_revised_lambda();
        const double r = c.factor > 0.0 ? c.factor : 1.0;
        for (int k = 2; k <= 4; ++k) {
            expect_relative(friction(k), r * F[k], 1e-6, "node " + std::to_string(k));
            expect_relative(capacity(k), r * Q[k], 1e-7, "node " + std::to_string(k));
        }
        for (int k = 5; k <= 8; ++k) {
            expect_relative(friction(k), r * c.f[k - 5], 1e-6, "node " + std::to_string(k));
            expect_relative(capacity(k), r * c.s[k - 5], 1e-7, "node " + std::to_string(k));
        }
    }
}

}  // namespace
