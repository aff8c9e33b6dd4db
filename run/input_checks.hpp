#pragma once
// The checks of the input after reading, and how a rejected input is
// reported: to the console and the report, ending the run with result 1.
#include <string>
#include <string_view>
#include <vector>

#include "common/record_output.hpp"

namespace pile {

// The depth checks after reading; false when the run must end (result 1).
bool check_soil_depths();

// The checks made once both input files are read; ends the run with result 1
// after its message when one fails.
void check_input_values();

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

}  // namespace pile
