// names.dat: the names of the run's files, with the console fallback.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/free_input.hpp"
#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_abort.hpp"
#include "common/run_files.hpp"
#include "run/names_file.hpp"

namespace pile {

namespace {

// The file of file names, in the working directory.
constexpr std::string_view NAMES_FILE = "names.dat";

// A file name ends at its first NUL byte for the system that opens it, so
// two names that differ only after one would pass the same-file check and
// open as one file: such a name is refused before any file is opened. Zero
// bytes after the name's last character are padding, trimmed like blanks.
void refuse_nul_in_name(std::string_view name, std::string_view record) {
    const std::string_view trimmed = trim_trailing_blanks(name);
    if (trimmed.find('\0') == std::string_view::npos) return;
    const std::string shown = shown_text(trimmed);
    const std::string where(record);
    std::fprintf(stderr, "IVESKO: the %s '%s' holds a NUL byte, which no file name can hold; nothing was written\n",
                 where.c_str(), shown.c_str());
    std::fflush(stderr);
    throw RunAbort{RESULT_CHECK_FAILED};
}

// One console answer of up to 255 characters. With no console to read from
// (end of input) the run cannot go on: that is a read failure.
void ask_console(std::string_view prompt, FixedText<FILE_NAME_LENGTH>& target, std::string_view record) {
    write_record(console_output(), prompt);
    std::string answer;
    switch (try_read_text_record(console_input(), FILE_NAME_LENGTH, answer)) {
        case TextReadStatus::Ok:
            refuse_nul_in_name(answer, record);
            target.assign(answer);
            return;
        case TextReadStatus::EndOfFile: read_failure(READ_END_OF_FILE, "console");
        case TextReadStatus::Error: read_failure(READ_ERROR, "console");
    }
}

// The name made absolute first: weakly_canonical keeps a relative name
// relative when no leading part of it exists yet, so "new.out" and
// "./new.out" would otherwise compare unequal.
std::filesystem::path comparable_path(std::string_view name) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(std::filesystem::path(name), ec);
    if (ec) p = std::filesystem::path(name);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(p, ec);
    if (!ec) return canonical;
    return p.lexically_normal();
}

bool same_file(std::string_view a, std::string_view b) {
    if (a.empty() || b.empty()) return false;
    std::error_code ec;
    if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
    return comparable_path(a) == comparable_path(b);
}

}  // namespace

void read_names_file() {
    TextFile& names = OpenFiles.names;
    open_text_file(names, NAMES_FILE, FileMode::Read);
    // Records 1 to 4 belong to the host; record 4 must hold an integer.
    (void)read_text_record(names, 12, "HOST RECORD 1");
    (void)read_text_record(names, 256, "HOST RECORD 2");
    (void)read_text_record(names, 256, "HOST RECORD 3");
    std::int32_t host_value = 0;
    read_free_values(names, {&host_value}, "HOST RECORD 4 (AN INTEGER)");

    FixedText<FILE_NAME_LENGTH>* targets[] = {&RunFiles.input_file_name, &RunFiles.report_file_name,
                                              &RunFiles.plot_file_name, &RunFiles.cpt_file_name};
    const char* records[] = {"NAME OF THE INPUT DATA FILE (RECORD 5)", "NAME OF THE REPORT FILE (RECORD 6)",
                             "NAME OF THE PLOT-DATA FILE (RECORD 7)", "NAME OF THE CPT PROFILE FILE (RECORD 8)"};
    for (int k = 0; k < 4; ++k) {
        std::string name;
        TextReadStatus s = try_read_text_record(names, FILE_NAME_LENGTH, name);
        if (s == TextReadStatus::EndOfFile) record_read_failure(names, READ_END_OF_FILE, records[k], 0);
        if (s == TextReadStatus::Error) {
            close_text_file(names);
            ask_console("(/,/,7X,'ENTER A FILE NAME FOR YOUR INPUT FILE.',/,' ENTER >')", RunFiles.input_file_name,
                        "CONSOLE ANSWER FOR THE INPUT DATA FILE");
            ask_console("(/,/,7X,'ENTER A FILE NAME FOR YOUR OUTPUT FILE.',/,' ENTER >')", RunFiles.report_file_name,
                        "CONSOLE ANSWER FOR THE REPORT FILE");
            ask_console("(/,/,7X,'ENTER A FILE NAME FOR YOUR GRAPHIC DATA FILE.',/,' ENTER >')",
                        RunFiles.plot_file_name, "CONSOLE ANSWER FOR THE PLOT-DATA FILE");
            return;
        }
        refuse_nul_in_name(name, records[k]);
        targets[k]->assign(name);
    }
    close_text_file(names);
}

bool outputs_overwrite_inputs() {
    std::string input(RunFiles.input_file_name.trimmed());
    std::string report(RunFiles.report_file_name.trimmed());
    std::string plot(RunFiles.plot_file_name.trimmed());
    std::string cpt(RunFiles.cpt_file_name.trimmed());
    const std::string names(NAMES_FILE);
    struct Pair { const std::string* output; const std::string* other; const char* output_role; const char* other_role; };
    const Pair pairs[] = {
        {&report, &input, "report file", "input data file"},
        {&report, &cpt, "report file", "CPT profile file"},
        {&plot, &input, "plot-data file", "input data file"},
        {&plot, &cpt, "plot-data file", "CPT profile file"},
        {&report, &plot, "report file", "plot-data file"},
        {&report, &names, "report file", "file of file names"},
        {&plot, &names, "plot-data file", "file of file names"},
    };
    for (const Pair& p : pairs) {
        if (same_file(*p.output, *p.other)) {
            std::fprintf(stderr, "IVESKO: the %s '%s' names the same file as the %s '%s'; nothing was written\n",
                         p.output_role, shown_text(*p.output).c_str(), p.other_role,
                         shown_text(*p.other).c_str());
            std::fflush(stderr);
            return true;
        }
    }
    return false;
}

}  // namespace pile
