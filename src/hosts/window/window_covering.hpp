#pragma once

#include <SDL.h>

#include <optional>

namespace zuduzoze::window {

// Whether other windows cover the window entirely. SDL does not tell; on X without a
// compositor the server does, and a window nobody can see need not be drawn. Elsewhere the
// window simply counts as seen.
class WindowCovering {
public:
    // Asks the window system to report the window's visibility.
    explicit WindowCovering(SDL_Window& window);

    // What a window-system event says: fully covered (true), at least partly seen (false),
    // or nothing about it.
    std::optional<bool> coveredBy(const SDL_SysWMmsg& message) const;

private:
    bool watching_ = false;
};

}  // namespace zuduzoze::window
