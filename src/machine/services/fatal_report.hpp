#pragma once

#include <string>
#include <string_view>

namespace zuduzoze {

// The texts of the fatal-error report and of the key prompt that follows it, in Shift-JIS.

// The message of an error code, ending "(ERR=code)"; a code without a message of its own gets
// the text for an undefined error, which ends "(ERR=??)".
std::string_view messageText(int code);

// The prompt after a fatal report or a break: "press any key".
std::string_view keyPromptText();

// The report's position line: the numbered step ("10", or none before the trap exists), the
// module and the code position "1000:XXXX" of the stage that was running.
std::string positionLine(bool lineNumbered, int stage);

}  // namespace zuduzoze
