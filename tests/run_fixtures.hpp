#pragma once
// Fixtures for the tests of whole runs: an input data file built record by
// record, the examples' files copied in, the console and standard error
// captured in files, a names.dat whose reading fails with an operating-system
// error, the report split into its header and what follows it, and the rows
// of the capacity tables spelled out from their fields.
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "common/records.hpp"
#include "common/text_file.hpp"
#include "run/run_pile_analysis.hpp"
#include "test_support.hpp"

namespace pile_test {

// One input data file, one member per record, so that a test changes just the
// record it is about. A member may hold several lines (a record split over
// lines, or a switch with its following records). The defaults describe a
// 24-in open-ended steel pipe pile, 80 ft long with 5 ft of stick-up, in one
// sand layer from 0 to 100 ft: embedded depth plus two diameters is 79 ft.
struct Deck {
    std::string title1 = "Test pile";
    std::string title2 = "Designer";
    std::string title3 = "Job 1";
    std::string counts = "1  1  2  0";                                  // units, print increment, NL, closed end
    std::string pile_line = "0.0  0.0  24.0  22.5  29000000.0  80.0  5.0";  // the pile-data line
    std::string enhanced_end = "0.0  0.0  0.0";                         // enhanced end length, its ID, batter
    std::string options = "0.0  1.0  1  0.0  4  0  0";
    std::string methods = "0  0  0  1  0  0  0  0  0";
    std::string depths = "100.0  0.0";  // deepest soil depth, cross-section area
    std::vector<std::string> soil = {
        "0.0  1.0  0.8  120.0  32.0  0.0",
        "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
        "100.0  1.0  0.8  120.0  32.0  0.0",
        "0.0  0.0  0.0  30.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
    };
    std::string verification = "0";
    std::string loading = "0  1.0";
    std::string plug = "0  0  0";
    std::string area = "0  0";
    std::string critical = "0  0.0";
    std::string tz = "0";
    std::string tips = "0";
    std::string qz = "0";

    std::string text() const {
        std::string out;
        auto add = [&out](const std::string& record) {
            out += record;
            out += "\r\n";
        };
        for (const std::string* r : {&title1, &title2, &title3, &counts, &pile_line, &enhanced_end, &options,
                                     &methods, &depths})
            add(*r);
        for (const std::string& s : soil) add(s);
        for (const std::string* r : {&verification, &loading, &plug, &area, &critical, &tz, &tips, &qz}) add(*r);
        return out;
    }
};

// The same pile in SI: 610 mm, 24 m long with 1 m of stick-up, sand to 30 m.
inline Deck si_deck() {
    Deck d;
    d.counts = "2  1  2  0";
    d.pile_line = "0.0  0.0  610.0  570.0  200000000.0  24.0  1.0";
    d.options = "0.0  0.5  1  0.0  4  0  0";
    d.depths = "30.0  0.0";
    d.soil = {
        "0.0  1.0  0.8  19.0  32.0  0.0",
        "0.0  0.0  0.0  20.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
        "30.0  1.0  0.8  19.0  32.0  0.0",
        "0.0  0.0  0.0  30.0  0.0  -1.0  0.0  0.0  0.0  1.0  1.0  0.0  0.0  0.0",
    };
    return d;
}

// A run of a deck whose deepest soil depth lies above the pile tip ends at
// the depth check right after reading, with result 1 and the deepest-soil
// message: the records then hold exactly what the reader stored, before the
// input echo and the computation change some of them in place.
inline Deck reading_deck(Deck d = Deck()) {
    const std::size_t area = d.depths.find_first_of(" ,\t");
    d.depths = "1.0" + (area == std::string::npos ? std::string("  0.0") : d.depths.substr(area));
    return d;
}

inline const char* const CPT_FILE = "0  3\r\n0.0  0.0\r\n50.0  100000.0\r\n100.0  200000.0\r\n";

// Writes names.dat, the deck and the CPT profile under the usual names.
inline void write_run_files(const Deck& deck, const std::string& cpt = CPT_FILE) {
    write_names_file("pile.dat", "pile.out", "pile.plt", "cpt.dat");
    write_file("pile.dat", deck.text());
    write_file("cpt.dat", cpt);
}

// A file of the job in examples/EXAMPLE (the test programs are built with
// PILE_EXAMPLES_DIR naming that folder).
inline std::string example_file(const std::string& example, const std::string& name) {
    return read_file(std::string(PILE_EXAMPLES_DIR) + "/" + example + "/" + name);
}

// The example the run-control tests start from: API RP-2A in English units.
inline const char* const PIPE_PILE_EXAMPLE = "pipe_pile_api";

// The three input files of the job in examples/EXAMPLE into the working
// directory under their own names; the input data file may be given changed.
inline void copy_example(const std::string& example, const std::string* pile_dat = nullptr) {
    for (const char* name : {"names.dat", "cpt.dat"}) write_file(name, example_file(example, name));
    write_file("pile.dat", pile_dat != nullptr ? *pile_dat : example_file(example, "pile.dat"));
}

// A report row of a capacity table of a vertical pile without a plug column,
// and a plot-data row of a capacity table, from the texts of their fields,
// each right-justified in its columns.
inline std::string vertical_row(const std::string& depth, const std::string& skin, const std::string& end,
                                const std::string& ultimate) {
    return blanks(15) + rj(depth, 7) + blanks(9) + rj(skin, 8) + blanks(8) + rj(end, 8) + blanks(7) + rj(ultimate, 9);
}

inline std::string plot_row(const std::string& first, const std::string& skin, const std::string& end,
                            const std::string& ultimate, const std::string& friction) {
    return blanks(2) + rj(first, 7) + blanks(2) + rj(skin, 8) + blanks(2) + rj(end, 8) + blanks(2) + rj(ultimate, 9) +
           blanks(2) + rj(friction, 9);
}

// Reads what was written to a stdio stream opened for update.
inline std::string stream_contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// Points the engine's console at two temporary files: `input` is what the
// console will answer, output() what the engine wrote to it. The destructor
// gives the console back to standard input and output.
class ConsoleCapture {
public:
    explicit ConsoleCapture(const std::string& input = "") : in_(std::tmpfile()), out_(std::tmpfile()) {
        std::fwrite(input.data(), 1, input.size(), in_);
        std::rewind(in_);
        pile::set_console_streams(in_, out_);
    }
    ~ConsoleCapture() {
        pile::set_console_streams(stdin, stdout);
        std::fclose(in_);
        std::fclose(out_);
    }
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;
    std::string output() const { return stream_contents(out_); }

private:
    std::FILE* in_;
    std::FILE* out_;
};

// Standard error redirected into a temporary file while the object lives.
class StderrCapture {
public:
    StderrCapture() : file_(std::tmpfile()) {
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(::fileno(file_), 2);
    }
    ~StderrCapture() {
        restore();
        std::fclose(file_);
    }
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;
    std::string text() {
        std::fflush(stderr);
        return stream_contents(file_);
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    std::FILE* file_;
    int saved_ = -1;
};

// Everything one run leaves: its result, the report and plot-data file, the
// console output and standard error.
struct RunOutcome {
    std::int32_t result = -1;
    std::string report;
    std::string plot;
    std::string console;
    std::string errors;
};

inline RunOutcome run_engine(const std::string& console_input = "", const std::string& report = "pile.out",
                             const std::string& plot = "pile.plt") {
    RunOutcome o;
    {
        ConsoleCapture console(console_input);
        StderrCapture errors;
        o.result = 0;
        pile::run_pile_analysis(o.result);
        o.console = console.output();
        o.errors = errors.text();
    }
    o.report = read_file(report);
    o.plot = read_file(plot);
    return o;
}

inline RunOutcome run_deck(const Deck& deck, const std::string& cpt = CPT_FILE) {
    write_run_files(deck, cpt);
    return run_engine();
}

// The ten records of the report header up to and including the date line;
// what follows them.
inline std::vector<std::string> header_records(const std::string& report) {
    std::vector<std::string> records;
    std::size_t pos = 0;
    while (records.size() < 10) {
        std::size_t end = report.find("\r\n", pos);
        if (end == std::string::npos) break;
        records.push_back(report.substr(pos, end - pos));
        pos = end + 2;
    }
    return records;
}

inline std::string after_header(const std::string& report) {
    std::size_t pos = 0;
    for (int i = 0; i < 10; ++i) {
        std::size_t end = report.find("\r\n", pos);
        if (end == std::string::npos) return "<no complete header>";
        pos = end + 2;
    }
    return report.substr(pos);
}

// A date record of the header for some date and time: 15 blanks, "Date:  ",
// a month name, the day in two digits, the year in four, and the time of day.
inline bool is_date_record(const std::string& r) {
    const std::string lead = "               Date:  ";
    if (r.rfind(lead, 0) != 0) return false;
    std::size_t pos = lead.size();
    std::size_t blank = r.find(' ', pos);
    if (blank == std::string::npos || blank == pos) return false;
    for (std::size_t i = pos; i < blank; ++i) {
        if (!(i == pos ? std::isupper(static_cast<unsigned char>(r[i])) : std::islower(static_cast<unsigned char>(r[i]))))
            return false;
    }
    // After the month the day, year, hour, minute and second; # is a digit.
    const std::string shape = " ##, ####     Time:  ##:##:##";
    if (r.size() != blank + shape.size()) return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const char c = r[blank + i];
        if (shape[i] == '#' ? !std::isdigit(static_cast<unsigned char>(c)) : c != shape[i]) return false;
    }
    return true;
}

// The header of a run in the working directory under the usual file names.
inline void expect_header(const std::string& report, const std::string& input = "pile.dat",
                          const std::string& output = "pile.out", const std::string& plot = "pile.plt") {
    std::vector<std::string> r = header_records(report);
    ASSERT_EQ(r.size(), 10u) << report;
    const std::string ruler = "     " + std::string(73, '-');
    EXPECT_EQ(r[0], "     Path to file locations      : " + std::filesystem::current_path().string() + "/");
    EXPECT_EQ(r[1], "     Name of input data file     : " + input);
    EXPECT_EQ(r[2], "     Name of output file         : " + output);
    EXPECT_EQ(r[3], "     Name of plot output file    : " + plot);
    EXPECT_EQ(r[4], "");
    EXPECT_EQ(r[5], ruler);
    EXPECT_EQ(r[6], "                          Time and Date of Analysis");
    EXPECT_EQ(r[7], ruler);
    EXPECT_EQ(r[8], "");
    EXPECT_TRUE(is_date_record(r[9])) << r[9];
}

// The start of the report message of the deepest-soil check.
inline const char* const DEEPEST_SOIL_MESSAGE =
    "\r\n\r\n          COMPUTATION DOES NOT PROCEED BECAUSE THE DEEPEST SOIL PROFILE ";

// A run of a reading deck: it passed every input check and stopped at the
// depth check.
inline void expect_read_through(const RunOutcome& o) {
    EXPECT_EQ(o.result, 1);
    EXPECT_EQ(after_header(o.report).rfind(DEEPEST_SOIL_MESSAGE, 0), 0u) << o.report << o.console << o.errors;
    EXPECT_EQ(o.errors, "");
}

// A run of the default deck and CPT profile as `change` leaves them, in the
// working directory, over a plot-data file of an earlier run.
inline RunOutcome run_changed_deck(void (*change)(Deck&, std::string& cpt)) {
    Deck deck;
    std::string cpt = CPT_FILE;
    change(deck, cpt);
    write_file("pile.plt", "old plot\r\n");
    return run_deck(deck, cpt);
}

// The message of a run that an input check stopped, which must end with
// result 1, the message after the header of the report and the same message
// alone on the console, the plot-data file emptied and nothing on standard
// error.
inline std::string refusal_message(const RunOutcome& o) {
    EXPECT_EQ(o.result, 1) << o.errors;
    expect_header(o.report);
    const std::string message = after_header(o.report);
    EXPECT_EQ(o.console, message);
    EXPECT_EQ(o.plot, "");
    EXPECT_EQ(o.errors, "");
    return message;
}

// names.dat as a pipe that holds the given bytes and then keeps waiting for
// more: the engine's read past them waits until a timer's signal interrupts
// it, which the C library reports as a read error of that record. The timer
// repeats until the object ends, so the signal cannot arrive too early; no
// other read of a run waits on anything but regular files, which signals do
// not interrupt.
class InterruptedNamesFile {
public:
    explicit InterruptedNamesFile(const std::string& bytes) {
        EXPECT_EQ(::mkfifo("names.dat", 0600), 0) << std::strerror(errno);
        fd_ = ::open("names.dat", O_RDWR);  // a writer that stays, so the engine's open does not wait
        EXPECT_GE(fd_, 0) << std::strerror(errno);
        EXPECT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        struct sigaction action {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no restart: the waiting read returns with EINTR
        ::sigaction(SIGALRM, &action, &saved_action_);
        itimerval timer{};
        timer.it_value.tv_usec = 20000;
        timer.it_interval.tv_usec = 20000;
        ::setitimer(ITIMER_REAL, &timer, nullptr);
    }
    ~InterruptedNamesFile() {
        itimerval off{};
        ::setitimer(ITIMER_REAL, &off, nullptr);
        ::sigaction(SIGALRM, &saved_action_, nullptr);
        if (fd_ >= 0) ::close(fd_);
    }
    InterruptedNamesFile(const InterruptedNamesFile&) = delete;
    InterruptedNamesFile& operator=(const InterruptedNamesFile&) = delete;

private:
    int fd_ = -1;
    struct sigaction saved_action_ {};
};

inline const char* const HOST_RECORDS = "HOST\r\nproject\r\npile\r\n1\r\n";

// The three console prompts, in the order they are asked.
inline const char* const PROMPT_INPUT = "\r\n\r\n       ENTER A FILE NAME FOR YOUR INPUT FILE.\r\n ENTER >\r\n";
inline const char* const PROMPT_OUTPUT = "\r\n\r\n       ENTER A FILE NAME FOR YOUR OUTPUT FILE.\r\n ENTER >\r\n";
inline const char* const PROMPT_PLOT = "\r\n\r\n       ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.\r\n ENTER >\r\n";

inline const char* const PROGRESS_LINE = "\r\n\r\n         COMPUTATION IS PROCEEDING........\r\n";

}  // namespace pile_test
