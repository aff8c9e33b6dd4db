// The header of the report: which files the run used and when it ran.
#include <string>

#include "common/fixed_text.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "run/platform.hpp"
#include "run/report_header.hpp"

namespace pile {

namespace {

// The parts are kept at the widths the header gives them; the name lines show
// each file's base name with its whole extension.
std::string cut(const std::string& s, std::size_t width) { return s.size() > width ? s.substr(0, width) : s; }

std::string trim_right(const std::string& s) { return std::string(trim_trailing_blanks(s)); }

const char* const MONTH_NAMES[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void write_time_stamp(const LocalTime& t) {
    TextFile& report = OpenFiles.report;
    write_record(report, "(5X,73('-'),/,26X,'Time and Date of Analysis',/,5X,73('-'))");
    write_free_values(report);
    if (t.month < 1 || t.month > 12) return;
    write_record(report, "(15X,'Date:  ',A,' ',I2.2,', ',I4,5X,'Time:  ',I2.2,':',I2.2,':',I2.2)",
                 {MONTH_NAMES[t.month - 1], t.day, t.year, t.hour, t.minute, t.second});
}

void write_report_header() {
    TextFile& report = OpenFiles.report;
    PathParts input = split_file_name(RunFiles.input_file_name.view());
    write_record(report, "(5X,'Path to file locations      : ',A,A,/,5X,'Name of input data file     : ',A,A)",
                 {trim_right(cut(input.drive, 3)), trim_right(cut(input.directory, 256)),
                  trim_right(cut(input.base_name, 256)), input.extension});
    PathParts output = split_file_name(RunFiles.report_file_name.view());
    write_record(report, "(5X,'Name of output file         : ',A,A)",
                 {trim_right(cut(output.base_name, 256)), output.extension});
    PathParts plot = split_file_name(RunFiles.plot_file_name.view());
    write_record(report, "(5X,'Name of plot output file    : ',A,A)",
                 {trim_right(cut(plot.base_name, 256)), plot.extension});
    write_free_values(report);
    write_time_stamp(read_local_time());
}

}  // namespace pile
