// The heading of the capacity tables: banner and three centred label lines.
#include <cmath>
#include <string>
#include <vector>

#include "common/constants.hpp"
#include "common/record_output.hpp"
#include "run/table_heading.hpp"

namespace pile {

namespace {
// Width of each label line in columns; the record puts five blanks before each line, so the labels
// fill report columns 6 to 83.
constexpr int HEADING_WIDTH = 78;
}  // namespace

// The labels must hold at least n entries, and n of zero or less gives a line of blanks. Each
// label is trimmed of trailing blanks and centred on a spacing of d = ceil(width/(n+1)). With
// width 78 and n 4, d is 16: "PILE LENGTH" (11 long, half 5) starts at column 11, and "SELF" as
// the third label starts at 3*16-2+1 = 47.
std::string center_labels(const std::vector<std::string>& labels, int n, int width) {
    std::string line(static_cast<std::size_t>(width), ' ');
    if (n <= 0) return line;
    // The spacing is worked out in single precision, as the report always has.
    const float quotient = static_cast<float>(width) / static_cast<float>(n + 1);
    const int d = static_cast<int>(std::ceil(quotient));
    for (int i = 1; i <= n; ++i) {
        const std::string& label = labels[static_cast<std::size_t>(i - 1)];
        std::size_t length = label.size();
        while (length > 0 && label[length - 1] == ' ') --length;
        const int h = static_cast<int>(length) / 2;
        // The first label sits one column further left than the others' rule.
        const int start = i == 1 ? d - h : i * d - h + 1;
        // Each label is copied with blanks to the end of the line; columns
        // outside the line are not written.
        for (int col = start; col <= width; ++col) {
            if (col < 1) continue;
            const std::size_t k = static_cast<std::size_t>(col - start);
            // Labels are written left to right, so a later label overwrites the blanks that
            // earlier ones left past their text.
            line[static_cast<std::size_t>(col - 1)] = k < length ? label[k] : ' ';
        }
    }
    return line;
}

void write_capacity_table_heading(TextFile& output, std::string_view title, std::int32_t unit_system,
                                  std::int32_t loading_type, double batter_angle, std::int32_t elevation_flag,
                                  double inside_diameter, std::int32_t closed_end, std::int32_t plug_condition) {
    // A batter angle within ZERO_FLOOR of zero counts as vertical. A battered pile gets an extra
    // leading pile-length column, and its next column reads DEPTH unless the elevation flag is 1.
    const bool vertical = std::fabs(batter_angle) < ZERO_FLOOR;
    std::string f1, f2;
    if (elevation_flag == 1) {
        f1 = "ELEVATION";
        f2 = "";
    } else if (vertical) {
        f1 = "PILE LENGTH";
        f2 = "BELOW GND.";
    } else {
        f1 = "DEPTH";
        f2 = "BELOW GND.";
    }
    // Unit system 1 gives feet and kips, and any other value gives metres and kilonewtons; the
    // padding is trimmed before centring.
    const std::string len = unit_system == 1 ? "FT.    " : "M.     ";
    const std::string frc = unit_system == 1 ? "KIP    " : "KN.    ";

    std::vector<std::string> l1, l2, l3;
    if (!vertical) {
        l1.push_back("PILE LENGTH");
        l2.push_back("BELOW GND.");
        l3.push_back(len);
    }
    l1.push_back(f1);
    l2.push_back(f2);
    l3.push_back(len);
    if (loading_type == 1) {
        l1.insert(l1.end(), {vertical ? "TOTAL SKIN" : "SKIN", "SELF", "ULTIMATE"});
        l2.insert(l2.end(), {"FRICTION", "WEIGHT", "CAPACITY"});
        l3.insert(l3.end(), {frc, frc, frc});
    } else {
        l1.insert(l1.end(), {"SKIN", "END", "ULTIMATE"});
        l2.insert(l2.end(), {"FRICTION", "BEARING", "CAPACITY"});
        l3.insert(l3.end(), {frc, frc, frc});
        // The plug-length column is added only for an inside diameter of at least ZERO_FLOOR, an
        // end that is not closed and plug condition 0, so the heading has four to six columns.
        const bool plug_column = inside_diameter >= ZERO_FLOOR && closed_end != 1 && plug_condition == 0;
        if (plug_column) {
            l1.push_back("PLUG");
            l2.push_back("LENGTH");
            l3.push_back(len);
        }
    }
    const int n = static_cast<int>(l1.size());
    const std::string line1 = center_labels(l1, n, HEADING_WIDTH);
    const std::string line2 = center_labels(l2, n, HEADING_WIDTH);
    const std::string line3 = center_labels(l3, n, HEADING_WIDTH);
    // Three blank lines come first, then the title between two rules of 22 asterisks at column 29,
    // a blank line, and the three label lines.
    write_record(output, "(/,/,/,28X,22('*'),/,28X,A,/,28X,22('*'),/,/,5X,A,/,5X,A,/,5X,A)",
                 {title, line1, line2, line3});
}

}  // namespace pile
