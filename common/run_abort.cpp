// The failures that end a run from deep inside a reader or a writer: each
// writes its message to standard error and throws RunAbort, which the run
// frame catches, so that no reader needs to pass a failure back up by hand.
#include "common/run_abort.hpp"

#include <cstdio>
#include <cstring>
#include <string>

namespace pile {

std::string_view read_failure_text(int number) {
    switch (number) {
        case READ_END_OF_FILE: return "end-of-file during read";
        case READ_ERROR: return "error during read";
        case READ_SYNTAX_ERROR: return "list-directed I/O syntax error";
        case READ_CONVERSION_ERROR: return "input conversion error";
        default: return "error during read";
    }
}

void read_failure(int number, std::string_view file_name) {
    std::string name(file_name);
    std::string text(read_failure_text(number));
    std::fprintf(stderr, "IVESKO: read failure %d, %s, in file '%s'\n", number, text.c_str(), name.c_str());
    std::fflush(stderr);
    throw RunAbort{RESULT_READ_FAILURE};
}

namespace {

[[noreturn]] void file_failure(const char* what, int os_error, std::string_view file_name) {
    std::string name(file_name);
    std::fprintf(stderr, "IVESKO: %s failure %d, %s, for file '%s'\n", what, os_error, std::strerror(os_error),
                 name.c_str());
    std::fflush(stderr);
    throw RunAbort{RESULT_READ_FAILURE};
}

}  // namespace

void open_failure(int os_error, std::string_view file_name) { file_failure("open", os_error, file_name); }

void write_failure(int os_error, std::string_view file_name) { file_failure("write", os_error, file_name); }

}  // namespace pile
