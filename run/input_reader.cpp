// The input data file and the CPT profile.
#include <cmath>
#include <optional>
#include <string>

#include "common/checked_convert.hpp"
#include "common/constants.hpp"
#include "common/free_input.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/run_files.hpp"
#include "common/single_precision.hpp"
#include "run/input_checks.hpp"
#include "run/input_reader.hpp"

namespace pile {

namespace {

constexpr const char* PILE_DATA_LINE = "PILE-DATA LINE (RECORD 5)";

// The list of 50 reals that parse_real_list reads into. It is kept from call
// to call within a run and cleared at the start of each run, so a null value
// on the pile-data line gives 0.
Array1<double, MAX_PILE_DATA_VALUES> pile_data_scratch;

// A count read from the input, checked against its range before any row
// behind it is stored.
void check_count(std::int32_t count, std::int32_t low, std::int32_t high, std::string_view what,
                 std::string_view record) {
    if (count < low) reject_input(what, integer_text(count), "AT LEAST " + integer_text(low), record);
    if (count > high) reject_input(what, integer_text(count), "AT MOST " + integer_text(high), record);
}

// A pile-data value that must become an integer. One that does not fit is
// reported with the other checks, once both input files are read; until then
// the target holds 0.
struct PendingConversion {
    bool failed = false;
    double value = 0.0;
    std::string what;
};
PendingConversion pending_conversion;

// The first value of each file that was written as INF or NaN. The reader
// takes such a token like any number, and a later step may replace what it
// stored (a limit below 1e-10 becomes the no-limit marker, a sand point's
// blow count overwrites E5): so the token is noted as it is read, and the
// input is rejected with the other checks once both files are read.
struct NonFiniteNote {
    std::string record;
    NonFiniteToken token;  // position 0: none noted
};
NonFiniteNote non_finite_in_input;
NonFiniteNote non_finite_in_cpt;

void note_non_finite(NonFiniteNote& note, std::string_view record, const NonFiniteToken& token) {
    if (note.token.position != 0 || token.position == 0) return;
    note.record = std::string(record);
    note.token = token;
}

// One free-format record of the input data file or the CPT profile; `record`
// names it in the messages.
void read_record(TextFile& in, std::string_view record, std::initializer_list<FreeTarget> targets) {
    const NonFiniteToken token = read_free_values(in, targets, record);
    note_non_finite(&in == &OpenFiles.cpt ? non_finite_in_cpt : non_finite_in_input, record, token);
}

void reject_non_finite(const NonFiniteNote& note) {
    if (note.token.position == 0) return;
    reject_input("VALUE " + integer_text(note.token.position), note.token.text, "A FINITE NUMBER", note.record);
}

std::int32_t truncated_or_defer(double value, std::string_view what) {
    std::optional<std::int32_t> n = truncate_to_int32(value);
    if (n) return *n;
    if (!pending_conversion.failed) {
        pending_conversion.failed = true;
        pending_conversion.value = value;
        pending_conversion.what = std::string(what);
    }
    return 0;
}

void read_soil_point(int i) {
    SoilProfile.friction_limit_defaulted[i] = 0;
    SoilProfile.bearing_limit_defaulted[i] = 0;
    TextFile& in = OpenFiles.input;
    read_record(in, soil_record(i, 'a'),
                {&SoilProfile.depth[i], &SoilProfile.soil_type[i], &SoilProfile.lateral_earth_pressure[i],
                 &SoilProfile.effective_unit_weight[i], &SoilProfile.friction_angle[i],
                 &SoilProfile.bearing_capacity_factor[i]});
    read_record(in, soil_record(i, 'b'),
                {&SoilProfile.max_unit_friction[i], &SoilProfile.max_unit_bearing[i],
                 &SoilProfile.undisturbed_shear_strength[i], &SoilProfile.remolded_shear_strength[i],
                 &SoilProfile.blow_count_or_ysr[i], &SoilProfile.plasticity_index[i], &SoilProfile.qc[i],
                 &SoilProfile.unit_skin_friction[i], &SoilProfile.unit_end_bearing[i],
                 &SoilProfile.lrfd_friction_factor[i], &SoilProfile.lrfd_bearing_factor[i],
                 &SoilProfile.adhesion_case_or_tip_movement[i], &SoilProfile.z_peak[i], &SoilProfile.t_residual[i]});

    // A sand point gives its blow count in the remolded-strength column.
    if (SoilProfile.soil_type[i] == 1.0) {
        SoilProfile.blow_count_or_ysr[i] = SoilProfile.remolded_shear_strength[i];
        SoilProfile.remolded_shear_strength[i] = 0.0;
    }

    // The first point lighter than water-bearing soil marks the water table;
    // the test uses the unit weight as read.
    if (AnalysisOptions.water_table_depth >= 99999.0) {
        const double light = AnalysisOptions.unit_system == UnitSystem::ENGLISH ? 75.0 : 12.0;
        if (SoilProfile.effective_unit_weight[i] < light) AnalysisOptions.water_table_depth = SoilProfile.depth[i];
    }

    if (AnalysisOptions.unit_system == UnitSystem::ENGLISH) {
        // psf to ksf; cone resistance and the user units stay in psf.
        SoilProfile.max_unit_friction[i] = SoilProfile.max_unit_friction[i] / 1000.0;
        SoilProfile.max_unit_bearing[i] = SoilProfile.max_unit_bearing[i] / 1000.0;
        SoilProfile.undisturbed_shear_strength[i] = SoilProfile.undisturbed_shear_strength[i] / 1000.0;
        SoilProfile.remolded_shear_strength[i] = SoilProfile.remolded_shear_strength[i] / 1000.0;
    } else {
        SoilProfile.z_peak[i] = SoilProfile.z_peak[i] / 1000.0;  // mm to m
    }

    // A limit given as 0 (or below) means that the user sets none.
    if (SoilProfile.max_unit_friction[i] < ZERO_FLOOR) {
        SoilProfile.max_unit_friction[i] = NO_LIMIT_VALUE;
        SoilProfile.friction_limit_defaulted[i] = 1;
    }
    if (SoilProfile.max_unit_bearing[i] < ZERO_FLOOR) {
        SoilProfile.max_unit_bearing[i] = NO_LIMIT_VALUE;
        SoilProfile.bearing_limit_defaulted[i] = 1;
    }
}

// Records 15 to 17: the t-z multipliers, the tip movements and the q-z
// multipliers, each behind its switch.
void read_load_transfer_tables(TextFile& in) {
    read_record(in, "T-Z MULTIPLIER SWITCH", {&TzMultiplierTable.enabled});
    if (TzMultiplierTable.enabled == 1) {
        read_record(in, "T-Z MULTIPLIER COUNT", {&TzMultiplierTable.count});
        check_count(TzMultiplierTable.count, 0, MAX_TABLE_ROWS, "NUMBER OF T-Z MULTIPLIER ROWS",
                    "T-Z MULTIPLIER COUNT");
        if (TzMultiplierTable.count >= 2) {
            for (int i = 1; i <= TzMultiplierTable.count; ++i) {
                read_record(in, "T-Z MULTIPLIER ROW " + integer_text(i),
                            {&TzMultiplierTable.depth[i], &TzMultiplierTable.t_multiplier[i],
                             &TzMultiplierTable.z_multiplier[i]});
            }
        }
    }

    read_record(in, "TIP MOVEMENT SWITCH", {&TipMovementList.enabled});
    if (TipMovementList.enabled == 1) {
        read_record(in, "TIP MOVEMENT COUNT", {&TipMovementList.count});
        check_count(TipMovementList.count, 0, MAX_TIP_MOVEMENTS, "NUMBER OF TIP MOVEMENTS", "TIP MOVEMENT COUNT");
        for (int i = 1; i <= TipMovementList.count; ++i) {
            read_record(in, "TIP MOVEMENT " + integer_text(i), {&TipMovementList.movement[i]});
        }
    }

    read_record(in, "Q-Z MULTIPLIER SWITCH", {&QzMultipliers.enabled});
    if (QzMultipliers.enabled == 1) {
        read_record(in, "Q-Z MULTIPLIERS", {&QzMultipliers.load_multiplier, &QzMultipliers.movement_multiplier});
    }
}

}  // namespace

void parse_real_list(std::string_view line, std::vector<double>& values, std::int32_t& count) {
    std::vector<FreeTarget> targets;
    targets.reserve(MAX_PILE_DATA_VALUES);
    for (int k = 1; k <= MAX_PILE_DATA_VALUES; ++k) targets.emplace_back(&pile_data_scratch[k]);
    values.clear();
    count = MAX_PILE_DATA_VALUES;
    NonFiniteToken non_finite;
    // The first n values for n = 1, 2, ...: the count is the last n for which
    // the line held enough values. A slash ends the list like the line's end.
    for (int n = 1; n <= MAX_PILE_DATA_VALUES; ++n) {
        FreeResult r = read_free_values_from_text(line, targets.data(), n);
        if (r.status == FreeStatus::EndOfText) {
            count = n - 1;
            break;
        }
        // The line is the record just read from the input data file.
        if (r.status == FreeStatus::Syntax) {
            token_read_failure(OpenFiles.input, READ_SYNTAX_ERROR, PILE_DATA_LINE, r.positions + 1, r.failed_text);
        }
        if (r.status == FreeStatus::Conversion) {
            token_read_failure(OpenFiles.input, READ_CONVERSION_ERROR, PILE_DATA_LINE, r.positions + 1, r.failed_text);
        }
        non_finite = r.non_finite;
    }
    for (int k = 1; k <= count; ++k) values.push_back(pile_data_scratch[k]);
    note_non_finite(non_finite_in_input, PILE_DATA_LINE, non_finite);
}

double get_optional_value(const std::vector<double>& values, std::int32_t count, std::int32_t n, double fallback) {
    if (count >= n && n >= 1 && static_cast<std::size_t>(n) <= values.size()) return values[static_cast<std::size_t>(n - 1)];
    return fallback;
}

void reset_input_reader() {
    reset_record(pile_data_scratch);
    pending_conversion = PendingConversion{};
    non_finite_in_input = NonFiniteNote{};
    non_finite_in_cpt = NonFiniteNote{};
}

void check_non_finite_tokens() {
    reject_non_finite(non_finite_in_input);
    reject_non_finite(non_finite_in_cpt);
}

std::string soil_record(int i, char part) {
    return "SOIL POINT " + integer_text(i) + (part == 'a' ? " (FIRST RECORD)" : " (SECOND RECORD)");
}

void check_pile_data_conversions() {
    if (!pending_conversion.failed) return;
    PendingConversion failed = pending_conversion;
    pending_conversion = PendingConversion{};
    reject_input(failed.what, real_text(failed.value), "A 32-BIT INTEGER", PILE_DATA_LINE);
}

void read_input_data_file() {
    pending_conversion = PendingConversion{};
    non_finite_in_input = NonFiniteNote{};
    TextFile& in = OpenFiles.input;
    read_text_record(in, 72, ReportTitle.project_description, "TITLE LINE 1 (RECORD 1)");
    read_text_record(in, 72, ReportTitle.designer, "TITLE LINE 2 (RECORD 2)");
    read_text_record(in, 72, ReportTitle.job_number, "TITLE LINE 3 (RECORD 3)");

    const char* r4 = "UNIT SYSTEM AND COUNTS (RECORD 4)";
    read_record(in, r4, {&AnalysisOptions.unit_system, &AnalysisOptions.printing_increment,
                         &SoilProfile.point_count, &PileInput.closed_end});
    check_count(SoilProfile.point_count, 2, MAX_SOIL_POINTS, "NUMBER OF SOIL POINTS", r4);

    // The pile-data line.
    read_text_record(in, PILE_DATA_LINE_LENGTH, RunFiles.pile_data_line, PILE_DATA_LINE);
    parse_real_list(RunFiles.pile_data_line.view(), PileDataValues.values, PileDataValues.count);
    const std::vector<double>& v = PileDataValues.values;
    const std::int32_t count = PileDataValues.count;
    if (count < 7) reject_input("NUMBER OF VALUES", integer_text(count), "AT LEAST 7", PILE_DATA_LINE);
    PileInput.tip_area = v[1];
    PileInput.outside_diameter = v[2];
    PileInput.inside_diameter = v[3];
    PileInput.elastic_modulus = v[4];
    PileInput.pile_length = v[5];
    PileInput.stickup_length = v[6];
    AnalysisOptions.elevation_output = truncated_or_defer(get_optional_value(v, count, 8, 0.0), "ELEVATION SWITCH (VALUE 8)");
    AnalysisOptions.reference_elevation = get_optional_value(v, count, 9, 0.0);
    if (count == 10) {
        AnalysisOptions.tip_averaging_option =
            truncated_or_defer(v[9], "TIP-AVERAGING CODE (VALUE 10)");
        if (AnalysisOptions.tip_averaging_option == TipAveraging::NO_AVERAGING) AnalysisOptions.tip_averaging_diameters = 0.0;
        else if (AnalysisOptions.tip_averaging_option == TipAveraging::THREE_DIAMETERS) AnalysisOptions.tip_averaging_diameters = 3.0;
        else AnalysisOptions.tip_averaging_diameters = 1.5;
    } else {
        AnalysisOptions.tip_averaging_option = TipAveraging::ONE_AND_HALF_DIAMETERS;
        AnalysisOptions.tip_averaging_diameters = 1.5;
    }
    if (AnalysisOptions.unit_system == UnitSystem::ENGLISH) PileInput.tip_area = v[1] / 144.0;
    if (v[0] > ZERO_FLOOR) {
        // A non-circular pile: the diameter of the circle of its perimeter.
        PileInput.outside_diameter = v[0] / sp(3.1416);
        PileInput.inside_diameter = 0.0;
    }

    read_record(in, "ENHANCED END AND BATTER (RECORD 6)",
                {&PileInput.enhanced_end_length, &PileInput.enhanced_end_inside_diameter, &PileInput.batter_angle});
    if (PileInput.enhanced_end_length < sp(1e-5)) {
        // No enhanced end section: the plug friction is summed over the whole pile.
        PileInput.enhanced_end_inside_diameter = PileInput.inside_diameter;
        PileInput.enhanced_end_length = PileInput.pile_length - sp(1e-7);
    }

    read_record(in, "LENGTHS, PILE TYPE AND OPTIONS (RECORD 7)",
                {&PileInput.zero_friction_length, &AnalysisOptions.length_increment, &PileInput.pile_type,
                 &PileInput.taper_angle, &AnalysisOptions.load_transfer_method, &AnalysisOptions.cpt_methods_switch,
                 &AnalysisOptions.reduced_resistance});
    read_record(in, "METHOD SELECTIONS (RECORD 8)",
                {&MethodFlags[1], &MethodFlags[2], &MethodFlags[3], &MethodFlags[4], &MethodFlags[5], &MethodFlags[6],
                 &MethodFlags[7], &MethodFlags[8], &MethodFlags[9]});
    AnalysisOptions.cpt_methods_enabled =
        AnalysisOptions.cpt_methods_switch == 1 &&
                (MethodFlags[6] == 1 || MethodFlags[7] == 1 || MethodFlags[8] == 1 || MethodFlags[9] == 1)
            ? 1
            : 0;

    read_record(in, "DEEPEST SOIL DEPTH AND AREA (RECORD 9)",
                {&AnalysisOptions.deepest_soil_depth, &PileInput.cross_section_area});
    AreaTable.single_area = PileInput.cross_section_area;

    for (int i = 1; i <= SoilProfile.point_count; ++i) read_soil_point(i);

    std::int32_t verification_switch = 0;
    read_record(in, "VERIFICATION SWITCH", {&verification_switch});
    if (verification_switch == 1) {
        read_record(in, "VERIFICATION DEPTH COUNT", {&VerificationDepths.count});
        check_count(VerificationDepths.count, 0, MAX_TABLE_ROWS, "NUMBER OF VERIFICATION DEPTHS",
                    "VERIFICATION DEPTH COUNT");
        for (int i = 1; i <= VerificationDepths.count; ++i) {
            read_record(in, "VERIFICATION DEPTH " + integer_text(i), {&VerificationDepths.depth[i]});
        }
    } else {
        VerificationDepths.count = 0;
    }

    read_record(in, "LOADING TYPE AND FACTOR", {&AnalysisOptions.loading_type, &AnalysisOptions.tension_reduction_factor});
    read_record(in, "ICP CLAY, PLUG AND LONG-PILE OPTIONS",
                {&AnalysisOptions.icp_clay_drained, &AnalysisOptions.plug_condition,
                 &AnalysisOptions.usace_long_pile_option});
    read_record(in, "AREA COUNT AND OPTION", {&AreaTable.point_count, &AreaTable.area_option});
    check_count(AreaTable.point_count, 0, MAX_TABLE_ROWS, "NUMBER OF AREA ROWS", "AREA COUNT AND OPTION");
    for (int i = 1; i <= AreaTable.point_count; ++i) {
        read_record(in, "AREA ROW " + integer_text(i), {&AreaTable.distance[i], &AreaTable.area[i]});
    }
    read_record(in, "CRITICAL DEPTH OPTION AND DEPTH",
                {&AnalysisOptions.usace_critical_depth_option, &AnalysisOptions.critical_depth});

    read_load_transfer_tables(in);
}

void read_cpt_profile() {
    non_finite_in_cpt = NonFiniteNote{};
    TextFile& in = OpenFiles.cpt;
    std::int32_t unused = 0;
    const char* c1 = "FIRST RECORD OF THE CPT PROFILE";
    read_record(in, c1, {&unused, &CptProfile.point_count});
    check_count(CptProfile.point_count, 0, MAX_CPT_POINTS, "NUMBER OF CPT POINTS", c1);
    for (int j = 1; j <= CptProfile.point_count; ++j) {
        read_record(in, "CPT POINT " + integer_text(j), {&CptProfile.depth[j], &CptProfile.qc[j]});
    }
}

}  // namespace pile
