/*
 * Translates an SDL key press into what it means to the window host. A press is tried in a fixed
 * order: keys that only modify others, then window and program commands, then the table of
 * layout-independent keys, and last the character the keyboard layout gives. The first stage that
 * recognises the press decides, so a command hides any text the same key would otherwise give. No
 * state is kept between presses; modifiers and locks come with each one.
 */
#include "host/window/key_map.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace zuduzoze::window {

namespace {

using namespace std::string_view_literals;

// The text a key whose character does not depend on the layout gives.
struct FixedKey {
    // Matched by physical position, so these keys give the same text in any layout.
    SDL_Scancode scancode;
    std::string_view text;
    // With NumLock off a keypad key gives this navigation text instead; empty: no key.
    std::string_view withoutNumLock = {};
    // Only keys marked here look at NumLock. Those that mean the same either way, such as keypad
    // Enter, repeat their text in both fields.
    bool keypad = false;
};

// The sv suffix keeps the leading zero byte; built from a plain C string, the view would end there
// and be empty.
constexpr std::string_view insertText = "\0R"sv;

// Two-character texts are "\0" and the scan code a DOS console reports for the key.
constexpr std::array fixedKeys{
    FixedKey{SDL_SCANCODE_RETURN, "\r"sv},
    FixedKey{SDL_SCANCODE_ESCAPE, "\x1b"sv},
    FixedKey{SDL_SCANCODE_TAB, "\t"sv},
    FixedKey{SDL_SCANCODE_BACKSPACE, "\b"sv},
    FixedKey{SDL_SCANCODE_UP, "\0H"sv},
    FixedKey{SDL_SCANCODE_DOWN, "\0P"sv},
    FixedKey{SDL_SCANCODE_LEFT, "\0K"sv},
    FixedKey{SDL_SCANCODE_RIGHT, "\0M"sv},
    FixedKey{SDL_SCANCODE_HOME, "\0G"sv},
    FixedKey{SDL_SCANCODE_END, "\0O"sv},
    FixedKey{SDL_SCANCODE_PAGEUP, "\0I"sv},
    FixedKey{SDL_SCANCODE_PAGEDOWN, "\0Q"sv},
    FixedKey{SDL_SCANCODE_INSERT, insertText},
    FixedKey{SDL_SCANCODE_DELETE, "\0S"sv},
    FixedKey{SDL_SCANCODE_F1, "\0;"sv},
    FixedKey{SDL_SCANCODE_F2, "\0<"sv},
    FixedKey{SDL_SCANCODE_F3, "\0="sv},
    FixedKey{SDL_SCANCODE_F4, "\0>"sv},
    FixedKey{SDL_SCANCODE_F5, "\0?"sv},
    FixedKey{SDL_SCANCODE_F6, "\0@"sv},
    FixedKey{SDL_SCANCODE_F7, "\0A"sv},
    FixedKey{SDL_SCANCODE_F8, "\0B"sv},
    FixedKey{SDL_SCANCODE_F9, "\0C"sv},
    FixedKey{SDL_SCANCODE_F10, "\0D"sv},
    FixedKey{SDL_SCANCODE_F12, "\0\x86"sv},
    FixedKey{SDL_SCANCODE_KP_ENTER, "\r"sv, "\r"sv, true},
    FixedKey{SDL_SCANCODE_KP_DIVIDE, "/"sv, "/"sv, true},
    FixedKey{SDL_SCANCODE_KP_MULTIPLY, "*"sv, "*"sv, true},
    FixedKey{SDL_SCANCODE_KP_MINUS, "-"sv, "-"sv, true},
    FixedKey{SDL_SCANCODE_KP_PLUS, "+"sv, "+"sv, true},
    FixedKey{SDL_SCANCODE_KP_1, "1"sv, "\0O"sv, true},
    FixedKey{SDL_SCANCODE_KP_2, "2"sv, "\0P"sv, true},
    FixedKey{SDL_SCANCODE_KP_3, "3"sv, "\0Q"sv, true},
    FixedKey{SDL_SCANCODE_KP_4, "4"sv, "\0K"sv, true},
    FixedKey{SDL_SCANCODE_KP_5, "5"sv, {}, true},
    FixedKey{SDL_SCANCODE_KP_6, "6"sv, "\0M"sv, true},
    FixedKey{SDL_SCANCODE_KP_7, "7"sv, "\0G"sv, true},
    FixedKey{SDL_SCANCODE_KP_8, "8"sv, "\0H"sv, true},
    FixedKey{SDL_SCANCODE_KP_9, "9"sv, "\0I"sv, true},
    FixedKey{SDL_SCANCODE_KP_0, "0"sv, insertText, true},
    FixedKey{SDL_SCANCODE_KP_PERIOD, "."sv, "\0S"sv, true},
    // The Japanese keys: Ro and Yen carry the backslash (the yen sign of the character set),
    // Henkan and Muhenkan their scan codes.
    FixedKey{SDL_SCANCODE_INTERNATIONAL1, "\\"sv},
    FixedKey{SDL_SCANCODE_INTERNATIONAL3, "\\"sv},
    FixedKey{SDL_SCANCODE_INTERNATIONAL4, "\0\x79"sv},
    FixedKey{SDL_SCANCODE_INTERNATIONAL5, "\0\x7b"sv},
};

// Keys that only change what other keys mean: the modifiers, the locks and the input-mode
// toggles (Kana, and the keys SDL reports as language keys).
constexpr std::array modifierKeys{
    SDL_SCANCODE_LSHIFT,         SDL_SCANCODE_RSHIFT,       SDL_SCANCODE_LCTRL,
    SDL_SCANCODE_RCTRL,          SDL_SCANCODE_LALT,         SDL_SCANCODE_RALT,
    SDL_SCANCODE_LGUI,           SDL_SCANCODE_RGUI,         SDL_SCANCODE_MODE,
    SDL_SCANCODE_CAPSLOCK,       SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_SCROLLLOCK,
    SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_LANG1,        SDL_SCANCODE_LANG2,
    SDL_SCANCODE_LANG3,          SDL_SCANCODE_LANG4,        SDL_SCANCODE_LANG5,
    SDL_SCANCODE_LANG6,          SDL_SCANCODE_LANG7,        SDL_SCANCODE_LANG8,
    SDL_SCANCODE_LANG9,
};

// Printable keys whose character lies outside ASCII in the layout.
constexpr std::string_view nonAsciiText = "?";

// Compares the text rather than the scancode, so INS and keypad 0 without NumLock both leave a
// pause in place.
KeyAction key(std::string_view text) {
    return {KeyAction::Kind::key, std::string(text), text != insertText};
}

// True when at least one of the given bits is set, so KMOD_CTRL matches the left or the right key.
bool held(const KeyPress& press, Uint16 modifiers) {
    return (press.modifiers & modifiers) != 0;
}

// Returns nullopt when the press is no command, which lets the caller go on to the text stages.
std::optional<KeyAction> command(const KeyPress& press) {
    const bool ctrl = held(press, KMOD_CTRL);
    switch (press.scancode) {
        case SDL_SCANCODE_PAUSE:
        case SDL_SCANCODE_STOP:
            return KeyAction{KeyAction::Kind::breakRequest, {}};
        case SDL_SCANCODE_F11:
            return KeyAction{KeyAction::Kind::toggleFullscreen, {}};
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            // Without Alt, both Enter keys fall through to the fixed table and give a carriage
            // return.
            if (held(press, KMOD_ALT)) {
                return KeyAction{KeyAction::Kind::toggleFullscreen, {}};
            }
            return std::nullopt;
        default:
            break;
    }
    // Tests the layout's letter, not the key position, so CTRL+C follows the C of the user's
    // layout. It must be caught here, since the layout stage would turn it into control character
    // 3.
    if (ctrl && press.layoutKey == SDLK_c) {
        return KeyAction{KeyAction::Kind::breakRequest, {}};
    }
    if (ctrl && press.layoutKey == SDLK_s) {
        return KeyAction{KeyAction::Kind::pauseRequest, {}};
    }
    return std::nullopt;
}

// Returns nullopt only for keys not in the table. A listed key that gives nothing returns an
// action of kind none instead, which stops the caller from trying the layout.
std::optional<KeyAction> fixedKey(const KeyPress& press) {
    const auto found = std::find_if(fixedKeys.begin(), fixedKeys.end(), [&](const FixedKey& k) {
        return k.scancode == press.scancode;
    });
    if (found == fixedKeys.end()) {
        return std::nullopt;
    }
    // Shift+Tab has its own scan-code text, so it is handled before the table's plain tab is
    // returned.
    if (press.scancode == SDL_SCANCODE_TAB && held(press, KMOD_SHIFT)) {
        return key("\0\x0f"sv);
    }
    if (found->keypad && !held(press, KMOD_NUM)) {
        // Keypad 5 is the one entry without navigation text, so with NumLock off it is swallowed.
        if (found->withoutNumLock.empty()) {
            return KeyAction{};
        }
        return key(found->withoutNumLock);
    }
    return key(found->text);
}

// Handles what the table does not list. The result is one ASCII character, a control character for
// CTRL with a letter, a question mark for a character outside ASCII, or no key.
KeyAction layoutKey(const KeyPress& press) {
    const SDL_Keycode code = press.layoutKey;
    // SDL sets the mask bit in key codes that stand for a scancode rather than a character. A code
    // of 0xE9 has the bit clear and gives the question mark; one with the bit set goes on to the
    // next test and is dropped.
    if (code >= 0x80 && (code & SDLK_SCANCODE_MASK) == 0) {
        return key(nonAsciiText);
    }
    // Lets through 0x20 to 0x7e, the printable ASCII range, so the cast to char below loses
    // nothing.
    if (code < 0x20 || code >= 0x7f) {
        return {};
    }
    char character = static_cast<char>(code);
    // SDL reports letter keys by their lower-case code, so the case has to be worked out from the
    // modifiers. CTRL is tested first and overrides Shift and Caps Lock.
    if (character >= 'a' && character <= 'z') {
        if (held(press, KMOD_CTRL)) {
            // The console's control characters: CTRL+A is 1, CTRL+Z is 26.
            character = static_cast<char>(character - 'a' + 1);
        } else if (held(press, KMOD_SHIFT) != held(press, KMOD_CAPS)) {
            // Shift and Caps Lock cancel each other: either one alone turns a into A, both
            // together leave a.
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return key(std::string_view(&character, 1));
}

}  // namespace

KeyAction interpretKey(const KeyPress& press) {
    // Checked first so that pressing Shift or a lock on its own never reaches the text stages.
    if (std::find(modifierKeys.begin(), modifierKeys.end(), press.scancode) != modifierKeys.end()) {
        return {};
    }
    if (const auto action = command(press)) {
        return *action;
    }
    if (const auto action = fixedKey(press)) {
        return *action;
    }
    return layoutKey(press);
}

}  // namespace zuduzoze::window
