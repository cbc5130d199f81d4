#pragma once

#include <SDL.h>

#include "hosts/common/key_meaning.hpp"

namespace zuduzoze::window {

// A key going down (or repeating), as SDL reports it.
struct KeyPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    // What the keyboard layout puts on the key: SDL_GetKeyFromScancode(scancode).
    SDL_Keycode layoutKey = SDLK_UNKNOWN;
    // SDL_Keymod bits held at the time.
    Uint16 modifiers = KMOD_NONE;
};

using KeyAction = zuduzoze::KeyAction;

// What the key means, from the table the page shares.
KeyAction interpretKey(const KeyPress& press);

}  // namespace zuduzoze::window
