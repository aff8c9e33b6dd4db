// The fixed-format record writer: a layout is parsed once into its items,
// then each record is assembled in one buffer, field by field, and written
// out whole. Fixed and exponent fields take their digits from the exact
// decimal expansion of the value, so that rounding is decided on the exact
// value, the same on every platform; a value that does not fit its field
// fills it with asterisks, and such fields are counted.
#include "common/record_output.hpp"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "common/exact_decimal.hpp"

namespace pile {

namespace {

[[noreturn]] void bad_layout(std::string_view notation, std::size_t at, const char* why) {
    throw std::logic_error("bad record layout \"" + std::string(notation) + "\" at " + std::to_string(at) + ": " +
                           why);
}

class LayoutParser {
public:
    explicit LayoutParser(std::string_view s) : s_(s) {}

    RecordLayout parse() {
        RecordLayout layout;
        skip_space();
        bool outer = peek() == '(';
        if (outer) ++pos_;
        parse_items(layout.items, outer);
        skip_space();
        if (pos_ != s_.size()) bad_layout(s_, pos_, "text after the layout");
        return layout;
    }

private:
    std::string_view s_;
    std::size_t pos_ = 0;

    char peek() const { return pos_ < s_.size() ? s_[pos_] : '\0'; }
    void skip_space() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
    }
    bool digit() const { return peek() >= '0' && peek() <= '9'; }
    int number() {
        if (!digit()) bad_layout(s_, pos_, "number expected");
        long v = 0;
        while (digit()) {
            v = v * 10 + (peek() - '0');
            if (v > 100000) bad_layout(s_, pos_, "number too large");
            ++pos_;
        }
        return static_cast<int>(v);
    }

    // Items up to the closing parenthesis (when `closed`) or the end.
    void parse_items(std::vector<LayoutItem>& out, bool closed) {
        for (;;) {
            skip_space();
            char c = peek();
            if (c == '\0') {
                if (closed) bad_layout(s_, pos_, "missing )");
                return;
            }
            if (c == ')') {
                if (!closed) bad_layout(s_, pos_, "unbalanced )");
                ++pos_;
                return;
            }
            if (c == ',') {
                ++pos_;
                continue;
            }
            parse_item(out);
        }
    }

    void parse_item(std::vector<LayoutItem>& out) {
        int repeat = 1;
        bool has_repeat = false;
        if (digit()) {
            repeat = number();
            has_repeat = true;
        }
        skip_space();
        const char c = ascii_upper(peek());
        if (c == 'X') {
            ++pos_;
            LayoutItem item;
            item.kind = LayoutItem::Kind::Skip;
            item.width = has_repeat ? repeat : 1;
            out.push_back(item);
            return;
        }
        std::vector<LayoutItem> one;
        if (c == '/') {
            ++pos_;
            LayoutItem item;
            item.kind = LayoutItem::Kind::Break;
            one.push_back(item);
        } else if (c == '(') {
            ++pos_;
            parse_items(one, true);
        } else if (c == '\'' || c == '"') {
            one.push_back(literal(c));
        } else if (c == 'F' || c == 'E') {
            ++pos_;
            LayoutItem item;
            item.kind = c == 'F' ? LayoutItem::Kind::Fixed : LayoutItem::Kind::Exponent;
            item.width = number();
            if (peek() != '.') bad_layout(s_, pos_, ". expected");
            ++pos_;
            item.digits = number();
            if (item.width < 1) bad_layout(s_, pos_, "zero width");
            one.push_back(item);
        } else if (c == 'I') {
            ++pos_;
            LayoutItem item;
            item.kind = LayoutItem::Kind::Integer;
            item.width = number();
            if (peek() == '.') {
                ++pos_;
                item.digits = number();
                item.has_digits = true;
            }
            if (item.width < 1) bad_layout(s_, pos_, "zero width");
            one.push_back(item);
        } else if (c == 'A') {
            ++pos_;
            LayoutItem item;
            item.kind = LayoutItem::Kind::Text;
            item.width = digit() ? number() : 0;
            one.push_back(item);
        } else {
            bad_layout(s_, pos_, "unknown item");
        }
        for (int r = 0; r < repeat; ++r) out.insert(out.end(), one.begin(), one.end());
    }

    LayoutItem literal(char quote) {
        ++pos_;
        LayoutItem item;
        item.kind = LayoutItem::Kind::Literal;
        for (;;) {
            if (pos_ >= s_.size()) bad_layout(s_, pos_, "unterminated text");
            char c = s_[pos_++];
            if (c == quote) {
                if (peek() == quote) {
                    item.text.push_back(quote);
                    ++pos_;
                    continue;
                }
                break;
            }
            item.text.push_back(c);
        }
        return item;
    }
};

void fill(char* out, int count, char c) {
    if (count > 0) std::memset(out, c, static_cast<std::size_t>(count));
}

void copy(char* out, std::string_view text) {
    if (!text.empty()) std::memcpy(out, text.data(), text.size());
}

// The text right-justified in the field, or asterisks when it is longer.
void put_right(char* out, std::string_view text, int width) {
    const int n = static_cast<int>(text.size());
    if (n > width) {
        fill(out, width, '*');
        return;
    }
    fill(out, width - n, ' ');
    copy(out + (width - n), text);
}

// NaN and the infinities: the full word when it fits, else the short one,
// else asterisks.
void put_non_finite(char* out, double value, int width) {
    if (std::isnan(value)) {
        put_right(out, "NaN", width);
    } else if (value < 0) {
        put_right(out, width >= 9 ? "-Infinity" : "-Inf", width);
    } else {
        put_right(out, width >= 8 ? "Infinity" : "Inf", width);
    }
}

// Fw.d from the `count` digits of round(|value| x 10^d) (no leading zeros;
// none for zero), which stand in the last `count` columns of the field.
void lay_out_fixed(char* out, int width, int decimals, int count, bool negative) {
    const int integer_digits = count > decimals ? count - decimals : 0;
    int length = (negative ? 1 : 0) + integer_digits + 1 + decimals;
    // The zero before the point is optional only when decimals follow it: with
    // no decimals it is the number's one digit, and a field without room for it
    // is filled with asterisks.
    const bool zero_before_point = integer_digits == 0 && (length < width || decimals == 0);
    if (zero_before_point) ++length;
    if (length > width) {
        fill(out, width, '*');
        return;
    }
    char* const end = out + width;
    char* const point = end - decimals - 1;
    std::memmove(point - integer_digits, end - count, static_cast<std::size_t>(integer_digits));
    *point = '.';
    if (count < decimals) fill(point + 1, decimals - count, '0');
    char* first = point - integer_digits;
    if (zero_before_point) *--first = '0';
    if (negative) *--first = '-';
    fill(out, static_cast<int>(first - out), ' ');
}

// A record being assembled in the writer's buffer: characters placed at
// columns, blanks between; the record ends at its last written character.
struct RecordBuffer {
    std::string& text;
    std::size_t column = 0;  // next column, 0-based

    // The column only moves to the right, so output is always appended.
    char* field(std::size_t width) {
        if (text.size() < column) text.append(column - text.size(), ' ');
        const std::size_t at = text.size();
        text.resize(at + width);
        column = text.size();
        return text.data() + at;
    }
    void put(std::string_view s) { copy(field(s.size()), s); }
    void clear() {
        text.clear();
        column = 0;
    }
};

// The writer's buffer. The engine runs one analysis at a time, and a record
// is written out before the next one is assembled.
std::string& record_text() {
    static std::string text;
    return text;
}

WrittenFieldCounts g_field_counts;

// A number field filled with asterisks (its value did not fit) is counted;
// a text of asterisks is text.
void count_asterisks(const char* field, int width) {
    if (width <= 0) return;
    for (int i = 0; i < width; ++i) {
        if (field[i] != '*') return;
    }
    ++g_field_counts.filled_with_asterisks;
}

void put_value(RecordBuffer& record, const LayoutItem& item, const RecordValue& value) {
    switch (item.kind) {
        case LayoutItem::Kind::Fixed:
        case LayoutItem::Kind::Exponent: {
            // An integer is no real either: a value list shifted by one
            // field must not pass unseen.
            if (value.kind != RecordValue::Kind::Real) throw std::logic_error("non-real value in an F or E field");
            const double v = value.real;
            if (!std::isfinite(v)) ++g_field_counts.non_finite;
            char* out = record.field(static_cast<std::size_t>(item.width));
            if (item.kind == LayoutItem::Kind::Fixed) put_fixed(out, v, item.width, item.digits);
            else put_exponent(out, v, item.width, item.digits);
            count_asterisks(out, item.width);
            return;
        }
        case LayoutItem::Kind::Integer: {
            if (value.kind != RecordValue::Kind::Integer) throw std::logic_error("non-integer value in an I field");
            char* out = record.field(static_cast<std::size_t>(item.width));
            put_integer(out, value.integer, item.width, item.digits, item.has_digits);
            count_asterisks(out, item.width);
            return;
        }
        case LayoutItem::Kind::Text: {
            if (value.kind != RecordValue::Kind::Text) throw std::logic_error("non-text value in an A field");
            const std::string_view text = value.text;
            const std::size_t width = static_cast<std::size_t>(item.width);
            if (width == 0 || text.size() >= width) {
                record.put(text.substr(0, width == 0 ? text.size() : width));
            } else {
                char* out = record.field(width);
                fill(out, static_cast<int>(width - text.size()), ' ');
                copy(out + (width - text.size()), text);
            }
            return;
        }
        default:
            return;
    }
}

// Formats the values through the layout and hands each record, without its
// terminator, to `emit`.
template <typename Emit>
void format_layout(const RecordLayout& layout, const RecordValue* values, std::size_t count, Emit emit) {
    RecordBuffer record{record_text()};
    record.clear();
    std::size_t next = 0;
    for (const LayoutItem& item : layout.items) {
        switch (item.kind) {
            case LayoutItem::Kind::Literal:
                record.put(item.text);
                break;
            case LayoutItem::Kind::Skip:
                record.column += static_cast<std::size_t>(item.width);
                break;
            case LayoutItem::Kind::Break:
                emit(std::string_view(record.text));
                record.clear();
                break;
            default:
                if (next == count) {
                    emit(std::string_view(record.text));
                    return;
                }
                put_value(record, item, values[next++]);
                break;
        }
    }
    // A value with no field left would be lost without a trace: the layouts
    // of the engine never have fewer fields than their values.
    if (next < count) {
        throw std::logic_error("a record layout with " + std::to_string(next) + " value fields given " +
                               std::to_string(count) + " values");
    }
    emit(std::string_view(record.text));
}

}  // namespace

RecordLayout parse_layout(std::string_view notation) { return LayoutParser(notation).parse(); }

const WrittenFieldCounts& written_field_counts() { return g_field_counts; }

void clear_written_field_counts() { g_field_counts = WrittenFieldCounts{}; }

void put_fixed(char* out, double value, int width, int decimals) {
    if (!std::isfinite(value)) {
        put_non_finite(out, value, width);
        return;
    }
    // A negative value keeps its sign even when it rounds to zero; an exact
    // zero (also one whose sign bit is set) has none.
    const bool negative = value < 0.0;
    DecimalExpansion x(value);
    // The digits of round(|value| x 10^d): as many as the expansion has before
    // the d-th decimal, one more when the rounding carries.
    const int keep = x.is_zero() ? 0 : x.point() + decimals;
    int count = keep > 0 ? keep : 0;
    // A field that cannot hold the digits without the carry cannot hold them.
    const int shortest = (negative ? 1 : 0) + (count > decimals ? count - decimals : 0) + 1 + decimals;
    if (shortest > width) {
        fill(out, width, '*');
        return;
    }
    if (keep >= 0 && !x.is_zero()) {
        char* digits = out + (width - count);
        if (round_digits(x, keep, digits)) {
            // |value| x 10^d rounded to 10^keep: a 1 before the zeros.
            ++count;
            --digits;
            *digits = '1';
        }
    }
    lay_out_fixed(out, width, decimals, count, negative);
}

void put_exponent(char* out, double value, int width, int digits) {
    if (!std::isfinite(value)) {
        put_non_finite(out, value, width);
        return;
    }
    const bool negative = value < 0.0;
    // [-][0].DIGITS then E+nn, or +nnn for exponents of three digits.
    const int length = (negative ? 1 : 0) + 1 + digits + 4;
    if (length > width) {
        fill(out, width, '*');
        return;
    }
    DecimalExpansion x(value);
    char* const mantissa = out + (width - 4 - digits);
    int exponent = 0;
    if (x.is_zero()) {
        fill(mantissa, digits, '0');
    } else {
        exponent = x.point();
        if (round_digits(x, digits, mantissa)) {  // carried into a new leading digit
            if (digits > 0) mantissa[0] = '1';
            ++exponent;
        }
    }
    const int magnitude = exponent < 0 ? -exponent : exponent;
    char* e = out + (width - 4);
    if (magnitude <= 99) {
        e[0] = 'E';
        e[1] = exponent < 0 ? '-' : '+';
        e[2] = static_cast<char>('0' + magnitude / 10);
        e[3] = static_cast<char>('0' + magnitude % 10);
    } else if (magnitude <= 999) {
        e[0] = exponent < 0 ? '-' : '+';
        e[1] = static_cast<char>('0' + magnitude / 100);
        e[2] = static_cast<char>('0' + magnitude / 10 % 10);
        e[3] = static_cast<char>('0' + magnitude % 10);
    } else {
        fill(out, width, '*');
        return;
    }
    char* first = mantissa - 1;
    *first = '.';
    if (length < width) *--first = '0';
    if (negative) *--first = '-';
    fill(out, static_cast<int>(first - out), ' ');
}

void put_integer(char* out, std::int32_t value, int width, int min_digits, bool has_min_digits) {
    const long long v = value;
    const bool negative = v < 0;
    char buffer[12];
    char* const end = buffer + sizeof buffer;
    char* p = end;
    for (unsigned long long u = static_cast<unsigned long long>(negative ? -v : v); u != 0; u /= 10) {
        *--p = static_cast<char>('0' + u % 10);
    }
    int count = static_cast<int>(end - p);
    if (v == 0 && !(has_min_digits && min_digits == 0)) {
        *--p = '0';
        count = 1;
    }
    const int zeros = has_min_digits && min_digits > count ? min_digits - count : 0;
    const int length = (negative ? 1 : 0) + zeros + count;
    if (length > width) {
        fill(out, width, '*');
        return;
    }
    char* q = out + (width - length);
    fill(out, width - length, ' ');
    if (negative) *q++ = '-';
    fill(q, zeros, '0');
    std::memcpy(q + zeros, p, static_cast<std::size_t>(count));
}

std::string format_fixed(double value, int width, int decimals) {
    std::string s(static_cast<std::size_t>(width), ' ');
    put_fixed(s.data(), value, width, decimals);
    return s;
}

std::string format_exponent(double value, int width, int digits) {
    std::string s(static_cast<std::size_t>(width), ' ');
    put_exponent(s.data(), value, width, digits);
    return s;
}

std::string format_integer(std::int32_t value, int width, int min_digits, bool has_min_digits) {
    std::string s(static_cast<std::size_t>(width), ' ');
    put_integer(s.data(), value, width, min_digits, has_min_digits);
    return s;
}

std::string format_text(std::string_view text, int width) {
    if (width == 0) return std::string(text);
    if (static_cast<int>(text.size()) <= width) {
        return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + std::string(text);
    }
    return std::string(text.substr(0, static_cast<std::size_t>(width)));
}

std::vector<std::string> layout_records(const RecordLayout& layout, const std::vector<RecordValue>& values) {
    std::vector<std::string> records;
    format_layout(layout, values.data(), values.size(), [&records](std::string_view r) { records.emplace_back(r); });
    return records;
}

std::string format_records(const RecordLayout& layout, const std::vector<RecordValue>& values) {
    std::string out;
    format_layout(layout, values.data(), values.size(), [&out](std::string_view r) {
        out += r;
        out += "\r\n";
    });
    return out;
}

void write_record(TextFile& file, const RecordLayout& layout, const std::vector<RecordValue>& values) {
    format_layout(layout, values.data(), values.size(), [&file](std::string_view r) { write_line(file, r); });
}

void write_record(TextFile& file, const RecordLayout& layout, std::initializer_list<RecordValue> values) {
    format_layout(layout, values.begin(), values.size(), [&file](std::string_view r) { write_line(file, r); });
}

void write_record(TextFile& file, std::string_view notation, std::initializer_list<RecordValue> values) {
    write_record(file, parse_layout(notation), values);
}

void write_record_to_both(TextFile& first, TextFile& second, const RecordLayout& layout,
                          std::initializer_list<RecordValue> values) {
    format_layout(layout, values.begin(), values.size(), [&first, &second](std::string_view r) {
        write_line(first, r);
        write_line(second, r);
    });
}

namespace {

void write_free_values(TextFile& file, const std::int32_t* integers, std::size_t count) {
    std::string& record = record_text();
    record.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (record.size() + 12 > 80) {
            write_line(file, record);
            record.clear();
        }
        const std::size_t at = record.size();
        record.resize(at + 12);
        put_integer(record.data() + at, integers[i], 12, 0, false);
    }
    write_line(file, record);
}

}  // namespace

void write_free_values(TextFile& file, const std::vector<std::int32_t>& integers) {
    write_free_values(file, integers.data(), integers.size());
}

void write_free_values(TextFile& file, std::initializer_list<std::int32_t> integers) {
    write_free_values(file, integers.begin(), integers.size());
}

}  // namespace pile
