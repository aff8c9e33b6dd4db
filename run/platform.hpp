#pragma once
// The platform services of the run: file names made absolute and split, and
// the local date and time.
#include <string>
#include <string_view>

namespace pile {

// A file name made absolute and split; blank parts when it cannot be.
struct PathParts {
    std::string drive;
    std::string directory;
    std::string base_name;
    std::string extension;
};
PathParts split_file_name(std::string_view name);

struct LocalTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
LocalTime read_local_time();

}  // namespace pile
