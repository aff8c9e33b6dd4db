#pragma once
// Fixed-format record output. A layout is written the way the report formats
// are described: items separated by commas, e.g.
//   "(/,/,9X,'COMPUTATION IS PROCEEDING........')"
//   "(5X,F10.2,2X,3E16.4,73('-'),I4.2,A3,A)"
// with nX blanks, / record breaks, Fw.d, Ew.d, Iw, Iw.m, Aw, A, literal texts
// in single or double quotes (a doubled quote stands for itself), repeated
// fields (3E16.4) and repeated groups (2(F5.1,1X)).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/text_file.hpp"

namespace pile {

struct LayoutItem {
    enum class Kind { Literal, Skip, Break, Fixed, Exponent, Integer, Text };
    Kind kind = Kind::Literal;
    std::string text;      // Literal
    int width = 0;         // Skip: columns; fields: w (Text: 0 = its own length)
    int digits = 0;        // Fixed, Exponent: d; Integer: m
    bool has_digits = false;  // Integer: whether .m was given
};

// A layout with its repeated fields and groups expanded, items in order.
struct RecordLayout {
    std::vector<LayoutItem> items;
};

// Parses the notation above; a malformed layout is a programming error and
// throws std::logic_error.
RecordLayout parse_layout(std::string_view notation);

// One value of a value list.
struct RecordValue {
    enum class Kind { Real, Integer, Text };
    Kind kind;
    double real = 0.0;
    std::int32_t integer = 0;
    std::string_view text;

    RecordValue(double v) : kind(Kind::Real), real(v) {}
    RecordValue(int v) : kind(Kind::Integer), integer(static_cast<std::int32_t>(v)) {}
    RecordValue(std::string_view v) : kind(Kind::Text), text(v) {}
    RecordValue(const char* v) : kind(Kind::Text), text(v) {}
    RecordValue(const std::string& v) : kind(Kind::Text), text(v) {}
    template <std::size_t N>
    RecordValue(const FixedText<N>& v) : kind(Kind::Text), text(v.view()) {}
};

// Writes the values through the layout: one or more records, each ending with
// CR LF. Output stops at a value field that has no value left. The records
// are assembled in one buffer kept from call to call, so that writing
// allocates nothing once it has held the longest record.
void write_record(TextFile& file, const RecordLayout& layout, std::initializer_list<RecordValue> values = {});
void write_record(TextFile& file, std::string_view notation, std::initializer_list<RecordValue> values = {});
void write_record(TextFile& file, const RecordLayout& layout, const std::vector<RecordValue>& values);
// The same records written to two files, formatted once.
void write_record_to_both(TextFile& first, TextFile& second, const RecordLayout& layout,
                          std::initializer_list<RecordValue> values);

// What the value fields written since the counts were last cleared held:
// fields written from a number that is NaN or infinite (a run that wrote any
// ends with a note and result 1), and fields filled with asterisks because
// the value did not fit.
struct WrittenFieldCounts {
    long non_finite = 0;
    long filled_with_asterisks = 0;
};
const WrittenFieldCounts& written_field_counts();
void clear_written_field_counts();

// The records the layout gives for the values, without their terminators.
std::vector<std::string> layout_records(const RecordLayout& layout, const std::vector<RecordValue>& values);
// The records as text, CR LF after each: what write_record would write.
std::string format_records(const RecordLayout& layout, const std::vector<RecordValue>& values);

// Integers right-justified in fields of 12 columns, a new record when the next
// field would pass column 80; no integers give one empty record.
void write_free_values(TextFile& file, std::initializer_list<std::int32_t> integers = {});
void write_free_values(TextFile& file, const std::vector<std::int32_t>& integers);

// The single fields, as write_record writes them: exactly `width` characters
// at `out`.
void put_fixed(char* out, double value, int width, int decimals);
void put_exponent(char* out, double value, int width, int digits);
void put_integer(char* out, std::int32_t value, int width, int min_digits, bool has_min_digits);

// The same fields as strings (Aw with width 0: the text itself).
std::string format_fixed(double value, int width, int decimals);
std::string format_exponent(double value, int width, int digits);
std::string format_integer(std::int32_t value, int width, int min_digits, bool has_min_digits);
std::string format_text(std::string_view text, int width);

}  // namespace pile
