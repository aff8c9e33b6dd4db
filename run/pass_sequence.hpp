#pragma once
// The two passes over the capacity methods, and the hand-over of the chosen
// method's profiles to the load-transfer analysis.

namespace pile {

// The two passes over the capacity methods; false when the method chosen for
// load transfer did not run (the run then ends with result 1).
bool run_passes();

}  // namespace pile
