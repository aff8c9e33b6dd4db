#pragma once
// The heading of the capacity tables: banner and three centred label lines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pile {

struct TextFile;

// The labels placed on a line of `width` columns, centred over the columns.
std::string center_labels(const std::vector<std::string>& labels, int n, int width);
void write_capacity_table_heading(TextFile& output, std::string_view title, std::int32_t unit_system,
                                  std::int32_t loading_type, double batter_angle, std::int32_t elevation_flag,
                                  double inside_diameter, std::int32_t closed_end, std::int32_t plug_condition);

}  // namespace pile
