#pragma once
// names.dat: the names of the run's files, and the check that no output of
// the run overwrites an input.

namespace pile {

// names.dat, with the console fallback for the first three names.
void read_names_file();

// Whether an output file of the run would overwrite one of its inputs or the
// other output; when so, the message has been written to standard error.
bool outputs_overwrite_inputs();

}  // namespace pile
