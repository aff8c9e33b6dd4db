// The one instance of each record of the run control (run/run_records.hpp),
// defined apart from the routines that fill them: the sublayer builder, the
// tables and the pass sequence share them, and none of those owns them.
#include "run/run_records.hpp"

namespace pile {

ResultColumnsRecord ResultColumns;
SublayerSetupRecord SublayerSetup;
HandOverRecord HandOver;

}  // namespace pile
