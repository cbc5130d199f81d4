/*
 * Writes a window's place as one line of text and reads it back strictly, so that only text in the
 * exact shape placeText produces is taken, apart from spellings such as leading zeros.
 */
#include "hosts/common/window_place.hpp"

#include <array>
#include <charconv>

namespace zuduzoze {

namespace {

// Bounds positions and sizes alike, in both directions for the corner, which may be negative.
constexpr int farthest_px = 1 << 16;

}  // namespace

std::string placeText(const WindowPlace& place) {
    return std::to_string(place.x_px) + " " + std::to_string(place.y_px) + " " +
           std::to_string(place.width_px) + " " + std::to_string(place.height_px) + "\n";
}

std::optional<WindowPlace> placeFromText(std::string_view text) {
    std::array<int, 4> numbers{};
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ' ') {
                return std::nullopt;
            }
            ++at;
        }
        // from_chars skips no blanks, so a second space between numbers fails here.
        const auto [next, error] = std::from_chars(at, end, numbers[i]);
        if (error != std::errc() || numbers[i] < -farthest_px || numbers[i] > farthest_px) {
            return std::nullopt;
        }
        at = next;
    }
    // Nothing may follow the single line end, and it may not be missing.
    if (std::string_view(at, static_cast<std::size_t>(end - at)) != "\n") {
        return std::nullopt;
    }
    const WindowPlace place{numbers[0], numbers[1], numbers[2], numbers[3]};
    if (place.width_px < 1 || place.height_px < 1) {
        return std::nullopt;
    }
    return place;
}

}  // namespace zuduzoze
