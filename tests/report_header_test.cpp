// The report header: the file-name lines with the input file's directory,
// the split of a file name, and the time stamp for a given local time.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records.hpp"
#include "common/run_files.hpp"
#include "common/text_file.hpp"
#include "run/platform.hpp"
#include "run/report_header.hpp"
#include "run_fixtures.hpp"
#include "test_support.hpp"

using namespace pile_test;
namespace fs = std::filesystem;

namespace {

// Five blanks then 73 dashes, 78 characters in all; the rule written above and below the "Time and
// Date of Analysis" title.
const std::string RULER = "     " + std::string(73, '-');

// Writes the time stamp alone into a new report file and returns its whole text; the report is
// closed before read_file reads it back.
std::string time_stamp_of(const pile::LocalTime& t) {
    TempWorkDir dir;
    pile::open_text_file(pile::OpenFiles.report, "stamp.out", pile::FileMode::Write);
    pile::write_time_stamp(t);
    pile::close_text_file(pile::OpenFiles.report);
    return read_file("stamp.out");
}

// The header written for the three names, split into its records.
std::vector<std::string> header_for(const std::string& input, const std::string& report, const std::string& plot) {
    // The three names stay in pile::RunFiles after the call, so each test case overwrites what the
    // one before it left.
    pile::RunFiles.input_file_name.assign(input);
    pile::RunFiles.report_file_name.assign(report);
    pile::RunFiles.plot_file_name.assign(plot);
    pile::open_text_file(pile::OpenFiles.report, "header.out", pile::FileMode::Write);
    pile::write_report_header();
    pile::close_text_file(pile::OpenFiles.report);
    const std::string text = read_file("header.out");
    std::vector<std::string> records;
    // Cuts the text at each CRLF: "a\r\n\r\nb\r\n" gives "a", "" and "b". Any text after the last
    // CRLF is dropped, which is why the next check requires the text to end in CRLF.
    for (std::size_t pos = 0, end; (end = text.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        records.push_back(text.substr(pos, end - pos));
    // The size guard keeps substr from getting a start below zero; a text shorter than two
    // characters is compared whole and fails.
    EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : text, "\r\n");
    return records;
}

}  // namespace

// Each expected text is the fixed block (rule, title, rule, blank record), followed by the date
// record when the month has a name.
TEST(TimeStamp, BlockAndDateRecordForAGivenTime) {
    const std::string block = RULER + "\r\n                          Time and Date of Analysis\r\n" + RULER + "\r\n\r\n";
    struct Case {
        pile::LocalTime time;
        const char* date_record;
    };
    // The day and each time field are zero-padded to two digits, so {2024, 3, 3, 9, 5, 7} gives
    // "March 03" and "09:05:07". A year too wide for four places, such as 12345, is shown as four
    // asterisks.
    const Case cases[] = {
        {{2024, 3, 3, 9, 5, 7}, "               Date:  March 03, 2024     Time:  09:05:07"},
        {{1999, 1, 1, 0, 0, 0}, "               Date:  January 01, 1999     Time:  00:00:00"},
        {{2031, 12, 31, 23, 59, 59}, "               Date:  December 31, 2031     Time:  23:59:59"},
        {{2026, 9, 10, 10, 10, 10}, "               Date:  September 10, 2026     Time:  10:10:10"},
        {{987, 5, 9, 1, 2, 3}, "               Date:  May 09,  987     Time:  01:02:03"},  // I4: right-justified
        {{12345, 5, 9, 1, 2, 3}, "               Date:  May 09, ****     Time:  01:02:03"},
        {{2024, 0, 9, 1, 2, 3}, nullptr},  // no month name: no date record
        {{2024, 13, 9, 1, 2, 3}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time.year << "-" << c.time.month << "-" << c.time.day);
        // With no date record, the expected text ends with the blank record of the block.
        const std::string expected = c.date_record ? block + c.date_record + "\r\n" : block;
        EXPECT_EQ(time_stamp_of(c.time), expected);
    }
}

TEST(TimeStamp, MonthNamesInOrder) {
    const char* names[] = {"January", "February", "March",     "April",   "May",      "June",
                           "July",    "August",   "September", "October", "November", "December"};
    // Every month from 1 to 12 must give names[m - 1], so a table shifted by one place fails at
    // the first month.
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const std::string stamp = time_stamp_of({2020, m, 15, 12, 0, 0});
        EXPECT_NE(stamp.find(std::string("               Date:  ") + names[m - 1] + " 15, 2020     Time:  12:00:00\r\n"),
                  std::string::npos)
            << stamp;
    }
}

TEST(ReportHeader, NameLinesShowTheInputDirectoryAndEachFilesWholeName) {
    TempWorkDir dir;
    // Relative input names are expected under this directory, with a trailing slash:
    // "sub/deeper/x.in" gives here + "/sub/deeper/", and "sub/../b.dat" gives here + "/".
    const std::string here = fs::current_path().string();
    struct Case {
        std::string input, report, plot;
        std::string path, input_name, report_name, plot_name;
    };
    // The path line comes from the input name only. The report and plot lines show only the last
    // component of their names: "out/r.txt" gives "r.txt", and "/elsewhere/p.dat" gives "p.dat".
    const Case cases[] = {
        {"job1.dat", "job1.out", "job1.plt", here + "/", "job1.dat", "job1.out", "job1.plt"},
        // another directory: its path, not the working directory's
        {"/data/piles/run7/job.dat", "job.out", "job.plt", "/data/piles/run7/", "job.dat", "job.out", "job.plt"},
        {"sub/deeper/x.in", "out/r.txt", "/elsewhere/p.dat", here + "/sub/deeper/", "x.in", "r.txt", "p.dat"},
        {"sub/../b.dat", "b.out", "b.plt", here + "/", "b.dat", "b.out", "b.plt"},
        // the whole extension, however long, and no letter added
        {"results.input", "results.report", "archive.tar.gz", here + "/", "results.input", "results.report",
         "archive.tar.gz"},
        {"noext", "report", "plot", here + "/", "noext", "report", "plot"},
        // trailing blanks are not part of a name
        {"pile.dat    ", "pile.out ", "pile.plt" + std::string(200, ' '), here + "/", "pile.dat", "pile.out", "pile.plt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        std::vector<std::string> r = header_for(c.input, c.report, c.plot);
        // Ten records: four name lines, a blank, the rule, the title, the rule, a blank, and the
        // date record. Only the date record's prefix is checked, because its date comes from the
        // clock.
        ASSERT_EQ(r.size(), 10u);
        EXPECT_EQ(r[0], "     Path to file locations      : " + c.path);
        EXPECT_EQ(r[1], "     Name of input data file     : " + c.input_name);
        EXPECT_EQ(r[2], "     Name of output file         : " + c.report_name);
        EXPECT_EQ(r[3], "     Name of plot output file    : " + c.plot_name);
        EXPECT_EQ(r[4], "");
        EXPECT_EQ(r[5], RULER);
        EXPECT_EQ(r[6], "                          Time and Date of Analysis");
        EXPECT_EQ(r[7], RULER);
        EXPECT_EQ(r[8], "");
        EXPECT_EQ(r[9].rfind("               Date:  ", 0), 0u) << r[9];
    }
    // The header changes none of the names.
    EXPECT_EQ(pile::RunFiles.input_file_name.trimmed(), "pile.dat");
}

// Both the input and the report name fail to become absolute, so their lines and the path line,
// which comes from the input, keep only the label. The short plot name still shows.
TEST(ReportHeader, NameThatCannotBeMadeAbsoluteShowsOnlyTheLabels) {
    TempWorkDir dir;
    // Absolute, the name would be longer than the platform's 260 characters.
    const std::string long_name = std::string(250, 'n') + ".dat";
    std::vector<std::string> r = header_for(long_name, long_name, "ok.plt");
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], "     Path to file locations      : ");
    EXPECT_EQ(r[1], "     Name of input data file     : ");
    EXPECT_EQ(r[2], "     Name of output file         : ");
    EXPECT_EQ(r[3], "     Name of plot output file    : ok.plt");

    // Empty names also leave only the labels.
    r = header_for("", "", "");
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0], "     Path to file locations      : ");
    EXPECT_EQ(r[1], "     Name of input data file     : ");
}

TEST(SplitFileName, DirectoryBaseNameAndExtension) {
    TempWorkDir dir;
    const std::string here = fs::current_path().string();
    struct Case {
        std::string name;
        std::string directory, base, extension;
    };
    // The directory keeps its trailing slash. The base name ends at the last dot, and the
    // extension keeps that dot: "c.d.e" gives "c.d" and ".e", and "name." gives the extension ".".
    // Names that are blank or too long give four empty parts.
    const Case cases[] = {
        {"job1.dat", here + "/", "job1", ".dat"},
        {"job1.dat   ", here + "/", "job1", ".dat"},
        {"/a/b/c.d.e", "/a/b/", "c.d", ".e"},
        {"/a/./b/../c.txt", "/a/", "c", ".txt"},
        {"dir/plot", here + "/dir/", "plot", ""},
        {"name.", here + "/", "name", "."},
        {"/top.report", "/", "top", ".report"},
        {"", "", "", ""},
        {"   ", "", "", ""},
        {std::string(240, 'x'), "", "", ""},  // too long once absolute
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pile::PathParts p = pile::split_file_name(c.name);
        EXPECT_EQ(p.drive, "");  // no drive letters on this platform
        EXPECT_EQ(p.directory, c.directory);
        EXPECT_EQ(p.base_name, c.base);
        EXPECT_EQ(p.extension, c.extension);
    }
}
