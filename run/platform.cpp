// The platform services of the run: file names made absolute and split, and
// the local date and time.
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "common/fixed_text.hpp"
#include "run/platform.hpp"

namespace pile {

#if defined(_WIN32)

// The C runtime's own path services: the full path of at most 260
// characters, split into drive, directory, base name and extension. Each part
// gets room for the whole path; the header cuts them to its widths.
PathParts split_file_name(std::string_view name) {
    PathParts parts;
    const std::string trimmed(trim_trailing_blanks(name));
    if (trimmed.empty()) return parts;
    constexpr std::size_t ROOM = 260 + 1;
    char full[ROOM];
    if (::_fullpath(full, trimmed.c_str(), ROOM) == nullptr) return parts;
    char drive[ROOM], directory[ROOM], base_name[ROOM], extension[ROOM];
    if (::_splitpath_s(full, drive, ROOM, directory, ROOM, base_name, ROOM, extension, ROOM) != 0) {
        return parts;
    }
    parts.drive = drive;
    parts.directory = directory;
    parts.base_name = base_name;
    parts.extension = extension;
    return parts;
}

#else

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

#endif

LocalTime read_local_time() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    LocalTime t;
#if defined(_WIN32)
    if (::localtime_s(&local, &now) != 0) return t;
#else
    if (localtime_r(&now, &local) == nullptr) return t;
#endif
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    t.second = local.tm_sec;
    return t;
}

}  // namespace pile
