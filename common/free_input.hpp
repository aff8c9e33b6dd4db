#pragma once
// Free-format input: values separated by blanks, tabs, commas or record ends,
// with repeat counts (r*c, r*), null values (,,) and a slash that ends the
// read. A list may continue over several records; what is left of the last
// record read is skipped.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "common/fixed_text.hpp"
#include "common/text_file.hpp"

namespace pile {

// One target of a read: a 32-bit integer or a real.
struct FreeTarget {
    enum class Kind { Integer, Real };
    Kind kind;
    void* target;
    FreeTarget(std::int32_t* p) : kind(Kind::Integer), target(p) {}
    FreeTarget(double* p) : kind(Kind::Real), target(p) {}
};

// Status of a read from a text in memory.
enum class FreeStatus {
    Complete,    // every target was filled (or the read was ended by a slash... see below)
    EndOfText,   // the text ended, or a slash ended the read, before every target was filled
    Syntax,      // a token that is not a number
    Conversion,  // a number that cannot be converted
};

// The first value of a read that came from a token that is not a finite
// number (INF, Infinity, NaN in any case, with a sign or not): the reader
// takes such a token, and its caller decides whether it may stand as data.
struct NonFiniteToken {
    int position = 0;  // 1 for the first target of the read; 0 when there is none
    std::string text;  // the value as written, without a repeat count
};

struct FreeResult {
    FreeStatus status = FreeStatus::Complete;
    int positions = 0;        // targets passed: values and nulls, in order
    NonFiniteToken non_finite;
    std::string failed_text;  // the token of a Syntax or Conversion status
};

// Reads the targets from the next records of the file. A token that is not a
// number or the end of the file before every target is filled is a read
// failure of the run (result 3); its message names the file, the line, the
// value of `record` that was being read (the record's name as the reader
// calls it; nothing when empty) and the token. A slash leaves the targets not
// yet filled as they were.
NonFiniteToken read_free_values(TextFile& file, std::initializer_list<FreeTarget> targets,
                                std::string_view record = {});

// Ends the run with the read failure `number` (an end of file or an
// operating-system error) met on the file's next line, while reading value
// `value` of `record` (0 for a record read as text).
[[noreturn]] void record_read_failure(const TextFile& file, int number, std::string_view record, int value);
// Ends the run with the read failure `number` (a syntax or conversion error)
// of the token `text` on the line the file has just given, value `value` of
// `record`.
[[noreturn]] void token_read_failure(const TextFile& file, int number, std::string_view record, int value,
                                     std::string_view text);

// The same over one text in memory; instead of ending the run it returns the
// status. Here a slash that comes before every target is filled gives
// EndOfText, with `positions` the number of targets before it.
FreeResult read_free_values_from_text(std::string_view text, std::initializer_list<FreeTarget> targets);
FreeResult read_free_values_from_text(std::string_view text, FreeTarget* targets, int count);

// Reads the next record; its first `width` characters, blank-padded, are
// returned. End of file and read errors are read failures of the run, whose
// message names `record`.
std::string read_text_record(TextFile& file, int width, std::string_view record = {});

enum class TextReadStatus { Ok, EndOfFile, Error };
// The same, but a failure is handed back instead of ending the run.
TextReadStatus try_read_text_record(TextFile& file, int width, std::string& out);

template <std::size_t N>
void read_text_record(TextFile& file, int width, FixedText<N>& target, std::string_view record = {}) {
    target.assign(read_text_record(file, width, record));
}

}  // namespace pile
