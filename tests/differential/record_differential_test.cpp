// Differential tests of the record layer against gfortran.
//
// The engine writes its report the way a Fortran program's formatted WRITE
// does and reads its input the way a list-directed READ does, and gfortran's
// run-time library is an independent implementation of those rules. Each test
// generates a batch of random (seeded, reproducible) layouts and values or
// input files, has the reference program (oracle.f90) process the whole batch
// in one run, and compares the engine's result with it byte for byte and bit
// for bit. Reals travel to the reference as 64-bit patterns, so nothing is
// lost on the way.
//
// gfortran 12 departs from the engine's rules in a few places; the engine's
// rules are the intended ones, so the generators leave those cases out (each
// exclusion is marked "gfortran differs" below). The list:
//   output
//   - a zero with its sign bit set in an F or E field: gfortran writes a minus
//     sign, the engine writes the exact zero without one (only a negative
//     value that rounds to zero keeps its sign);
//   - an F field with no decimals whose value rounds to zero, in a field too
//     narrow for "0." (F1.0 of 0.3): gfortran writes asterisks; whether the
//     zero may be left out there, giving ".", is the engine's own rule and is
//     tested with the other record output tests;
//   - more than six integers through write_free_values: gfortran writes one
//     long record instead of breaking before column 80;
//   - record ends: gfortran writes LF, the engine CR LF (normalised here).
//   input
//   - a real token in an integer target: gfortran rejects it, the engine
//     truncates toward zero;
//   - r*c over targets of different types;
//   - ';' as a separator (gfortran accepts it, the engine does not);
//   - a lone CR that is not followed by LF;
//   - a file that ends without a line end right after a slash or an r* null,
//     or right after a token that is no number ("1e", "1.5-", "infinit"):
//     gfortran reports an end of file for the last;
//   - a slash that begins a record other than the read's first and is
//     followed by a character other than a blank or a comma: gfortran drops
//     the slash and reads on ("1 2" then "/3" fills a third target with 3,
//     "/abc" is an error), where a slash ends the read;
//   - a comma at the start of a record that follows a record ending in a
//     value (or that follows only empty records at the start of a read): the
//     engine begins every record as if a separator had just been passed, so
//     that comma is a null; gfortran counts the record end as the separator;
//   - nan(...) forms and a real that overflows (gfortran accepts both);
//   - gfortran's own error numbers (only "end of file" against "error" is
//     compared);
//   - the sign of a NaN read from "-nan" (gfortran keeps it; it carries no
//     meaning, so any NaN matches any NaN).
//
// PILE_DIFF_SEED in the environment replaces the base seed; each test mixes
// its own name into it and prints the seed it used. The cases and the
// reference's results are kept when a test fails, or always with
// PILE_DIFF_KEEP set.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/free_input.hpp"
#include "common/record_output.hpp"
#include "common/run_abort.hpp"
#include "common/text_file.hpp"
#include "test_support.hpp"

namespace {

using namespace pile;

constexpr std::uint64_t kDefaultSeed = 0x5EED0102;
constexpr std::size_t kMaxShownMismatches = 12;

// ------------------------------------------------------------------ helpers

// splitmix64: fully specified, so a seed gives the same cases everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Inclusive on both ends.
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    long long range_ll(long long lo, long long hi) {
        return lo + static_cast<long long>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    bool chance(int percent) { return range(0, 99) < percent; }
    double unit() { return static_cast<double>(next() >> 11) * 0x1p-53; }
    std::string digits(int n, bool nonzero_first = false) {
        std::string s;
        for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('0' + (i == 0 && nonzero_first ? range(1, 9) : range(0, 9))));
        return s;
    }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(range(0, static_cast<int>(v.size()) - 1))]; }

private:
    std::uint64_t state_;
};

std::uint64_t bits_of(double v) { return std::bit_cast<std::uint64_t>(v); }
double real_of(std::uint64_t b) { return std::bit_cast<double>(b); }

std::string hex16(std::uint64_t b) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%016" PRIX64, b);
    return buf;
}

std::string describe_real(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return std::string(buf) + " [" + hex16(bits_of(v)) + "]";
}

// Text with its control bytes made visible.
std::string shown(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out + "\"";
}

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The engine's records with CR LF turned into LF, the way gfortran ends them;
// a bare LF or a CR elsewhere is left in place and so shows as a difference.
std::string lf_records(const std::string& crlf) {
    std::string out;
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') continue;
        out.push_back(crlf[i]);
    }
    return out;
}

std::uint64_t fnv1a(std::string_view s) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// ------------------------------------------------------------ the fixture

class GfortranDifferential : public ::testing::Test {
protected:
    void SetUp() override {
        std::uint64_t base = kDefaultSeed;
        if (const char* env = std::getenv("PILE_DIFF_SEED")) base = std::strtoull(env, nullptr, 0);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        seed_ = base ^ fnv1a(std::string(info->test_suite_name()) + "." + info->name());
#ifndef RECORD_ORACLE
        GTEST_SKIP() << "gfortran was not found when the build was configured; the differential tests of the "
                        "record layer need it as their reference";
#else
        oracle_ = RECORD_ORACLE;
        ASSERT_TRUE(std::filesystem::exists(oracle_)) << "the reference program " << oracle_ << " was not built";
        ASSERT_NO_THROW(scratch_ = pile_test::make_temp_folder("pile_differential_"));
        std::cout << "[ seed     ] base 0x" << std::hex << base << ", this test 0x" << seed_ << std::dec
                  << " (PILE_DIFF_SEED=0x" << std::hex << base << std::dec << " reproduces it)\n";
        RecordProperty("seed", std::to_string(seed_));
#endif
    }

    void TearDown() override {
        if (scratch_.empty()) return;
        if (HasFailure() || std::getenv("PILE_DIFF_KEEP") != nullptr) {
            std::cout << "[ kept     ] the cases and the reference's results are in " << scratch_ << "\n";
        } else {
            std::error_code ec;
            std::filesystem::remove_all(scratch_, ec);
        }
    }

public:
    std::uint64_t seed() const { return seed_; }
    std::string path(const std::string& name) const { return scratch_ + "/" + name; }

    // Runs the reference over one manifest; returns the text of its results.
    std::string run_oracle(const char* mode, const std::string& manifest) {
        static int batch = 0;
        std::string m = path("manifest_" + std::to_string(++batch) + ".txt");
        std::string r = path("results_" + std::to_string(batch) + ".txt");
        pile_test::write_file(m, manifest);
        std::string command = "'" + oracle_ + "' " + mode + " '" + m + "' '" + r + "'";
        int rc = std::system(command.c_str());
        EXPECT_EQ(rc, 0) << "the reference program failed: " << command;
        return pile_test::read_file(r);
    }

protected:
    std::string oracle_;
    std::string scratch_;
    std::uint64_t seed_ = 0;
};

// =================================================================== output

// One value of an output case.
struct OutValue {
    char kind;  // 'R', 'I', 'A'
    double real = 0.0;
    std::int32_t integer = 0;
    std::string text = {};
};

struct OutputCase {
    std::string layout;        // the notation; empty for a write_free_values case
    bool free_values = false;  // integers without a layout
    std::vector<OutValue> values;
};

// A value field of a layout, in the order the layout takes its values.
struct FieldSpec {
    char kind;      // 'F', 'E', 'I', 'A'
    int width;      // A: 0 for the text's own length
    int digits;     // F, E: d; I: m, or -1 without .m
};

std::string output_manifest(const std::vector<OutputCase>& cases) {
    std::ostringstream m;
    m << cases.size() << "\n";
    for (const OutputCase& c : cases) {
        if (c.free_values) m << "L " << c.values.size() << "\n";
        else m << "W " << c.layout.size() << " " << c.values.size() << "\n" << c.layout << "\n";
        for (const OutValue& v : c.values) {
            if (v.kind == 'R') m << "R " << hex16(bits_of(v.real)) << "\n";
            else if (v.kind == 'I') m << "I " << v.integer << "\n";
            else m << "A " << v.text.size() << "\n" << v.text << "\n";
        }
    }
    return m.str();
}

struct OracleOutput {
    std::string records;   // each record followed by LF
    std::string rejected;  // gfortran's message when it refused the case
};

std::vector<OracleOutput> split_oracle_output(const std::string& results) {
    std::vector<OracleOutput> out(1);
    for (const std::string& line : split_lines(results)) {
        if (line == "\x01") {
            out.emplace_back();
        } else if (!line.empty() && line[0] == '\x02') {
            out.back().rejected = line.substr(1);
        } else {
            out.back().records += line + "\n";
        }
    }
    out.pop_back();
    return out;
}

std::vector<RecordValue> record_values(const OutputCase& c) {
    std::vector<RecordValue> values;
    for (const OutValue& v : c.values) {
        if (v.kind == 'R') values.emplace_back(v.real);
        else if (v.kind == 'I') values.emplace_back(static_cast<int>(v.integer));
        else values.emplace_back(std::string_view(v.text));
    }
    return values;
}

std::string describe_values(const OutputCase& c) {
    std::string s;
    for (const OutValue& v : c.values) {
        s += "\n      ";
        if (v.kind == 'R') s += "real    " + describe_real(v.real);
        else if (v.kind == 'I') s += "integer " + std::to_string(v.integer);
        else s += "text    " + shown(v.text);
    }
    return s.empty() ? " (none)" : s;
}

// Writes every case through write_record or write_free_values into one file,
// a record holding only char(1) after each, compares each case's records with
// gfortran's, and the file as a whole with gfortran's output (LF made CR LF).
// Layout cases are also checked through format_records, which must give the
// same bytes.
void compare_output(GfortranDifferential& t, const std::vector<OutputCase>& cases, const std::string& oracle_results,
                    const std::string& engine_file) {
    std::vector<OracleOutput> expected = split_oracle_output(oracle_results);
    ASSERT_EQ(expected.size(), cases.size()) << "the reference's results do not match its manifest";

    TextFile file;
    open_text_file(file, engine_file, FileMode::Write);
    for (const OutputCase& c : cases) {
        if (c.free_values) {
            std::vector<std::int32_t> integers;
            for (const OutValue& v : c.values) integers.push_back(v.integer);
            write_free_values(file, integers);
        } else {
            write_record(file, parse_layout(c.layout), record_values(c));
        }
        write_record(file, "(A)", {"\x01"});
    }
    close_text_file(file);
    std::string written = pile_test::read_file(engine_file);

    // The engine's file split at the marker records.
    std::vector<std::string> chunks;
    {
        std::size_t start = 0;
        const std::string marker = "\x01\r\n";
        for (;;) {
            std::size_t at = written.find(marker, start);
            if (at == std::string::npos) break;
            chunks.push_back(written.substr(start, at - start));
            start = at + marker.size();
        }
    }
    ASSERT_EQ(chunks.size(), cases.size()) << "the engine's file does not hold one group of records per case";

    std::size_t mismatches = 0, rejected = 0;
    std::string expected_file;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const OutputCase& c = cases[i];
        const OracleOutput& e = expected[i];
        std::string expected_crlf;
        for (char ch : e.records) {
            if (ch == '\n') expected_crlf += "\r\n";
            else expected_crlf.push_back(ch);
        }
        expected_file += expected_crlf + "\x01\r\n";
        if (!e.rejected.empty()) {
            // A case gfortran refuses is a fault of the generator.
            if (++rejected <= kMaxShownMismatches) {
                ADD_FAILURE() << "gfortran rejected layout " << c.layout << ": " << e.rejected << describe_values(c);
            }
            continue;
        }
        std::string engine = chunks[i];
        std::string via_format_records =
            c.free_values ? engine : format_records(parse_layout(c.layout), record_values(c));
        if (lf_records(engine) != e.records || via_format_records != engine) {
            if (++mismatches <= kMaxShownMismatches) {
                ADD_FAILURE() << "case " << i << ": "
                              << (c.free_values ? std::string("write_free_values") : "layout " + c.layout)
                              << "\n    values:" << describe_values(c) << "\n    engine:         " << shown(engine)
                              << "\n    format_records: " << shown(via_format_records)
                              << "\n    gfortran:       " << shown(e.records);
            }
        }
    }
    EXPECT_EQ(rejected, 0u) << "cases gfortran refused";
    EXPECT_EQ(mismatches, 0u) << "of " << cases.size() << " cases differ from gfortran (seed 0x" << std::hex
                              << t.seed() << std::dec << ")";
    if (mismatches == 0 && rejected == 0) {
        EXPECT_TRUE(written == expected_file) << "the engine's file differs from gfortran's records with CR LF ends";
    }
}

// --------------------------------------------------------- value makers

double decimal(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// gfortran differs: a zero with its sign bit set gets a minus sign in F and E
// fields. And an F field with no decimals too narrow for "0." is left out:
// gfortran writes asterisks there, and "." is a rule of the engine's own.
bool gfortran_differs_fixed(double v, int width, int decimals) {
    if (v == 0.0 && std::signbit(v)) return true;
    bool negative = std::signbit(v);
    return decimals == 0 && std::fabs(v) <= 0.5 && width <= (negative ? 2 : 1);
}
bool gfortran_differs_exponent(double v) { return v == 0.0 && std::signbit(v); }

double special_real(Rng& rng) {
    static const std::vector<double> specials = {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        0.0,
        std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        -std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        0.5, -0.5, 1.5, 2.5, -2.5, 1.0, -1.0, 0.1, 1e22, 1e23, 9007199254740993.0,
    };
    return rng.pick(specials);
}

double random_finite_bits(Rng& rng) {
    for (;;) {
        double v = real_of(rng.next());
        if (std::isfinite(v)) return v;
    }
}

std::string sign(Rng& rng) { return rng.chance(35) ? "-" : ""; }

// A real for Fw.d, from a mix that covers fitting values, exact ties, values
// just either side of a tie, carries into a new digit, negative values that
// round to zero, huge and tiny magnitudes and the non-finite values.
double fixed_value(Rng& rng, int width, int decimals) {
    const int int_room = std::max(0, width - decimals - 2);
    for (;;) {
        double v = 0.0;
        switch (rng.range(0, 10)) {
            case 0:
            case 1: {  // a value of about the size the field holds
                std::string s = sign(rng) + rng.digits(rng.range(0, int_room + 1)) + "." +
                                rng.digits(rng.range(1, decimals + 4));
                v = decimal(s);
                break;
            }
            case 2: {  // exactly halfway at the last decimal: k / 2^(d+1), k odd
                int e = decimals + 1;
                if (e > 60) continue;
                double limit = std::min(0x1p52, std::ldexp(1.0, e) * std::pow(10.0, std::min(int_room, 6)));
                long long k = 2 * rng.range_ll(0, static_cast<long long>(limit / 2)) + 1;
                v = std::ldexp(static_cast<double>(k), -e);
                if (rng.chance(35)) v = -v;
                break;
            }
            case 3: {  // the nearest double to a decimal tie, just above or below it
                std::string s = sign(rng) + rng.digits(rng.range(0, std::min(int_room, 8))) + "." +
                                rng.digits(decimals) + "5";
                v = decimal(s);
                if (rng.chance(30)) v = std::nextafter(v, rng.chance(50) ? 0.0 : 2 * v);
                break;
            }
            case 4: {  // rounds up into a new leading digit: 99.995
                std::string s = sign(rng) + std::string(static_cast<std::size_t>(rng.range(0, int_room + 1)), '9') +
                                "." + std::string(static_cast<std::size_t>(decimals), '9') +
                                static_cast<char>('0' + rng.range(4, 9)) + rng.digits(rng.range(0, 3));
                v = decimal(s);
                break;
            }
            case 5: {  // a small value, negative or not, that rounds to zero or to one unit
                std::string s = sign(rng) + "0." + std::string(static_cast<std::size_t>(decimals), '0') +
                                static_cast<char>('0' + rng.range(1, 9)) + rng.digits(rng.range(0, 4));
                v = decimal(s);
                break;
            }
            case 6:
                v = random_finite_bits(rng);
                break;
            case 7: {
                v = (rng.unit() - 0.5) * std::pow(10.0, rng.range(-30, 30));
                break;
            }
            case 8:
                v = special_real(rng);
                break;
            case 9: {  // an integer in a double
                v = static_cast<double>(rng.range_ll(-(1LL << 53), 1LL << 53)) /
                    std::pow(10.0, rng.range(0, 15));
                v = std::trunc(v);
                break;
            }
            default: {  // k / 2^m for any m: exact binary fractions with long decimal expansions
                v = std::ldexp(static_cast<double>(rng.range_ll(1, 1LL << 40)), -rng.range(0, 80));
                if (rng.chance(35)) v = -v;
                break;
            }
        }
        if (!gfortran_differs_fixed(v, width, decimals)) return v;
    }
}

// Number of decimal digits of n.
int digit_count(std::uint64_t n) {
    int d = 1;
    while (n >= 10) { n /= 10; ++d; }
    return d;
}

// A real for Ew.d.
double exponent_value(Rng& rng, int digits) {
    for (;;) {
        double v = 0.0;
        switch (rng.range(0, 9)) {
            case 0:
            case 1: {  // a decimal of about d digits at any exponent
                std::string s = sign(rng) + "0." + rng.digits(rng.range(1, digits + 3), true) + "e" +
                                std::to_string(rng.range(-20, 20));
                v = decimal(s);
                break;
            }
            case 2: {  // exactly halfway at d significant digits: k / 2^m whose expansion has d + 1 digits
                int wanted = digits + 1;
                if (wanted > 19) continue;
                int m = rng.range(1, 16);
                std::uint64_t five = 1;
                for (int i = 0; i < m; ++i) five *= 5;
                // k * 5^m must have `wanted` digits: k in [10^(wanted-1) / 5^m, (10^wanted - 1) / 5^m]
                std::uint64_t lo_bound = 1, hi_bound = 1;
                for (int i = 0; i < wanted - 1; ++i) lo_bound *= 10;
                hi_bound = lo_bound * 10 - 1;
                std::uint64_t lo = (lo_bound + five - 1) / five, hi = hi_bound / five;
                if (lo == 0) lo = 1;
                if (lo > hi || hi > (1ull << 52)) continue;
                std::uint64_t k = lo + rng.next() % (hi - lo + 1);
                if (k % 2 == 0) ++k;
                if (k % 5 == 0) k += 2;
                if (k > hi || digit_count(k * five) != wanted) continue;
                v = std::ldexp(static_cast<double>(k), -m);
                if (rng.chance(35)) v = -v;
                break;
            }
            case 3: {  // exactly halfway: an integer of d + 1 digits ending in 5, times 10^e, exact in a double
                int wanted = digits + 1;
                if (wanted > 15) continue;
                std::uint64_t n = std::stoull(rng.digits(wanted - 1, true) + "5");
                int e = rng.range(0, 8);
                std::uint64_t scaled = n;
                bool exact = true;
                for (int i = 0; i < e && exact; ++i) {
                    scaled *= 5;
                    exact = scaled < (1ull << 53);
                }
                if (!exact) e = 0;
                v = decimal(std::to_string(n) + "e" + std::to_string(e));
                if (rng.chance(35)) v = -v;
                break;
            }
            case 4: {  // the nearest double to a decimal tie, at any exponent
                std::string s = sign(rng) + "0." + rng.digits(digits, true) + "5e" + std::to_string(rng.range(-320, 308));
                v = decimal(s);
                break;
            }
            case 5: {  // carries into the exponent, also across 99 and 100
                static const std::vector<int> exponents = {-101, -100, -99, -98, -1, 0, 1, 2, 98, 99, 100, 101, 307, -307};
                std::string s = sign(rng) + "0." + std::string(static_cast<std::size_t>(digits), '9') +
                                static_cast<char>('0' + rng.range(4, 9)) + "e" + std::to_string(rng.pick(exponents));
                v = decimal(s);
                break;
            }
            case 6:
                v = random_finite_bits(rng);
                break;
            case 7:  // subnormals
                v = real_of((rng.next() & 0x800FFFFFFFFFFFFFull));
                break;
            case 8:
                v = special_real(rng);
                break;
            default:
                v = std::ldexp(static_cast<double>(rng.range_ll(1, 1LL << 53)), rng.range(-1100, 1000));
                if (rng.chance(35)) v = -v;
                break;
        }
        if (std::isinf(v) && !rng.chance(10)) continue;  // strtod overflowed; keep a few infinities
        if (!gfortran_differs_exponent(v)) return v;
    }
}

std::int32_t integer_value(Rng& rng, int width) {
    switch (rng.range(0, 6)) {
        case 0: return static_cast<std::int32_t>(rng.next());
        case 1: return rng.range(-999, 999);
        case 2: {
            static const std::vector<std::int32_t> edges = {0, 1, -1, 9, 10, -9, -10, 99, 100, 999999999, -999999999,
                                                            1000000000, std::numeric_limits<std::int32_t>::max(),
                                                            std::numeric_limits<std::int32_t>::min()};
            return rng.pick(edges);
        }
        case 3: {  // about as wide as the field
            long long top = 1;
            for (int i = 0; i < std::min(width, 9); ++i) top *= 10;
            return static_cast<std::int32_t>(rng.range_ll(-top / 10, top));
        }
        case 4: return 0;
        default: return static_cast<std::int32_t>(rng.next() % 100000) - 50000;
    }
}

std::string random_text(Rng& rng, int max_length) {
    static const std::string chars =
        " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:=+-*/()'\"!?#$%&<>[]_^";
    std::string s;
    int n = rng.range(0, max_length);
    for (int i = 0; i < n; ++i) s.push_back(chars[static_cast<std::size_t>(rng.range(0, static_cast<int>(chars.size()) - 1))]);
    return s;
}

OutValue value_for(Rng& rng, const FieldSpec& f) {
    OutValue v{f.kind == 'F' || f.kind == 'E' ? 'R' : f.kind == 'I' ? 'I' : 'A'};
    if (f.kind == 'F') v.real = fixed_value(rng, f.width, f.digits);
    else if (f.kind == 'E') v.real = exponent_value(rng, f.digits);
    else if (f.kind == 'I') v.integer = integer_value(rng, f.width);
    else v.text = random_text(rng, 20);
    return v;
}

// ------------------------------------------------------- layout maker

class LayoutMaker {
public:
    explicit LayoutMaker(Rng& rng) : rng_(rng) {}

    std::string layout(std::vector<FieldSpec>& fields) { return "(" + items(0, fields) + ")"; }

private:
    Rng& rng_;

    char letter(char upper) { return rng_.chance(10) ? static_cast<char>(upper - 'A' + 'a') : upper; }

    std::string literal() {
        char quote = rng_.chance(75) ? '\'' : '"';
        std::string text = random_text(rng_, 10);
        if (text.empty()) text = "=";
        std::string s(1, quote);
        for (char c : text) {
            s.push_back(c);
            if (c == quote) s.push_back(c);
        }
        return s + quote;
    }

    std::string repeat_prefix(int percent, int max) {
        return rng_.chance(percent) ? std::to_string(rng_.range(2, max)) : std::string();
    }

    std::string items(int depth, std::vector<FieldSpec>& fields) {
        std::string s;
        int count = rng_.range(1, depth == 0 ? 8 : 3);
        for (int i = 0; i < count; ++i) {
            if (i > 0) s += rng_.chance(10) ? " , " : ",";
            s += item(depth, fields);
        }
        return s;
    }

    std::string item(int depth, std::vector<FieldSpec>& fields) {
        int pick = rng_.range(0, 99);
        if (pick < 10) return literal();
        if (pick < 13) return std::to_string(rng_.range(1, 80)) + "(" + literal() + ")";
        if (pick < 22) return std::to_string(rng_.range(1, 12)) + letter('X');
        if (pick < 28) return repeat_prefix(20, 3) + "/";
        if (pick < 34 && depth < 2) {
            std::vector<FieldSpec> inner;
            std::string group = items(depth + 1, inner);
            int r = rng_.range(1, 3);
            for (int k = 0; k < r; ++k) fields.insert(fields.end(), inner.begin(), inner.end());
            return std::to_string(r) + "(" + group + ")";
        }
        FieldSpec f{};
        std::string text;
        if (pick < 58) {
            f.kind = 'F';
            int roll = rng_.range(0, 99);
            f.width = roll < 85 ? rng_.range(1, 16) : roll < 95 ? rng_.range(17, 45) : rng_.range(300, 340);
            f.digits = rng_.chance(92) ? rng_.range(0, std::min(f.width, 12)) : rng_.range(0, f.width + 2);
            if (f.width >= 300) f.digits = rng_.range(0, 30);
            text = letter('F') + std::to_string(f.width) + "." + std::to_string(f.digits);
        } else if (pick < 76) {
            f.kind = 'E';
            int roll = rng_.range(0, 99);
            f.width = roll < 85 ? rng_.range(1, 20) : rng_.range(21, 60);
            // Ew.0 has no digits to write; gfortran refuses it and the engine's layouts never use it.
            f.digits = rng_.chance(85) ? rng_.range(1, std::max(1, f.width - 5)) : rng_.range(1, f.width);
            text = letter('E') + std::to_string(f.width) + "." + std::to_string(f.digits);
        } else if (pick < 90) {
            f.kind = 'I';
            f.width = rng_.range(1, 14);
            f.digits = rng_.chance(50) ? -1 : rng_.range(0, f.width);
            text = letter('I') + std::to_string(f.width) + (f.digits >= 0 ? "." + std::to_string(f.digits) : "");
        } else {
            f.kind = 'A';
            f.width = rng_.chance(30) ? 0 : rng_.range(1, 20);
            text = std::string(1, letter('A')) + (f.width > 0 ? std::to_string(f.width) : "");
        }
        int r = 1;
        std::string prefix = repeat_prefix(20, 4);
        if (!prefix.empty()) r = std::stoi(prefix);
        for (int k = 0; k < r; ++k) fields.push_back(f);
        return prefix + text;
    }
};

OutputCase random_output_case(Rng& rng) {
    LayoutMaker maker(rng);
    std::vector<FieldSpec> fields;
    OutputCase c;
    c.layout = maker.layout(fields);
    // Usually a value for every field; sometimes fewer, so that output stops
    // at the first field without one.
    std::size_t n = rng.chance(75) ? fields.size() : static_cast<std::size_t>(rng.range(0, static_cast<int>(fields.size())));
    for (std::size_t i = 0; i < n; ++i) c.values.push_back(value_for(rng, fields[i]));
    return c;
}

TEST_F(GfortranDifferential, RandomLayoutsAndValuesWriteLikeGfortran) {
    Rng rng(seed_);
    std::vector<OutputCase> cases;
    for (int i = 0; i < 3000; ++i) cases.push_back(random_output_case(rng));
    std::string results = run_oracle("write", output_manifest(cases));
    compare_output(*this, cases, results, path("engine_output.txt"));
}

// Every field of a table against every value of a table: the known hard
// cases of rounding, the optional zero, the three-digit exponent, asterisks
// and the non-finite values, in every width from too narrow to roomy.
TEST_F(GfortranDifferential, EdgeValuesInEveryFieldWidthWriteLikeGfortran) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> reals = {
        0.0, 0.125, 0.375, -0.125, 0.5, -0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 0.35, 0.45, 9.5, 99.5, 0.0625,
        0.1875, -0.001, -0.004, -0.005, -0.006, 0.001, 0.004, 0.005, 0.3, -0.3, 0.7, 12.5, -12.5, 0.9995, 9.9995,
        99.995, 999.95, 1e10, 1.0e120, 1e-120, 9.9995e99, -9.99996e98, 9.9995e-100, 1e-99, 1e-100, 1e100, 1e-5,
        123456789.0, 9007199254740992.0, 1e22, 1e23, 0.1, 0.2, 1.0 / 3.0, 2.0 / 3.0, 123.456, -123.456,
        std::ldexp(1.0, -15), std::ldexp(1.0, -30), std::numeric_limits<double>::max(),
        -std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(), 1e308, 4.9e-324,
        std::numeric_limits<double>::quiet_NaN(), inf, -inf};
    const std::vector<std::pair<int, int>> fixed = {
        {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {2, 1}, {3, 1}, {4, 1}, {3, 2}, {4, 2}, {5, 2}, {6, 2},
        {7, 3}, {8, 3}, {10, 4}, {12, 6}, {20, 10}, {25, 17}, {30, 25}, {45, 40}, {330, 0}, {340, 20}, {3, 5}};
    const std::vector<std::pair<int, int>> exponent = {
        {1, 1}, {5, 1}, {6, 1}, {7, 1}, {7, 2}, {8, 3}, {9, 3}, {10, 3}, {11, 4}, {12, 5}, {16, 4}, {9, 1},
        {20, 12}, {26, 17}, {40, 30}, {60, 50}};
    std::vector<OutputCase> cases;
    for (double v : reals) {
        for (auto [w, d] : fixed) {
            if (gfortran_differs_fixed(v, w, d)) continue;
            cases.push_back({"(F" + std::to_string(w) + "." + std::to_string(d) + ")", false, {OutValue{'R', v}}});
        }
        for (auto [w, d] : exponent) {
            if (gfortran_differs_exponent(v)) continue;
            cases.push_back({"(E" + std::to_string(w) + "." + std::to_string(d) + ")", false, {OutValue{'R', v}}});
        }
    }
    // The non-finite values in every width from 1 to 10.
    for (double v : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
        for (int w = 1; w <= 10; ++w) {
            for (const char* f : {"F", "E"}) {
                cases.push_back({std::string("(") + f + std::to_string(w) + ".1)", false, {OutValue{'R', v}}});
            }
        }
    }
    const std::vector<std::int32_t> integers = {0, 1, -1, 5, 9, 10, -9, -10, 99, 100, 12345, -12345, 999999999,
                                                -999999999, 1000000000, std::numeric_limits<std::int32_t>::max(),
                                                std::numeric_limits<std::int32_t>::min()};
    const std::vector<std::string> integer_fields = {"I1", "I2", "I3", "I5", "I10", "I11", "I12", "I1.0", "I2.0",
                                                     "I1.1", "I2.2", "I3.3", "I5.3", "I11.10", "I12.11", "I12.12"};
    for (std::int32_t v : integers) {
        for (const std::string& f : integer_fields) {
            OutValue value{'I'};
            value.integer = v;
            cases.push_back({"(" + f + ")", false, {value}});
        }
    }
    const std::vector<std::string> texts = {"", "a", "abc", "abc  ", "  abc", "it's", "a\"b", "1"};
    for (const std::string& text : texts) {
        for (const char* f : {"A", "A1", "A2", "A3", "A5", "A8"}) {
            OutValue value{'A'};
            value.text = text;
            cases.push_back({std::string("(") + f + ")", false, {value}});
        }
    }
    // Layout control: breaks, trailing skips, stopping at a field without a
    // value, literals with doubled quotes, repeated groups.
    // with the number of integer fields each holds
    const std::vector<std::pair<std::string, int>> layouts = {
        {"(/,/,/,'1',/,'2')", 0}, {"(5X)", 0}, {"('a',5X)", 0}, {"('a',5X,/,3X,'b',4X)", 0}, {"(3/)", 0},
        {"(2('ab'),/,73('-'))", 0}, {"('it''s',\"say \"\"x\"\"\")", 0}, {"(//)", 0}, {"(1X,'x',1X)", 0},
        {"('a',/)", 0}, {"('head',I3,'tail',I3,'end')", 2}, {"(2(I2,'|'),/,'x')", 2}, {"(I3,5X,'never')", 1},
        {"(3(1X,I2),2X)", 3}};
    for (const auto& [layout, fields] : layouts) {
        for (int n = 0; n <= fields; ++n) {
            OutputCase c{layout, false, {}};
            for (int k = 0; k < n; ++k) {
                OutValue value{'I'};
                value.integer = 7 + k;
                c.values.push_back(value);
            }
            cases.push_back(c);
        }
    }
    std::cout << "[ cases    ] " << cases.size() << "\n";
    std::string results = run_oracle("write", output_manifest(cases));
    compare_output(*this, cases, results, path("engine_output.txt"));
}

// write_free_values with up to six integers, the most one 80-column record
// holds; gfortran differs beyond that (it writes one long record).
TEST_F(GfortranDifferential, FreeValuesOfUpToSixIntegersWriteLikeGfortran) {
    Rng rng(seed_);
    std::vector<OutputCase> cases;
    for (int i = 0; i < 400; ++i) {
        OutputCase c{"", true, {}};
        int n = i < 7 ? i : rng.range(0, 6);
        for (int k = 0; k < n; ++k) {
            OutValue v{'I'};
            v.integer = integer_value(rng, 12);
            c.values.push_back(v);
        }
        cases.push_back(c);
    }
    std::string results = run_oracle("write", output_manifest(cases));
    compare_output(*this, cases, results, path("engine_output.txt"));
}

// ==================================================================== input

struct Target {
    char kind;  // 'I' or 'R'
    std::int32_t integer = 0;
    double real = 0.0;
};

struct ReadPlan {
    std::vector<Target> targets;  // with the values they hold before the read
    bool slash = false;           // the generator ended this read with a slash
};

struct InputCase {
    std::string text = {};
    std::vector<ReadPlan> reads;
};

// What one read did: -1 end of file, 0 complete, 1 error; the targets after it.
struct ReadOutcome {
    int category = 0;
    std::string detail;
    std::vector<Target> targets;
};

constexpr std::size_t kMaxTargets = 12;

// read_free_values takes its targets as an initializer list; this turns a
// list of run-time length into one.
using Reader = void (*)(TextFile&, const std::vector<FreeTarget>&);
template <std::size_t... I>
void read_expanded(TextFile& file, [[maybe_unused]] const std::vector<FreeTarget>& targets, std::index_sequence<I...>) {
    read_free_values(file, {targets[I]...});
}
template <std::size_t N>
void read_n(TextFile& file, const std::vector<FreeTarget>& targets) {
    read_expanded(file, targets, std::make_index_sequence<N>{});
}
template <std::size_t... N>
constexpr std::array<Reader, sizeof...(N)> make_readers(std::index_sequence<N...>) {
    return {&read_n<N>...};
}
constexpr auto kReaders = make_readers(std::make_index_sequence<kMaxTargets + 1>{});

std::string input_manifest(const std::vector<InputCase>& cases, const std::vector<std::string>& files) {
    std::ostringstream m;
    m << cases.size() << "\n";
    for (std::size_t i = 0; i < cases.size(); ++i) {
        m << files[i] << "\n" << cases[i].reads.size() << "\n";
        for (const ReadPlan& r : cases[i].reads) {
            m << r.targets.size() << "\n";
            std::string kinds;
            for (const Target& t : r.targets) kinds.push_back(t.kind);
            m << (kinds.empty() ? "-" : kinds) << "\n";
            for (const Target& t : r.targets) {
                if (t.kind == 'R') m << hex16(bits_of(t.real)) << "\n";
                else m << t.integer << "\n";
            }
        }
    }
    return m.str();
}

std::vector<std::vector<ReadOutcome>> parse_oracle_reads(const std::string& results,
                                                         const std::vector<InputCase>& cases) {
    std::vector<std::string> lines = split_lines(results);
    std::size_t at = 0;
    auto next = [&]() -> std::string { return at < lines.size() ? lines[at++] : std::string("?"); };
    std::vector<std::vector<ReadOutcome>> out;
    for (const InputCase& c : cases) {
        std::vector<ReadOutcome> reads;
        for (const ReadPlan& r : c.reads) {
            ReadOutcome o;
            std::string ios = next();
            long code = std::strtol(ios.c_str(), nullptr, 10);
            o.category = code < 0 ? -1 : code > 0 ? 1 : 0;
            o.detail = "iostat " + ios;
            for (const Target& t : r.targets) {
                Target v = t;
                std::string line = next();
                if (t.kind == 'R') v.real = real_of(std::strtoull(line.c_str(), nullptr, 16));
                else v.integer = static_cast<std::int32_t>(std::strtol(line.c_str(), nullptr, 10));
                o.targets.push_back(v);
            }
            reads.push_back(o);
            if (o.category != 0) break;
        }
        out.push_back(reads);
    }
    return out;
}

struct EngineTargets {
    std::vector<std::int32_t> integers;
    std::vector<double> reals;
    std::vector<FreeTarget> targets;

    explicit EngineTargets(const ReadPlan& r) : integers(r.targets.size()), reals(r.targets.size()) {
        for (std::size_t i = 0; i < r.targets.size(); ++i) {
            integers[i] = r.targets[i].integer;
            reals[i] = r.targets[i].real;
            if (r.targets[i].kind == 'I') targets.emplace_back(&integers[i]);
            else targets.emplace_back(&reals[i]);
        }
    }
    std::vector<Target> values(const ReadPlan& r) const {
        std::vector<Target> v = r.targets;
        for (std::size_t i = 0; i < v.size(); ++i) {
            v[i].integer = integers[i];
            v[i].real = reals[i];
        }
        return v;
    }
};

// The engine's reads of one file; a failure ends the case, as it ends a run.
std::vector<ReadOutcome> engine_reads(const InputCase& c, const std::string& file_name, std::vector<int>& failures) {
    std::vector<ReadOutcome> out;
    TextFile file;
    open_text_file(file, file_name, FileMode::Read);
    for (const ReadPlan& r : c.reads) {
        EngineTargets t(r);
        ReadOutcome o;
        try {
            kReaders.at(r.targets.size())(file, t.targets);
        } catch (const RunAbort& abort) {
            o.category = 1;  // which kind is read from the message afterwards
            o.detail = "result " + std::to_string(abort.result);
            failures.push_back(static_cast<int>(out.size()));
        }
        o.targets = t.values(r);
        out.push_back(o);
        if (o.category != 0) break;
    }
    close_text_file(file);
    return out;
}

bool same_real(double a, double b) { return bits_of(a) == bits_of(b) || (std::isnan(a) && std::isnan(b)); }

bool same_targets(const std::vector<Target>& a, const std::vector<Target>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind == 'I' ? a[i].integer != b[i].integer : !same_real(a[i].real, b[i].real)) return false;
    }
    return true;
}

std::string describe_targets(const std::vector<Target>& targets) {
    std::string s;
    for (const Target& t : targets) {
        s += "\n        ";
        s += t.kind == 'I' ? "integer " + std::to_string(t.integer) : "real    " + describe_real(t.real);
    }
    return s;
}

std::string describe_outcome(const ReadOutcome& o) {
    static const char* names[] = {"end of file", "complete", "error"};
    return std::string(names[o.category + 1]) + " (" + o.detail + ")" + describe_targets(o.targets);
}

// Runs every case through the engine and the reference and compares each
// read: end of file, error or complete, and on a complete read every target.
void compare_input(GfortranDifferential& t, const std::vector<InputCase>& cases, const std::string& stem) {
    std::vector<std::string> files;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        files.push_back(t.path(stem + "_" + std::to_string(i) + ".txt"));
        pile_test::write_file(files.back(), cases[i].text);
    }
    std::vector<std::vector<ReadOutcome>> expected = parse_oracle_reads(t.run_oracle("read", input_manifest(cases, files)), cases);

    // The engine reports a failure on standard error before it ends the run;
    // the number there tells an end of file from an error.
    std::vector<std::vector<ReadOutcome>> actual;
    std::vector<std::pair<std::size_t, int>> failed;  // case, read
    ::testing::internal::CaptureStderr();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        std::vector<int> f;
        actual.push_back(engine_reads(cases[i], files[i], f));
        for (int r : f) failed.emplace_back(i, r);
    }
    std::vector<std::string> messages = split_lines(::testing::internal::GetCapturedStderr());
    ASSERT_EQ(messages.size(), failed.size()) << "one message per failed read";
    for (std::size_t k = 0; k < failed.size(); ++k) {
        ReadOutcome& o = actual[failed[k].first][static_cast<std::size_t>(failed[k].second)];
        int number = 0;
        std::sscanf(messages[k].c_str(), "IVESKO: read failure %d", &number);
        o.category = number == READ_END_OF_FILE ? -1 : 1;
        o.detail += ", " + messages[k];
    }

    std::size_t mismatches = 0, reads = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::vector<ReadOutcome>& e = expected[i];
        const std::vector<ReadOutcome>& a = actual[i];
        for (std::size_t r = 0; r < e.size() && r < a.size(); ++r) {
            ++reads;
            bool same = e[r].category == a[r].category && (e[r].category != 0 || same_targets(e[r].targets, a[r].targets));
            if (same) continue;
            if (++mismatches <= kMaxShownMismatches) {
                ADD_FAILURE() << "case " << i << " (" << files[i] << "), read " << r + 1 << " of "
                              << cases[i].reads.size() << "\n    file: " << shown(cases[i].text)
                              << "\n    targets before the read:" << describe_targets(cases[i].reads[r].targets)
                              << "\n    engine:   " << describe_outcome(a[r]) << "\n    gfortran: " << describe_outcome(e[r]);
            }
            break;
        }
    }
    std::cout << "[ reads    ] " << reads << " reads of " << cases.size() << " files compared\n";
    EXPECT_EQ(mismatches, 0u) << "files read differently from gfortran (seed 0x" << std::hex << t.seed() << std::dec
                              << ")";
}

// ----------------------------------------------------------- token makers

std::string integer_token(Rng& rng, bool allow_overflow) {
    switch (rng.range(0, 8)) {
        case 0: return std::to_string(rng.range(-99, 999));
        case 1: return std::to_string(static_cast<std::int32_t>(rng.next()));
        case 2: {
            static const std::vector<std::string> edges = {"2147483647", "-2147483648", "0", "1", "-1", "-0", "+0", "00"};
            return rng.pick(edges);
        }
        case 3: return "+" + std::to_string(rng.range(0, 99999));
        case 4: return std::string(static_cast<std::size_t>(rng.range(1, 3)), '0') + std::to_string(rng.range(0, 9999));
        case 5: {
            std::string s = "1" + std::string(static_cast<std::size_t>(rng.range(0, 9)), '0');
            return rng.chance(30) ? "-" + s : s;
        }
        case 6:
            if (allow_overflow && rng.chance(30)) {
                static const std::vector<std::string> over = {"2147483648", "-2147483649", "99999999999", "4294967296",
                                                              "-100000000000000000000"};
                return rng.pick(over);
            }
            [[fallthrough]];
        default: return std::to_string(rng.range(-9, 9));
    }
}

// The token in C syntax: the exponent letter made 'e', and the exponent of
// the 1.5-3 form given its letter. Only to tell which tokens overflow.
std::string c_syntax(const std::string& token) {
    std::string s;
    bool in_mantissa = true;
    for (std::size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        if (in_mantissa && i > 0 && (c == '+' || c == '-')) {
            s += 'e';
            in_mantissa = false;
        } else if (std::strchr("eEdDqQ", c) != nullptr) {
            c = 'e';
            in_mantissa = false;
        }
        s.push_back(c);
    }
    return s;
}

std::string exponent_letter(Rng& rng) {
    static const std::vector<std::string> letters = {"e", "E", "d", "D", "q", "Q"};
    return rng.pick(letters);
}

std::string real_token(Rng& rng) {
    for (;;) {
        std::string tok;
        bool word = false;
        switch (rng.range(0, 11)) {
            case 0:
                tok = integer_token(rng, false);
                if (rng.chance(20)) tok = rng.digits(rng.range(11, 30), true);  // too big for an integer, fine for a real
                break;
            case 1:
            case 2:
            case 3: {  // sign, digits with or without a point, exponent in all its forms
                std::string s = rng.pick(std::vector<std::string>{"", "", "-", "+"});
                std::string whole = rng.digits(rng.range(0, 6));
                std::string fraction = rng.chance(75) ? "." + rng.digits(rng.range(0, 8)) : "";
                if (whole.empty() && fraction.size() <= 1) whole = rng.digits(1);
                tok = s + whole + fraction;
                if (rng.chance(60)) {
                    int e = rng.chance(85) ? rng.range(0, 25) : rng.range(0, 330);
                    std::string digits = (rng.chance(10) ? "0" : "") + std::to_string(e);
                    if (rng.chance(25)) tok += (rng.chance(50) ? "-" : "+") + digits;  // 1.5-3
                    else tok += exponent_letter(rng) + rng.pick(std::vector<std::string>{"", "+", "-"}) + digits;
                }
                break;
            }
            case 4: {  // a double printed to a random number of digits
                double v = random_finite_bits(rng);
                char buf[80];
                std::snprintf(buf, sizeof buf, "%.*e", rng.range(0, 25), v);
                tok = buf;
                std::size_t e = tok.find('e');
                tok.replace(e, 1, exponent_letter(rng));
                break;
            }
            case 5: {  // the exact midpoint of two neighbouring doubles: a tie the reader must break to even
                if constexpr (std::numeric_limits<long double>::digits >= 64) {
                    double a = std::fabs(random_finite_bits(rng));
                    double b = std::nextafter(a, std::numeric_limits<double>::infinity());
                    if (!std::isfinite(b)) continue;
                    long double mid = (static_cast<long double>(a) + static_cast<long double>(b)) / 2;
                    char buf[900];
                    std::snprintf(buf, sizeof buf, "%.*Le", 780, mid);
                    tok = buf;
                    // The expansion is exact; strip its trailing zeros.
                    std::size_t e = tok.find('e');
                    std::string mant = tok.substr(0, e), ex = tok.substr(e);
                    while (mant.size() > 1 && mant.back() == '0') mant.pop_back();
                    tok = mant + ex;
                } else {
                    tok = "0.5";
                }
                break;
            }
            case 6: {  // more digits than a double holds
                std::string d = rng.digits(rng.range(20, 45), true);
                std::size_t point = static_cast<std::size_t>(rng.range(0, static_cast<int>(d.size())));
                tok = sign(rng) + d.substr(0, point) + "." + d.substr(point) + "e" + std::to_string(rng.range(-40, 20));
                break;
            }
            case 7: {
                static const std::vector<std::string> extremes = {
                    "4.9e-324", "4.9406564584124654e-324", "2.4703282292062328e-324", "2.4703282292062327e-324",
                    "-2.4703282292062328e-324", "2.2250738585072014e-308", "2.2250738585072011e-308", "1e-310",
                    "1.7976931348623157e308", "1.7976931348623158e+308", "-1.7976931348623157d308", "1e-400",
                    "-1e-400", "1e-330", "0.0", "-0.0", "0e0", "-0", "1e-320", "0.000000000000000000000000001e-300"};
                tok = rng.pick(extremes);
                break;
            }
            case 8: {
                static const std::vector<std::string> words = {"inf", "INF", "Inf", "iNf", "infinity", "INFINITY",
                                                               "Infinity", "InFiNiTy", "nan", "NAN", "NaN", "nAn"};
                tok = rng.pick(std::vector<std::string>{"", "", "+", "-"}) + rng.pick(words);
                word = true;
                break;
            }
            case 9: {
                static const std::vector<std::string> plain = {"0.5", "2.5", ".5", "5.", "-.5", "+.5e+2", "5.e2",
                                                               "1.5-3", "1.5+3", "1.5D-3", "1.5q3", "10.0", "0.1"};
                tok = rng.pick(plain);
                break;
            }
            default: {  // the shortest form that reads back, as a program would have written it
                double v = (rng.unit() - 0.5) * std::pow(10.0, rng.range(-12, 12));
                char buf[40];
                std::snprintf(buf, sizeof buf, "%.*g", rng.range(1, 17), v);
                tok = buf;
                break;
            }
        }
        // gfortran differs: it reads a real that overflows as an infinity.
        if (!word && std::isinf(std::strtod(c_syntax(tok).c_str(), nullptr))) continue;
        return tok;
    }
}

// Tokens that are no number for either kind of target.
std::string bad_token(Rng& rng, char kind) {
    static const std::vector<std::string> any = {"abc", "--5", "+", "-", "5x", "0x10", "*5", "0*5", "1..2", "+-1",
                                                 "TRUE", "x", "2**3", "-2*5", "#", "5-", "e"};
    static const std::vector<std::string> real_only = {"1.2.3", "1e", "1e+", "e5", "1.5e3.0", "infinit", "nanx",
                                                       "1d", "1q-", ".", "-.", "1e5e5", "in", "1.5-", "+.e1",
                                                       "infinityx", "na"};
    if (kind == 'R' && rng.chance(60)) return rng.pick(real_only);
    return rng.pick(any);
}

// ------------------------------------------------------ input file maker

class InputMaker {
public:
    InputMaker(Rng& rng, bool one_record) : rng_(rng), one_record_(one_record) {}

    InputCase make() {
        InputCase c;
        line_ends_ = rng_.range(0, 2);  // LF, CR LF, or mixed
        int reads = one_record_ ? 1 : rng_.range(1, 4);
        bool bad = rng_.chance(6);
        may_end_without_line_end_ = !bad;
        int bad_read = rng_.range(0, reads - 1);
        bool truncate = rng_.chance(12);
        for (int r = 0; r < reads; ++r) {
            ReadPlan plan;
            int n = rng_.chance(3) && !one_record_ ? 0 : rng_.chance(85) ? rng_.range(1, 8) : rng_.range(1, static_cast<int>(kMaxTargets));
            for (int k = 0; k < n; ++k) {
                Target t{rng_.chance(50) ? 'I' : 'R'};
                t.integer = static_cast<std::int32_t>(rng_.next());
                t.real = random_finite_bits(rng_);
                plan.targets.push_back(t);
            }
            bool last = r == reads - 1;
            c.text += read_text(plan, bad && r == bad_read, truncate && last, last);
            c.reads.push_back(plan);
        }
        return c;
    }

    // The single record of a read_free_values_from_text case, without a line end.
    static std::string without_line_end(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        return text;
    }

private:
    struct Item {
        std::string text;
        bool null = false;  // a null made by commas: no text of its own
    };

    Rng& rng_;
    bool one_record_;
    int line_ends_ = 0;
    bool may_end_without_line_end_ = true;

    std::string blanks(int least) {
        std::string s;
        int n = rng_.range(least, least + 2);
        for (int i = 0; i < n; ++i) s.push_back(rng_.chance(75) ? ' ' : '\t');
        return s;
    }
    std::string line_end() { return line_ends_ == 0 ? "\n" : line_ends_ == 1 ? "\r\n" : rng_.chance(50) ? "\n" : "\r\n"; }
    std::string record_breaks() {
        std::string s = line_end();
        while (rng_.chance(20)) s += blanks(0) + line_end();  // empty and blank records
        return s;
    }
    std::string comma() { return (rng_.chance(40) ? blanks(1) : "") + "," + (rng_.chance(40) ? blanks(1) : ""); }

    // The text between two items. A null needs a comma on both sides. A comma
    // that begins a record is a null in the engine whatever came before it;
    // gfortran differs when the last thing before it in the read was a value
    // or nothing at all (the read's first records empty). So a separator that
    // breaks the record before its comma may follow only a null that is
    // itself ended by a comma, i.e. not the read's first item.
    std::string separator(bool after_null, bool before_null, bool break_before_comma_allowed = true) {
        enum { Blank, Comma, CommaBreak, Break, BreakComma };
        std::vector<int> kinds = {Comma};
        if (!after_null && !before_null) kinds.push_back(Blank);
        if (!one_record_) {
            kinds.push_back(CommaBreak);
            if (!after_null && !before_null) kinds.push_back(Break);
            if (after_null && break_before_comma_allowed) kinds.push_back(BreakComma);
        }
        switch (rng_.pick(kinds)) {
            case Blank: return blanks(1);
            case Comma: return comma();
            case CommaBreak: return comma() + record_breaks() + blanks(0);
            case Break: return blanks(0) + record_breaks() + blanks(0);
            default: return blanks(0) + record_breaks() + blanks(0) + comma();
        }
    }

    std::string value_token(char kind) { return kind == 'I' ? integer_token(rng_, true) : real_token(rng_); }

    // Values beyond those a read needs, left on its last record.
    std::string leftovers() {
        std::string s;
        int n = rng_.range(1, 3);
        for (int i = 0; i < n; ++i) {
            s += (rng_.chance(50) ? blanks(1) : comma());
            s += rng_.chance(20) ? rng_.pick(std::vector<std::string>{"abc", "x'y", "\"q", "/", "1.2.3", "*"})
                                 : value_token(rng_.chance(50) ? 'I' : 'R');
        }
        return s;
    }

    std::string read_text(ReadPlan& plan, bool bad, bool truncate, bool last_read) {
        const std::vector<Target>& targets = plan.targets;
        const std::size_t n = targets.size();
        std::vector<Item> items;
        bool slash = false;
        std::size_t t = 0;
        while (t < n) {
            int roll = rng_.range(0, 99);
            if (roll < 4) {  // a slash ends the read
                slash = true;
                break;
            }
            if (roll < 14) {  // ,,
                items.push_back({"", true});
                ++t;
                continue;
            }
            if (roll < 20) {  // r*
                std::size_t r = static_cast<std::size_t>(rng_.range(1, static_cast<int>(n - t)));
                if (t + r == n && rng_.chance(20)) r += static_cast<std::size_t>(rng_.range(1, 3));
                items.push_back({std::to_string(r) + "*"});
                t += r;
                continue;
            }
            if (roll < 32) {  // r*c over targets of one type (gfortran differs across types)
                std::size_t run = 1;
                while (t + run < n && targets[t + run].kind == targets[t].kind) ++run;
                std::size_t r = static_cast<std::size_t>(rng_.range(1, static_cast<int>(run)));
                if (t + r == n && rng_.chance(20)) r += static_cast<std::size_t>(rng_.range(1, 3));
                items.push_back({std::to_string(r) + "*" + value_token(targets[t].kind)});
                t += r;
                continue;
            }
            // gfortran differs on a real token in an integer target, so an
            // integer target gets integer tokens only.
            items.push_back({value_token(targets[t].kind)});
            ++t;
        }
        plan.slash = slash;
        if (bad) {
            std::vector<std::size_t> values;
            for (std::size_t i = 0; i < items.size(); ++i) if (!items[i].null) values.push_back(i);
            if (!values.empty()) {
                std::size_t i = rng_.pick(values);
                // The kind of the target this item starts at.
                std::size_t at = 0;
                for (std::size_t k = 0; k < i; ++k) {
                    const std::string& s = items[k].text;
                    std::size_t star = s.find('*');
                    at += star == std::string::npos ? 1 : std::stoul(s.substr(0, star));
                }
                items[i].text = bad_token(rng_, at < n ? targets[at].kind : 'R');
            }
        }
        std::size_t kept = items.size();
        if (truncate) kept = items.empty() ? 0 : static_cast<std::size_t>(rng_.range(0, static_cast<int>(items.size()) - 1));

        std::string s;
        // Empty records before the first value are passed over; not before a
        // leading null (gfortran differs there, as above).
        bool leading_null = kept > 0 && items[0].null;
        if (!one_record_ && n > 0 && !leading_null && rng_.chance(15)) s += record_breaks();
        if (rng_.chance(30)) s += blanks(1);
        for (std::size_t i = 0; i < kept; ++i) {
            if (i > 0) s += separator(items[i - 1].null, items[i].null, i > 1);
            s += items[i].text;
        }
        bool file_may_end_here = last_read;
        if (truncate && kept < items.size() + (slash ? 1 : 0)) {
            // The file ends inside this read.
            if (kept > 0 && items[kept - 1].null) s += comma();
            return s + final_line_end(s, file_may_end_here);
        }
        bool last_null = kept > 0 && items[kept - 1].null;
        if (slash) {
            if (kept > 0) s += last_null ? comma() : rng_.chance(30) ? std::string() : separator(false, false);
            // The separator before the slash may have ended its record; the
            // slash then begins the next one.
            // gfortran differs on a slash that begins a record after the
            // read's first: when a character other than a blank or a comma
            // follows it, gfortran drops the slash and reads on ("1 2" then
            // "/3" fills a third target with 3).
            std::size_t line_start = s.rfind('\n');
            bool begins_later_record =
                line_start != std::string::npos && s.find_first_not_of(" \t", line_start + 1) == std::string::npos;
            s += "/";
            if (rng_.chance(40)) {
                s += blanks(begins_later_record ? 1 : 0) +
                     rng_.pick(std::vector<std::string>{"1", "abc", "/", "2*3", ",,"});
            }
        } else {
            bool may_break = !one_record_ && kept > 1 && rng_.chance(30);
            if (last_null) s += may_break ? blanks(0) + record_breaks() + blanks(0) + comma() : comma();
            if (rng_.chance(30)) s += leftovers();
        }
        return s + final_line_end(s, file_may_end_here);
    }

    // The line end after the read's last record. The file's last line may go
    // without one, except right after a slash or an r* null, and not in a file
    // with a bad token: gfortran differs there, reading a bad token that the
    // file ends in ("1e", "1.5-", "infinit") as an end of file, where the last
    // line is a record like any other and its token is no number.
    std::string final_line_end(const std::string& s, bool end_of_file) {
        if (one_record_ || !end_of_file || !may_end_without_line_end_ || !rng_.chance(30)) return line_end();
        std::size_t last = s.find_last_not_of(" \t");
        if (last != std::string::npos && (s[last] == '/' || s[last] == '*')) return line_end();
        return "";
    }
};

TEST_F(GfortranDifferential, RandomFilesReadLikeGfortran) {
    Rng rng(seed_);
    std::vector<InputCase> cases;
    for (int i = 0; i < 1500; ++i) cases.push_back(InputMaker(rng, false).make());
    compare_input(*this, cases, "random");
}

// Many tokens of every form into targets of their own type, a record per
// read: the conversion of each token, bit for bit.
TEST_F(GfortranDifferential, NumberTokensConvertLikeGfortran) {
    Rng rng(seed_);
    std::vector<InputCase> cases;
    for (int f = 0; f < 40; ++f) {
        InputCase c;
        for (int line = 0; line < 25; ++line) {
            ReadPlan plan;
            char kind = rng.chance(70) ? 'R' : 'I';
            for (int k = 0; k < 8; ++k) {
                Target t{kind};
                t.integer = -777;
                t.real = -777.0;
                plan.targets.push_back(t);
                c.text += (k == 0 ? "" : rng.chance(50) ? " " : ",") +
                          (kind == 'R' ? real_token(rng) : integer_token(rng, false));
            }
            c.text += rng.chance(50) ? "\n" : "\r\n";
            c.reads.push_back(plan);
        }
        cases.push_back(c);
    }
    compare_input(*this, cases, "tokens");
}

// Tokens that are no number fail the read in both, alone and between values.
TEST_F(GfortranDifferential, BadTokensFailLikeGfortran) {
    Rng rng(seed_);
    std::vector<InputCase> cases;
    for (int i = 0; i < 300; ++i) {
        char kind = i % 2 == 0 ? 'R' : 'I';
        InputCase c;
        ReadPlan plan;
        int before = rng.range(0, 2);
        for (int k = 0; k < before + 2; ++k) {
            Target t{kind};
            t.integer = 4;
            t.real = 4.0;
            plan.targets.push_back(t);
        }
        for (int k = 0; k < before; ++k) c.text += "1 ";
        c.text += bad_token(rng, kind) + (rng.chance(50) ? " 2" : ",2") + "\n";
        c.reads.push_back(plan);
        cases.push_back(c);
    }
    // Integers that do not fit in 32 bits.
    for (const char* over : {"2147483648", "-2147483649", "99999999999", "-100000000000000000000", "3*2147483648"}) {
        InputCase c;
        c.text = std::string(over) + "\n";
        ReadPlan plan;
        plan.targets.push_back(Target{'I'});
        c.reads.push_back(plan);
        cases.push_back(c);
    }
    compare_input(*this, cases, "bad");
}

// read_free_values_from_text on one record: the same values and the same
// outcome as gfortran reading that record from a file. A slash that ends the
// read early is an end of text here, where gfortran completes.
TEST_F(GfortranDifferential, OneRecordFromTextReadsLikeGfortran) {
    Rng rng(seed_);
    std::vector<InputCase> cases;
    std::vector<std::string> files;
    for (int i = 0; i < 1500; ++i) {
        InputCase c = InputMaker(rng, true).make();
        c.text = InputMaker::without_line_end(c.text) + "\n";
        cases.push_back(c);
        files.push_back(path("text_" + std::to_string(i) + ".txt"));
        pile_test::write_file(files.back(), c.text);
    }
    std::vector<std::vector<ReadOutcome>> expected = parse_oracle_reads(run_oracle("read", input_manifest(cases, files)), cases);
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ReadPlan& plan = cases[i].reads[0];
        const ReadOutcome& e = expected[i][0];
        EngineTargets t(plan);
        std::string record = InputMaker::without_line_end(cases[i].text);
        FreeResult r = read_free_values_from_text(record, t.targets.data(), static_cast<int>(t.targets.size()));
        bool status_agrees = false;
        switch (r.status) {
            case FreeStatus::Complete: status_agrees = e.category == 0; break;
            case FreeStatus::EndOfText: status_agrees = e.category == -1 || (e.category == 0 && plan.slash); break;
            case FreeStatus::Syntax:
            case FreeStatus::Conversion: status_agrees = e.category == 1; break;
        }
        // Up to an end of the text the targets read are kept; after an error
        // gfortran leaves its targets undefined.
        bool targets_agree = e.category == 1 || same_targets(t.values(plan), e.targets);
        if (status_agrees && targets_agree) continue;
        if (++mismatches <= kMaxShownMismatches) {
            static const char* names[] = {"Complete", "EndOfText", "Syntax", "Conversion"};
            ReadOutcome a;
            a.category = r.status == FreeStatus::Complete ? 0 : r.status == FreeStatus::EndOfText ? -1 : 1;
            a.detail = std::string(names[static_cast<int>(r.status)]) + ", positions " + std::to_string(r.positions);
            a.targets = t.values(plan);
            ADD_FAILURE() << "case " << i << "\n    text: " << shown(record)
                          << "\n    targets before the read:" << describe_targets(plan.targets)
                          << "\n    engine:   " << describe_outcome(a) << "\n    gfortran: " << describe_outcome(e);
        }
    }
    EXPECT_EQ(mismatches, 0u) << "of " << cases.size() << " records read differently from gfortran (seed 0x"
                              << std::hex << seed_ << std::dec << ")";
}

}  // namespace
