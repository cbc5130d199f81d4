/*
 * Turns the arguments and the saver's window variable into one set of options, or into the first
 * error found. The loop only collects; conflicts between the saver mode and the window options are
 * judged after it, so the order of arguments does not matter. A repeated option keeps its last
 * value.
 */
#include "hosts/common/window_options.hpp"

#include <charconv>

namespace zuduzoze {

namespace {

// Decimal, or hexadecimal after 0x as window ids are usually written.
std::optional<std::uint64_t> unsignedNumber(const std::string& text) {
    // "0x1f" gives 31; a bare "0x" is too short for the prefix, is read as decimal and fails at
    // the x.
    int base = 10;
    std::string_view digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The end must be reached, so "12a" is rejected, as is a number too large for 64 bits.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::variant<WindowOptions, std::string> parseWindowOptions(
    const std::vector<std::string>& args, const std::optional<std::string>& saverWindow) {
    WindowOptions options;
    bool saverAsked = saverWindow.has_value();
    std::optional<std::uint64_t> givenWindow;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool takesValue = arg == "--monitor" || arg == "--window-id";
        // Checked before either branch advances i, which makes args[++i] valid below.
        if (takesValue && i + 1 == args.size()) {
            return arg + " needs a number";
        }
        if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--on-top") {
            options.onTop = true;
        } else if (arg == "--monitor") {
            const auto number = unsignedNumber(args[++i]);
            if (!number || *number > 255) {
                return "--monitor needs a monitor's number (0 is the first), not '" + args[i] + "'";
            }
            options.monitor = static_cast<int>(*number);
        } else if (arg == "--screensaver" || arg == "--root" || arg == "-root") {
            saverAsked = true;
        } else if (arg == "--window-id") {
            givenWindow = unsignedNumber(args[++i]);
            // Zero is refused as an id, in hexadecimal or decimal.
            if (!givenWindow || *givenWindow == 0) {
                return "--window-id needs a window's id, not '" + args[i] + "'";
            }
            saverAsked = true;
        } else {
            return "unknown argument '" + arg + "'";
        }
    }
    if (!saverAsked) {
        return options;
    }
    if (options.fullscreen || options.monitor || options.onTop) {
        return std::string(
            "the screen-saver mode draws into the window it is given and takes "
            "no --fullscreen, --monitor or --on-top");
    }
    // An id from the command line wins, and the variable's text is then not even parsed.
    if (!givenWindow && saverWindow) {
        givenWindow = unsignedNumber(*saverWindow);
        if (!givenWindow || *givenWindow == 0) {
            return "XSCREENSAVER_WINDOW holds no window's id: '" + *saverWindow + "'";
        }
    }
    // Without an id from either source the target stays empty, which stands for the root window.
    options.saver = SaverTarget{givenWindow};
    return options;
}

}  // namespace zuduzoze
