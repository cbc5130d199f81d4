#pragma once

#include <SDL.h>

#include <string>

namespace zuduzoze::window {

// A key going down (or repeating), as SDL reports it.
struct KeyPress {
    SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
    // What the keyboard layout puts on the key: SDL_GetKeyFromScancode(scancode).
    SDL_Keycode layoutKey = SDLK_UNKNOWN;
    // SDL_Keymod bits held at the time.
    Uint16 modifiers = KMOD_NONE;
};

// What a key press means to the window host.
struct KeyAction {
    enum class Kind {
        none,              // a modifier or lock on its own, or a key the console does not report
        key,               // a key for the type-ahead buffer, with its text
        breakRequest,      // CTRL+C, Pause/Break, Stop
        pauseRequest,      // CTRL+S
        toggleFullscreen,  // Alt+Enter, F11: a window command, never a key
    };
    Kind kind = Kind::none;
    // For Kind::key: one character, or "\0" and a scan-code byte as a DOS console reports a
    // special key.
    std::string text;
    // INS is a key but, like the modifiers, does not end a pause.
    bool resumesPause = true;

    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

KeyAction interpretKey(const KeyPress& press);

}  // namespace zuduzoze::window
