// The examples of examples/, each run as a host runs it: IVESKO twice in one
// process in a copy of the example's folder. Each run must go through to the
// end (result 0) without a field written from NaN or an infinity and without
// a field filled with asterisks, and the second run must write what the first
// wrote (but for the date and time of the analysis). ctest runs one example
// per test, named by PILE_EXAMPLE_DIR; without it every example is run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/record_output.hpp"
#include "run/ivesko.h"
#include "run_fixtures.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> examples_to_run() {
    if (const char* one = std::getenv("PILE_EXAMPLE_DIR")) return {fs::path(one)};
    std::vector<fs::path> all;
    for (const auto& entry : fs::directory_iterator(PILE_EXAMPLES_DIR)) {
        if (fs::exists(entry.path() / "names.dat")) all.push_back(entry.path());
    }
    return all;
}

// The report's date and time line, which differs from run to run.
std::string without_date_line(const std::string& text) {
    const std::string lead = "\r\n               Date:  ";
    const std::size_t at = text.find(lead);
    if (at == std::string::npos) return text;
    const std::size_t end = text.find("\r\n", at + lead.size());
    return text.substr(0, at + lead.size()) + "(date and time)" + (end == std::string::npos ? "" : text.substr(end));
}

// Every file of the working directory after a run.
std::map<std::string, std::string> folder_files() {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::current_path())) {
        const std::string name = entry.path().filename().string();
        files[name] = without_date_line(pile_test::read_file(name));
    }
    return files;
}

}  // namespace

TEST(Example, RunsToTheEndAndASecondRunInTheProcessWritesTheSameFiles) {
    const std::vector<fs::path> examples = examples_to_run();
    ASSERT_FALSE(examples.empty());
    for (const fs::path& example : examples) {
        SCOPED_TRACE(example.filename().string());
        ASSERT_TRUE(fs::exists(example / "names.dat")) << example;
        pile_test::TempWorkDir dir;
        std::size_t example_files = 0;
        for (const auto& entry : fs::directory_iterator(example)) {
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
            ++example_files;
        }
        std::map<std::string, std::string> files[2];
        std::string console[2], errors[2];
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first run" : "second run");
            std::int32_t result;
            {
                pile_test::ConsoleCapture capture;
                pile_test::StderrCapture error_capture;
                result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
                console[run] = capture.output();
                errors[run] = error_capture.text();
            }
            EXPECT_EQ(result, IVESKO_RESULT_COMPLETE) << errors[run];
            EXPECT_EQ(errors[run], "");
            EXPECT_EQ(pile::written_field_counts().non_finite, 0);
            EXPECT_EQ(pile::written_field_counts().filled_with_asterisks, 0);
            files[run] = folder_files();
        }
        EXPECT_EQ(console[1], console[0]);
        EXPECT_EQ(files[1].size(), files[0].size());
        for (const auto& [name, text] : files[0]) {
            EXPECT_TRUE(files[1][name] == text) << name << " differs in the second run";
        }
        // The run wrote its report and its plot-data file beside the inputs.
        EXPECT_EQ(files[0].size(), example_files + 2);
    }
}
