#pragma once
// The header of the report: which files the run used and when it ran.
#include "run/platform.hpp"

namespace pile {

void write_report_header();

// The time-stamp block of the header for a given time.
void write_time_stamp(const LocalTime& t);

}  // namespace pile
