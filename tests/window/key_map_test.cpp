#include "host/window/key_map.hpp"

#include <gtest/gtest.h>

#include <string>

namespace zuduzoze::window {
namespace {

using namespace std::string_literals;

// A key that carries no character: SDL names it after its scan code.
KeyPress press(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    return {scancode, static_cast<SDL_Keycode>(SDL_SCANCODE_TO_KEYCODE(scancode)), modifiers};
}

// A key that carries a character in the layout.
KeyPress characterKey(SDL_Scancode scancode, char character, Uint16 modifiers = KMOD_NONE) {
    return {scancode, static_cast<SDL_Keycode>(character), modifiers};
}

KeyAction typed(std::string text) {
    return {KeyAction::Kind::key, std::move(text)};
}

constexpr KeyAction::Kind none = KeyAction::Kind::none;

TEST(KeyMap, ModifiersLocksAndModeTogglesAloneAreNoKeys) {
    for (const SDL_Scancode scancode :
         {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL,
          SDL_SCANCODE_LALT, SDL_SCANCODE_RALT, SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI,
          SDL_SCANCODE_MODE, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_NUMLOCKCLEAR,
          SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_INTERNATIONAL2, SDL_SCANCODE_LANG1,
          SDL_SCANCODE_LANG3, SDL_SCANCODE_LANG5}) {
        // Held together with another modifier, as a modifier key is when it goes down.
        EXPECT_EQ(interpretKey(press(scancode, KMOD_LSHIFT)).kind, none)
            << SDL_GetScancodeName(scancode);
        EXPECT_EQ(interpretKey(press(scancode)).kind, none) << SDL_GetScancodeName(scancode);
    }
}

TEST(KeyMap, LettersAndDigitsGiveTheirCharacter) {
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_A, 'a')), typed("a"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_Z, 'z')), typed("z"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_Q, 'q', KMOD_LSHIFT)), typed("Q"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_Q, 'q', KMOD_CAPS)), typed("Q"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_Q, 'q', KMOD_CAPS | KMOD_RSHIFT)), typed("q"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_1, '1')), typed("1"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_0, '0')), typed("0"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_SPACE, ' ')), typed(" "));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_SLASH, '/')), typed("/"));
    // The layout decides: a key that carries 'q' on another layout gives 'q'.
    EXPECT_EQ(interpretKey({SDL_SCANCODE_A, SDLK_q, KMOD_NONE}), typed("q"));
    // A character outside ASCII gives the fixed stand-in.
    EXPECT_EQ(interpretKey({SDL_SCANCODE_SEMICOLON, 0xe9, KMOD_NONE}), typed("?"));
}

TEST(KeyMap, CtrlWithALetterGivesItsControlCharacter) {
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_A, 'a', KMOD_LCTRL)), typed("\x01"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_Z, 'z', KMOD_RCTRL)), typed("\x1a"));
}

TEST(KeyMap, SpecialKeysGiveTheConsoleTexts) {
    struct Case {
        SDL_Scancode scancode;
        Uint16 modifiers;
        std::string text;
    };
    const Case cases[] = {
        {SDL_SCANCODE_RETURN, KMOD_NONE, "\r"},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, "\x1b"},
        {SDL_SCANCODE_TAB, KMOD_NONE, "\t"},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, "\0\x0f"s},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, "\b"},
        {SDL_SCANCODE_UP, KMOD_NONE, "\0H"s},
        {SDL_SCANCODE_DOWN, KMOD_NONE, "\0P"s},
        {SDL_SCANCODE_LEFT, KMOD_NONE, "\0K"s},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, "\0M"s},
        {SDL_SCANCODE_HOME, KMOD_NONE, "\0G"s},
        {SDL_SCANCODE_END, KMOD_NONE, "\0O"s},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, "\0I"s},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, "\0Q"s},
        {SDL_SCANCODE_INSERT, KMOD_NONE, "\0R"s},
        {SDL_SCANCODE_DELETE, KMOD_NONE, "\0S"s},
        {SDL_SCANCODE_F1, KMOD_NONE, "\0;"s},
        {SDL_SCANCODE_F10, KMOD_NONE, "\0D"s},
        {SDL_SCANCODE_F12, KMOD_NONE, "\0\x86"s},
        // The keypad follows NumLock.
        {SDL_SCANCODE_KP_7, KMOD_NUM, "7"},
        {SDL_SCANCODE_KP_7, KMOD_NONE, "\0G"s},
        {SDL_SCANCODE_KP_0, KMOD_NONE, "\0R"s},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, "."},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NONE, "\0S"s},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, "\r"},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, "+"},
        // Japanese keys.
        {SDL_SCANCODE_INTERNATIONAL1, KMOD_NONE, "\\"},
        {SDL_SCANCODE_INTERNATIONAL3, KMOD_NONE, "\\"},
        {SDL_SCANCODE_INTERNATIONAL4, KMOD_NONE, "\0\x79"s},
        {SDL_SCANCODE_INTERNATIONAL5, KMOD_NONE, "\0\x7b"s},
    };
    for (const Case& c : cases) {
        const KeyAction action = interpretKey(press(c.scancode, c.modifiers));
        EXPECT_EQ(action.kind, KeyAction::Kind::key) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(action.text, c.text)
            << SDL_GetScancodeName(c.scancode) << " modifiers " << c.modifiers;
    }
}

TEST(KeyMap, InsIsAKeyThatDoesNotEndAPause) {
    EXPECT_FALSE(interpretKey(press(SDL_SCANCODE_INSERT)).resumesPause);
    EXPECT_FALSE(interpretKey(press(SDL_SCANCODE_KP_0)).resumesPause);
    EXPECT_TRUE(interpretKey(press(SDL_SCANCODE_KP_0, KMOD_NUM)).resumesPause);
    EXPECT_TRUE(interpretKey(press(SDL_SCANCODE_DELETE)).resumesPause);
    EXPECT_TRUE(interpretKey(characterKey(SDL_SCANCODE_A, 'a')).resumesPause);
}

TEST(KeyMap, KeysTheConsoleDoesNotReportGiveNothing) {
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_KP_5)).kind, none);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_PRINTSCREEN)).kind, none);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_F13)).kind, none);
}

TEST(KeyMap, BreakPauseAndWindowCommandsAreNoKeys) {
    using Kind = KeyAction::Kind;
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_C, 'c', KMOD_LCTRL)).kind, Kind::breakRequest);
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_C, 'c', KMOD_RCTRL | KMOD_LSHIFT)).kind,
              Kind::breakRequest);
    // The layout decides which key is C.
    EXPECT_EQ(interpretKey({SDL_SCANCODE_J, SDLK_c, KMOD_LCTRL}).kind, Kind::breakRequest);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_PAUSE)).kind, Kind::breakRequest);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_PAUSE, KMOD_LCTRL)).kind, Kind::breakRequest);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_STOP)).kind, Kind::breakRequest);
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_S, 's', KMOD_LCTRL)).kind, Kind::pauseRequest);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_F11)).kind, Kind::toggleFullscreen);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_RETURN, KMOD_LALT)).kind, Kind::toggleFullscreen);
    EXPECT_EQ(interpretKey(press(SDL_SCANCODE_KP_ENTER, KMOD_RALT)).kind, Kind::toggleFullscreen);
    // Without CTRL, C and S are letters.
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_C, 'c')), typed("c"));
    EXPECT_EQ(interpretKey(characterKey(SDL_SCANCODE_S, 's', KMOD_LSHIFT)), typed("S"));
}

}  // namespace
}  // namespace zuduzoze::window
