#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>

#include "hosts/shot/screen_snapshot.hpp"
#include "hosts/shot/shot_options.hpp"
#include "platform/posix/output_file.hpp"

namespace zuduzoze {

// The files the options ask for, opened before the run.
struct ShotOutputs {
    std::optional<OutputFile> png;
    std::optional<OutputFile> page;
    std::optional<OutputFile> text;
    std::optional<OutputFile> colours;
};

// Opens every output the options name, so that a command whose outputs cannot be written
// is refused before the run and leaves everything as it was, the data file included. The
// reason for the first that cannot be written, or that is the data file `dataFile` of the
// current directory, however it is named (path, symbolic link or hard link).
std::variant<ShotOutputs, std::string> openShotOutputs(const ShotOptions& options,
                                                       const std::string& dataFile);

// Writes every file. Each failure is reported on errors; the others are still written.
// Returns whether all were written.
bool writeShotFiles(ShotOutputs& outputs, const ScreenSnapshot& snapshot, std::ostream& errors);

}  // namespace zuduzoze
