// The one instance of each work record of the end bearing: defined here,
// beside their header, rather than in one of the several routines that
// write them.
#include "capacity/end_bearing_records.hpp"

namespace pile {

SublayerResultsRecord SublayerResults;
PlugWorkRecord PlugWork;

}  // namespace pile
