#pragma once
// The run routine and what it runs a run with: the stages that catch what
// would end the run, the count of internal faults, and the reset of every
// record before a run.
#include <cstdint>
#include <functional>

namespace pile {

// Carries out one run; leaves 0, 1 (an input check stopped it) or 3 (a read
// failure) in `result`.
void run_pile_analysis(std::int32_t& result);

// Runs one stage of a run. A stage that ends the run early (a read failure,
// an input check) leaves its result code; an internal fault (an index outside
// an array, a record layout given a value it has no field for) leaves 3,
// with its message on standard error. Nothing is thrown past it.
void run_stage(std::int32_t& result, const std::function<void()>& stage);
// The internal faults caught so far in the process: each is a fault of the
// engine to be found (the fuzz targets count them as findings).
long internal_error_count();

// Every record of the engine back to its state when the library is loaded,
// so that a run never depends on the runs before it in the process.
void reset_run_records();

}  // namespace pile
