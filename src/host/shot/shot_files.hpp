#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "host/shot/screen_snapshot.hpp"
#include "host/shot/shot_options.hpp"

namespace zuduzoze {

// Creates or replaces the file with exactly these bytes; on failure, a message naming the
// file and the reason.
std::optional<std::string> writeWholeFile(const std::string& path, std::span<const char> bytes);

// Writes every file the options ask for. Each failure is reported on errors; the others are
// still written. Returns whether all were written.
bool writeShotFiles(const ShotOptions& options, const ScreenSnapshot& snapshot,
                    std::ostream& errors);

}  // namespace zuduzoze
