/*
 * Each key goes through keyUsage and then keyMeaning by way of pageKey, and the resulting action
 * is compared with fixed expectations. One test checks the exact text of keys that type something,
 * the other only the kind of action for commands, lone modifiers and keys without a meaning.
 */
#include "platform/browser/browser_key_codes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "hosts/common/key_meaning.hpp"

namespace zuduzoze {
namespace {

using namespace std::string_literals;

constexpr unsigned ctrl = key_modifier::ctrl;
constexpr unsigned alt = key_modifier::alt;
constexpr unsigned numLock = key_modifier::numLock;

// What a key of the page means: its KeyboardEvent.code through the table the window shares.
KeyAction pageKey(const char* code, char32_t character = 0, unsigned modifiers = 0) {
    return keyMeaning({keyUsage(code), character, modifiers});
}

TEST(PageKeys, CodesMeanWhatTheSameKeysMeanInTheWindow) {
    struct Case {
        const char* code;
        char32_t character;
        unsigned modifiers;
        // Extended keys give a NUL followed by a second character. Those expectations need the s
        // suffix: built from a plain char pointer, the string would end at the NUL and come out
        // empty.
        std::string text;
    };
    // Numpad7 stands here twice because NumLock decides between the two forms: without it NUL and
    // G, with it the digit 7.
    const Case cases[] = {
        {"KeyA", U'a', 0, "a"},
        {"KeyZ", U'z', ctrl, "\x1a"},
        {"Digit0", U'0', 0, "0"},
        {"Enter", 0, 0, "\r"},
        {"Escape", 0, 0, "\x1b"},
        {"ArrowUp", 0, 0, "\0H"s},
        {"PageDown", 0, 0, "\0Q"s},
        {"Insert", 0, 0, "\0R"s},
        {"F1", 0, 0, "\0;"s},
        {"F10", 0, 0, "\0D"s},
        {"F12", 0, 0, "\0\x86"s},
        {"Numpad7", 0, 0, "\0G"s},
        {"Numpad7", U'7', numLock, "7"},
        {"NumpadDecimal", 0, 0, "\0S"s},
        {"NumpadEnter", 0, 0, "\r"},
        {"IntlRo", 0, 0, "\\"},
        {"IntlYen", 0, 0, "\\"},
        {"Convert", 0, 0, "\0\x79"s},
        {"NonConvert", 0, 0, "\0\x7b"s},
    };
    for (const Case& c : cases) {
        const KeyAction action = pageKey(c.code, c.character, c.modifiers);
        EXPECT_EQ(action.kind, KeyAction::Kind::key) << c.code;
        EXPECT_EQ(action.text, c.text) << c.code;
    }
}

TEST(PageKeys, CommandsModifiersAndUnknownKeys) {
    using Kind = KeyAction::Kind;
    // Ctrl+C and Ctrl+S are commands, while Ctrl+Z above stays text, 0x1a, as z is letter 26.
    EXPECT_EQ(pageKey("KeyC", U'c', ctrl).kind, Kind::breakRequest);
    EXPECT_EQ(pageKey("Pause").kind, Kind::breakRequest);
    EXPECT_EQ(pageKey("KeyS", U's', ctrl).kind, Kind::pauseRequest);
    EXPECT_EQ(pageKey("F11").kind, Kind::toggleFullscreen);
    EXPECT_EQ(pageKey("Enter", 0, alt).kind, Kind::toggleFullscreen);
    for (const char* code : {"ShiftLeft", "ControlRight", "AltRight", "MetaLeft", "CapsLock",
                             "NumLock", "ScrollLock", "KanaMode", "Lang1", "Lang2"}) {
        EXPECT_EQ(pageKey(code).kind, Kind::none) << code;
    }
    // F0, Key1 and F1x resemble real codes, so matching by prefix alone would fail here.
    for (const char* code : {"F13", "PrintScreen", "Numpad5", "", "Fn", "F0", "Key1", "F1x"}) {
        EXPECT_EQ(pageKey(code).kind, Kind::none) << code;
    }
}

}  // namespace
}  // namespace zuduzoze
