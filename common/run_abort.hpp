#pragma once
// The one way a run ends early from deep inside a reader or a check: the
// message has already been written when this is thrown, the run frame closes
// every open file (keeping what was written) and returns the result code.
// It is caught at the run frame and never leaves the entry point.
#include <cstdint>
#include <string>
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

// A text of the input (a file name, a token) as a message shows it: each
// control character (below 0x20, and DEL) as '?', so that what the message
// prints cannot move the cursor or clear the user's terminal.
std::string shown_text(std::string_view text);

// Where in a file a read failed, for its message: the line, the record and
// the value that was being read, and the text that could not be read.
struct ReadPlace {
    long line = 0;            // from 1; 0 when not known (the console)
    bool past_end = false;    // the file ended before the line
    std::string_view record;  // the record's name, as the reader calls it; empty when it gives none
    int value = 0;            // the value of the record, from 1; 0 for a record read as text
    std::string_view text;    // the token that is not a number, or that cannot be converted
    bool created = false;     // the file did not exist and was created empty
};

// Writes the fatal read message (number, text, file name) to standard error
// and ends the run with result 3.
[[noreturn]] void read_failure(int number, std::string_view file_name);
// The same, saying where in the file, e.g.
//   IVESKO: read failure 59, list-directed I/O syntax error, in file 'pile.dat',
//   line 12, value 3 of SOIL POINT 1 (SECOND RECORD): '0..0'
[[noreturn]] void read_failure(int number, std::string_view file_name, const ReadPlace& place);
// A file that cannot be opened or created.
[[noreturn]] void open_failure(int os_error, std::string_view file_name);
// A write, flush or close of the report or the plot-data file that failed
// (a full disk): the report would be truncated, so the run ends with result 3.
[[noreturn]] void write_failure(int os_error, std::string_view file_name);

}  // namespace pile
