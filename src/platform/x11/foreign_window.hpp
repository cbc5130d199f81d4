#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>

namespace zuduzoze::x11 {

// The root window of the default screen of the X server DISPLAY names; none without one.
std::optional<std::uint64_t> rootWindow();

// Watches a window another program made, such as a screen saver's, which may be destroyed
// at any moment: X errors about it are taken as its going, never as fatal, and its
// destruction is reported. While an instance lives, X errors of the process are caught
// (the ones about other resources are left unremarked) instead of ending it; made before
// SDL starts, it stays behind SDL's own handler, which passes errors on, until SDL is gone.
// One instance at a time.
class ForeignWindowWatch {
public:
    ForeignWindowWatch();
    ~ForeignWindowWatch();
    ForeignWindowWatch(const ForeignWindowWatch&) = delete;
    ForeignWindowWatch& operator=(const ForeignWindowWatch&) = delete;

    // Starts watching the window.
    void watch(SDL_Window& window);
    // Notes a window-system event that tells of the window's destruction.
    void observe(const SDL_SysWMmsg& message);
    // Whether the window was destroyed, or an X request about it failed.
    bool gone() const;
};

}  // namespace zuduzoze::x11
