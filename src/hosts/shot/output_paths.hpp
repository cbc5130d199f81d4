#pragma once

#include <optional>
#include <string>

#include "hosts/shot/shot_options.hpp"

namespace zuduzoze {

// Why the outputs the options name cannot be written, if they cannot: a folder that is
// missing or closed to writing, a directory under the name, or the data file itself however
// it is named (path, symbolic link or hard link). Checked before the run, so a refused command
// leaves everything as it was, the data file included.
std::optional<std::string> refusedOutput(const ShotOptions& options, const std::string& dataFile);

// Where the bytes for an output path go: the file a symbolic link names, else the path.
std::string outputTarget(const std::string& path);

}  // namespace zuduzoze
