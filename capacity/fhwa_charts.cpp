// The digitised FHWA design charts: adhesion factors, delta/phi, K_delta and
// its correction factor C_F. Every curve follows the chart rule (clamped to
// its end values, linear between points); curves of one chart are blended
// linearly in their parameter.
#include "capacity/fhwa_charts.hpp"

#include <array>
#include <cstddef>

#include "capacity/charts.hpp"
#include "common/constants.hpp"
#include "common/interpolation.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

// A table of N single-precision values. The count of the values written is
// checked when the program is compiled: a short row would otherwise be padded
// with zeros without a word.
template <std::size_t N, std::size_t M>
constexpr std::array<double, N> table(const double (&values)[M]) {
    static_assert(M == N, "a chart row needs exactly one value per abscissa");
    std::array<double, N> t{};
    for (std::size_t i = 0; i < N; ++i) t[i] = sp(values[i]);
    return t;
}

template <std::size_t N>
double read_curve(const std::array<double, N>& x, const std::array<double, N>& y, double at) {
    return read_chart(x.data(), y.data(), static_cast<int>(N), at);
}

// ---------------------------------------------------------------- adhesion

constexpr auto ADHESION_SU = table<10>({0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 4.5});
constexpr auto CASE3_BELOW_10 = table<10>({1, 0.984, 0.923, 0.829, 0.688, 0.443, 0.303, 0.245, 0.238, 0.238});
constexpr auto CASE3_FROM_40 = table<10>({1, 1, 1, 1, 0.9, 0.701, 0.502, 0.388, 0.315, 0.299});
constexpr auto CASE2_BELOW_10 = table<10>({0.7, 0.519, 0.398, 0.334, 0.298, 0.272, 0.246, 0.226, 0.206, 0.186});
constexpr auto CASE2_FROM_20 = table<10>({0.97, 0.84, 0.746, 0.694, 0.675, 0.656, 0.626, 0.599, 0.568, 0.54});
constexpr auto CASE1_BELOW_10 = table<10>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
constexpr auto CASE1_AT_20 = table<10>({1, 1, 1, 1, 0.95, 0.875, 0.75, 0.75, 0.75, 0.75});
constexpr auto CASE1_FROM_40 = table<10>({1, 1, 0.9, 0.815, 0.68, 0.5, 0.44, 0.4, 0.4, 0.4});

// The strength in ksf: the charts are drawn in ksf, SI strengths come in kPa.
double strength_in_ksf(double su) {
    return AnalysisOptions.unit_system == UnitSystem::SI ? su / KPA_PER_KSF : su;
}

// Curve a below a penetration ratio of 10, curve b from `upper` on, linear
// in the ratio between.
double blend_two_curves(const std::array<double, 10>& a_curve, const std::array<double, 10>& b_curve, double upper,
                        double s, double p) {
    const double a = read_curve(ADHESION_SU, a_curve, s);
    const double b = read_curve(ADHESION_SU, b_curve, s);
    if (p < 10) return a;
    if (p < upper) return a + (p - 10) * (b - a) / (upper - 10);
    return b;
}

// -------------------------------------------------------------- delta/phi

constexpr auto DISPLACED_VOLUME = table<13>({0.08, 0.1, 0.2, 0.3, 0.4, 0.52, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.9});
// One curve per pile type, in the order of the type codes 1 to 7.
constexpr std::array FRICTION_ANGLE_RATIO = {
    table<13>({0.342, 0.342, 0.342, 0.342, 0.41, 0.476, 0.516, 0.593, 0.652, 0.697, 0.733, 0.763, 0.798}),
    table<13>({0.404, 0.404, 0.404, 0.404, 0.466, 0.527, 0.562, 0.637, 0.693, 0.734, 0.766, 0.793, 0.825}),
    table<13>({0.466, 0.466, 0.466, 0.466, 0.525, 0.59, 0.63, 0.708, 0.767, 0.813, 0.848, 0.877, 0.914}),
    table<13>({0.571, 0.571, 0.571, 0.571, 0.637, 0.699, 0.736, 0.814, 0.873, 0.917, 0.953, 0.985, 1.024}),
    table<13>({0.801, 0.801, 0.801, 0.801, 0.845, 0.895, 0.925, 0.994, 1.053, 1.11, 1.159, 1.207, 1.27}),
    table<13>({0.727, 0.747, 0.827, 0.8875, 0.933, 0.972, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98, 0.98}),
    table<13>({0.643, 0.643, 0.643, 0.643, 0.696, 0.757, 0.792, 0.86, 0.916, 0.958, 0.994, 1.024, 1.062}),
};
static_assert(FRICTION_ANGLE_RATIO.size() == 7, "one delta/phi curve per pile type");

// ---------------------------------------------------------------- K_delta

// One K_delta chart: the taper-angle abscissae and the curves for displaced
// volumes of 0.1, 1 and 10 ft^3/ft.
template <std::size_t N>
struct KDeltaChart {
    std::array<double, N> taper;
    std::array<double, N> v01;
    std::array<double, N> v1;
    std::array<double, N> v10;
};

constexpr KDeltaChart<10> K_DELTA_25 = {
    table<10>({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2}),
    table<10>({0.7, 0.739, 0.817, 0.922, 1.042, 1.194, 1.4, 1.808, 2.322, 2.917}),
    table<10>({0.85, 0.902, 0.992, 1.085, 1.206, 1.353, 1.536, 1.886, 2.337, 2.917}),
    table<10>({1, 1.05, 1.136, 1.237, 1.349, 1.478, 1.646, 1.944, 2.316, 2.917}),
};
constexpr KDeltaChart<14> K_DELTA_30 = {
    table<14>({0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 1.9}),
    table<14>({0.85, 1.043, 1.26, 1.551, 2.017, 2.56, 3.18, 4.332, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494}),
    table<14>({1.15, 1.408, 1.629, 1.958, 2.435, 2.928, 3.444, 4.421, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494}),
    table<14>({1.45, 1.745, 1.978, 2.339, 2.746, 3.18, 3.638, 4.499, 5.36, 5.934, 6.244, 6.399, 6.487, 6.494}),
};
constexpr KDeltaChart<13> K_DELTA_35 = {
    table<13>({0, 0.1, 0.2, 0.25, 0.3, 0.4, 0.5, 0.6, 0.75, 0.88, 1.0, 1.11, 2.0}),
    table<13>({1.15, 1.47, 2, 2.32, 2.9, 4.18, 5.42, 6.81, 8.55, 9.75, 10.18, 10.34, 10.34}),
    table<13>({1.75, 2.01, 2.59, 2.98, 3.56, 4.66, 5.65, 6.85, 8.55, 9.75, 10.18, 10.34, 10.34}),
    table<13>({2.35, 2.76, 3.37, 3.72, 4.26, 5.19, 6.08, 7.12, 8.55, 9.75, 10.18, 10.34, 10.34}),
};
constexpr KDeltaChart<10> K_DELTA_40 = {
    table<10>({0, 0.1, 0.15, 0.22, 0.3, 0.4, 0.43, 0.5, 0.56, 2.0}),
    table<10>({1.7, 5.12, 7.36, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54}),
    table<10>({3, 6.352, 8, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54}),
    table<10>({4.3, 7.04, 8.48, 10.56, 13.6, 15.84, 16.64, 17.28, 17.54, 17.54}),
};

constexpr double VOLUME_CURVE_LOW = sp(0.1);
constexpr double VOLUME_CURVE_MID = 1;
constexpr double VOLUME_CURVE_HIGH = 10;

// Linear in the displaced volume itself between the neighbouring curves.
template <std::size_t N>
double read_k_delta(const KDeltaChart<N>& c, double taper, double v) {
    if (v <= VOLUME_CURVE_LOW) return read_curve(c.taper, c.v01, taper);
    if (v >= VOLUME_CURVE_HIGH) return read_curve(c.taper, c.v10, taper);
    const double y2 = read_curve(c.taper, c.v1, taper);
    if (v < VOLUME_CURVE_MID) {
        const double y1 = read_curve(c.taper, c.v01, taper);
        return y2 + (VOLUME_CURVE_MID - v) * (y1 - y2) / (VOLUME_CURVE_MID - VOLUME_CURVE_LOW);
    }
    const double y3 = read_curve(c.taper, c.v10, taper);
    return y3 + (VOLUME_CURVE_HIGH - v) * (y2 - y3) / (VOLUME_CURVE_HIGH - VOLUME_CURVE_MID);
}

// -------------------------------------------------------------------- C_F

constexpr auto CORRECTION_PHI = table<9>({14, 18, 22, 26, 30, 34, 38, 42, 45});
constexpr auto CORRECTION_RATIOS = table<7>({0.2, 0.4, 0.6, 0.8, 1.0, 1.2, 1.4});
constexpr std::array CORRECTION_CURVES = {
    table<9>({0.83, 0.77, 0.71, 0.64, 0.58, 0.5, 0.42, 0.32, 0.24}),
    table<9>({0.9, 0.85, 0.8, 0.74, 0.69, 0.63, 0.56, 0.49, 0.43}),
    table<9>({0.95, 0.92, 0.89, 0.85, 0.82, 0.77, 0.72, 0.66, 0.62}),
    table<9>({0.99, 0.98, 0.97, 0.95, 0.94, 0.92, 0.9, 0.87, 0.84}),
    table<9>({1, 1, 1, 1, 1, 1, 1, 1, 1}),
    table<9>({1.01, 1.02, 1.02, 1.02, 1.03, 1.05, 1.07, 1.09, 1.12}),
    table<9>({1.02, 1.03, 1.03, 1.04, 1.06, 1.08, 1.1, 1.13, 1.16}),
};
static_assert(CORRECTION_CURVES.size() == CORRECTION_RATIOS.size(), "one C_F curve per delta/phi value");

}  // namespace

double lookup_adhesion_case1(double su, double p) {
    const double s = strength_in_ksf(su);
    const double a = read_curve(ADHESION_SU, CASE1_BELOW_10, s);
    const double b = read_curve(ADHESION_SU, CASE1_AT_20, s);
    const double c = read_curve(ADHESION_SU, CASE1_FROM_40, s);
    // Both blends are written from the curve above the range.
    if (p < 10) return a;
    if (p < 20) return b + (20 - p) * (a - b) / 10;
    if (p < 40) return c + (40 - p) * (b - c) / 20;
    return c;
}

double lookup_adhesion_case2(double su, double p) {
    return blend_two_curves(CASE2_BELOW_10, CASE2_FROM_20, 20, strength_in_ksf(su), p);
}

double lookup_adhesion_case3(double su, double p) {
    return blend_two_curves(CASE3_BELOW_10, CASE3_FROM_40, 40, strength_in_ksf(su), p);
}

double lookup_friction_angle_ratio(double v, int pile_type) {
    // A type without a curve of its own is treated as a steel pipe, as the
    // USACE interface friction treats unknown types.
    const int type = pile_type >= PileType::STEEL_PIPE && pile_type <= PileType::TAPERED_MONOTUBE ? pile_type
                                                                                                   : PileType::STEEL_PIPE;
    return read_curve(DISPLACED_VOLUME, FRICTION_ANGLE_RATIO[static_cast<std::size_t>(type - 1)], v);
}

double lookup_k_delta_phi25(double taper, double v) { return read_k_delta(K_DELTA_25, taper, v); }
double lookup_k_delta_phi30(double taper, double v) { return read_k_delta(K_DELTA_30, taper, v); }
double lookup_k_delta_phi35(double taper, double v) { return read_k_delta(K_DELTA_35, taper, v); }
double lookup_k_delta_phi40(double taper, double v) { return read_k_delta(K_DELTA_40, taper, v); }

double lookup_k_delta_correction(double r, double phi) {
    const std::size_t last = CORRECTION_RATIOS.size() - 1;
    if (r <= CORRECTION_RATIOS[0]) return read_curve(CORRECTION_PHI, CORRECTION_CURVES[0], phi);
    if (r >= CORRECTION_RATIOS[last]) return read_curve(CORRECTION_PHI, CORRECTION_CURVES[last], phi);
    // The neighbouring curves R(j) <= r < R(j + 1); a NaN ratio finds none
    // and takes the last interval.
    std::size_t j = 0;
    while (j + 1 < last && !(r < CORRECTION_RATIOS[j + 1])) ++j;
    const double yj = read_curve(CORRECTION_PHI, CORRECTION_CURVES[j], phi);
    const double yk = read_curve(CORRECTION_PHI, CORRECTION_CURVES[j + 1], phi);
    return from_lower_point(CORRECTION_RATIOS[j], yj, CORRECTION_RATIOS[j + 1], yk, r);
}

}  // namespace pile
