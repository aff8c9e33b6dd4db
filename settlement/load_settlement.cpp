// The load-settlement section of the report: the notes closing the capacity
// tables, the banner, the solver's curves and the load-settlement table.
#include "settlement/load_settlement.hpp"

#include "common/record_output.hpp"
#include "common/records.hpp"
#include "common/run_files.hpp"
#include "settlement/load_transfer.hpp"
#include "settlement/solver.hpp"

namespace pile {

// The table is printed only after solve_load_transfer(1) returns, and it reads its rows from
// LoadSettlementCurve, so the solve must come first.
void run_load_settlement_analysis() {
    TextFile& report = OpenFiles.report;
    write_record(report, "(/,/,12X,'NOTES:',/,12X,'- AN ASTERISK IS PLACED IN THE END-BEARING COLUMN',/,12X,"
                         "'  IF THE TIP RESISTANCE IS CONTROLLED BY THE FRICTION',/,12X,"
                         "'  OF SOIL PLUG INSIDE AN OPEN-ENDED PIPE PILE.',/)");
    // The buoyancy note is added only for tension loading, whose self-weight column can be
    // negative.
    if (AnalysisOptions.loading_type == LoadingType::TENSION) {
        write_record(report, "(/,12X,'- A NEGATIVE SELF-WEIGHT VALUE IS DUE TO THE',/,12X,'  BOUYANCY EFFECT.',/)");
    }
    write_record(report, "(/,/,16X,'*************************************************',/,16X,"
                         "'* COMPUTE LOAD-DISTRIBUTION AND LOAD-SETTLEMENT *',/,16X,"
                         "'* CURVES FOR AXIAL LOADING                      *',/,16X,"
                         "'*************************************************',/,/)");

    solve_load_transfer(1);

    const bool english = AnalysisOptions.unit_system == UnitSystem::ENGLISH;
    write_record(report, "(/,/,/,22X,'LOAD VERSUS SETTLEMENT CURVE',/,22X,'****************************')");
    write_record(report, "(/,/,/,8X,'TOP  LOAD     TOP MOVEMENT       TIP  LOAD ',5X,'TIP MOVEMENT')");
    // English movements take the small length label, while metric movements use the same length
    // label as the loads' lengths elsewhere.
    if (english) {
        write_record(report, "(11X,A3,13X,A3,14X,A3,12X,A3)",
                     {UnitLabels.force, UnitLabels.small_length, UnitLabels.force, UnitLabels.small_length});
    } else {
        write_record(report, "(11X,A3,13X,A3,14X,A3,12X,A3)",
                     {UnitLabels.force, UnitLabels.length, UnitLabels.force, UnitLabels.length});
    }
    // The row layout is parsed once and reused, and each row goes to both the report and the plot
    // file.
    const RecordLayout row = parse_layout("(E17.4,E16.4,E16.4,E16.4)");
    for (int m = 1; m <= LoadSettlementCurve.movement_count; ++m) {
        // In English units both loads are divided by 1000 before printing, and movements are
        // printed as stored. Rows run from 1 to movement_count, so a count of zero prints only the
        // headings.
        const double top = english ? LoadSettlementCurve.top_load[m] / 1000.0 : LoadSettlementCurve.top_load[m];
        const double tip = english ? LoadSettlementCurve.tip_load[m] / 1000.0 : LoadSettlementCurve.tip_load[m];
        write_record_to_both(report, OpenFiles.plot, row,
                             {top, LoadSettlementCurve.top_movement[m], tip, LoadSettlementCurve.tip_movement[m]});
    }
}

}  // namespace pile
