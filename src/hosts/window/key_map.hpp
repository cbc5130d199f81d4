#pragma once

#include <SDL.h>

#include "hosts/common/key_meaning.hpp"

namespace zuduzoze::window {

// A key going down (or repeating), as SDL reports it.
struct SdlKeyPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    // What the keyboard layout puts on the key: SDL_GetKeyFromScancode(scancode).
    SDL_Keycode layoutKey = SDLK_UNKNOWN;
    // SDL_Keymod bits held at the time.
    Uint16 modifiers = KMOD_NONE;
};

// What the key means, from the table the page shares.
KeyAction keyMeaning(const SdlKeyPress& press);

}  // namespace zuduzoze::window
