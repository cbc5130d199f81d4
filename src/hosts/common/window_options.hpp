#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zuduzoze {

// Where the screen-saver mode draws: the window it is given, or the screen's root window.
struct SaverTarget {
    std::optional<std::uint64_t> windowId;

    friend bool operator==(const SaverTarget&, const SaverTarget&) = default;
};

// How the window program was asked to show itself.
struct WindowOptions {
    bool fullscreen = false;
    // Which monitor, counted from 0; none for the one the desktop chooses.
    std::optional<int> monitor;
    bool onTop = false;
    // The screen-saver mode: drawn into a window it did not make, never writing a file.
    std::optional<SaverTarget> saver;

    friend bool operator==(const WindowOptions&, const WindowOptions&) = default;
};

// The command line's options, or the line that says what is wrong with it.
// `saverWindow` is XSCREENSAVER_WINDOW, which a screen saver sets for the program it starts:
// the window the saver mode draws into, and on its own a start in that mode.
std::variant<WindowOptions, std::string> parseWindowOptions(
    const std::vector<std::string>& args, const std::optional<std::string>& saverWindow);

}  // namespace zuduzoze
