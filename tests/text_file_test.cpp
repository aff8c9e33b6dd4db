// Text files of records: opening (created when missing, rewritten when
// written), names up to their last non-blank character, records read to LF
// with one CR before it dropped, records written with CR LF, closing, and the
// console read and written like a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/fixed_text.hpp"
#include "common/free_input.hpp"
#include "common/record_output.hpp"
#include "common/run_abort.hpp"
#include "common/text_file.hpp"
#include "test_support.hpp"

using namespace pile;
using pile_test::file_exists;
using pile_test::read_file;
using pile_test::write_file;

namespace {

// The loop stops at the first status other than Ok, and the check that follows fails if that
// status is Error rather than a clean end of file.
std::vector<std::string> all_records(const std::string& name) {
    TextFile f;
    open_text_file(f, name, FileMode::Read);
    std::vector<std::string> records;
    std::string line;
    LineStatus s;
    while ((s = read_line(f, line)) == LineStatus::Ok) records.push_back(line);
    EXPECT_EQ(s, LineStatus::EndOfFile);
    // The end of the file stays the end.
    EXPECT_EQ(read_line(f, line), LineStatus::EndOfFile);
    EXPECT_EQ(line, "");
    close_text_file(f);
    return records;
}

// An open that must end the run: result 3 and a message naming the file.
void expect_open_failure(const std::string& name, FileMode mode, const std::string& shown_name) {
    // The open's stderr message is captured so it can be searched for the name as shown, which may
    // be trimmed or quoted.
    TextFile f;
    testing::internal::CaptureStderr();
    bool aborted = false;
    try {
        open_text_file(f, name, mode);
    } catch (const RunAbort& abort) {
        aborted = true;
        EXPECT_EQ(abort.result, 3);
    }
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(aborted) << "opened '" << name << "'";
    // A failed open must leave f closed, so the close below runs on a file that is not open.
    EXPECT_FALSE(f.is_open());
    EXPECT_NE(message.find(shown_name), std::string::npos) << message;
    close_text_file(f);
}

}  // namespace

TEST(ReadLine, RecordsEndAtLfAndOneCrBeforeItIsDropped) {
    struct Case {
        std::string bytes;
        std::vector<std::string> records;
    };
    const Case cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},  // a last line without a terminator is a record
        {"a\r\nb", {"a", "b"}},
        {"", {}},
        {"\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"\n\nx\n\n", {"", "", "x", ""}},
        {"a\r\r\n", {"a\r"}},  // only one CR is part of the terminator
        {"a\rb\n", {"a\rb"}},  // a CR elsewhere is text
        {"x\r", {"x\r"}},      // ... also at the very end, where no LF follows
        {"  lead and trail  \t\r\n", {"  lead and trail  \t"}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    // One working folder serves every case; write_file truncates, so each case reads only its own
    // in.txt.
    pile_test::TempWorkDir dir;
    for (const Case& c : cases) {
        // PrintToString escapes CR, LF and NUL, so a failing case names its exact bytes.
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        write_file("in.txt", c.bytes);
        EXPECT_EQ(all_records("in.txt"), c.records);
    }
}

TEST(ReadLine, RecordsOfAnyLength) {
    pile_test::TempWorkDir dir;
    std::string big(100000, 'q');
    // A single blank deep inside a 100000-byte record shows that reading neither splits at blanks
    // nor stops at a fixed length; the second copy has no terminator.
    big[54321] = ' ';
    write_file("in.txt", big + "\r\n" + big);
    EXPECT_EQ(all_records("in.txt"), (std::vector<std::string>{big, big}));
}

TEST(WriteLine, EachRecordEndsWithCrLfAndReadsBack) {
    pile_test::TempWorkDir dir;
    const std::vector<std::string> lines = {"first", "", "  blanks kept  ", "\tlast"};
    TextFile f;
    open_text_file(f, "out.txt", FileMode::Write);
    EXPECT_TRUE(f.is_open());
    for (const std::string& l : lines) write_line(f, l);
    close_text_file(f);
    EXPECT_FALSE(f.is_open());
    // The raw bytes are checked first so that CR LF is proven on disk, not just read back.
    EXPECT_EQ(read_file("out.txt"), "first\r\n\r\n  blanks kept  \r\n\tlast\r\n");
    EXPECT_EQ(all_records("out.txt"), lines);
}

TEST(OpenTextFile, WritingRewritesTheWholeFile) {
    pile_test::TempWorkDir dir;
    write_file("report.txt", "an older and much longer report\r\nwith a second line\r\n");
    TextFile f;
    open_text_file(f, "report.txt", FileMode::Write);
    write_line(f, "new");
    close_text_file(f);
    EXPECT_EQ(read_file("report.txt"), "new\r\n");

    // Opened for writing and closed with nothing written: empty.
    open_text_file(f, "report.txt", FileMode::Write);
    close_text_file(f);
    EXPECT_TRUE(file_exists("report.txt"));
    EXPECT_EQ(read_file("report.txt"), "");
}

TEST(OpenTextFile, ReadingStartsAtTheBeginningAndLeavesTheFileAlone) {
    pile_test::TempWorkDir dir;
    write_file("in.txt", "one\ntwo\n");
    TextFile f;
    open_text_file(f, "in.txt", FileMode::Read);
    std::string line;
    ASSERT_EQ(read_line(f, line), LineStatus::Ok);
    EXPECT_EQ(line, "one");
    // Opened again: back at the start.
    open_text_file(f, "in.txt", FileMode::Read);
    ASSERT_EQ(read_line(f, line), LineStatus::Ok);
    EXPECT_EQ(line, "one");
    close_text_file(f);
    EXPECT_EQ(read_file("in.txt"), "one\ntwo\n");
}

TEST(OpenTextFile, AMissingFileIsCreatedEmpty) {
    pile_test::TempWorkDir dir;
    for (FileMode mode : {FileMode::Read, FileMode::Write}) {
        std::string name = mode == FileMode::Read ? "new_in.txt" : "new_out.txt";
        ASSERT_FALSE(file_exists(name));
        TextFile f;
        open_text_file(f, name, mode);
        close_text_file(f);
        EXPECT_TRUE(file_exists(name)) << name;
        EXPECT_EQ(read_file(name), "") << name;
    }
}

TEST(OpenTextFile, TheNameEndsAtItsLastNonBlankCharacter) {
    pile_test::TempWorkDir dir;
    TextFile f;
    // Only trailing blanks are dropped: the inner blank stays part of the name, and no file with
    // the padded name is created.
    open_text_file(f, "my report.txt      ", FileMode::Write);
    EXPECT_EQ(f.name, "my report.txt");
    write_line(f, "x");
    close_text_file(f);
    EXPECT_EQ(read_file("my report.txt"), "x\r\n");
    EXPECT_FALSE(file_exists("my report.txt      "));

    // A blank-padded fixed text, as the records hold file names.
    FixedText<40> name;
    name.assign("my report.txt");
    open_text_file(f, name.view(), FileMode::Read);
    std::string line;
    EXPECT_EQ(read_line(f, line), LineStatus::Ok);
    EXPECT_EQ(line, "x");
    close_text_file(f);
}

TEST(OpenTextFile, AFileThatCannotBeOpenedEndsTheRun) {
    pile_test::TempWorkDir dir;
    // Trailing blanks are trimmed before the name appears in the message.
    expect_open_failure("no_such_directory/in.txt  ", FileMode::Read, "no_such_directory/in.txt");
    expect_open_failure("no_such_directory/out.txt", FileMode::Write, "no_such_directory/out.txt");
    // A directory cannot be opened as a text file; here the message is expected to show the name
    // in quotes.
    expect_open_failure(".", FileMode::Read, "'.'");  // a directory
    expect_open_failure(dir.path(), FileMode::Write, dir.path());
    expect_open_failure("   ", FileMode::Read, "");  // no name at all
    // A failed open for writing does not create any missing parent directory.
    EXPECT_FALSE(file_exists("no_such_directory"));
}

TEST(OpenTextFile, OpeningAnotherFileClosesTheFirst) {
    pile_test::TempWorkDir dir;
    TextFile f;
    open_text_file(f, "a.txt", FileMode::Write);
    write_line(f, "in a");
    // Opening b while a is still open must first finish a, otherwise "in a" could be lost.
    open_text_file(f, "b.txt", FileMode::Write);
    write_line(f, "in b");
    close_text_file(f);
    EXPECT_EQ(read_file("a.txt"), "in a\r\n");
    EXPECT_EQ(read_file("b.txt"), "in b\r\n");
}

TEST(CloseTextFile, KeepsTheFileAndIsHarmlessWhenNotOpen) {
    pile_test::TempWorkDir dir;
    TextFile never_opened;
    close_text_file(never_opened);
    EXPECT_FALSE(never_opened.is_open());

    TextFile f;
    open_text_file(f, "kept.txt", FileMode::Write);
    write_line(f, "kept");
    close_text_file(f);
    // Closing a second time changes nothing on disk.
    close_text_file(f);
    EXPECT_EQ(read_file("kept.txt"), "kept\r\n");

    // A closed file reads as an error and takes no writes.
    std::string line = "old";
    EXPECT_EQ(read_line(f, line), LineStatus::Error);
    // A write to a closed file is dropped without error; kept.txt keeps its old bytes.
    write_line(f, "lost");
    EXPECT_EQ(read_file("kept.txt"), "kept\r\n");
}

TEST(Console, WrittenAndReadLikeAFile) {
    pile_test::TempWorkDir dir;
    std::FILE* in = std::tmpfile();
    std::FILE* out = std::tmpfile();
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr);
    // The input mixes a CR LF record with an LF record; rewind is needed so reads start at the
    // first byte.
    std::fputs("input.dat\r\n 12 , 2.5\n", in);
    std::rewind(in);
    // From here on, console_input and console_output read from and write to the two temporary
    // files.
    set_console_streams(in, out);

    // As the expected bytes below show, the slash produces an empty record and 2X adds no trailing
    // blanks to the written record.
    write_record(console_output(), "(/,' ENTER THE INPUT FILE NAME',2X)");
    // The CR is dropped and "input.dat" is blank-padded to the requested 12 columns.
    EXPECT_EQ(read_text_record(console_input(), 12), "input.dat   ");
    std::int32_t n = 0;
    double x = 0;
    // The free-format read splits " 12 , 2.5" at the comma and ignores the blanks around it.
    read_free_values(console_input(), {&n, &x});
    EXPECT_EQ(n, 12);
    EXPECT_EQ(x, 2.5);
    // The integer is written right-justified in a field of 12 columns: 10 blanks, then 12.
    write_free_values(console_output(), {n});

    // Closing the console flushes it and leaves it open.
    close_text_file(console_output());
    EXPECT_TRUE(console_output().is_open());
    std::string written;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) written.push_back(static_cast<char>(c));
    EXPECT_EQ(written, "\r\n ENTER THE INPUT FILE NAME\r\n          12\r\n");

    // The console is pointed back at stdin and stdout before the temporary files are closed, so it
    // is never left holding closed streams.
    set_console_streams(stdin, stdout);
    std::fclose(in);
    std::fclose(out);
}
