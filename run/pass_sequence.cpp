// The two passes over the capacity methods.
#include "common/records.hpp"
#include "run/run_routines.hpp"

namespace pile {

void run_passes() {
    AnalysisState.pass_number = 1;
    while (AnalysisState.pass_number <= 2) {
        build_sublayers();
        AnalysisState.pass_number = AnalysisState.pass_number + 1;
    }
}

}  // namespace pile
