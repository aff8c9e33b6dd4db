#pragma once
// Set-up shared by the tests of single capacity-method routines: cleared
// records and a pile over uniform sublayers.
#include "common/records.hpp"
#include "test_support.hpp"

namespace pile_test {

// Every record that a method routine reads or writes, as in a fresh process.
inline void clear_method_records() {
    reset_records(pile::PileInput, pile::AnalysisOptions, pile::AnalysisState, pile::MethodFlags, pile::SoilProfile,
                  pile::SublayerProfile, pile::DepthGrid, pile::MethodProfiles, pile::PlugState);
}

// A steel pipe of outside diameter `od` (in or mm) over `sublayers`
// sublayers dv thick and `nodes` grid nodes dv apart, in compression, LRFD
// friction factors 1.0, no friction limits. The soil of the sublayers is left
// to the test.
inline void uniform_sublayers(int units, double od, int sublayers, int nodes, double dv) {
    using namespace pile;
    AnalysisOptions.unit_system = units;
    AnalysisOptions.length_increment = dv;
    AnalysisOptions.vertical_increment = dv;
    AnalysisOptions.loading_type = LoadingType::COMPRESSION;
    AnalysisOptions.tension_reduction_factor = 1.0;
    PileInput.pile_type = PileType::STEEL_PIPE;
    PileInput.outside_diameter = od;
    PileInput.pile_length = (nodes - 1) * dv;
    SublayerProfile.count = sublayers;
    for (int i = 1; i <= sublayers; ++i) {
        SublayerProfile.top_depth[i] = (i - 1) * dv;
        SublayerProfile.bottom_depth[i] = i * dv;
        SublayerProfile.thickness[i] = dv;
        SublayerProfile.lrfd_friction_factor[i] = 1.0;
        SublayerProfile.max_unit_friction[i] = NO_LIMIT_VALUE;
    }
    DepthGrid.point_count = nodes;
}

}  // namespace pile_test
