// The open files of a run, one instance for the whole engine: the run routine
// opens them and closes them here, whatever way the run ends, and every other
// part writes to the report and the plot-data file through them.
#include "common/run_files.hpp"

namespace pile {

OpenFilesRecord OpenFiles;

void close_run_files() {
    close_text_file(OpenFiles.names);
    close_text_file(OpenFiles.input);
    close_text_file(OpenFiles.cpt);
    close_text_file(OpenFiles.report);
    close_text_file(OpenFiles.plot);
}

}  // namespace pile
