// The free-format reader: a token scanner over records that come either from
// a file or from a text in memory, behind one reading loop, so that the input
// reader and its tests meet the same repeat counts, null values and slashes.
// A number token is checked by hand and rewritten into the plain form (a D
// or Q exponent, 1.5-3) before std::from_chars converts it, rather than left
// to the C library's strtod, which accepts forms the input does not (hex
// digits, a locale's decimal comma).
#include "common/free_input.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "common/checked_convert.hpp"
#include "common/run_abort.hpp"

namespace pile {

namespace {

// Syntax is a token that does not fit the grammar; Conversion is one that fits but overflows a
// double or lies outside the 32-bit range. The readers report them as different read errors.
enum class TokenResult { Ok, Syntax, Conversion };

// Only space and tab are blanks; any other control byte stays inside a token.
bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A '*' does not end a token, so a repeat such as 3*1.5 arrives as one token and is split later.
bool ends_token(char c) { return is_blank(c) || c == ',' || c == '/'; }

// Goes through ascii_upper, so INF, inf and Nan match whatever locale the host has set.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_upper(a[i]) != ascii_upper(b[i])) return false;
    }
    return true;
}

// A real: optional sign, digits with an optional point (at least one digit),
// then optionally an exponent letter E, D or Q with an optionally signed
// integer, or a sign and digits right after the digits (1.5-3). Also INF,
// INFINITY and NAN in any case.
TokenResult parse_real(std::string_view tok, double& out) {
    // The sign is taken first so that INF and INFINITY may carry one; the sign of NAN is dropped,
    // and it always gives a quiet NaN.
    std::size_t i = 0;
    bool negative = false;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) {
        negative = tok[i] == '-';
        ++i;
    }
    std::string_view body = tok.substr(i);
    if (equals_ignoring_case(body, "INF") || equals_ignoring_case(body, "INFINITY")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return TokenResult::Ok;
    }
    if (equals_ignoring_case(body, "NAN")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return TokenResult::Ok;
    }
    // The token rebuilt as std::from_chars wants it. Only a '-' is copied in front, because
    // from_chars rejects a leading '+'.
    std::string normal;
    if (negative) normal.push_back('-');
    int mantissa_digits = 0;
    while (i < tok.size() && is_digit(tok[i])) { normal.push_back(tok[i++]); ++mantissa_digits; }
    if (i < tok.size() && tok[i] == '.') {
        normal.push_back(tok[i++]);
        while (i < tok.size() && is_digit(tok[i])) { normal.push_back(tok[i++]); ++mantissa_digits; }
    }
    // "." or "+" alone fails here, since a mantissa needs a digit on one side of the point.
    if (mantissa_digits == 0) return TokenResult::Syntax;
    // Anything after the mantissa must be an exponent. A letter is replaced by 'e', and a bare
    // sign is kept as the exponent's sign. For example, "1.5-3" stops at '-', gets 'e', then "-3",
    // giving "1.5e-3".
    if (i < tok.size()) {
        const char c = ascii_upper(tok[i]);
        if (c == 'E' || c == 'D' || c == 'Q') ++i;
        else if (c != '+' && c != '-') return TokenResult::Syntax;
        normal.push_back('e');
        if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) normal.push_back(tok[i++]);
        int exponent_digits = 0;
        while (i < tok.size() && is_digit(tok[i])) { normal.push_back(tok[i++]); ++exponent_digits; }
        // The exponent needs digits and must end the token: "1E" and "1E5X" are syntax errors.
        if (exponent_digits == 0 || i != tok.size()) return TokenResult::Syntax;
    }
    double v = 0.0;
    const char* first = normal.data();
    const char* last = normal.data() + normal.size();
    auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ptr != last) return TokenResult::Syntax;
    // On result_out_of_range, from_chars leaves v untouched, so the sign of the decimal magnitude
    // decides. Magnitude is the integer length, minus the leading zeros, plus the exponent.
    // "1e400" gives 1 - 0 + 400 = 401, so the token is an overflow. "0.001e-400" gives 1 - 3 - 400
    // = -402, so it reads as zero.
    if (ec == std::errc::result_out_of_range) {
        // Out of range is an overflow (a conversion error) or an underflow,
        // which reads as zero. Tell them apart by the decimal magnitude.
        std::size_t e = normal.find('e');
        std::string_view mant(normal.data(), e == std::string::npos ? normal.size() : e);
        if (!mant.empty() && mant[0] == '-') mant.remove_prefix(1);
        std::size_t dot = mant.find('.');
        long long int_len = static_cast<long long>(dot == std::string_view::npos ? mant.size() : dot);
        long long first_nonzero = 0;
        for (char ch : mant) {
            if (ch == '.') continue;
            if (ch != '0') break;
            ++first_nonzero;
        }
        long long exp_value = 0;
        bool exp_negative = false;
        if (e != std::string::npos) {
            std::size_t k = e + 1;
            if (k < normal.size() && (normal[k] == '+' || normal[k] == '-')) exp_negative = normal[k++] == '-';
            for (; k < normal.size(); ++k) {
                // The exponent stops growing near 10^12, so a long run of digits cannot overflow
                // long long; an exponent that large already fixes the sign of the magnitude.
                if (exp_value < 1000000000000LL) exp_value = exp_value * 10 + (normal[k] - '0');
            }
        }
        long long magnitude = int_len - first_nonzero + (exp_negative ? -exp_value : exp_value);
        if (magnitude > 0) return TokenResult::Conversion;
        // An underflow keeps its sign: "-1e-400" reads as -0.0.
        out = negative ? -0.0 : 0.0;
        return TokenResult::Ok;
    }
    // Any other error, such as invalid_argument, counts as a syntax error.
    if (ec != std::errc()) return TokenResult::Syntax;
    out = v;
    return TokenResult::Ok;
}

// An integer target: an integer token, or a real token truncated toward zero.
TokenResult parse_integer(std::string_view tok, std::int32_t& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) {
        negative = tok[i] == '-';
        ++i;
    }
    // A bare sign is not all digits; it goes on to parse_real, which fails it as a syntax error.
    bool all_digits = i < tok.size();
    for (std::size_t k = i; k < tok.size(); ++k) {
        if (!is_digit(tok[k])) { all_digits = false; break; }
    }
    if (all_digits) {
        // All-digit tokens are summed exactly here, without passing through a double.
        long long v = 0;
        for (std::size_t k = i; k < tok.size(); ++k) {
            v = v * 10 + (tok[k] - '0');
            // The cap stops long digit strings before they can overflow. 2147483648 itself is let
            // through so that "-2147483648" can be negated into range; the plain "2147483648" is
            // then rejected by the range test below.
            if (v > 2147483648LL) return TokenResult::Conversion;
        }
        if (negative) v = -v;
        if (v > std::numeric_limits<std::int32_t>::max() || v < std::numeric_limits<std::int32_t>::min()) {
            return TokenResult::Conversion;
        }
        out = static_cast<std::int32_t>(v);
        return TokenResult::Ok;
    }
    // Any other token is read as a real and truncated: "2.9" gives 2, "-2.9" gives -2, "1E3" gives
    // 1000. NAN, INF and values beyond 32 bits are conversion errors.
    double real = 0.0;
    TokenResult r = parse_real(tok, real);
    if (r != TokenResult::Ok) return r;
    std::optional<std::int32_t> n = truncate_to_int32(real);
    if (!n) return TokenResult::Conversion;
    out = *n;
    return TokenResult::Ok;
}

// The target is written only on success, so a failed token leaves it holding what it held before.
TokenResult assign(const FreeTarget& t, std::string_view value) {
    if (t.kind == FreeTarget::Kind::Integer) {
        std::int32_t v = 0;
        TokenResult r = parse_integer(value, v);
        if (r == TokenResult::Ok) *static_cast<std::int32_t*>(t.target) = v;
        return r;
    }
    double v = 0.0;
    TokenResult r = parse_real(value, v);
    if (r == TokenResult::Ok) *static_cast<double*>(t.target) = v;
    return r;
}

// Where the records come from: a file, or one text in memory.
struct RecordSource {
    // With a file, records come line by line. Otherwise the whole text is one record, given once
    // and followed by end of file.
    TextFile* file = nullptr;
    std::string_view text;
    bool text_used = false;

    // Ok, EndOfFile or Error.
    LineStatus next(std::string& line) {
        if (file != nullptr) return read_line(*file, line);
        if (text_used) return LineStatus::EndOfFile;
        text_used = true;
        line.assign(text);
        return LineStatus::Ok;
    }
};

// Slash ends a read early but normally: the targets after it keep their values.
enum class ReadEnd { Complete, Slash, EndOfFile, OsError, Syntax, Conversion };

struct ReadOutcome {
    ReadEnd end = ReadEnd::Complete;
    // The number of targets passed, nulls included, when the read stopped.
    int positions = 0;
    // Holds the first real target that received INF or NaN, with its position counted from 1.
    NonFiniteToken non_finite;
    std::string failed_text;  // the token of a syntax or conversion error
};

void note_non_finite(ReadOutcome& outcome, const FreeTarget& target, int position, std::string_view value) {
    // Only the first such token is kept, and only for a real target.
    if (outcome.non_finite.position != 0 || target.kind != FreeTarget::Kind::Real) return;
    if (std::isfinite(*static_cast<const double*>(target.target))) return;
    outcome.non_finite.position = position;
    outcome.non_finite.text.assign(value);
}

ReadOutcome read_values(RecordSource& source, const FreeTarget* targets, int count) {
    ReadOutcome outcome;
    // With no targets, the read still consumes one record, so it stays in step with the records
    // that follow.
    if (count == 0) {
        // Nothing to fill, but the read still takes its record.
        std::string line;
        LineStatus s = source.next(line);
        if (s == LineStatus::EndOfFile) outcome.end = ReadEnd::EndOfFile;
        if (s == LineStatus::Error) outcome.end = ReadEnd::OsError;
        return outcome;
    }
    int t = 0;
    std::string line;
    // A read runs across records until every target is filled; targets left over at the end of one
    // record are taken from the next.
    for (;;) {
        LineStatus s = source.next(line);
        if (s == LineStatus::EndOfFile) { outcome.end = ReadEnd::EndOfFile; outcome.positions = t; return outcome; }
        if (s == LineStatus::Error) { outcome.end = ReadEnd::OsError; outcome.positions = t; return outcome; }
        // A record begins as if a separator had just been passed: a comma
        // before any value of the record is a null.
        bool after_separator_comma = true;
        std::size_t pos = 0;
        const std::size_t n = line.size();
        while (pos < n) {
            while (pos < n && is_blank(line[pos])) ++pos;
            if (pos >= n) break;
            char c = line[pos];
            if (c == ',') {
                ++pos;
                // A comma straight after a separator is a null: "1,,3" leaves the second target
                // unchanged. A comma after a value only ends that value.
                if (after_separator_comma) {
                    ++t;  // null: the target keeps what it held
                    if (t == count) { outcome.positions = t; return outcome; }
                }
                after_separator_comma = true;
                continue;
            }
            // The rest of the record after the slash is ignored.
            if (c == '/') {
                outcome.end = ReadEnd::Slash;
                outcome.positions = t;
                return outcome;
            }
            std::size_t start = pos;
            while (pos < n && !ends_token(line[pos])) ++pos;
            std::string_view token(line.data() + start, pos - start);
            // In the form r*v, "3*2.5" fills three targets with 2.5 and "3*" makes three nulls.
            // "*5", "0*5" and "x*5" are syntax errors, reported with the whole token.
            std::size_t star = token.find('*');
            unsigned long long repeat = 1;
            std::string_view value = token;
            if (star != std::string_view::npos) {
                std::string_view r = token.substr(0, star);
                bool counted = !r.empty();
                repeat = 0;
                for (char d : r) {
                    if (!is_digit(d)) counted = false;
                    // Counted, not expanded: saturate far above any target count.
                    else if (repeat < 1000000000ULL) repeat = repeat * 10 + static_cast<unsigned>(d - '0');
                }
                if (!counted || repeat == 0) {
                    outcome.end = ReadEnd::Syntax;
                    outcome.positions = t;
                    outcome.failed_text.assign(token);
                    return outcome;
                }
                value = token.substr(star + 1);
            }
            const bool null_value = star != std::string_view::npos && value.empty();
            // The loop also stops when the targets run out, so a repeat larger than the targets
            // left just fills the rest.
            for (unsigned long long k = 0; k < repeat && t < count; ++k) {
                if (!null_value) {
                    TokenResult r = assign(targets[t], value);
                    if (r != TokenResult::Ok) {
                        outcome.end = r == TokenResult::Syntax ? ReadEnd::Syntax : ReadEnd::Conversion;
                        outcome.positions = t;
                        outcome.failed_text.assign(token);
                        return outcome;
                    }
                    note_non_finite(outcome, targets[t], t + 1, value);
                }
                ++t;
            }
            // Once every target is filled, the rest of the record is ignored.
            if (t == count) { outcome.positions = t; return outcome; }
            // Blanks and at most one comma after a value form a single separator. "1 2" gives two
            // values with no null; "1 , ,2" gives a null before 2.
            after_separator_comma = false;
            while (pos < n && is_blank(line[pos])) ++pos;
            if (pos < n && line[pos] == ',') {
                ++pos;
                after_separator_comma = true;
            }
        }
    }
}

}  // namespace

// The failing record was never read, so the reported line is the one after those counted.
void record_read_failure(const TextFile& file, int number, std::string_view record, int value) {
    ReadPlace place;
    place.line = file.lines_read + 1;
    place.past_end = number == READ_END_OF_FILE;
    place.record = record;
    place.value = value;
    place.created = file.created;
    read_failure(number, file.name, place);
}

// The record was read and counted, so lines_read is its own line; the text is the failing token.
void token_read_failure(const TextFile& file, int number, std::string_view record, int value, std::string_view text) {
    ReadPlace place;
    place.line = file.lines_read;
    place.record = record;
    place.value = value;
    place.text = text;
    read_failure(number, file.name, place);
}

// The reported value is the failing position counted from 1. A slash counts as success here.
NonFiniteToken read_free_values(TextFile& file, std::initializer_list<FreeTarget> targets, std::string_view record) {
    RecordSource source;
    source.file = &file;
    ReadOutcome o = read_values(source, targets.begin(), static_cast<int>(targets.size()));
    const int value = o.positions + 1;
    switch (o.end) {
        case ReadEnd::Complete:
        case ReadEnd::Slash:
            return o.non_finite;
        case ReadEnd::EndOfFile: record_read_failure(file, READ_END_OF_FILE, record, value);
        case ReadEnd::OsError: record_read_failure(file, READ_ERROR, record, value);
        case ReadEnd::Syntax: token_read_failure(file, READ_SYNTAX_ERROR, record, value, o.failed_text);
        case ReadEnd::Conversion: token_read_failure(file, READ_CONVERSION_ERROR, record, value, o.failed_text);
    }
    return o.non_finite;
}

// A slash, the end of the text and an error are all reported as EndOfText; positions tells how far
// the read got.
FreeResult read_free_values_from_text(std::string_view text, FreeTarget* targets, int count) {
    RecordSource source;
    source.text = text;
    ReadOutcome o = read_values(source, targets, count);
    FreeResult r;
    r.positions = o.positions;
    r.non_finite = o.non_finite;
    r.failed_text = o.failed_text;
    switch (o.end) {
        case ReadEnd::Complete: r.status = FreeStatus::Complete; break;
        case ReadEnd::Slash:
        case ReadEnd::EndOfFile:
        case ReadEnd::OsError: r.status = FreeStatus::EndOfText; break;
        case ReadEnd::Syntax: r.status = FreeStatus::Syntax; break;
        case ReadEnd::Conversion: r.status = FreeStatus::Conversion; break;
    }
    return r;
}

// Copied into a vector because the pointer overload takes non-const targets.
FreeResult read_free_values_from_text(std::string_view text, std::initializer_list<FreeTarget> targets) {
    std::vector<FreeTarget> t(targets);
    return read_free_values_from_text(text, t.data(), static_cast<int>(t.size()));
}

// The record is cut to, or blank-padded to, exactly width characters.
TextReadStatus try_read_text_record(TextFile& file, int width, std::string& out) {
    std::string line;
    LineStatus s = read_line(file, line);
    if (s == LineStatus::EndOfFile) return TextReadStatus::EndOfFile;
    if (s == LineStatus::Error) return TextReadStatus::Error;
    if (static_cast<int>(line.size()) > width) line.resize(static_cast<std::size_t>(width));
    line.append(static_cast<std::size_t>(width) - line.size(), ' ');
    out = std::move(line);
    return TextReadStatus::Ok;
}

// A failure here has no value position, so it is reported as value 0.
std::string read_text_record(TextFile& file, int width, std::string_view record) {
    std::string out;
    switch (try_read_text_record(file, width, out)) {
        case TextReadStatus::Ok: return out;
        case TextReadStatus::EndOfFile: record_read_failure(file, READ_END_OF_FILE, record, 0);
        case TextReadStatus::Error: record_read_failure(file, READ_ERROR, record, 0);
    }
    return out;
}

}  // namespace pile
