#include "hosts/common/key_meaning.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "machine/seam/keyboard.hpp"

namespace zuduzoze {

namespace {

using namespace std::string_view_literals;

// The text a key whose character does not depend on the layout gives.
struct FixedKey {
    int usage;
    std::string_view text;
    // With NumLock off a keypad key gives this navigation text instead; empty: no key.
    std::string_view withoutNumLock = {};
    bool keypad = false;
};

constexpr std::string_view insertText = "\0R"sv;

// Two-character texts are "\0" and the scan code a DOS console reports for the key.
constexpr std::array fixedKeys{
    FixedKey{key_usage::returnKey, "\r"sv},
    FixedKey{41, "\x1b"sv},  // Escape
    FixedKey{key_usage::tab, "\t"sv},
    FixedKey{42, "\b"sv},   // Backspace
    FixedKey{82, "\0H"sv},  // Up
    FixedKey{81, "\0P"sv},  // Down
    FixedKey{80, "\0K"sv},  // Left
    FixedKey{79, "\0M"sv},  // Right
    FixedKey{74, "\0G"sv},  // Home
    FixedKey{77, "\0O"sv},  // End
    FixedKey{75, "\0I"sv},  // Page Up
    FixedKey{78, "\0Q"sv},  // Page Down
    FixedKey{73, insertText},
    FixedKey{76, "\0S"sv},  // Delete
    FixedKey{58, "\0;"sv},  // F1 ...
    FixedKey{59, "\0<"sv},
    FixedKey{60, "\0="sv},
    FixedKey{61, "\0>"sv},
    FixedKey{62, "\0?"sv},
    FixedKey{63, "\0@"sv},
    FixedKey{64, "\0A"sv},
    FixedKey{65, "\0B"sv},
    FixedKey{66, "\0C"sv},
    FixedKey{67, "\0D"sv},     // ... F10
    FixedKey{69, "\0\x86"sv},  // F12
    FixedKey{key_usage::keypadEnter, "\r"sv, "\r"sv, true},
    FixedKey{84, "/"sv, "/"sv, true},
    FixedKey{85, "*"sv, "*"sv, true},
    FixedKey{86, "-"sv, "-"sv, true},
    FixedKey{87, "+"sv, "+"sv, true},
    FixedKey{89, "1"sv, "\0O"sv, true},
    FixedKey{90, "2"sv, "\0P"sv, true},
    FixedKey{91, "3"sv, "\0Q"sv, true},
    FixedKey{92, "4"sv, "\0K"sv, true},
    FixedKey{93, "5"sv, {}, true},
    FixedKey{94, "6"sv, "\0M"sv, true},
    FixedKey{95, "7"sv, "\0G"sv, true},
    FixedKey{96, "8"sv, "\0H"sv, true},
    FixedKey{97, "9"sv, "\0I"sv, true},
    FixedKey{98, "0"sv, insertText, true},
    FixedKey{99, "."sv, "\0S"sv, true},
    // The Japanese keys: Ro (International1) and Yen (International3) carry the backslash
    // (the yen sign of the character set), Henkan and Muhenkan their scan codes.
    FixedKey{135, "\\"sv},
    FixedKey{137, "\\"sv},
    FixedKey{138, "\0\x79"sv},
    FixedKey{139, "\0\x7b"sv},
};

// Keys that only change what other keys mean: the modifiers (224 to 231), the locks (Caps,
// Num, Scroll) and the input-mode toggles (Kana, and the language keys 144 to 152).
bool isModifierKey(int usage) {
    return (usage >= 224 && usage <= 231) || usage == 57 || usage == 83 || usage == 71 ||
           usage == 136 || (usage >= 144 && usage <= 152);
}

// Printable keys whose character lies outside ASCII in the layout.
constexpr std::string_view nonAsciiText = "?";

KeyAction key(std::string_view text) {
    return {KeyAction::Kind::key, std::string(text), text != insertText};
}

bool held(const KeyPress& press, unsigned modifiers) {
    return (press.modifiers & modifiers) != 0;
}

std::optional<KeyAction> command(const KeyPress& press) {
    switch (press.usage) {
        case key_usage::pause:
        case key_usage::stop:
            return KeyAction{KeyAction::Kind::breakRequest, {}};
        case key_usage::f11:
            return KeyAction{KeyAction::Kind::toggleFullscreen, {}};
        case key_usage::returnKey:
        case key_usage::keypadEnter:
            if (held(press, key_modifier::alt)) {
                return KeyAction{KeyAction::Kind::toggleFullscreen, {}};
            }
            return std::nullopt;
        default:
            break;
    }
    const bool ctrl = held(press, key_modifier::ctrl);
    if (ctrl && press.layoutCharacter == U'c') {
        return KeyAction{KeyAction::Kind::breakRequest, {}};
    }
    if (ctrl && press.layoutCharacter == U's') {
        return KeyAction{KeyAction::Kind::pauseRequest, {}};
    }
    return std::nullopt;
}

std::optional<KeyAction> fixedKey(const KeyPress& press) {
    const auto found = std::find_if(fixedKeys.begin(), fixedKeys.end(),
                                    [&](const FixedKey& k) { return k.usage == press.usage; });
    if (found == fixedKeys.end()) {
        return std::nullopt;
    }
    if (press.usage == key_usage::tab && held(press, key_modifier::shift)) {
        return key("\0\x0f"sv);
    }
    if (found->keypad && !held(press, key_modifier::numLock)) {
        if (found->withoutNumLock.empty()) {
            return KeyAction{};
        }
        return key(found->withoutNumLock);
    }
    return key(found->text);
}

KeyAction layoutKey(const KeyPress& press) {
    const char32_t code = press.layoutCharacter;
    if (code >= 0x80) {
        return key(nonAsciiText);
    }
    if (code < 0x20 || code >= 0x7f) {
        return {};
    }
    char character = static_cast<char>(code);
    if (character >= 'a' && character <= 'z') {
        if (held(press, key_modifier::ctrl)) {
            // The console's control characters: CTRL+A is 1, CTRL+Z is 26.
            character = static_cast<char>(character - 'a' + 1);
        } else if (held(press, key_modifier::shift) != held(press, key_modifier::capsLock)) {
            character = static_cast<char>(character - 'a' + 'A');
        }
    }
    return key(std::string_view(&character, 1));
}

}  // namespace

bool feedKeyAction(const KeyAction& action, Keyboard& keyboard) {
    switch (action.kind) {
        case KeyAction::Kind::key:
            keyboard.typeKey(action.text, action.resumesPause ? Keyboard::Resumes::pause
                                                              : Keyboard::Resumes::nothing);
            return true;
        case KeyAction::Kind::breakRequest:
            keyboard.requestBreak();
            return true;
        case KeyAction::Kind::pauseRequest:
            keyboard.requestPause();
            return true;
        case KeyAction::Kind::none:
        case KeyAction::Kind::toggleFullscreen:
            return false;
    }
    return false;
}

KeyAction keyMeaning(const KeyPress& press) {
    if (isModifierKey(press.usage)) {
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

}  // namespace zuduzoze
