#pragma once
// Helpers shared by the tests: a fresh working directory per test, files
// written and read as bytes, the records of a file, the blanks and
// right-justified fields that expected records are spelled with, and the
// reset of program-wide records. Nothing here needs GoogleTest (the
// benchmarks use it too): a helper given an impossible request throws, which
// fails the test that made it.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/records.hpp"

namespace pile_test {

// Creates a fresh folder under the system's temporary directory, named
// `prefix` and six random characters, and returns its path; it throws when
// none can be made.
std::string make_temp_folder(const std::string& prefix);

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

// The records of a file's bytes, each without its CR LF. Bytes after the
// last CR LF come as one more record, "<no CR LF: ...>", so that a
// comparison of records shows them.
std::vector<std::string> crlf_records(const std::string& bytes);

// Where `record` first stands in `records` at or after `from`; records.size()
// when it does not.
std::size_t index_of(const std::vector<std::string>& records, const std::string& record, std::size_t from = 0);

bool contains(const std::string& text, const std::string& part);

// n blanks (nX).
std::string blanks(int n);

// `text` right-justified in a field of `width` columns, as a number is
// written into its field. A text wider than the field is a fault of the
// test: it throws std::length_error.
std::string rj(const std::string& text, int width);

// Writes names.dat naming the four files (host records 1 to 4 filled in).
void write_names_file(const std::string& input, const std::string& report, const std::string& plot,
                      const std::string& cpt);

// Sets program-wide records back to their state before any run (all zero),
// as the engine's run start does.
template <typename... Records>
void reset_records(Records&... records) {
    (pile::reset_record(records), ...);
}

}  // namespace pile_test
