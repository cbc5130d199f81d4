/*
 * Turns the browser's name for a physical key into its USB HID usage number. Letters, digits and
 * F1 to F12 run consecutively, so their numbers are worked out from the name's last characters;
 * other names go to a linear search of the table. Each computed form is tested first by length and
 * prefix, so a name that fits none of them falls through to the table, and one missing there too
 * gives 0. No state is kept between calls.
 */
#include "platform/browser/browser_key_codes.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace zuduzoze {

namespace {

using namespace std::string_view_literals;

// Letters (KeyA..KeyZ, 4..29), digits (Digit1..Digit0, 30..39) and F1..F12 (58..69) are
// computed; this table holds the rest.
constexpr std::array namedKeys{
    std::pair{"Enter"sv, 40},
    std::pair{"Escape"sv, 41},
    std::pair{"Backspace"sv, 42},
    std::pair{"Tab"sv, 43},
    std::pair{"Space"sv, 44},
    std::pair{"Minus"sv, 45},
    std::pair{"Equal"sv, 46},
    std::pair{"BracketLeft"sv, 47},
    std::pair{"BracketRight"sv, 48},
    std::pair{"Backslash"sv, 49},
    std::pair{"Semicolon"sv, 51},
    std::pair{"Quote"sv, 52},
    std::pair{"Backquote"sv, 53},
    std::pair{"Comma"sv, 54},
    std::pair{"Period"sv, 55},
    std::pair{"Slash"sv, 56},
    std::pair{"CapsLock"sv, 57},
    std::pair{"PrintScreen"sv, 70},
    std::pair{"ScrollLock"sv, 71},
    std::pair{"Pause"sv, 72},
    std::pair{"Insert"sv, 73},
    std::pair{"Home"sv, 74},
    std::pair{"PageUp"sv, 75},
    std::pair{"Delete"sv, 76},
    std::pair{"End"sv, 77},
    std::pair{"PageDown"sv, 78},
    std::pair{"ArrowRight"sv, 79},
    std::pair{"ArrowLeft"sv, 80},
    std::pair{"ArrowDown"sv, 81},
    std::pair{"ArrowUp"sv, 82},
    std::pair{"NumLock"sv, 83},
    std::pair{"NumpadDivide"sv, 84},
    std::pair{"NumpadMultiply"sv, 85},
    std::pair{"NumpadSubtract"sv, 86},
    std::pair{"NumpadAdd"sv, 87},
    std::pair{"NumpadEnter"sv, 88},
    std::pair{"Numpad1"sv, 89},
    std::pair{"Numpad2"sv, 90},
    std::pair{"Numpad3"sv, 91},
    std::pair{"Numpad4"sv, 92},
    std::pair{"Numpad5"sv, 93},
    std::pair{"Numpad6"sv, 94},
    std::pair{"Numpad7"sv, 95},
    std::pair{"Numpad8"sv, 96},
    std::pair{"Numpad9"sv, 97},
    std::pair{"Numpad0"sv, 98},
    std::pair{"NumpadDecimal"sv, 99},
    std::pair{"IntlBackslash"sv, 100},
    std::pair{"ContextMenu"sv, 101},
    std::pair{"F13"sv, 104},
    std::pair{"Cancel"sv, 120},
    std::pair{"IntlRo"sv, 135},
    std::pair{"KanaMode"sv, 136},
    std::pair{"IntlYen"sv, 137},
    std::pair{"Convert"sv, 138},
    std::pair{"NonConvert"sv, 139},
    std::pair{"Lang1"sv, 144},
    std::pair{"Lang2"sv, 145},
    std::pair{"Lang3"sv, 146},
    std::pair{"Lang4"sv, 147},
    std::pair{"Lang5"sv, 148},
    std::pair{"ControlLeft"sv, 224},
    std::pair{"ShiftLeft"sv, 225},
    std::pair{"AltLeft"sv, 226},
    std::pair{"MetaLeft"sv, 227},
    std::pair{"ControlRight"sv, 228},
    std::pair{"ShiftRight"sv, 229},
    std::pair{"AltRight"sv, 230},
    std::pair{"MetaRight"sv, 231},
};

}  // namespace

int keyUsage(std::string_view code) {
    // The exact length keeps longer names out, and the size test comes first so that code[3] is
    // only read when it exists. "KeyC" gives 4 + 2 = 6.
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return 4 + (code[3] - 'A');
    }
    // Zero comes after nine in the usage order, so it cannot follow the formula: "Digit1" gives
    // 30, "Digit9" gives 38 and "Digit0" gives 39.
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
        return code[5] == '0' ? 39 : 30 + (code[5] - '1');
    }
    // At most two characters follow the F, so value stays below 100 and cannot overflow. Leaving
    // with 0 at a non-digit skips no table entry, because the only table name of this shape is
    // "F13".
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const std::string_view number = code.substr(1);
        int value = 0;
        for (const char digit : number) {
            if (digit < '0' || digit > '9') {
                return 0;
            }
            value = value * 10 + (digit - '0');
        }
        // "F5" gives 57 + 5 = 62. "F13" is outside the run and goes on to the table, where it is
        // 104.
        if (value >= 1 && value <= 12) {
            return 57 + value;
        }
    }
    // The match is exact and case-sensitive. No entry has the value 0, so 0 can stand for an
    // unknown name.
    const auto found = std::find_if(namedKeys.begin(), namedKeys.end(),
                                    [&](const auto& entry) { return entry.first == code; });
    return found == namedKeys.end() ? 0 : found->second;
}

}  // namespace zuduzoze
