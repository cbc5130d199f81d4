#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zuduzoze {

// Where the window was and how large, kept between starts: the outer corner (frame
// included) and the size of the inside.
struct WindowPlace {
    int x_px = 0;
    int y_px = 0;
    int width_px = 0;
    int height_px = 0;

    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// One line, "x y width height", as the settings file holds it.
std::string placeText(const WindowPlace& place);
// The place the text holds; none for anything else, a size below 1 or a number far off any
// screen included.
std::optional<WindowPlace> placeFromText(std::string_view text);

}  // namespace zuduzoze
