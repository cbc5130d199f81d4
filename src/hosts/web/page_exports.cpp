// The functions the page's script calls: keys, the icon, and the screen's text for tests.
#include <emscripten.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/common/hourglass_icon.hpp"
#include "hosts/web/page_run.hpp"
#include "machine/screen/geometry.hpp"
#include "machine/screen/screen.hpp"
#include "platform/browser/browser_key_codes.hpp"
#include "platform/iconv/shift_jis.hpp"

using namespace zuduzoze;

extern "C" {

// What the key means to the page (a KeyAction::Kind); the host queues keys and requests.
EMSCRIPTEN_KEEPALIVE int zuduzoze_key_down(const char* code, int layoutCharacter, int modifiers) {
    web::PageHost* const host = web::runningHost();
    if (host == nullptr) {
        return static_cast<int>(KeyAction::Kind::none);
    }
    return static_cast<int>(host->keyDown({keyUsage(code), static_cast<char32_t>(layoutCharacter),
                                           static_cast<unsigned>(modifiers)}));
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
}
