/*
 * Checks how command-line arguments and the optional window id handed over by a screen saver
 * become window options or an error text. Two helpers unwrap the two outcomes, one for cases that
 * must be accepted and one for those that must be refused.
 */
#include "hosts/common/window_options.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

using Args = std::vector<std::string>;

// An unexpected refusal is recorded as a failure with its text, and default options are returned
// so that the test can go on; std::get would throw here.
WindowOptions parsed(const Args& args, std::optional<std::string> saverWindow = std::nullopt) {
    const auto result = parseWindowOptions(args, saverWindow);
    if (const auto* error = std::get_if<std::string>(&result)) {
        ADD_FAILURE() << *error;
        return {};
    }
    return std::get<WindowOptions>(result);
}

// The text for an accepted line contains none of the phrases looked for below, so a line wrongly
// accepted fails its case and says so.
std::string refusal(const Args& args, std::optional<std::string> saverWindow = std::nullopt) {
    const auto result = parseWindowOptions(args, saverWindow);
    const auto* error = std::get_if<std::string>(&result);
    return error != nullptr ? *error : "(accepted)";
}

TEST(WindowOptions, WindowOptionsCombineAndNothingMeansTheWindowAsEver) {
    EXPECT_EQ(parsed({}), WindowOptions{});
    const WindowOptions all = parsed({"--on-top", "--monitor", "1", "--fullscreen"});
    EXPECT_TRUE(all.fullscreen);
    EXPECT_TRUE(all.onTop);
    EXPECT_EQ(all.monitor, 1);
    EXPECT_FALSE(all.saver);
    // Zero counts as a monitor number, while --window-id refuses it.
    EXPECT_EQ(parsed({"--monitor", "0"}).monitor, 0);
}

TEST(WindowOptions, EachWayAScreenSaverStartsAHackGivesTheSaverMode) {
    struct Case {
        Args args;
        std::optional<std::string> saverWindow;
        std::optional<std::uint64_t> windowId;
    };
    // Ids may be hexadecimal or decimal: 0x2a00007 is 44040199 and 0x400001 is 4194305. Without
    // any id the saver mode is still set, with an empty windowId.
    const Case cases[] = {
        {{"--screensaver"}, std::nullopt, std::nullopt},
        {{"--root"}, std::nullopt, std::nullopt},
        {{"-root"}, std::nullopt, std::nullopt},
        {{"--window-id", "0x2a00007"}, std::nullopt, 0x2a00007},
        {{"--window-id", "44040199"}, std::nullopt, 44040199},
        // The window the saver made wins over the root it would otherwise be drawn on.
        {{"--root"}, "0x400001", 0x400001},
        {{}, "4194305", 4194305},
        // An explicit window wins over the variable.
        {{"--window-id", "7"}, "0x400001", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        const WindowOptions options = parsed(c.args, c.saverWindow);
        // An assertion that stops the test, as the next line reads through the optional.
        ASSERT_TRUE(options.saver);
        EXPECT_EQ(options.saver->windowId, c.windowId);
    }
}

TEST(WindowOptions, ABadCommandLineIsRefusedWithWhatIsWrong) {
    struct Case {
        Args args;
        std::optional<std::string> saverWindow;
        const char* says;
    };
    // A number must fill its whole argument, so "1x" is refused despite its leading digit. The
    // saver's variable alone brings the saver mode, which is why --on-top is refused beside it
    // without --root.
    const Case cases[] = {
        {{"--bogus"}, std::nullopt, "unknown argument '--bogus'"},
        {{"--monitor"}, std::nullopt, "--monitor needs a number"},
        {{"--monitor", "one"}, std::nullopt, "not 'one'"},
        {{"--monitor", "-1"}, std::nullopt, "not '-1'"},
        {{"--monitor", "1x"}, std::nullopt, "not '1x'"},
        {{"--window-id"}, std::nullopt, "--window-id needs a number"},
        {{"--window-id", "0"}, std::nullopt, "not '0'"},
        {{"--window-id", "0x"}, std::nullopt, "not '0x'"},
        {{"--root", "--fullscreen"}, std::nullopt, "takes no --fullscreen"},
        {{"--on-top"}, "0x400001", "takes no --fullscreen, --monitor or --on-top"},
        {{}, "", "XSCREENSAVER_WINDOW holds no window's id: ''"},
        {{"--root"}, "root", "'root'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[0]);
        // Only a part of the message is compared, so its other words may change.
        EXPECT_NE(refusal(c.args, c.saverWindow).find(c.says), std::string::npos)
            << refusal(c.args, c.saverWindow);
    }
}

}  // namespace
}  // namespace zuduzoze
