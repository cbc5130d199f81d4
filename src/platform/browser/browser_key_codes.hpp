#pragma once

#include <string_view>

namespace zuduzoze {

// The USB HID usage of a KeyboardEvent.code name ("KeyA", "Numpad7", "IntlYen"); 0 for a
// name the table does not know.
int keyUsage(std::string_view code);

}  // namespace zuduzoze
