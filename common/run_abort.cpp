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

bool is_utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A token as the message shows it: at most 60 bytes, not cut inside a UTF-8
// character, and no control characters, which a line of the terminal or a
// log could not show. A UTF-8 character starts at most 3 bytes before the
// cut; a longer run of continuation bytes is no UTF-8 (Latin-1 text, say),
// and is cut at 60 bytes as it stands.
std::string shown_token(std::string_view token) {
    constexpr std::size_t MAX_SHOWN = 60;
    std::size_t cut = std::min(token.size(), MAX_SHOWN);
    if (cut < token.size()) {
        std::size_t start = cut;
        while (start > 0 && cut - start < 3 && is_utf8_continuation(token[start])) --start;
        if (!is_utf8_continuation(token[start])) cut = start;
    }
    std::string out = shown_text(token.substr(0, cut));
    if (token.size() > MAX_SHOWN) out += "...";
    return out;
}

}  // namespace

std::string shown_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

void read_failure(int number, std::string_view file_name, const ReadPlace& place) {
    std::string message = "IVESKO: read failure " + std::to_string(number) + ", " +
                          std::string(read_failure_text(number)) + ", in file '" + shown_text(file_name) + "'";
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
    const std::string name = shown_text(file_name);
    std::fprintf(stderr, "IVESKO: %s failure %d, %s, for file '%s'\n", what, os_error, std::strerror(os_error),
                 name.c_str());
    std::fflush(stderr);
    throw RunAbort{RESULT_READ_FAILURE};
}

}  // namespace

void open_failure(int os_error, std::string_view file_name) { file_failure("open", os_error, file_name); }

void write_failure(int os_error, std::string_view file_name) { file_failure("write", os_error, file_name); }

}  // namespace pile
