/*
 * Answers command lines that only ask for information, and holds the usage text of the window
 * program. The answer is returned rather than printed, so output and exit status stay with the
 * caller. The usage reaches answerInformationRequest as an argument, so that function does not
 * depend on windowUsage and can serve a program with another text.
 */
#include "hosts/common/command_line.hpp"

namespace zuduzoze {

std::optional<InformationAnswer> answerInformationRequest(const std::vector<std::string>& args,
                                                          std::string_view program,
                                                          std::string_view version,
                                                          const std::string& usage) {
    // The arguments must come without the program's name, or a lone "--help" would count as two.
    // An empty command line and "--help --version" both get nullopt.
    if (args.size() != 1) {
        return std::nullopt;
    }
    if (args[0] == "--help") {
        return InformationAnswer{usage};
    }
    if (args[0] == "--version") {
        // Program "zuduzoze" and version "1.0" give "zuduzoze 1.0" and a line end.
        return InformationAnswer{std::string(program) + " " + std::string(version) + "\n"};
    }
    return std::nullopt;
}

// The options and keys here are only described, so a change to how they are handled, such as in
// keyMeaning, must be repeated in this text by hand. The adjacent literals join into one string,
// so each line needs its own \n. Lines stay within 80 columns.
std::string windowUsage() {
    return "usage: zuduzoze [--fullscreen] [--monitor N] [--on-top]\n"
           "       zuduzoze --screensaver | --root | --window-id ID\n"
           "       zuduzoze --help | --version\n"
           "Shows the time elapsed since the start of a ten-year span, beside an hourglass.\n"
           "The first run writes the start to zuduzoze.dat in the current directory; remove\n"
           "that file to start a new span. The window's size and place are remembered in\n"
           "$XDG_CONFIG_HOME/zuduzoze/window (~/.config/zuduzoze/window).\n"
           "  --fullscreen    start in the whole screen\n"
           "  --monitor N     open on monitor N, counted from 0 (xrandr --listmonitors)\n"
           "  --on-top        keep the window above others, where the window manager allows\n"
           "  --screensaver   the screen-saver mode: draw into the window a screen saver\n"
           "                  gives (XSCREENSAVER_WINDOW), or else the root window; reads\n"
           "                  zuduzoze.dat but never writes it; keys are the saver's\n"
           "  --root, -root   the same\n"
           "  --window-id ID  the screen-saver mode in the window ID (decimal or 0x hex)\n"
           "  --help          this text\n"
           "  --version       the version\n"
           "Keys:\n"
           "  any key              ends the program (Shift, Ctrl, Alt and the lock keys\n"
           "                       alone do not)\n"
           "  CTRL+C, Pause/Break  breaks off: shows *Break* and waits for a key\n"
           "  CTRL+S               pauses until the next key\n"
           "  Alt+Enter, F11       switch between the window and the whole screen\n"
           "Closing the window, SIGTERM and SIGHUP end the program too; SIGINT breaks off.\n"
           "In the screen-saver mode SIGTERM or the window's going away ends it quietly.\n"
           "Exit status: 0 on every orderly end (a key, the closing banner, a break, closing\n"
           "the window, SIGTERM, SIGHUP, a clock earlier than the recorded start); 1 after a\n"
           "fatal error, or without a display; 2 for a bad argument.\n"
           "The error codes of a fatal report are listed in zuduzoze(1).\n";
}

}  // namespace zuduzoze
