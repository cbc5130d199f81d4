#include "hosts/window/key_map.hpp"

namespace zuduzoze::window {

KeyAction keyMeaning(const SdlKeyPress& press) {
    // SDL's AltGr-like mode key has no HID usage of its own.
    if (press.scancode == SDL_SCANCODE_MODE) {
        return {};
    }
    unsigned modifiers = 0;
    const auto map = [&](Uint16 sdlBits, unsigned bit) {
        if ((press.modifiers & sdlBits) != 0) {
            modifiers |= bit;
        }
    };
    map(KMOD_CTRL, key_modifier::ctrl);
    map(KMOD_SHIFT, key_modifier::shift);
    map(KMOD_ALT, key_modifier::alt);
    map(KMOD_CAPS, key_modifier::capsLock);
    map(KMOD_NUM, key_modifier::numLock);
    // Keys without a character are named after their scan code, which SDL marks.
    const bool carriesCharacter = (press.layoutKey & SDLK_SCANCODE_MASK) == 0;
    const char32_t character = carriesCharacter ? static_cast<char32_t>(press.layoutKey) : 0;
    return zuduzoze::keyMeaning(KeyPress{static_cast<int>(press.scancode), character, modifiers});
}

}  // namespace zuduzoze::window
