// The run routine: one analysis from names.dat to the closed files.
#include <cstdio>
#include <exception>
#include <functional>

#include "capacity/end_bearing_records.hpp"
#include "common/free_input.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/run_files.hpp"
#include "run/array_names.hpp"
#include "run/capacity_tables.hpp"
#include "run/input_checks.hpp"
#include "run/input_echo.hpp"
#include "run/input_reader.hpp"
#include "run/names_file.hpp"
#include "run/pass_sequence.hpp"
#include "run/report_header.hpp"
#include "run/run_pile_analysis.hpp"
#include "run/run_records.hpp"
#include "run/sublayers.hpp"
#include "settlement/load_transfer.hpp"

namespace pile {

namespace {

void run_steps(std::int32_t& result) {
    // A host runs many analyses in one process: each starts from the records
    // of a freshly loaded library, so a null value, a slash that ends a record
    // early or a table switched off leaves a value of 0 (or the starting
    // value below), never one an earlier run left.
    reset_run_records();
    ReportMarks.blank_mark = ' ';
    ReportMarks.star_mark = '*';
    AnalysisOptions.water_table_depth = NO_WATER_TABLE_DEPTH;
    AnalysisOptions.tension_reduction_factor = 1.0;
    RunFiles.input_file_name.assign("ucheck");

    read_names_file();
    if (outputs_overwrite_inputs()) {
        result = RESULT_CHECK_FAILED;
        return;
    }

    open_text_file(OpenFiles.report, RunFiles.report_file_name.view(), FileMode::Write);
    write_report_header();

    // Opened in this order before anything is read, so the plot-data file is
    // created or emptied even when the run stops on its input.
    open_text_file(OpenFiles.input, RunFiles.input_file_name.view(), FileMode::Read);
    open_text_file(OpenFiles.plot, RunFiles.plot_file_name.view(), FileMode::Write);
    // A blank CPT profile name (the console path of names.dat, which does not
    // ask for it, or a blank record) means an empty profile: no file is opened.
    const bool has_cpt_file = !RunFiles.cpt_file_name.is_blank();
    if (has_cpt_file) open_text_file(OpenFiles.cpt, RunFiles.cpt_file_name.view(), FileMode::Read);

    read_input_data_file();
    close_text_file(OpenFiles.input);
    set_unit_labels_for(AnalysisOptions.unit_system);
    if (has_cpt_file) {
        read_cpt_profile();
        close_text_file(OpenFiles.cpt);
    } else {
        CptProfile.point_count = 0;
    }
    check_input_values();

    if (!check_soil_depths()) {
        result = RESULT_CHECK_FAILED;
        return;
    }

    write_record(console_output(), "(/,/,9X,'COMPUTATION IS PROCEEDING........')");

    // The echo also leaves the embedded length, the batter in radians and,
    // for area option 0, the computed area for every later step.
    write_input_echo();
    write_record(OpenFiles.report,
                 "(/,/,/,'1',/,10X,22('*'),/,10X,'* COMPUTATION RESULT *',/,10X,22('*'))");

    if (!start_computation()) {
        result = RESULT_CHECK_FAILED;
        return;
    }
    if (!run_passes()) result = RESULT_CHECK_FAILED;
}

// The end of a run that went through or that a check stopped. Result 0 means
// that every number written is a number: a run that wrote NaN or an infinity
// into a field says so at the end of the report and gives result 1. The
// report and the plot-data file are complete only once they are closed: a
// close that fails (a full disk) fails the run.
void finish_output_files(std::int32_t& result) {
    if (written_field_counts().non_finite > 0) {
        write_console_and_report(
            "(/,/,10X,'SOME RESULTS ABOVE ARE NOT FINITE NUMBERS (NaN OR Infinity)',/,10X,'CHECK THE INPUT DATA')");
        if (result == 0) result = RESULT_CHECK_FAILED;
    }
    finish_text_file(OpenFiles.report);
    finish_text_file(OpenFiles.plot);
}

}  // namespace

// The records the passes and the load-transfer analysis compute are among
// them: nothing before the passes writes them. (The scratch arrays that some
// routines keep as statics are written in full by every call before they are
// read, so they carry nothing from one call to the next.)
void reset_run_records() {
    clear_written_field_counts();
    reset_shared_records();
    reset_input_reader();
    reset_record(ResultColumns);
    reset_record(SublayerSetup);
    reset_record(HandOver);
    reset_record(SublayerResults);
    reset_record(PlugWork);
    reset_record(TzCurveTable);
    reset_record(QzCurve);
    reset_record(PileSectionTable);
    reset_record(LoadSettlementCurve);
    reset_record(TzSolverState);
}

namespace {
long g_internal_errors = 0;
}

long internal_error_count() { return g_internal_errors; }

void run_stage(std::int32_t& result, const std::function<void()>& stage) {
    try {
        stage();
        return;
    } catch (const RunAbort& abort) {
        result = abort.result;
        return;
    } catch (const IndexFault& fault) {
        std::fprintf(stderr, "IVESKO: internal error: %s %ld of %s outside %ld..%ld\n", fault.which, fault.index,
                     describe_array(fault.array).c_str(), fault.low, fault.high);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "IVESKO: internal error: %s\n", e.what());
    } catch (...) {
        std::fputs("IVESKO: internal error\n", stderr);
    }
    std::fflush(stderr);
    ++g_internal_errors;
    result = RESULT_READ_FAILURE;
}

void run_pile_analysis(std::int32_t& result) {
    run_stage(result, [&result] { run_steps(result); });
    // Also after an input check, whose message must reach the report; after a
    // failure the files are only closed.
    if (result != RESULT_READ_FAILURE) run_stage(result, [&result] { finish_output_files(result); });
    close_run_files();
    PileDataValues.values.clear();
    PileDataValues.values.shrink_to_fit();
    PileDataValues.count = 0;
}

}  // namespace pile
