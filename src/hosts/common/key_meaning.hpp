#pragma once

#include <string>

namespace zuduzoze {

class Keyboard;

// Keys are named by their USB HID usage, the numbering both SDL's scan codes and the page's
// KeyboardEvent.code follow, so the window and the page share one table.
namespace key_usage {
inline constexpr int returnKey = 40;
inline constexpr int tab = 43;
inline constexpr int f11 = 68;
inline constexpr int pause = 72;
inline constexpr int keypadEnter = 88;
inline constexpr int stop = 120;
}  // namespace key_usage

// The modifier and lock state held when a key went down.
namespace key_modifier {
inline constexpr unsigned ctrl = 1;
inline constexpr unsigned shift = 2;
inline constexpr unsigned alt = 4;
inline constexpr unsigned capsLock = 8;
inline constexpr unsigned numLock = 16;
}  // namespace key_modifier

// A key going down (or repeating), whatever reported it.
struct KeyPress {
    int usage = 0;
    // The character the keyboard layout puts on the key, letters in lower case; 0 for a key
    // that carries none.
    char32_t layoutCharacter = 0;
    unsigned modifiers = 0;
};

// What a key press means to a host.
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

KeyAction keyMeaning(const KeyPress& press);

// Gives the keyboard what the action means to it: a key, a break or a pause request. True
// when it was given anything; a window command or nothing gives it nothing.
bool feedKeyAction(const KeyAction& action, Keyboard& keyboard);

}  // namespace zuduzoze
