#include "common/record_output.hpp"

#include <cmath>
#include <cstdlib>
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

std::string asterisks(int width) { return std::string(static_cast<std::size_t>(width), '*'); }

std::string right_justify(const std::string& text, int width) {
    if (static_cast<int>(text.size()) > width) return asterisks(width);
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// NaN and the infinities: the full word when it fits, else the short one,
// else asterisks.
std::string format_non_finite(double value, int width) {
    if (std::isnan(value)) return right_justify("NaN", width);
    const char* sign = value < 0 ? "-" : "";
    std::string full = std::string(sign) + "Infinity";
    if (static_cast<int>(full.size()) <= width) return right_justify(full, width);
    return right_justify(std::string(sign) + "Inf", width);
}

// A record being assembled: characters placed at columns, blanks between;
// the record ends at its last written character.
struct RecordBuffer {
    std::string text;
    std::size_t column = 0;  // next column, 0-based

    // The column only moves to the right, so output is always appended.
    void put(std::string_view s) {
        if (text.size() < column) text.append(column - text.size(), ' ');
        text.append(s);
        column = text.size();
    }
};

WrittenFieldCounts g_field_counts;

std::string format_one(const LayoutItem& item, const RecordValue& value) {
    switch (item.kind) {
        case LayoutItem::Kind::Fixed:
        case LayoutItem::Kind::Exponent: {
            // An integer is no real either: a value list shifted by one
            // field must not pass unseen.
            if (value.kind != RecordValue::Kind::Real) throw std::logic_error("non-real value in an F or E field");
            const double v = value.real;
            if (!std::isfinite(v)) ++g_field_counts.non_finite;
            return item.kind == LayoutItem::Kind::Fixed ? format_fixed(v, item.width, item.digits)
                                                        : format_exponent(v, item.width, item.digits);
        }
        case LayoutItem::Kind::Integer:
            if (value.kind != RecordValue::Kind::Integer) throw std::logic_error("non-integer value in an I field");
            return format_integer(value.integer, item.width, item.digits, item.has_digits);
        case LayoutItem::Kind::Text:
            if (value.kind != RecordValue::Kind::Text) throw std::logic_error("non-text value in an A field");
            return format_text(value.text, item.width);
        default:
            return std::string();
    }
}

// A number field filled with asterisks (its value did not fit) is counted;
// a text of asterisks is text.
std::string counted(const LayoutItem& item, std::string field) {
    if (item.kind != LayoutItem::Kind::Text && !field.empty() && field.find_first_not_of('*') == std::string::npos) {
        ++g_field_counts.filled_with_asterisks;
    }
    return field;
}

}  // namespace

RecordLayout parse_layout(std::string_view notation) { return LayoutParser(notation).parse(); }

const WrittenFieldCounts& written_field_counts() { return g_field_counts; }

void clear_written_field_counts() { g_field_counts = WrittenFieldCounts{}; }

std::string format_fixed(double value, int width, int decimals) {
    if (!std::isfinite(value)) return format_non_finite(value, width);
    ExactDecimal x = exact_decimal(value);
    // round(|value| * 10^d) as a digit string
    std::string scaled = round_digits(x, x.point + decimals);
    std::size_t first = scaled.find_first_not_of('0');
    scaled = first == std::string::npos ? std::string() : scaled.substr(first);
    // A negative value keeps its sign even when it rounds to zero; an exact
    // zero (also one whose sign bit is set) has none.
    bool negative = value < 0.0;
    std::string padded = scaled;
    if (static_cast<int>(padded.size()) < decimals) padded.insert(0, static_cast<std::size_t>(decimals) - padded.size(), '0');
    std::string integer_part = padded.substr(0, padded.size() - static_cast<std::size_t>(decimals));
    std::string fraction = padded.substr(padded.size() - static_cast<std::size_t>(decimals));
    std::string text = (negative ? "-" : "") + integer_part + "." + fraction;
    // The zero before the point is optional only when decimals follow it: with
    // no decimals it is the number's one digit, and a field without room for it
    // is filled with asterisks.
    if (integer_part.empty() && (static_cast<int>(text.size()) < width || decimals == 0)) {
        text = (negative ? "-" : "") + std::string("0.") + fraction;
    }
    return right_justify(text, width);
}

std::string format_exponent(double value, int width, int digits) {
    if (!std::isfinite(value)) return format_non_finite(value, width);
    ExactDecimal x = exact_decimal(value);
    std::string mantissa;
    int exponent = 0;
    if (x.digits.empty()) {
        mantissa = std::string(static_cast<std::size_t>(digits), '0');
    } else {
        mantissa = round_digits(x, digits);
        exponent = x.point;
        if (static_cast<int>(mantissa.size()) > digits) {  // carried into a new leading digit
            mantissa.resize(static_cast<std::size_t>(digits));
            ++exponent;
        }
    }
    int magnitude = std::abs(exponent);
    std::string exp_text;
    std::string exp_digits = std::to_string(magnitude);
    if (magnitude <= 99) {
        if (exp_digits.size() < 2) exp_digits.insert(0, 1, '0');
        exp_text = std::string("E") + (exponent < 0 ? "-" : "+") + exp_digits;
    } else if (magnitude <= 999) {
        exp_text = std::string(exponent < 0 ? "-" : "+") + exp_digits;
    } else {
        return asterisks(width);
    }
    bool negative = value < 0.0;
    std::string text = (negative ? "-" : "") + std::string(".") + mantissa + exp_text;
    if (static_cast<int>(text.size()) < width) text = (negative ? "-" : "") + std::string("0.") + mantissa + exp_text;
    return right_justify(text, width);
}

std::string format_integer(std::int32_t value, int width, int min_digits, bool has_min_digits) {
    long long v = value;
    bool negative = v < 0;
    std::string digits = std::to_string(negative ? -v : v);
    if (has_min_digits) {
        if (min_digits == 0 && v == 0) digits.clear();
        if (static_cast<int>(digits.size()) < min_digits) digits.insert(0, static_cast<std::size_t>(min_digits) - digits.size(), '0');
    }
    return right_justify((negative ? "-" : "") + digits, width);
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
    RecordBuffer record;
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
                records.push_back(record.text);
                record = RecordBuffer{};
                break;
            default:
                if (next == values.size()) {
                    records.push_back(record.text);
                    return records;
                }
                record.put(counted(item, format_one(item, values[next++])));
                break;
        }
    }
    // A value with no field left would be lost without a trace: the layouts
    // of the engine never have fewer fields than their values.
    if (next < values.size()) {
        throw std::logic_error("a record layout with " + std::to_string(next) + " value fields given " +
                               std::to_string(values.size()) + " values");
    }
    records.push_back(record.text);
    return records;
}

std::string format_records(const RecordLayout& layout, const std::vector<RecordValue>& values) {
    std::string out;
    for (const std::string& r : layout_records(layout, values)) {
        out += r;
        out += "\r\n";
    }
    return out;
}

void write_record(TextFile& file, const RecordLayout& layout, const std::vector<RecordValue>& values) {
    for (const std::string& r : layout_records(layout, values)) write_line(file, r);
}

void write_record(TextFile& file, const RecordLayout& layout, std::initializer_list<RecordValue> values) {
    write_record(file, layout, std::vector<RecordValue>(values));
}

void write_record(TextFile& file, std::string_view notation, std::initializer_list<RecordValue> values) {
    write_record(file, parse_layout(notation), std::vector<RecordValue>(values));
}

void write_free_values(TextFile& file, const std::vector<std::int32_t>& integers) {
    if (integers.empty()) {
        write_line(file, "");
        return;
    }
    std::string record;
    for (std::int32_t v : integers) {
        if (record.size() + 12 > 80) {
            write_line(file, record);
            record.clear();
        }
        record += format_integer(v, 12, 0, false);
    }
    write_line(file, record);
}

void write_free_values(TextFile& file, std::initializer_list<std::int32_t> integers) {
    write_free_values(file, std::vector<std::int32_t>(integers));
}

}  // namespace pile
