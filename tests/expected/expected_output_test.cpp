// The committed outputs of every example and of both benchmark inputs, run
// again and compared byte for byte: a change that alters a digit of a report
// or a plot-data file fails here until the files are rewritten on purpose
// (tests/expected/update.sh) and the change is explained in its commit.
//
// tests/expected/GROUP/NAME holds the report and the plot-data file of the
// job in GROUP/NAME of the source tree (examples/ or bench/), under the names
// its names.dat gives them. Two records of the report's header are left out
// of the comparison: the path of the working folder (record 1) and the date
// and time of the analysis (record 10). ctest runs one job per test, named by
// PILE_EXPECTED_CASE (GROUP/NAME); without it the test checks that every
// example and benchmark job has its expected files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "run/ivesko.h"
#include "run_fixtures.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path SOURCE_DIR = PILE_SOURCE_DIR;
const fs::path EXPECTED_DIR = SOURCE_DIR / "tests" / "expected";

// The jobs that must have expected files: every folder of examples/ and
// bench/ that holds a names.dat.
std::vector<std::string> jobs_in_the_tree() {
    std::vector<std::string> jobs;
    for (const char* group : {"examples", "bench"}) {
        for (const auto& entry : fs::directory_iterator(SOURCE_DIR / group)) {
            if (fs::exists(entry.path() / "names.dat")) jobs.push_back(std::string(group) + "/" + entry.path().filename().string());
        }
    }
    return jobs;
}

// Record n (from 1) of names.dat: 6 names the report, 7 the plot-data file.
std::string names_record(const fs::path& names_file, std::size_t n) {
    const std::vector<std::string> records = pile_test::crlf_records(pile_test::read_file(names_file.string()));
    std::string record = n <= records.size() ? records[n - 1] : std::string();
    record.erase(record.find_last_not_of(' ') + 1);
    return record;
}

// The report with its working folder and its date and time replaced by fixed
// texts, as update.sh writes them.
std::string without_folder_and_date(std::string text) {
    auto replace_rest = [&text](std::size_t record, const std::string& lead, const std::string& fixed) {
        std::size_t start = 0;
        for (std::size_t i = 1; i < record && start != std::string::npos; ++i) {
            start = text.find("\r\n", start);
            if (start != std::string::npos) start += 2;
        }
        if (start == std::string::npos || text.compare(start, lead.size(), lead) != 0) return;
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) return;
        text.replace(start + lead.size(), end - start - lead.size(), fixed);
    };
    replace_rest(1, "     Path to file locations      : ", "(working folder)");
    replace_rest(10, "               Date:  ", "(date and time)");
    return text;
}

// The first record in which two texts differ, for the failure message.
std::string first_difference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> e = pile_test::crlf_records(expected), a = pile_test::crlf_records(actual);
    for (std::size_t i = 0; i < e.size() || i < a.size(); ++i) {
        const std::string ei = i < e.size() ? e[i] : "<no record>", ai = i < a.size() ? a[i] : "<no record>";
        if (ei != ai) return "record " + std::to_string(i + 1) + "\n  expected: " + ei + "\n  written:  " + ai;
    }
    return "no record differs";
}

}  // namespace

TEST(ExpectedOutput, TheJobWritesItsCommittedFiles) {
    const char* job = std::getenv("PILE_EXPECTED_CASE");
    if (job == nullptr) GTEST_SKIP() << "PILE_EXPECTED_CASE names no job";
    const fs::path source = SOURCE_DIR / job, expected = EXPECTED_DIR / job;
    ASSERT_TRUE(fs::exists(source / "names.dat")) << source;
    const std::string report = names_record(source / "names.dat", 6), plot = names_record(source / "names.dat", 7);
    pile_test::TempWorkDir dir;
    for (const auto& entry : fs::directory_iterator(source)) fs::copy(entry.path(), entry.path().filename());
    std::int32_t result;
    {
        pile_test::ConsoleCapture console;
        pile_test::StderrCapture errors;
        result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
    }
    EXPECT_EQ(result, IVESKO_RESULT_COMPLETE);
    for (const std::string& name : {report, plot}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(fs::exists(expected / name)) << "no expected file: run tests/expected/update.sh";
        const std::string want = without_folder_and_date(pile_test::read_file((expected / name).string()));
        const std::string got = without_folder_and_date(pile_test::read_file(name));
        EXPECT_TRUE(got == want) << first_difference(want, got);
    }
}

// Without PILE_EXPECTED_CASE: every job of examples/ and bench/ has its
// folder under tests/expected/, and no folder there is left from a job that
// is gone.
TEST(ExpectedOutput, EveryJobHasItsFilesAndEveryFileItsJob) {
    if (std::getenv("PILE_EXPECTED_CASE") != nullptr) GTEST_SKIP();
    for (const std::string& job : jobs_in_the_tree()) {
        const fs::path names = SOURCE_DIR / job / "names.dat";
        for (std::size_t record : {6u, 7u}) {
            EXPECT_TRUE(fs::exists(EXPECTED_DIR / job / names_record(names, record))) << job << ": run tests/expected/update.sh";
        }
    }
    for (const char* group : {"examples", "bench"}) {
        if (!fs::exists(EXPECTED_DIR / group)) continue;
        for (const auto& entry : fs::directory_iterator(EXPECTED_DIR / group)) {
            EXPECT_TRUE(fs::exists(SOURCE_DIR / group / entry.path().filename() / "names.dat")) << entry.path();
        }
    }
}
