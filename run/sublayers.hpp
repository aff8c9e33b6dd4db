#pragma once
// The computation start of a run and the sublayers of each pass.

namespace pile {

// The computation start of a run: result columns zeroed, sublayer count,
// depth snapping, and the checks on the sublayers and the grid; false (after
// the message) when the run must end with result 1.
bool start_computation();
void snap_soil_depths();
// The sublayers of a pass and the grid's node count.
void build_sublayers();

}  // namespace pile
