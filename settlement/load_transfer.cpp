// The one instance of each record of the load transfer and settlement
// (settlement/load_transfer.hpp), in a source of their own because the
// curves, the solver, the load-settlement section and the verification
// curves all write them and none of them owns them.
#include "settlement/load_transfer.hpp"

namespace pile {

TzCurveTableRecord TzCurveTable;
QzCurveRecord QzCurve;
PileSectionTableRecord PileSectionTable;
LoadSettlementCurveRecord LoadSettlementCurve;
TzSolverStateRecord TzSolverState;

}  // namespace pile
