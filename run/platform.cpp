// The platform services of the run: file names made absolute and split, and
// the local date and time.
#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/fixed_text.hpp"
#include "run/run_routines.hpp"

namespace pile {

namespace {
constexpr std::size_t MAX_PATH_LENGTH = 260;
}

PathParts split_file_name(std::string_view name) {
    PathParts parts;
    const std::string_view trimmed = trim_trailing_blanks(name);
    if (trimmed.empty()) return parts;
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(trimmed), ec);
    if (ec) return parts;
    absolute = absolute.lexically_normal();
    const std::string full = absolute.string();
    if (full.size() > MAX_PATH_LENGTH) return parts;
    // This platform has no drive letters: the drive part stays blank.
    const std::string file = absolute.filename().string();
    parts.directory = full.substr(0, full.size() - file.size());
    std::size_t dot = file.rfind('.');
    if (dot == std::string::npos || dot == 0) {
        parts.base_name = file;
    } else {
        parts.base_name = file.substr(0, dot);
        parts.extension = file.substr(dot);
    }
    return parts;
}

LocalTime read_local_time() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalTime t;
    if (localtime_r(&now, &local) == nullptr) return t;
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}

}  // namespace pile
