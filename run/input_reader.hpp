#pragma once
// The reader of the input data file and the CPT profile.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pile {

// The input reader's own lists back to their state when the library is
// loaded.
void reset_input_reader();

// The input data file and the CPT profile, from their open files.
void read_input_data_file();
void read_cpt_profile();
// The reals of the pile-data line; the count is stored beside them.
void parse_real_list(std::string_view line, std::vector<double>& values, std::int32_t& count);
double get_optional_value(const std::vector<double>& values, std::int32_t count, std::int32_t n, double fallback);
// The pile-data values that had to become integers and did not fit.
void check_pile_data_conversions();
// The first value of the input data file, then of the CPT profile, that was
// written as INF or NaN, wherever it stands and whatever became of it.
void check_non_finite_tokens();
// The name of a soil point's first ('a') or second ('b') record in messages.
std::string soil_record(int i, char part);

}  // namespace pile
