#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zuduzoze {

// What a command line that asks only for information gets on standard output.
struct InformationAnswer {
    std::string text;
};

// "--help" alone answers with the usage, "--version" alone with the version line; any other
// command line gets none, and the program decides.
std::optional<InformationAnswer> answerInformationRequest(const std::vector<std::string>& args,
                                                          std::string_view program,
                                                          const std::string& usage);

// "<program> <version>" and a line end.
std::string versionLine(std::string_view program);

// The window program's usage: its keys, files and exit statuses, ending in LF.
std::string windowUsage();

}  // namespace zuduzoze
