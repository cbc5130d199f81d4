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

// "--help" alone answers with the usage, "--version" alone with "<program> <version>" and a
// line end; any other command line gets none, and the program decides.
std::optional<InformationAnswer> answerInformationRequest(const std::vector<std::string>& args,
                                                          std::string_view program,
                                                          std::string_view version,
                                                          const std::string& usage);

// The window program's usage: its keys, files and exit statuses, ending in LF.
std::string windowUsage();

}  // namespace zuduzoze
