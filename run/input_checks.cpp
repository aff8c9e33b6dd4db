// The checks of the input after reading, and the depth checks.
#include <charconv>
#include <cmath>
#include <string>

#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "run/input_checks.hpp"
#include "run/input_reader.hpp"

namespace pile {

// Plain decimal digits of the integer, used for counts, options and point numbers in the rejection
// messages.
std::string integer_text(long long value) { return std::to_string(value); }

// The shortest text that reads back as the same double, so that a message
// shows the value as the input gave it (49.99999 must not read as 50.0000).
std::string real_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char text[64];
    // Without a format argument, to_chars writes the shortest form that reads back to the same
    // double, in fixed or exponent form, whichever is shorter; 64 characters is more than any such
    // form needs.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value);
    std::string out(text, r.ptr);
    // The exponent marker is turned to capitals so that 1e+20 prints as 1E+20, matching the
    // upper-case messages.
    for (char& c : out) {
        if (c == 'e') c = 'E';
    }
    return out;
}

namespace {

// A value as near as a double can tell how the user typed it: the shortest
// digits that read back as the same value, without an exponent unless that
// would take more than 17 characters (a qc of -100000.0 psf shows as -100000,
// not -1E+05).
std::string typed_value_text(double value) {
    if (!std::isfinite(value)) return real_text(value);
    char text[32];
    // Fixed notation with the shortest round-trip digits. A very large value overflows the
    // 32-character buffer and sets r.ec, which sends it to real_text below.
    const std::to_chars_result r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // Example: -100000.0 gives "-100000", 7 characters, and is kept. 1e20 gives 21 digits, more
    // than 17, so real_text writes it as 1E+20.
    if (r.ec == std::errc() && r.ptr - text <= 17) return std::string(text, r.ptr);
    return real_text(value);
}

}  // namespace

// The layout is parsed and written to both outputs before the throw, so the message is out before
// the RunAbort unwinds. Because the function never returns, callers put no else after a call, and
// the first failing check is the only message of a run.
void reject_input(std::string_view what, std::string_view value, std::string_view limit, std::string_view record) {
    const char* layout = "(/,/,10X,'INPUT ERROR: ',A,' IS ',A,/,10X,'THE LIMIT IS ',A,/,10X,'RECORD: ',A,/,10X,"
                         "'COMPUTATION DOES NOT PROCEED')";
    write_console_and_report(layout, {what, value, limit, record});
    throw RunAbort{RESULT_CHECK_FAILED};
}

void write_console_and_report(std::string_view layout, const std::vector<RecordValue>& values) {
    // The layout is parsed once and the same parsed form is written to each output, console first.
    const RecordLayout parsed = parse_layout(layout);
    write_record(console_output(), parsed, values);
    write_record(OpenFiles.report, parsed, values);
}

namespace {

// Values that no soil can have. A mistyped one (300 for a friction angle of
// 30.0) would otherwise run on to negative capacities with nothing said. A 0
// keeps its meaning (a default, or no table), and the values whose negative
// numbers mean something (no limit, no data, downdrag) are not checked.
void check_soil_values() {
    const char* at_least_0 = "AT LEAST 0";
    // Soil points are numbered from 1 to point_count. K and the friction angle are named by the
    // point's first record ('a'); qc and the LRFD factors are named by its second ('b').
    for (int i = 1; i <= SoilProfile.point_count; ++i) {
        const std::string first = soil_record(i, 'a'), second = soil_record(i, 'b');
        const double k = SoilProfile.lateral_earth_pressure[i];
        if (k < 0.0) reject_input("LATERAL EARTH PRESSURE COEFFICIENT (C2)", typed_value_text(k), at_least_0, first);
        const double phi = SoilProfile.friction_angle[i];
        // The range is half-open: 0 is accepted and 90 is rejected.
        if (phi < 0.0 || phi >= 90.0) {
            reject_input("FRICTION ANGLE (C4)", typed_value_text(phi), "AT LEAST 0 AND BELOW 90 DEGREES", first);
        }
        const double qc = SoilProfile.qc[i];
        if (qc < 0.0) reject_input("CONE TIP RESISTANCE (E7)", typed_value_text(qc), at_least_0, second);
        const double friction_factor = SoilProfile.lrfd_friction_factor[i];
        if (friction_factor < 0.0) {
            reject_input("LRFD FACTOR ON UNIT SKIN FRICTION (E10)", typed_value_text(friction_factor), at_least_0,
                         second);
        }
        const double bearing_factor = SoilProfile.lrfd_bearing_factor[i];
        if (bearing_factor < 0.0) {
            reject_input("LRFD FACTOR ON UNIT END BEARING (E11)", typed_value_text(bearing_factor), at_least_0, second);
        }
    }
    // The CPT profile has no record names, so its points are named by their number.
    for (int j = 1; j <= CptProfile.point_count; ++j) {
        const double qc = CptProfile.qc[j];
        if (qc < 0.0) {
            reject_input("CONE TIP RESISTANCE", typed_value_text(qc), at_least_0, "CPT POINT " + integer_text(j));
        }
    }
}

}  // namespace

void check_input_values() {
    // The token and conversion checks run first, so the range checks below see only values that
    // were read as numbers.
    check_non_finite_tokens();
    check_pile_data_conversions();

    const char* r4 = "UNIT SYSTEM AND COUNTS (RECORD 4)";
    const std::int32_t units = AnalysisOptions.unit_system;
    if (units != UnitSystem::ENGLISH && units != UnitSystem::SI) {
        reject_input("UNIT SYSTEM", integer_text(units), "1 (ENGLISH) OR 2 (SI)", r4);
    }
    if (AnalysisOptions.printing_increment < 1) {
        reject_input("PRINTING INCREMENT", integer_text(AnalysisOptions.printing_increment), "AT LEAST 1", r4);
    }

    const char* r5 = "PILE-DATA LINE (RECORD 5)";
    // An embedded length of exactly 0 passes; only a stick-up longer than the pile is rejected.
    const double embedded = PileInput.pile_length - PileInput.stickup_length;
    if (embedded < 0.0) {
        reject_input("EMBEDDED LENGTH (TOTAL LENGTH MINUS STICK-UP)", real_text(embedded), "AT LEAST 0", r5);
    }
    const double od = PileInput.outside_diameter;
    // The test is written negated so that a NaN diameter fails as well as a zero or negative one.
    if (!(od > 0.0)) reject_input("OUTSIDE DIAMETER", real_text(od), "GREATER THAN 0", r5);
    // The inside diameter must lie in [0, od). An inside diameter equal to the outside one, a tube
    // with no wall, is rejected.
    if (PileInput.inside_diameter < 0.0 || !(PileInput.inside_diameter < od)) {
        reject_input("INSIDE DIAMETER", real_text(PileInput.inside_diameter),
                     "AT LEAST 0 AND SMALLER THAN THE OUTSIDE DIAMETER " + real_text(od), r5);
    }

    // Every movement of the load-transfer analysis divides by the modulus.
    if (!(PileInput.elastic_modulus > 0.0)) {
        reject_input("MODULUS OF ELASTICITY (VALUE 5)", real_text(PileInput.elastic_modulus), "GREATER THAN 0", r5);
    }

    const char* r6 = "ENHANCED END AND BATTER (RECORD 6)";
    if (PileInput.enhanced_end_inside_diameter < 0.0 || !(PileInput.enhanced_end_inside_diameter < od)) {
        reject_input("ENHANCED END INSIDE DIAMETER", real_text(PileInput.enhanced_end_inside_diameter),
                     "AT LEAST 0 AND SMALLER THAN THE OUTSIDE DIAMETER " + real_text(od), r6);
    }
    // Negated for the same reason: a NaN angle fails along with any magnitude of 90 or more.
    if (!(std::fabs(PileInput.batter_angle) < 90.0)) {
        reject_input("BATTER ANGLE", real_text(PileInput.batter_angle), "A MAGNITUDE BELOW 90 DEGREES", r6);
    }

    // Any area option at or above TABLE reads rows from the area table, so such an option needs at
    // least one row.
    if (AreaTable.area_option >= AreaOption::TABLE && AreaTable.point_count < 1) {
        reject_input("NUMBER OF AREA ROWS FOR AN AREA TABLE (OPTION " + integer_text(AreaTable.area_option) + ")",
                     integer_text(AreaTable.point_count), "AT LEAST 1", "AREA COUNT AND OPTION");
    }

    if (!(AnalysisOptions.length_increment > 0.0)) {
        reject_input("LENGTH INCREMENT", real_text(AnalysisOptions.length_increment), "GREATER THAN 0",
                     "LENGTHS, PILE TYPE AND OPTIONS (RECORD 7)");
    }

    // Soil points in increasing depth; equal depths are layer joints.
    double deepest = SoilProfile.depth[1];
    // Each depth is compared with the deepest depth so far, not with the previous point. For
    // depths 10, 20 and 15, the 15 is rejected because it lies above 20. A depth above the deepest
    // by no more than sp(1e-6) passes.
    for (int i = 2; i <= SoilProfile.point_count; ++i) {
        if (SoilProfile.depth[i] < deepest - sp(1e-6)) {
            reject_input("DEPTH", real_text(SoilProfile.depth[i]),
                         "NOT ABOVE THE DEPTH " + real_text(deepest) + " OF AN EARLIER POINT", soil_record(i, 'a'));
        }
        if (SoilProfile.depth[i] > deepest) deepest = SoilProfile.depth[i];
    }
    check_soil_values();
}

bool check_soil_depths() {
    // The batter angle is taken here in degrees, and the stick-up is subtracted from the pile
    // length. write_input_echo later replaces both stored values, the angle with radians and the
    // length with the embedded length, so this check gives its intended depth only before the echo
    // runs.
    const double embedded_depth =
        (PileInput.pile_length - PileInput.stickup_length) * std::cos(PileInput.batter_angle * sp(3.1415927) / 180.0);
    // The diameter is in inches in English units and in millimetres in SI. Example: 40 ft of
    // vertical embedment with a 12 in diameter gives 40 + 2·12/12 = 42 ft.
    const double check_depth = AnalysisOptions.unit_system == UnitSystem::ENGLISH
                                   ? embedded_depth + 2.0 * PileInput.outside_diameter / 12.0
                                   : embedded_depth + 2.0 * PileInput.outside_diameter / 1000.0;
    bool stop = false;
    // This compares against the depth of the last soil point, which the ordering check makes the
    // deepest.
    if (check_depth > SoilProfile.depth[SoilProfile.point_count]) {
        write_record(console_output(),
                     "(/,/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE NO SOIL',' INFORMATION',/,10X,"
                     "'WAS PROVIDED AT THE DEPTH ',F10.2,1X,A3,/,10X,'PLEASE NOTE THAT SOIL SHOULD EXTEND AT "
                     "LEAST THE ',/,10X,' PILE LENGTH PLUS TWO PILE DIAMETERS')",
                     {check_depth, UnitLabels.length});
        stop = true;
    }
    // Both comparisons are always made, so one run can print the console message and also this
    // report message.
    if (check_depth > AnalysisOptions.deepest_soil_depth) {
        write_record(OpenFiles.report,
                     "(/,/,10X,'COMPUTATION DOES NOT PROCEED BECAUSE THE ','DEEPEST SOIL PROFILE ',F7.2,1X,A3,/,"
                     "10X,'IS LESS THAN PILE ','EMBEDDED LENGTH PLUS TWO TIMES THE PILE DIAMETER ',F10.2,1X,A3)",
                     {AnalysisOptions.deepest_soil_depth, UnitLabels.length, check_depth, UnitLabels.length});
        stop = true;
    }
    return !stop;
}

}  // namespace pile
