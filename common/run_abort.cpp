// The failures that end a run from deep inside a reader or a writer: each
// writes its message to standard error and throws RunAbort, which the run
// frame catches, so that no reader needs to pass a failure back up by hand.
#include "common/run_abort.hpp"

#include <algorithm>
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

void read_failure(int number, std::string_view file_name) { read_failure(number, file_name, ReadPlace{}); }

namespace {

// A token as the message shows it: at most 60 bytes, not cut inside a UTF-8
// character, and no control characters, which a line of the terminal or a
// log could not show.
std::string shown_token(std::string_view token) {
    constexpr std::size_t MAX_SHOWN = 60;
    std::size_t cut = std::min(token.size(), MAX_SHOWN);
    if (cut < token.size()) {
        while (cut > 0 && (static_cast<unsigned char>(token[cut]) & 0xC0) == 0x80) --cut;
    }
    std::string out(token.substr(0, cut));
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    if (token.size() > MAX_SHOWN) out += "...";
    return out;
}

}  // namespace

void read_failure(int number, std::string_view file_name, const ReadPlace& place) {
    std::string message = "IVESKO: read failure " + std::to_string(number) + ", " +
                          std::string(read_failure_text(number)) + ", in file '" + std::string(file_name) + "'";
    if (place.line > 0) {
        message += ", line " + std::to_string(place.line);
        if (place.past_end) message += " (past the end of the file)";
    }
    if (!place.record.empty()) {
        message += place.value > 0 ? ", value " + std::to_string(place.value) + " of " : std::string(", ");
        message += place.record;
    }
    if (!place.text.empty()) message += ": '" + shown_token(place.text) + "'";
    if (place.created) message += "; the file did not exist; it was created empty";
    std::fprintf(stderr, "%s\n", message.c_str());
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
