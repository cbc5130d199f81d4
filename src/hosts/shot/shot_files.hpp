#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>

#include "hosts/shot/screen_snapshot.hpp"
#include "hosts/shot/shot_options.hpp"

namespace zuduzoze {

// Creates or replaces the file with exactly these bytes, all at once: they go to a temporary
// file beside it that takes its place only when complete, so a failure leaves no part of them
// and an existing file as it was. A symbolic link keeps pointing where it did. On failure, a
// message naming the file and the reason.
std::optional<std::string> writeWholeFile(const std::string& path, std::span<const char> bytes);

// Writes every file the options ask for. Each failure is reported on errors; the others are
// still written. Returns whether all were written.
bool writeShotFiles(const ShotOptions& options, const ScreenSnapshot& snapshot,
                    std::ostream& errors);

}  // namespace zuduzoze
