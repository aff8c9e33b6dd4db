// Free-format input: what counts as a number, separators, nulls, repeat
// counts, the slash, lists continued over records, the rest of a record
// skipped, the text records of fixed width, and the read failures with their
// numbers.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/free_input.hpp"
#include "common/record_output.hpp"
#include "common/run_abort.hpp"
#include "common/text_file.hpp"
#include "test_support.hpp"

using namespace pile;

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double UNTOUCHED = -777.0;
const std::int32_t UNTOUCHED_INT = -777;

// Runs `read`, which must end the run on a read failure: result 3, and a
// message on standard error that gives the number, its text and the file.
void expect_read_failure(const std::function<void()>& read, int number, const std::string& text,
                         const std::string& file_name) {
    testing::internal::CaptureStderr();
    bool aborted = false;
    try {
        read();
    } catch (const RunAbort& abort) {
        aborted = true;
        EXPECT_EQ(abort.result, 3);
    }
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(aborted) << "no read failure";
    EXPECT_NE(message.find(std::to_string(number)), std::string::npos) << message;
    EXPECT_NE(message.find(text), std::string::npos) << message;
    EXPECT_NE(message.find(file_name), std::string::npos) << message;
}

// A file of the given bytes in a fresh directory, opened for reading.
class FileReadTest : public testing::Test {
protected:
    pile_test::TempWorkDir dir;
    TextFile file;

    void open_with(const std::string& bytes, const std::string& name = "data.in") {
        pile_test::write_file(name, bytes);
        open_text_file(file, name, FileMode::Read);
    }
    void TearDown() override { close_text_file(file); }
};

}  // namespace

// ---------------------------------------------------------------- one token

TEST(FreeRealToken, AcceptedForms) {
    struct Case {
        const char* token;
        double expected;
    };
    const Case cases[] = {
        {"1.5-3", 0.0015},   // a signed exponent right after the digits
        {"1.5+3", 1500.0},
        {"15-1", 1.5},
        {"1.5E3", 1500.0},  {"1.5e3", 1500.0},  {"1.5D3", 1500.0}, {"1.5d-3", 0.0015},
        {"1.5Q3", 1500.0},  {"1.5q+3", 1500.0}, {"2E0", 2.0},      {"1E5", 1e5},
        {"+2", 2.0},        {"-2", -2.0},       {".5", 0.5},       {"5.", 5.0},
        {"-.5", -0.5},      {"+.5e1", 5.0},     {"0", 0.0},        {"007", 7.0},
        {"0.1", 0.1},       {"0.30000000000000004", 0.30000000000000004},
        {"3.14159265358979323846264338327950288", 3.141592653589793},
        {"12345678901", 12345678901.0},  // an integer token wider than 32 bits is fine in a real
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1e-310", 1e-310},  // subnormal
        {"1e-400", 0.0},     // below the smallest subnormal: zero
        {"INF", INF},       {"inf", INF},       {"Infinity", INF}, {"+Inf", INF},
        {"-INFINITY", -INF}, {"-inf", -INF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        double x = UNTOUCHED;
        FreeResult r = read_free_values_from_text(c.token, {&x});
        EXPECT_EQ(r.status, FreeStatus::Complete);
        EXPECT_EQ(r.positions, 1);
        EXPECT_EQ(x, c.expected);
    }
    for (const char* nan_token : {"NAN", "nan", "NaN", "-nan"}) {
        SCOPED_TRACE(nan_token);
        double x = UNTOUCHED;
        EXPECT_EQ(read_free_values_from_text(nan_token, {&x}).status, FreeStatus::Complete);
        EXPECT_TRUE(std::isnan(x));
    }
}

TEST(FreeRealToken, NotANumberIsASyntaxError) {
    const char* tokens[] = {"abc",  "1.5e",   "1.5E+", "1.5d",   "1.2.3",  "e5",     ".",      "+",      "-",
                            "--1",  "1.5-",   "1e+-3", "1.5ee3", "1..5",   "1.5e3.0", "0x10", "1_000",  "'5'",
                            "1;2",  ";",      "nan(1)", "nan()", "infinit", "infinityx", "TRUE", "*5",  "0*5",
                            "-2*5", "2.0*5",  "2*3*4", "1.5e3x"};
    for (const char* token : tokens) {
        SCOPED_TRACE(token);
        double x = UNTOUCHED;
        FreeResult r = read_free_values_from_text(token, {&x});
        EXPECT_EQ(r.status, FreeStatus::Syntax);
        EXPECT_EQ(r.positions, 0);
        EXPECT_EQ(x, UNTOUCHED);
    }
}

TEST(FreeRealToken, OverflowIsAConversionError) {
    for (const char* token : {"1e309", "-1e400", "1.8e308", "1e99999999999999999999", "2*1e999"}) {
        SCOPED_TRACE(token);
        double x = UNTOUCHED;
        EXPECT_EQ(read_free_values_from_text(token, {&x}).status, FreeStatus::Conversion);
        EXPECT_EQ(x, UNTOUCHED);
    }
}

TEST(FreeIntegerToken, IntegersAndRealsTruncatedTowardZero) {
    struct Case {
        const char* token;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"10.0", 10},       {"1.5E1", 15}, {"-2.7", -2},    {"2.7", 2},     {"0.9", 0},
        {"-0.9", 0},        {"1.5-3", 0},  {"+7", 7},       {"007", 7},     {"0", 0},
        {"-0", 0},          {"2147483647", 2147483647},     {"-2147483648", -2147483647 - 1},
        {"2147483647.5", 2147483647},      {"-2147483648.5", -2147483647 - 1},
        {"1D3", 1000},      {"5.", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        std::int32_t n = UNTOUCHED_INT;
        EXPECT_EQ(read_free_values_from_text(c.token, {&n}).status, FreeStatus::Complete);
        EXPECT_EQ(n, c.expected);
    }
}

TEST(FreeIntegerToken, OutOfRangeOrNonFiniteIsAConversionError) {
    const char* conversion[] = {"2147483648", "-2147483649", "99999999999999999999", "1e10", "-3e9",
                                "2147483648.0", "INF",       "-Infinity",            "NAN",  "1e999"};
    for (const char* token : conversion) {
        SCOPED_TRACE(token);
        std::int32_t n = UNTOUCHED_INT;
        EXPECT_EQ(read_free_values_from_text(token, {&n}).status, FreeStatus::Conversion);
        EXPECT_EQ(n, UNTOUCHED_INT);
    }
    for (const char* token : {"abc", "1.5e", "--1", "1;"}) {
        SCOPED_TRACE(token);
        std::int32_t n = UNTOUCHED_INT;
        EXPECT_EQ(read_free_values_from_text(token, {&n}).status, FreeStatus::Syntax);
        EXPECT_EQ(n, UNTOUCHED_INT);
    }
}

// ---------------------------------------------------------------- lists in one text

TEST(FreeList, SeparatorsNullsRepeatsAndSlash) {
    struct Case {
        const char* text;
        FreeStatus status;
        int positions;
        double expected[4];  // UNTOUCHED where the target keeps what it held
    };
    const double U = UNTOUCHED;
    const Case cases[] = {
        {"1 2 3 4", FreeStatus::Complete, 4, {1, 2, 3, 4}},
        {"1,2,3,4", FreeStatus::Complete, 4, {1, 2, 3, 4}},
        {"1 , 2 ,3, 4", FreeStatus::Complete, 4, {1, 2, 3, 4}},
        {"  1\t2\t\t3 \t 4  ", FreeStatus::Complete, 4, {1, 2, 3, 4}},
        {"1 2 3 4 5 6", FreeStatus::Complete, 4, {1, 2, 3, 4}},  // the rest is ignored
        {"5,,7,8", FreeStatus::Complete, 4, {5, U, 7, 8}},
        {"5 ,, 7 8", FreeStatus::Complete, 4, {5, U, 7, 8}},
        {"5,\t,7,8", FreeStatus::Complete, 4, {5, U, 7, 8}},
        {",5,6,7", FreeStatus::Complete, 4, {U, 5, 6, 7}},  // a comma first is a null
        {",,,,", FreeStatus::Complete, 4, {U, U, U, U}},
        {",,,", FreeStatus::EndOfText, 3, {U, U, U, U}},  // a comma at the end of a record is no null
        {"1,,,", FreeStatus::EndOfText, 3, {1, U, U, U}},
        {"3*0 9", FreeStatus::Complete, 4, {0, 0, 0, 9}},
        {"4*2.5", FreeStatus::Complete, 4, {2.5, 2.5, 2.5, 2.5}},
        {"9*1", FreeStatus::Complete, 4, {1, 1, 1, 1}},  // more copies than targets
        {"1 2*5 6", FreeStatus::Complete, 4, {1, 5, 5, 6}},
        {"2* 5 6", FreeStatus::Complete, 4, {U, U, 5, 6}},
        {"2*,5,6", FreeStatus::Complete, 4, {U, U, 5, 6}},
        {"1 2*,6", FreeStatus::Complete, 4, {1, U, U, 6}},
        {"1 2 /", FreeStatus::EndOfText, 2, {1, 2, U, U}},
        {"1 2/", FreeStatus::EndOfText, 2, {1, 2, U, U}},
        {"1,2,/ 3 4", FreeStatus::EndOfText, 2, {1, 2, U, U}},  // what follows the slash is not read
        {"1,,/", FreeStatus::EndOfText, 2, {1, U, U, U}},
        {"2*/", FreeStatus::EndOfText, 2, {U, U, U, U}},
        {"/", FreeStatus::EndOfText, 0, {U, U, U, U}},
        {"1 2 3 4 /", FreeStatus::Complete, 4, {1, 2, 3, 4}},
        {"1 2", FreeStatus::EndOfText, 2, {1, 2, U, U}},
        {"1,2,", FreeStatus::EndOfText, 2, {1, 2, U, U}},
        {"1,2,,", FreeStatus::EndOfText, 3, {1, 2, U, U}},
        {"3*", FreeStatus::EndOfText, 3, {U, U, U, U}},
        {"", FreeStatus::EndOfText, 0, {U, U, U, U}},
        {"   \t ", FreeStatus::EndOfText, 0, {U, U, U, U}},
        {"1 x 3 4", FreeStatus::Syntax, 1, {1, U, U, U}},
        {"1 2;3 4", FreeStatus::Syntax, 1, {1, U, U, U}},  // ';' is no separator
        {"1 ; 3 4", FreeStatus::Syntax, 1, {1, U, U, U}},
        {"1 3 *5", FreeStatus::Syntax, 2, {1, 3, U, U}},  // a count must touch its star
        {"1 1e999 3 4", FreeStatus::Conversion, 1, {1, U, U, U}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.text << "'");
        double x[4] = {U, U, U, U};
        FreeResult r = read_free_values_from_text(c.text, {&x[0], &x[1], &x[2], &x[3]});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.positions, c.positions);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(x[i], c.expected[i]) << "target " << i + 1;
    }
}

TEST(FreeList, MixedTargetsTakeTheirOwnKind) {
    std::int32_t a = UNTOUCHED_INT, c = UNTOUCHED_INT;
    double b = UNTOUCHED;
    EXPECT_EQ(read_free_values_from_text("3*2.5", {&a, &b, &c}).status, FreeStatus::Complete);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2.5);
    EXPECT_EQ(c, 2);

    // The array form reads the same way.
    std::int32_t n = 0;
    double v[2] = {0.0, 0.0};
    FreeTarget targets[] = {&n, &v[0], &v[1]};
    FreeResult r = read_free_values_from_text("12, 1.5-3 /", targets, 3);
    EXPECT_EQ(r.status, FreeStatus::EndOfText);
    EXPECT_EQ(r.positions, 2);
    EXPECT_EQ(n, 12);
    EXPECT_EQ(v[0], 0.0015);
    EXPECT_EQ(v[1], 0.0);
}

TEST(FreeList, HugeRepeatCountsAreCountedNotExpanded) {
    const char* texts[] = {"99999999999999999999*1.5", "4294967296*1.5", "2147483647*1.5",
                           "000000000000000000000000000003*1.5"};
    auto start = std::chrono::steady_clock::now();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        double x[3] = {0, 0, 0};
        FreeResult r = read_free_values_from_text(text, {&x[0], &x[1], &x[2]});
        EXPECT_EQ(r.status, FreeStatus::Complete);
        EXPECT_EQ(r.positions, 3);
        for (double v : x) EXPECT_EQ(v, 1.5);
    }
    double y[3] = {UNTOUCHED, UNTOUCHED, UNTOUCHED};
    EXPECT_EQ(read_free_values_from_text("99999999999999999999*", {&y[0], &y[1], &y[2]}).status,
              FreeStatus::Complete);
    EXPECT_EQ(y[2], UNTOUCHED);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// The first value that comes from an INF or NaN token is handed back with
// its position among the targets and its text, so that the caller can refuse
// it even where it later replaces the value; a finite read hands back none.
TEST(FreeList, TheFirstNonFiniteValueIsNamedByPositionAndText) {
    struct Case {
        const char* text;
        int position;
        const char* token;
    };
    const Case cases[] = {
        {"1 2 3 4", 0, ""},
        {"1e-400 2 3 4", 0, ""},            // an underflow reads as 0
        {"1 -INF 3 4", 2, "-INF"},
        {"1 2 nan Infinity", 3, "nan"},      // the first of two
        {"1,,3*+Inf", 3, "+Inf"},            // counted after a null; a repeat count is not part of the text
        {"1 2 3 4 NaN", 0, ""},              // past the last target: not read
        {"1 2 / NaN", 0, ""},                // after a slash: not read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double x[4] = {0, 0, 0, 0};
        const FreeResult r = read_free_values_from_text(c.text, {&x[0], &x[1], &x[2], &x[3]});
        EXPECT_EQ(r.non_finite.position, c.position);
        EXPECT_EQ(r.non_finite.text, c.token);
    }
    // An integer target refuses such a token outright.
    std::int32_t n = 0;
    double y = 0;
    const FreeResult r = read_free_values_from_text("1.5 INF", {&y, &n});
    EXPECT_EQ(r.status, FreeStatus::Conversion);
    EXPECT_EQ(r.non_finite.position, 0);
}

// ---------------------------------------------------------------- files

TEST_F(FileReadTest, ListContinuesOverRecordsAndEmptyLinesArePassedOver) {
    open_with("1\n\n   \n\t\r\n2 3\n4,5\n");
    double a = 0, b = 0, c = 0, d = 0;
    read_free_values(file, {&a, &b, &c, &d});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
    // 5 was left over on the last record read and is skipped with it.
    expect_read_failure([&] { read_free_values(file, {&a}); }, 24, "end-of-file during read", "data.in");
}

TEST_F(FileReadTest, WhatIsLeftOfARecordIsSkipped) {
    open_with("1 2 3\n4\n5 / 6\n7\n");
    std::int32_t a = 0, b = 0;
    read_free_values(file, {&a, &b});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    read_free_values(file, {&a});
    EXPECT_EQ(a, 4);
    // A slash ends the read; the next starts on the following record.
    a = b = UNTOUCHED_INT;
    read_free_values(file, {&a, &b});
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, UNTOUCHED_INT);
    read_free_values(file, {&a});
    EXPECT_EQ(a, 7);
}

TEST_F(FileReadTest, NullsAndSlashKeepValuesOfEarlierReads) {
    open_with("10 20 30\n,,33\n1 /\n");
    double x[3] = {0, 0, 0};
    read_free_values(file, {&x[0], &x[1], &x[2]});
    read_free_values(file, {&x[0], &x[1], &x[2]});
    EXPECT_EQ(x[0], 10);
    EXPECT_EQ(x[1], 20);
    EXPECT_EQ(x[2], 33);
    read_free_values(file, {&x[0], &x[1], &x[2]});
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[1], 20);
    EXPECT_EQ(x[2], 33);
}

TEST_F(FileReadTest, ARecordHoldingOnlyACommaGivesANull) {
    open_with("1\n,\n3\n");
    double x[3] = {0, UNTOUCHED, 0};
    read_free_values(file, {&x[0], &x[1], &x[2]});
    EXPECT_EQ(x[0], 1);
    EXPECT_EQ(x[1], UNTOUCHED);
    EXPECT_EQ(x[2], 3);
}

TEST_F(FileReadTest, RecordEndsAreReadAlike) {
    const std::string variants[] = {
        "1 2\n3\nname one\n7",          // LF, no terminator on the last line
        "1 2\r\n3\r\nname one\r\n7\r\n",  // CR LF
        "1 2\n3\r\nname one\n7\n",       // mixed
    };
    for (const std::string& bytes : variants) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        open_with(bytes);
        double a = 0, b = 0;
        std::int32_t c = 0, d = 0;
        read_free_values(file, {&a, &b, &c});
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 2);
        EXPECT_EQ(c, 3);
        EXPECT_EQ(read_text_record(file, 10), "name one  ");
        read_free_values(file, {&d});
        EXPECT_EQ(d, 7);
        expect_read_failure([&] { read_free_values(file, {&d}); }, 24, "end-of-file during read", "data.in");
        close_text_file(file);
    }
}

TEST_F(FileReadTest, FileEndingRightAfterASlashOrANullCount) {
    // No line end after the slash or the r* null: the read is complete.
    for (const char* bytes : {"1 /", "1 2*", "1\n2*", "1 /x"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        open_with(bytes);
        double x[3] = {0, UNTOUCHED, UNTOUCHED};
        read_free_values(file, {&x[0], &x[1], &x[2]});
        EXPECT_EQ(x[0], 1);
        EXPECT_EQ(x[1], UNTOUCHED);
        EXPECT_EQ(x[2], UNTOUCHED);
        close_text_file(file);
    }
}

TEST_F(FileReadTest, ReadFailuresCarryTheirNumbers) {
    struct Case {
        const char* bytes;
        int number;
        const char* text;
    };
    const Case cases[] = {
        {"1 2\n", 24, "end-of-file during read"},
        {"", 24, "end-of-file during read"},
        {"\n\n\n", 24, "end-of-file during read"},
        {"1 two 3\n", 59, "list-directed I/O syntax error"},
        {"1;2;3\n", 59, "list-directed I/O syntax error"},
        {"1 2 1e400\n", 64, "input conversion error"},
        {"1 2 3000000000\n", 64, "input conversion error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        open_with(c.bytes, "soil profile.dat");
        double a = 0, b = 0;
        std::int32_t n = 0;
        expect_read_failure([&] { read_free_values(file, {&a, &b, &n}); }, c.number, c.text, "soil profile.dat");
        close_text_file(file);
    }
}

TEST_F(FileReadTest, AFileCreatedEmptyEndsAtOnce) {
    open_text_file(file, "missing.dat   ", FileMode::Read);
    EXPECT_TRUE(pile_test::file_exists("missing.dat"));
    double a = 0;
    expect_read_failure([&] { read_free_values(file, {&a}); }, 24, "end-of-file during read", "missing.dat");
    std::string out;
    EXPECT_EQ(try_read_text_record(file, 5, out), TextReadStatus::EndOfFile);
}

TEST_F(FileReadTest, AnOperatingSystemReadErrorIs39) {
    // A file open only for writing cannot be read from.
    open_text_file(file, "out.dat", FileMode::Write);
    double a = 0;
    expect_read_failure([&] { read_free_values(file, {&a}); }, 39, "error during read", "out.dat");
    expect_read_failure([&] { read_text_record(file, 4); }, 39, "error during read", "out.dat");
    // The message names the line that could not be read and the record.
    testing::internal::CaptureStderr();
    EXPECT_THROW(read_free_values(file, {&a, &a}, "LOADING TYPE AND FACTOR"), RunAbort);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "IVESKO: read failure 39, error during read, in file 'out.dat', line 1, value 1 of LOADING TYPE AND "
              "FACTOR\n");
    std::string out = "keep";
    EXPECT_EQ(try_read_text_record(file, 4, out), TextReadStatus::Error);
    EXPECT_EQ(out, "keep");
}

// ---------------------------------------------------------------- text records

TEST_F(FileReadTest, TextRecordsOfFixedWidth) {
    const std::string long_record = std::string(254, 'a') + "bc" + std::string(44, 'd');  // 300 characters
    open_with(long_record + "\r\nshort\r\n\tx y \r\n\r\nnext 5\r\nlast");
    std::string first = read_text_record(file, 255);
    EXPECT_EQ(first.size(), 255u);
    EXPECT_EQ(first, std::string(254, 'a') + "b");
    EXPECT_EQ(read_text_record(file, 8), "short   ");  // padded to the width
    EXPECT_EQ(read_text_record(file, 6), "\tx y  ");   // blanks and tabs kept as they are
    EXPECT_EQ(read_text_record(file, 3), "   ");       // an empty record is a record here
    FixedText<6> word;
    read_text_record(file, 4, word);  // a target longer than the width is padded beyond it
    EXPECT_EQ(word.view(), "next  ");
    std::string out;
    EXPECT_EQ(try_read_text_record(file, 2, out), TextReadStatus::Ok);
    EXPECT_EQ(out, "la");
    EXPECT_EQ(try_read_text_record(file, 2, out), TextReadStatus::EndOfFile);
    expect_read_failure([&] { read_text_record(file, 2); }, 24, "end-of-file during read", "data.in");
}

TEST_F(FileReadTest, FreeValuesAfterATextRecordStartOnTheNextRecord) {
    open_with("title 1 2\n3 4\n");
    EXPECT_EQ(read_text_record(file, 5), "title");
    std::int32_t a = 0, b = 0;
    read_free_values(file, {&a, &b});
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4);
}

// ---------------------------------------------------------------- the process locale

namespace {

// Switches the C library's character classes to a Turkish single-byte
// locale, in which the upper case of i is not I; builds that locale into the
// test's folder when the system does not have it. False when neither works.
bool use_turkish_character_classes(const std::string& folder) {
    const char* name = "tr_TR.ISO-8859-9";
    if (std::setlocale(LC_CTYPE, name) == nullptr) {
        const std::string command = "localedef -i tr_TR -f ISO-8859-9 " + folder + "/" + name + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return false;
        ::setenv("LOCPATH", folder.c_str(), 1);
        const bool set = std::setlocale(LC_CTYPE, name) != nullptr;
        ::unsetenv("LOCPATH");
        if (!set) return false;
    }
    return std::toupper('i') != 'I';
}

}  // namespace

// A host may set the process locale. The readers and the layout parser map
// the case of ASCII letters only, so INF, NAN, the exponent letters and the
// layout items in lower case read alike in every locale.
TEST(ProcessLocale, CaseMappingIsAsciiWhateverTheLocale) {
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        EXPECT_EQ(ascii_upper(ch), c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : ch) << c;
    }
    pile_test::TempWorkDir dir;
    if (!use_turkish_character_classes(dir.path())) GTEST_SKIP() << "no Turkish locale and no localedef to build one";
    double inf = 0.0, nan = 0.0, exponent = 0.0;
    const FreeResult r = read_free_values_from_text("inf nan 1.5d2", {&inf, &nan, &exponent});
    const std::vector<std::string> records = layout_records(parse_layout("(2x,i3,'|',e10.3)"), {7, 2.5});
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(r.status, FreeStatus::Complete);
    EXPECT_EQ(inf, INF);
    EXPECT_TRUE(std::isnan(nan));
    EXPECT_EQ(exponent, 150.0);
    EXPECT_EQ(records, (std::vector<std::string>{"    7| 0.250E+01"}));
}
