#pragma once

#include <iosfwd>

#include "hosts/shot/shot_files.hpp"
#include "hosts/shot/shot_options.hpp"

namespace zuduzoze {

// Runs the program once headless in the current directory as the options say, then writes
// the outputs opened for them. Fatal reports and write failures go to errors. Returns the exit
// status: the program's, or 1 if a file could not be written.
int runShot(const ShotOptions& options, ShotOutputs& outputs, std::ostream& errors);

}  // namespace zuduzoze
