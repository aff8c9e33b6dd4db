#pragma once
// Helpers shared by the tests: a fresh working directory per test, files
// written and read as bytes, and a run of the engine in that directory.
#include <cstdint>
#include <string>
#include <type_traits>

namespace pile_test {

// Creates a fresh temporary directory and makes it the working directory;
// the destructor returns to the previous one and removes the directory.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::string previous_;
};

void write_file(const std::string& name, const std::string& bytes);
std::string read_file(const std::string& name);
bool file_exists(const std::string& name);

// Lines joined with CR LF, a CR LF after the last one too.
std::string crlf_lines(std::initializer_list<std::string> lines);

// Writes names.dat naming the four files (host records 1 to 4 filled in).
void write_names_file(const std::string& input, const std::string& report, const std::string& plot,
                      const std::string& cpt);

// Sets program-wide records back to their state before any run (all zero),
// from one blank copy per record type rather than a large temporary.
template <typename... Records>
void reset_records(Records&... records) {
    auto reset = [](auto& record) {
        using Record = std::remove_reference_t<decltype(record)>;
        static const Record blank{};
        record = blank;
    };
    (reset(records), ...);
}

}  // namespace pile_test
