#pragma once
// The one way a run ends early from deep inside a reader or a check: the
// message has already been written when this is thrown, the run frame closes
// every open file (keeping what was written) and returns the result code.
// It is caught at the run frame and never leaves the entry point.
#include <cstdint>
#include <string_view>

namespace pile {

struct TextFile;

// Result code of a run that ended on a failure to read or write a file, or on an
// internal error.
inline constexpr std::int32_t RESULT_READ_FAILURE = 3;
// Result code of a run that an input check stopped.
inline constexpr std::int32_t RESULT_CHECK_FAILED = 1;

struct RunAbort {
    std::int32_t result;
};

// Read failure numbers and their texts.
inline constexpr int READ_END_OF_FILE = 24;
inline constexpr int READ_ERROR = 39;
inline constexpr int READ_SYNTAX_ERROR = 59;
inline constexpr int READ_CONVERSION_ERROR = 64;

std::string_view read_failure_text(int number);

// Writes the fatal read message (number, text, file name) to standard error
// and ends the run with result 3.
[[noreturn]] void read_failure(int number, std::string_view file_name);
// A file that cannot be opened or created.
[[noreturn]] void open_failure(int os_error, std::string_view file_name);
// A write, flush or close of the report or the plot-data file that failed
// (a full disk): the report would be truncated, so the run ends with result 3.
[[noreturn]] void write_failure(int os_error, std::string_view file_name);

}  // namespace pile
