#include "hosts/window/key_map.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace zuduzoze::window {
namespace {

// A key that carries no character: SDL names it after its scan code.
SdlKeyPress press(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
    return {scancode, static_cast<SDL_Keycode>(SDL_SCANCODE_TO_KEYCODE(scancode)), modifiers};
}

// A key that carries a character in the layout.
SdlKeyPress characterKey(SDL_Scancode scancode, char character, Uint16 modifiers = KMOD_NONE) {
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
        EXPECT_EQ(keyMeaning(press(scancode, KMOD_LSHIFT)).kind, none)
            << SDL_GetScancodeName(scancode);
        EXPECT_EQ(keyMeaning(press(scancode)).kind, none) << SDL_GetScancodeName(scancode);
    }
}

TEST(KeyMap, LettersAndDigitsGiveTheirCharacter) {
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_A, 'a')), typed("a"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_Z, 'z')), typed("z"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_Q, 'q', KMOD_LSHIFT)), typed("Q"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_Q, 'q', KMOD_CAPS)), typed("Q"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_Q, 'q', KMOD_CAPS | KMOD_RSHIFT)), typed("q"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_1, '1')), typed("1"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_0, '0')), typed("0"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_SPACE, ' ')), typed(" "));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_SLASH, '/')), typed("/"));
    // The layout decides: a key that carries 'q' on another layout gives 'q'.
    EXPECT_EQ(keyMeaning({SDL_SCANCODE_A, SDLK_q, KMOD_NONE}), typed("q"));
    // A character outside ASCII gives the fixed stand-in.
    EXPECT_EQ(keyMeaning({SDL_SCANCODE_SEMICOLON, 0xe9, KMOD_NONE}), typed("?"));
}

TEST(KeyMap, CtrlWithALetterGivesItsControlCharacter) {
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_A, 'a', KMOD_LCTRL)), typed("\x01"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_Z, 'z', KMOD_RCTRL)), typed("\x1a"));
}

std::string zeroAnd(int scanCode) {
    return std::string(1, '\0') + static_cast<char>(scanCode);
}

void expectText(const SdlKeyPress& press, const std::string& text) {
    const KeyAction action = keyMeaning(press);
    EXPECT_EQ(action.kind, KeyAction::Kind::key) << SDL_GetScancodeName(press.scancode);
    EXPECT_EQ(action.text, text) << SDL_GetScancodeName(press.scancode) << " modifiers "
                                 << press.modifiers;
}

// The console reports a navigation key as 0 and the scan code of the keypad key in its place:
// the keypad's rows 7 8 9, 4 5 6, 1 2 3 and 0 . are numbered on from 0x47, 0x4B, 0x4F and
// 0x52, key by key. With NumLock off a keypad key is its navigation twin (the middle 5 has
// none and gives nothing); with NumLock on it is its character.
TEST(KeyMap, NavigationKeysAndTheKeypadGiveTheKeypadsScanCodes) {
    struct Place {
        SDL_Scancode keypad;
        SDL_Scancode twin;
        char character;
    };
    struct Row {
        int firstCode;
        std::vector<Place> places;
    };
    const Row rows[] = {
        {0x47,
         {{SDL_SCANCODE_KP_7, SDL_SCANCODE_HOME, '7'},
          {SDL_SCANCODE_KP_8, SDL_SCANCODE_UP, '8'},
          {SDL_SCANCODE_KP_9, SDL_SCANCODE_PAGEUP, '9'}}},
        {0x4B,
         {{SDL_SCANCODE_KP_4, SDL_SCANCODE_LEFT, '4'},
          {SDL_SCANCODE_KP_5, SDL_SCANCODE_UNKNOWN, '5'},
          {SDL_SCANCODE_KP_6, SDL_SCANCODE_RIGHT, '6'}}},
        {0x4F,
         {{SDL_SCANCODE_KP_1, SDL_SCANCODE_END, '1'},
          {SDL_SCANCODE_KP_2, SDL_SCANCODE_DOWN, '2'},
          {SDL_SCANCODE_KP_3, SDL_SCANCODE_PAGEDOWN, '3'}}},
        {0x52,
         {{SDL_SCANCODE_KP_0, SDL_SCANCODE_INSERT, '0'},
          {SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_DELETE, '.'}}},
    };
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.places.size(); ++column) {
            const Place& place = row.places[column];
            const std::string navigation = zeroAnd(row.firstCode + static_cast<int>(column));
            expectText(press(place.keypad, KMOD_NUM), std::string(1, place.character));
            if (place.twin == SDL_SCANCODE_UNKNOWN) {
                EXPECT_EQ(keyMeaning(press(place.keypad)).kind, none);
                continue;
            }
            expectText(press(place.twin), navigation);
            expectText(press(place.twin, KMOD_NUM), navigation);
            expectText(press(place.keypad), navigation);
        }
    }
}

// F1 to F10 are scan codes 0x3B to 0x44 in a row, F12 is 0x86; F11 (0x85) is taken by the
// window.
TEST(KeyMap, FunctionKeysGiveTheirScanCodes) {
    for (int number = 1; number <= 10; ++number) {
        expectText(press(static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + number - 1)),
                   zeroAnd(0x3B + number - 1));
    }
    expectText(press(SDL_SCANCODE_F12), zeroAnd(0x86));
}

TEST(KeyMap, KeysWithAControlCharacterOrOneOfTheirOwn) {
    const struct {
        SdlKeyPress press;
        std::string text;
    } cases[] = {
        // ASCII CR, ESC, HT and BS.
        {press(SDL_SCANCODE_RETURN), "\x0d"},
        {press(SDL_SCANCODE_KP_ENTER), "\x0d"},
        {press(SDL_SCANCODE_ESCAPE), "\x1b"},
        {press(SDL_SCANCODE_TAB), "\x09"},
        {press(SDL_SCANCODE_BACKSPACE), "\x08"},
        // SHIFT+TAB has no character: 0 and the TAB key's scan code, 0x0F.
        {press(SDL_SCANCODE_TAB, KMOD_LSHIFT), zeroAnd(0x0F)},
        // The keypad's operators do not depend on NumLock.
        {press(SDL_SCANCODE_KP_DIVIDE), "/"},
        {press(SDL_SCANCODE_KP_MULTIPLY, KMOD_NUM), "*"},
        {press(SDL_SCANCODE_KP_MINUS), "-"},
        {press(SDL_SCANCODE_KP_PLUS, KMOD_NUM), "+"},
        // Japanese keys: Ro and Yen carry the yen sign, which the character set puts at the
        // backslash; Henkan and Muhenkan report their scan codes 0x79 and 0x7B.
        {press(SDL_SCANCODE_INTERNATIONAL1), "\\"},
        {press(SDL_SCANCODE_INTERNATIONAL3), "\\"},
        {press(SDL_SCANCODE_INTERNATIONAL4), zeroAnd(0x79)},
        {press(SDL_SCANCODE_INTERNATIONAL5), zeroAnd(0x7B)},
    };
    for (const auto& c : cases) {
        expectText(c.press, c.text);
    }
}

TEST(KeyMap, InsIsAKeyThatDoesNotEndAPause) {
    EXPECT_FALSE(keyMeaning(press(SDL_SCANCODE_INSERT)).resumesPause);
    EXPECT_FALSE(keyMeaning(press(SDL_SCANCODE_KP_0)).resumesPause);
    EXPECT_TRUE(keyMeaning(press(SDL_SCANCODE_KP_0, KMOD_NUM)).resumesPause);
    EXPECT_TRUE(keyMeaning(press(SDL_SCANCODE_DELETE)).resumesPause);
    EXPECT_TRUE(keyMeaning(characterKey(SDL_SCANCODE_A, 'a')).resumesPause);
}

TEST(KeyMap, KeysTheConsoleDoesNotReportGiveNothing) {
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_KP_5)).kind, none);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_PRINTSCREEN)).kind, none);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_F13)).kind, none);
}

TEST(KeyMap, BreakPauseAndWindowCommandsAreNoKeys) {
    using Kind = KeyAction::Kind;
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_C, 'c', KMOD_LCTRL)).kind, Kind::breakRequest);
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_C, 'c', KMOD_RCTRL | KMOD_LSHIFT)).kind,
              Kind::breakRequest);
    // The layout decides which key is C.
    EXPECT_EQ(keyMeaning({SDL_SCANCODE_J, SDLK_c, KMOD_LCTRL}).kind, Kind::breakRequest);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_PAUSE)).kind, Kind::breakRequest);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_PAUSE, KMOD_LCTRL)).kind, Kind::breakRequest);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_STOP)).kind, Kind::breakRequest);
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_S, 's', KMOD_LCTRL)).kind, Kind::pauseRequest);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_F11)).kind, Kind::toggleFullscreen);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_RETURN, KMOD_LALT)).kind, Kind::toggleFullscreen);
    EXPECT_EQ(keyMeaning(press(SDL_SCANCODE_KP_ENTER, KMOD_RALT)).kind, Kind::toggleFullscreen);
    // Without CTRL, C and S are letters.
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_C, 'c')), typed("c"));
    EXPECT_EQ(keyMeaning(characterKey(SDL_SCANCODE_S, 's', KMOD_LSHIFT)), typed("S"));
}

}  // namespace
}  // namespace zuduzoze::window
