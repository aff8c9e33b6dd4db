#pragma once
// The routines of the run control.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_output.hpp"

namespace pile {

// Carries out one run; leaves 0, 1 (an input check stopped it) or 3 (a read
// failure) in `result`.
void run_pile_analysis(std::int32_t& result);

// names.dat, with the console fallback for the first three names.
void read_names_file();

// Whether an output file of the run would overwrite one of its inputs or the
// other output; when so, the message has been written to standard error.
bool outputs_overwrite_inputs();

// The depth checks after reading; false when the run must end (result 1).
bool check_soil_depths();

// Runs one stage of a run. A stage that ends the run early (a read failure,
// an input check) leaves its result code; an internal fault (an index outside
// an array, a record layout given a value it has no field for) leaves 3,
// with its message on standard error. Nothing is thrown past it.
void run_stage(std::int32_t& result, const std::function<void()>& stage);
// The internal faults caught so far in the process: each is a fault of the
// engine to be found (the fuzz targets count them as findings).
long internal_error_count();
// The name of the program-wide array at that address, for such a message.
std::string describe_array(const void* address);

// Every record of the engine back to its state when the library is loaded,
// so that a run never depends on the runs before it in the process.
void reset_run_records();
// The input reader's own lists back to that state.
void reset_input_reader();

// The input data file and the CPT profile, from their open files.
void read_input_data_file();
void read_cpt_profile();
// The reals of the pile-data line; the count is stored beside them.
void parse_real_list(std::string_view line, std::vector<double>& values, std::int32_t& count);
double get_optional_value(const std::vector<double>& values, std::int32_t count, std::int32_t n, double fallback);
// The checks made once both input files are read; ends the run with result 1
// after its message when one fails.
void check_input_values();
// The pile-data values that had to become integers and did not fit.
void check_pile_data_conversions();

// Writes the message of a rejected input to the console and the report and
// ends the run with result 1. `what` names the quantity, `value` and `limit`
// are texts, `record` names the record that holds it.
[[noreturn]] void reject_input(std::string_view what, std::string_view value, std::string_view limit,
                               std::string_view record);
// Writes a message to the console, then to the report.
void write_console_and_report(std::string_view layout, const std::vector<RecordValue>& values = {});
// Texts of numbers for those messages.
std::string integer_text(long long value);
std::string real_text(double value);

void write_report_header();

// Platform: a file name made absolute and split; blank parts when it cannot be.
struct PathParts {
    std::string drive;
    std::string directory;
    std::string base_name;
    std::string extension;
};
PathParts split_file_name(std::string_view name);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime read_local_time();
// The time-stamp block of the header for a given time.
void write_time_stamp(const LocalTime& t);


// The computation start of a run: result columns zeroed, sublayer count,
// depth snapping, and the checks on the sublayers and the grid; false (after
// the message) when the run must end with result 1.
bool start_computation();
void snap_soil_depths();
// The sublayers of a pass and the grid's node count.
void build_sublayers();
// The two passes over the capacity methods; false when the method chosen for
// load transfer did not run (the run then ends with result 1).
bool run_passes();

// The input echo of the report (options, pile data and soil tables).
void write_input_echo();

// The labels placed on a line of `width` columns, centred over the columns.
std::string center_labels(const std::vector<std::string>& labels, int n, int width);
void write_capacity_table_heading(TextFile& output, std::string_view title, std::int32_t unit_system,
                                  std::int32_t loading_type, double batter_angle, std::int32_t elevation_flag,
                                  double inside_diameter, std::int32_t closed_end, std::int32_t plug_condition);

}  // namespace pile
