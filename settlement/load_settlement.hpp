#pragma once
// The load-settlement section of the report, which runs the solver.

namespace pile {

void run_load_settlement_analysis();

}  // namespace pile
