// The functions the page's script calls: keys, the icon, the screen's text, and what the
// script and the program both know, so that the script keeps no copy of it.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"
#include "hosts/common/key_meaning.hpp"
#include "hosts/common/pacing.hpp"
#include "hosts/common/picture_placement.hpp"
#include "hosts/common/start_file_check.hpp"
#include "hosts/web/page_run.hpp"
#include "machine/screen/geometry.hpp"
#include "machine/screen/screen.hpp"
#include "platform/browser/browser_key_codes.hpp"
#include "platform/iconv/shift_jis.hpp"

using namespace zuduzoze;

namespace {

// What a key means to the page, by name: it acts on none and toggleFullscreen itself.
const char* keyKindName(KeyAction::Kind kind) {
    switch (kind) {
        case KeyAction::Kind::none:
            return "none";
        case KeyAction::Kind::key:
            return "key";
        case KeyAction::Kind::breakRequest:
            return "breakRequest";
        case KeyAction::Kind::pauseRequest:
            return "pauseRequest";
        case KeyAction::Kind::toggleFullscreen:
            return "toggleFullscreen";
    }
    return "none";
}

std::string jsonField(std::string_view name, long long value) {
    return "\"" + std::string(name) + "\":" + std::to_string(value);
}

}  // namespace

extern "C" {

// What a key means (a KeyAction::Kind's name); the host queues keys and requests.
EMSCRIPTEN_KEEPALIVE const char* zuduzoze_key_down(const char* code, int layoutCharacter,
                                                   int modifiers) {
    web::PageHost* const host = web::runningHost();
    if (host == nullptr) {
        return keyKindName(KeyAction::Kind::none);
    }
    return keyKindName(host->keyDown({keyUsage(code), static_cast<char32_t>(layoutCharacter),
                                      static_cast<unsigned>(modifiers)}));
}

// The values the page's script shares with the program, as one JSON object: the screen's
// size, the most frames a second, and the modifier bits a key press carries.
EMSCRIPTEN_KEEPALIVE const char* zuduzoze_shared_values() {
    static const std::string json = "{" + jsonField("screenWidth_px", screenWidth_px) + "," +
                                    jsonField("screenHeight_px", screenHeight_px) + "," +
                                    jsonField("mostFramesPerSecond", mostFramesPerSecond) +
                                    ",\"modifierBits\":{" + jsonField("ctrl", key_modifier::ctrl) +
                                    "," + jsonField("shift", key_modifier::shift) + "," +
                                    jsonField("alt", key_modifier::alt) + "," +
                                    jsonField("capsLock", key_modifier::capsLock) + "," +
                                    jsonField("numLock", key_modifier::numLock) + "}}";
    return json.c_str();
}

// Where the picture lands in a drawable of that many device pixels, as the window places
// it: x, y, width and height.
EMSCRIPTEN_KEEPALIVE const int* zuduzoze_picture_placement(int width_px, int height_px) {
    static PixelRect destination;
    destination = PicturePlacement({width_px, height_px}).destination_px();
    static_assert(sizeof(PixelRect) == 4 * sizeof(int));
    return &destination.x_px;
}

// The hourglass, size x size pixels of 0xAARRGGBB.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* zuduzoze_icon(int size) {
    static std::vector<std::uint32_t> icon;
    icon = hourglassIcon(size);
    return icon.data();
}

// The 25 text rows as UTF-8, one line each: what the screen says.
EMSCRIPTEN_KEEPALIVE const char* zuduzoze_screen_text() {
    static std::string text;
    text.clear();
    const Screen* const screen = web::runningScreen();
    if (screen == nullptr) {
        return text.c_str();
    }
    const ScreenView view = screen->view();
    for (int row = 1; row <= textRows; ++row) {
        text += shiftJisToUtf8(view.rowBytes(row)) + "\n";
    }
    return text.c_str();
}

// What a file the person offers to start from is, by name (a StartFileKind's): given its
// first bytes (at most 55 needed) and its whole length.
EMSCRIPTEN_KEEPALIVE const char* zuduzoze_start_file_kind(const std::uint8_t* leading,
                                                          int available, int size) {
    const auto length = static_cast<std::size_t>(available);
    switch (startFileKind({leading, length}, static_cast<std::size_t>(size))) {
        case StartFileKind::asWritten:
            return "asWritten";
        case StartFileKind::shortButSound:
            return "shortButSound";
        case StartFileKind::refused:
            break;
    }
    return "refused";
}
}
