// The t-z curves at the depths the input lists for verification, built from
// the same soil lookups and curve builders as the solver's node curves, so
// that the user can check the engine's curves against curves of their own.
#include "settlement/verification_curves.hpp"

#include "common/fixed_array.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "settlement/curves.hpp"
#include "settlement/load_transfer.hpp"

namespace pile {

namespace {

// The curves take the table's slots 1 to the number of depths, which the
// solver's node curves no longer need.
static_assert(MAX_TABLE_ROWS <= MAX_TZ_CURVES);

// Curve k at a depth below ground in the curves' own length unit.
void build_verification_curve(int k, double depth) {
    TzCurveTable.friction_angle[k] = interpolate_friction_angle_at_depth(depth);
    TzCurveTable.t_max[k] = interpolate_skin_friction_at_depth(depth);
    TzCurveTable.curve_kind[k] = find_soil_type_at_depth(depth);
    fill_tz_curve(k, depth);
}

}  // namespace

void write_verification_tz_curves() {
    TextFile& report = OpenFiles.report;
    TextFile& plot = OpenFiles.plot;
    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    write_record(report, "(/,/,16X,'*************************************************',/,16X,"
                         "'* COMPUTE INTERNALLY-GENERATED LOAD-TRANSFER    *',/,16X,"
                         "'* (t-z) CURVES FOR VERIFICATION                 *',/,16X,"
                         "'*************************************************',/,/)");
    set_unit_labels(AnalysisOptions.unit_system);

    // A depth is valid from the ground surface down to the last soil point,
    // both ends included; the depths are feet or metres below ground.
    const int count = VerificationDepths.count;
    const double last_soil_depth = SoilProfile.depth[SoilProfile.point_count];
    Array1<bool, MAX_TABLE_ROWS> valid;
    std::int32_t valid_count = 0;
    for (int i = 1; i <= count; ++i) {
        const double d = VerificationDepths.depth[i];
        valid[i] = d >= 0.0 && d <= last_soil_depth;
        if (valid[i]) ++valid_count;
    }
    const double to_curve_unit = english ? 12.0 : 1.0;  // feet to inches
    for (int i = 1; i <= count; ++i) {
        if (valid[i]) build_verification_curve(i, VerificationDepths.depth[i] * to_curve_unit);
    }

    write_tz_curve_heading();
    write_free_values(plot, {valid_count});

    const RecordLayout curve_record = parse_layout(TZ_CURVE_RECORD);
    const RecordLayout point_record = parse_layout(TZ_POINT_RECORD);
    for (int i = 1; i <= count; ++i) {
        write_record(report, curve_record, {i, TZ_CURVE_POINTS, VerificationDepths.depth[i]});
        if (!valid[i]) {
            write_record(report, "(15X,'CURVE NOT PRINTED SINCE DEPTH OUTSIDE SOIL RANGE')");
            continue;
        }
        write_record(plot, curve_record, {i, TZ_CURVE_POINTS, VerificationDepths.depth[i]});
        for (int p = 1; p <= TZ_CURVE_POINTS; ++p) {
            write_record_to_both(report, plot, point_record,
                                 {TzCurveTable.load_transfer(p, i), TzCurveTable.movement(p, i)});
        }
    }
}

}  // namespace pile
