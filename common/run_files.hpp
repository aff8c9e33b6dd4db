#pragma once
// The files of a run, opened and closed by the run routine; the other parts
// of the engine write to the report and the plot-data file through these.
#include "common/text_file.hpp"

namespace pile {

struct OpenFilesRecord {
    TextFile names;
    TextFile report;
    TextFile input;
    TextFile plot;
    TextFile cpt;
};

extern OpenFilesRecord OpenFiles;

// Closes every file of the run that is still open, keeping what was written.
void close_run_files();

}  // namespace pile
