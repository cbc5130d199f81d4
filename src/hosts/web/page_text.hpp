#pragma once

#include <string>
#include <string_view>

namespace zuduzoze {
class ScreenView;
}

// What the screen says, as text for a person who does not see the canvas.
namespace zuduzoze::web {

// The text without the blanks around it.
std::string trimmed(std::string_view text);

// A text row as UTF-8, trimmed.
std::string rowText(const ScreenView& view, int row);

// The start and the elapsed count as the panel shows them at this moment, on one line:
// "since 2020/1/1 9:30:0, passed 1 years 5 months ..."; empty while the panel shows no start.
std::string countText(const ScreenView& view);

}  // namespace zuduzoze::web
