// A fuzz target of the engine (libFuzzer): each input becomes one file of a
// run (the input data file, the CPT profile or names.dat, chosen when the
// target is built), the other files are those of an example, and IVESKO runs
// on them in a private working folder, as a host calls it. Findings: a crash
// or a sanitizer report, a result outside 0 to 3, result 0 with a field
// written from NaN or an infinity, an internal error (an index outside an
// array, which the engine turns into result 3), and (through libFuzzer's
// -timeout) a run longer than a second.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "common/record_output.hpp"
#include "run/ivesko.h"
#include "run/run_pile_analysis.hpp"

namespace {

#define PILE_FUZZED_INPUT_DATA 1
#define PILE_FUZZED_CPT_PROFILE 2
#define PILE_FUZZED_NAMES_FILE 3

std::string g_input_data;
std::string g_cpt_profile;
std::string g_folder;
int g_report_fd = 2;  // standard error as it was before libFuzzer took it

std::string file_contents(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}

void write_file(const char* name, const std::string& text) {
    write_file(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

[[noreturn]] void finding(const char* what, std::int32_t result) {
    dprintf(g_report_fd, "fuzz_target: FINDING: %s (result %d)\n", what, static_cast<int>(result));
    std::abort();
}

#if PILE_FUZZED_FILE == PILE_FUZZED_NAMES_FILE
// A names.dat whose names could lead outside the private folder is passed
// over: the engine opens whatever file a name gives.
bool names_stay_in_the_folder(const std::uint8_t* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '/' || data[i] == '\\' || data[i] == ':') return false;
    }
    return true;
}
#else
const char* const NAMES_FILE = "HOST\r\nfuzz\r\npile\r\n1\r\npile.dat\r\npile.out\r\npile.plt\r\ncpt.dat\r\n";
#endif

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_report_fd = dup(2);
    const std::string example = std::string(PILE_EXAMPLES_DIR) + "/pipe_pile_api/";
    g_input_data = file_contents(example + "pile.dat");
    g_cpt_profile = file_contents(example + "cpt.dat");
    if (g_input_data.empty() || g_cpt_profile.empty()) {
        dprintf(g_report_fd, "fuzz_target: cannot read the example in %s\n", example.c_str());
        std::exit(1);
    }
#if PILE_FUZZED_FILE == PILE_FUZZED_CPT_PROFILE
    // The cone-penetration methods selected and switched on, so that the
    // profile is used as well as read.
    const std::string methods = "\n0  0  0  1  0  0  0  0  0";
    const std::size_t at = g_input_data.find(methods);
    const std::size_t options = g_input_data.rfind("4  0  0", at);
    if (at == std::string::npos || options == std::string::npos) {
        dprintf(g_report_fd, "fuzz_target: the example's method records have changed\n");
        std::exit(1);
    }
    g_input_data.replace(at, methods.size(), "\n0  0  0  1  0  1  1  1  1");
    g_input_data.replace(options, 7, "4  1  0");
#endif
    // A private working folder, in memory where there is one.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string folder = std::string(base) + "/pile_fuzz_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr || chdir(folder.c_str()) != 0) {
        dprintf(g_report_fd, "fuzz_target: cannot make a working folder in %s\n", base);
        std::exit(1);
    }
    // The folder goes when the target ends normally; after a finding it
    // stays, with the files of the run that found it.
    g_folder = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_folder, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
#if PILE_FUZZED_FILE == PILE_FUZZED_INPUT_DATA
    write_file("names.dat", NAMES_FILE);
    write_file("pile.dat", data, size);
    write_file("cpt.dat", g_cpt_profile);
#elif PILE_FUZZED_FILE == PILE_FUZZED_CPT_PROFILE
    write_file("names.dat", NAMES_FILE);
    write_file("pile.dat", g_input_data);
    write_file("cpt.dat", data, size);
#elif PILE_FUZZED_FILE == PILE_FUZZED_NAMES_FILE
    if (!names_stay_in_the_folder(data, size)) return -1;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path(), ec);
    write_file("names.dat", data, size);
    write_file("pile.dat", g_input_data);
    write_file("cpt.dat", g_cpt_profile);
#else
#error "PILE_FUZZED_FILE names the file the target fuzzes"
#endif
    const long internal_errors = pile::internal_error_count();
    const std::int32_t result = IVESKO(IVESKO_FIRST_VALUE, IVESKO_SECOND_VALUE);
    if (result < 0 || result > 3) finding("a result outside 0 to 3", result);
    // An index outside an array or a layout given the wrong values: the run
    // ended with result 3, but the fault is the engine's.
    if (pile::internal_error_count() != internal_errors) finding("an internal error", result);
    if (result == 0 && pile::written_field_counts().non_finite > 0) {
        finding("result 0 after a field written from NaN or an infinity", result);
    }
    return 0;
}
