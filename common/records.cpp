// The one instance of each program-wide record, and their reset to the
// state they have when the library is loaded. The records are plain globals
// so that every routine reaches them as the engine's design has it; resetting
// them all in one place keeps a run from depending on the runs before it.
#include "common/records.hpp"

namespace pile {

PileInputRecord PileInput;
AnalysisOptionsRecord AnalysisOptions;
AnalysisStateRecord AnalysisState;
MethodFlagsRecord MethodFlags;
SoilProfileRecord SoilProfile;
CptProfileRecord CptProfile;
AreaTableRecord AreaTable;
VerificationDepthsRecord VerificationDepths;
TzMultiplierTableRecord TzMultiplierTable;
TipMovementListRecord TipMovementList;
QzMultipliersRecord QzMultipliers;
SublayerProfileRecord SublayerProfile;
DepthGridRecord DepthGrid;
MethodProfilesRecord MethodProfiles;
PlugStateRecord PlugState;
UnitLabelsRecord UnitLabels;
RunFilesRecord RunFiles;
ReportMarksRecord ReportMarks;
ReportTitleRecord ReportTitle;
PileDataValuesRecord PileDataValues;

void reset_shared_records() {
    reset_record(PileInput);
    reset_record(AnalysisOptions);
    reset_record(AnalysisState);
    reset_record(MethodFlags);
    reset_record(SoilProfile);
    reset_record(CptProfile);
    reset_record(AreaTable);
    reset_record(VerificationDepths);
    reset_record(TzMultiplierTable);
    reset_record(TipMovementList);
    reset_record(QzMultipliers);
    reset_record(SublayerProfile);
    reset_record(DepthGrid);
    reset_record(MethodProfiles);
    reset_record(PlugState);
    reset_record(UnitLabels);
    reset_record(RunFiles);
    reset_record(ReportMarks);
    reset_record(ReportTitle);
    reset_record(PileDataValues);
}

void set_unit_labels_for(std::int32_t unit_system) {
    if (unit_system == UnitSystem::ENGLISH) {
        UnitLabels.length.assign("FT.");
        UnitLabels.small_length.assign("IN.");
        UnitLabels.force.assign("KIP");
        UnitLabels.stress.assign("KSF");
        UnitLabels.unit_weight.assign("LB/FT^3");
        UnitLabels.area.assign("IN2");
    } else {
        UnitLabels.length.assign("M. ");
        UnitLabels.small_length.assign("MM.");
        UnitLabels.force.assign("KN.");
        UnitLabels.stress.assign("KPA");
        UnitLabels.unit_weight.assign("KN/M^3 ");
        UnitLabels.area.assign("M2 ");
    }
}

}  // namespace pile
