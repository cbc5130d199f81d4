#pragma once

#include <string_view>

namespace zuduzoze {

// Where the services print their reports: the text layer of the machine's screen.
class TextOutput {
public:
    virtual ~TextOutput() = default;
    // Shift-JIS text at the cursor; lineEnd advances the line after it.
    virtual void printText(std::string_view text, bool lineEnd) = 0;
};

}  // namespace zuduzoze
