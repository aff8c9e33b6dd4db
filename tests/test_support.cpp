// Helpers shared by the tests (see test_support.hpp).
#include "test_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace pile_test {

// mkdtemp fills in the six X characters in place, so the writable buffer of templ becomes the
// returned path; any failure, such as a missing temporary directory, throws instead of returning.
std::string make_temp_folder(const std::string& prefix) {
    std::string templ = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    if (mkdtemp(templ.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + templ);
    return templ;
}

// The old working directory is read before switching, because once current_path changes the
// destructor could no longer find its way back.
TempWorkDir::TempWorkDir() {
    previous_ = std::filesystem::current_path().string();
    path_ = make_temp_folder("pile_test_");
    std::filesystem::current_path(path_);
}

// The error_code overloads keep the destructor from throwing; it leaves the folder first so that
// remove_all does not delete the process's own working directory.
TempWorkDir::~TempWorkDir() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void write_file(const std::string& name, const std::string& bytes) {
    // Binary mode writes CR and LF exactly as given, and trunc lets a shorter text replace a
    // longer one.
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string read_file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool file_exists(const std::string& name) { return std::filesystem::exists(name); }

std::string crlf_lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

std::vector<std::string> crlf_records(const std::string& bytes) {
    std::vector<std::string> records;
    std::size_t pos = 0;
    // "a\r\nb" yields "a", then pos 3 finds no further CR LF and ends the loop.
    for (std::size_t end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
        records.push_back(bytes.substr(pos, end - pos));
    // For "a\r\nb" this adds "<no CR LF: b>"; an empty input gives no records at all.
    if (pos < bytes.size()) records.push_back("<no CR LF: " + bytes.substr(pos) + ">");
    return records;
}

std::size_t index_of(const std::vector<std::string>& records, const std::string& record, std::size_t from) {
    for (std::size_t i = from; i < records.size(); ++i) {
        if (records[i] == record) return i;
    }
    return records.size();
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// rj("12", 5) gives "   12". A negative width throws before the cast to size_t could turn it into
// a huge field.
std::string rj(const std::string& text, int width) {
    if (width < 0 || text.size() > static_cast<std::size_t>(width))
        throw std::length_error("\"" + text + "\" is wider than a field of " + std::to_string(width));
    return blanks(width - static_cast<int>(text.size())) + text;
}

void write_names_file(const std::string& input, const std::string& report, const std::string& plot,
                      const std::string& cpt) {
    // Eight CR LF records; the four file names follow the four fixed host records.
    write_file("names.dat", crlf_lines({"HOST", "project", "pile", "1", input, report, plot, cpt}));
}

}  // namespace pile_test
