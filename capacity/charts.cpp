// The digitised design charts as constant tables of points, and the
// correlations read from them. Every chart is read by the one chart rule
// (clamped to its end values, linear between points); the blow-count curves
// have a search of their own, which stops at the first point above the count.
// The CPT lookup walks the profile from a remembered point, so that a run
// down the depth grid does not search from the top at every node.
#include "capacity/charts.hpp"

#include "common/interpolation.hpp"
#include "common/records.hpp"
#include "common/single_precision.hpp"

namespace pile {

namespace {

template <int N>
struct Chart {
    double x[N];
    double y[N];
    double operator()(double at) const { return read_chart(x, y, N, at); }
};

constexpr Chart<5> API_FRICTION_LIMIT = {{15, 20, 25, 30, 35}, {sp(1.0), sp(1.4), sp(1.7), sp(2.0), sp(2.4)}};
constexpr Chart<5> API_NQ = {{15, 20, 25, 30, 35}, {8, 12, 20, 40, 50}};
constexpr Chart<13> ARMY_CORPS_NQ = {
    {0, 5, 10, 15, 20, 30, 32, 36, 38, 39, 40, 45, 50},
    {sp(1.0), sp(1.6), sp(2.7), sp(4.4), sp(7.4), 23, 30, 56, 68, 79, 88, 200, sp(415.1)}};
constexpr Chart<13> FHWA_NQ = {
    {15, sp(17.5), 20, sp(22.5), 25, sp(27.5), 30, sp(32.5), 35, sp(37.5), 40, sp(42.5), 45},
    {sp(4.8), sp(6.2), sp(8.2), 12, 15, 21, 30, 43, 64, 98, 160, 265, 475}};
constexpr Chart<12> FHWA_LIMIT_END_BEARING = {
    {30, sp(31.25), sp(32.5), sp(33.75), 35, sp(36.25), sp(37.5), sp(38.75), 40, sp(41.25), sp(42.5), sp(43.75)},
    {sp(6.66), sp(11.25), 20, sp(32.5), sp(53.8), sp(81.3), sp(117.5), sp(159.5), sp(208.8), sp(262.5), sp(318.8),
     sp(368.8)}};

// alpha_t against phi for the length-to-diameter ratios 20, 30 and 45.
constexpr double ALPHA_T_PHI[13] = {20, sp(20.5), sp(22.5), 25, sp(27.5), 30, sp(32.5), 35, sp(36.5), sp(37.5),
                                    40, sp(42.5), 45};
constexpr double ALPHA_T_CURVES[3][13] = {
    {sp(0.365), sp(0.375), sp(0.416), sp(0.47), sp(0.525), sp(0.58), sp(0.637), sp(0.68), sp(0.7), sp(0.715),
     sp(0.75), sp(0.78), sp(0.8)},
    {sp(0.256), sp(0.267), sp(0.319), sp(0.389), sp(0.4), sp(0.52), sp(0.605), sp(0.67), sp(0.7), sp(0.715),
     sp(0.75), sp(0.78), sp(0.8)},
    {sp(0.177), sp(0.19), sp(0.242), sp(0.318), sp(0.4), sp(0.49), sp(0.578), sp(0.66), sp(0.7), sp(0.715),
     sp(0.75), sp(0.78), sp(0.8)}};
constexpr double ALPHA_T_RATIOS[3] = {20, 30, 45};

// Friction angle against the blow count at 0, 20 and 40 psi.
constexpr Chart<7> SPT_C0 = {{0, 2, 4, 6, 10, 15, 20}, {0, 32, 34, 36, 38, 42, 45}};
constexpr Chart<11> SPT_C20 = {{6, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}, {30, 32, 34, 36, 37, 39, 40, 41, 42, 44, 45}};
constexpr Chart<17> SPT_C40 = {{10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90},
                               {31, 32, 34, 35, 36, 36, 37, 38, 39, 39, 40, 41, 42, 42, 43, 44, 44}};
// Upper limit of the estimated friction angle at 0 and 40 psi.
constexpr Chart<5> SPT_CAP_0 = {{3, 4, 10, 30, 60}, {30, 32, 35, 40, 43}};
constexpr Chart<5> SPT_CAP_40 = {{3, 4, 10, 30, 60}, {25, 27, 30, 35, 38}};

// A blow-count curve read at N, the search ending at the first point strictly
// above N. Beyond the last point the curve keeps its last value, below the
// first its first value, so no argument reads outside the table.
template <int M>
double read_spt_curve(const Chart<M>& c, double n) {
    for (int i = 0; i < M; ++i) {
        if (c.x[i] > n) {
            if (i == 0) return c.y[0];
            return from_upper_point(c.x[i - 1], c.y[i - 1], c.x[i], c.y[i], n);
        }
    }
    return c.y[M - 1];
}

}  // namespace

double read_chart(const double* x, const double* y, int points, double at) {
    if (x[0] >= at) return y[0];
    for (int i = 1; i < points; ++i) {
        if (at <= x[i]) return from_upper_point(x[i - 1], y[i - 1], x[i], y[i], at);
    }
    return y[points - 1];
}

double lookup_api_friction_limit(double delta) { return API_FRICTION_LIMIT(delta); }
double lookup_api_nq(double delta) { return API_NQ(delta); }
double lookup_nq_army_corps(double phi) { return ARMY_CORPS_NQ(phi); }
double lookup_nq_fhwa(double phi) { return FHWA_NQ(phi); }
double lookup_limit_end_bearing_fhwa(double phi) { return FHWA_LIMIT_END_BEARING(phi); }

double lookup_alpha_t(double phi, double ratio) {
    int c = ratio < 30 ? 0 : (ratio < 45 ? 1 : 2);
    double y1 = read_chart(ALPHA_T_PHI, ALPHA_T_CURVES[c], 13, phi);
    if (c == 2 || ratio <= 20) return y1;
    double y2 = read_chart(ALPHA_T_PHI, ALPHA_T_CURVES[c + 1], 13, phi);
    return y2 + (ALPHA_T_RATIOS[c + 1] - ratio) * (y1 - y2) / (ALPHA_T_RATIOS[c + 1] - ALPHA_T_RATIOS[c]);
}

double interpolate_cpt_qc_at_depth(double depth) {
    CptPosition top;
    return interpolate_cpt_qc_at_depth(depth, top);
}

double interpolate_cpt_qc_at_depth(double depth, CptPosition& from) {
    const int n = CptProfile.point_count;
    if (n < 1) return 0.0;
    if (CptProfile.depth[1] >= depth) return CptProfile.qc[1];
    if (!(depth >= from.depth)) from = CptPosition{};
    from.depth = depth;
    for (int i = from.point; i <= n; ++i) {
        if (depth <= CptProfile.depth[i]) {
            from.point = i;
            return from_upper_point(CptProfile.depth[i - 1], CptProfile.qc[i - 1], CptProfile.depth[i],
                                    CptProfile.qc[i], depth);
        }
    }
    from.point = n + 1;
    return CptProfile.qc[n];
}

void compute_friction_angle_from_spt(double& phi, double n, double s) {
    if (s <= 20) {
        if (n < 6) {
            // Below 6 blows the search ends at the first point at or above N.
            double p0 = SPT_C0(n);
            phi = p0 - (s / 20) * (p0 - 30);
        } else if (n < 20) {
            phi = read_spt_curve(SPT_C0, n) - (s / 20) * (read_spt_curve(SPT_C0, n) - read_spt_curve(SPT_C20, n));
        } else if (n < 55) {
            phi = read_spt_curve(SPT_C20, n) + ((20 - s) / 20) * (45 - read_spt_curve(SPT_C20, n));
        } else if (n == 55) {
            phi = 45 - ((s - 20) / 20) * (45 - 39);
        } else if (n < 90) {
            phi = read_spt_curve(SPT_C40, n) + ((40 - s) / 20) * (45 - read_spt_curve(SPT_C40, n));
        } else if (n >= 90) {
            phi = 50;
        }
    } else if (s < 40) {
        if (n <= 6) {
            phi = 30;
        } else if (n < 10) {
            phi = 30 + sp(0.5) * (n - 6);
        } else if (n <= 55) {
            phi = read_spt_curve(SPT_C20, n) - ((s - 20) / 20) * (read_spt_curve(SPT_C20, n) - read_spt_curve(SPT_C40, n));
        } else if (n < 90) {
            phi = read_spt_curve(SPT_C40, n) + ((40 - s) / 20) * (45 - read_spt_curve(SPT_C40, n));
        } else if (n > 90) {
            phi = 50;
        }
        // N = 90 keeps the value passed in.
    } else if (s >= 40) {
        if (n > 10 && n < 90) phi = read_spt_curve(SPT_C40, n);
    }

    double cap;
    if (s <= 0) cap = SPT_CAP_0(n);
    else if (s >= 40) cap = SPT_CAP_40(n);
    else cap = SPT_CAP_0(n) + (s / 40) * (SPT_CAP_40(n) - SPT_CAP_0(n));
    if (cap < phi) phi = cap;
}

}  // namespace pile
