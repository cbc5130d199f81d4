#pragma once

#include <string>
#include <string_view>

namespace zuduzoze {

// Shift-JIS text as UTF-8, for a terminal; ASCII stays ASCII (0x5C is the backslash).
// Bytes that do not convert become U+FFFD.
std::string shiftJisToUtf8(std::string_view shiftJis);

}  // namespace zuduzoze
