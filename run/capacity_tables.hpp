#pragma once
// Capacity tables of the report and capacity rows of the plot-data file.
#include <cstdint>
#include <string>
#include <string_view>

#include "common/fixed_array.hpp"
#include "common/records.hpp"

namespace pile {

struct TextFile;

// The depth (or elevation) and length (or elevation) of each node.
void make_depth_column(Array1<double, MAX_GRID_NODES>& result, const Array1<double, MAX_GRID_NODES>& lengths, int n,
                       double batter_angle, double reference_elevation, std::int32_t elevation_option);
void make_length_column(Array1<double, MAX_GRID_NODES>& result, const Array1<double, MAX_GRID_NODES>& lengths, int n,
                        double batter_angle, double reference_elevation, std::int32_t elevation_option);

// Nodes printed in every table: 1, 1 + p, 1 + 2p, ... and the last node.
int printed_row_count(int n, int p);

// The plot-data header: curves that follow, rows per curve, unit system,
// load-transfer method.
void write_plot_header(bool user_values_present);

// The table of one method, by ListedMethod, and the saving of its hand-over
// values. `write_table` false saves the values without printing.
void write_method_table(int listed_method, bool write_table);

// The headings that the user-units, FUGRO and UWA tables write themselves.
void write_own_table_heading(int listed_method);

}  // namespace pile
