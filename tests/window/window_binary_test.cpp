#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/program_run.hpp"

namespace {

using WindowBinaryTest = zuduzoze::testing::ProgramRunTest;

// Without any display the program must say why in one line, with SDL's reason, point to the
// headless runner, and leave the directory as it found it (no data file); also outside a
// desktop session, where the Wayland library would add a complaint of its own.
TEST_F(WindowBinaryTest, WithoutADisplayItSaysSoInOneLineAndChangesNothing) {
    const struct {
        const char* what;
        std::string runtimeDirectory;
    } cases[] = {
        {"in a session", "XDG_RUNTIME_DIR=" + zuduzoze::testing::shellQuoted(base.string())},
        {"outside a session", "-u XDG_RUNTIME_DIR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int status = run(ZUDUZOZE_WINDOW_BINARY, {},
                               "env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "
                               "-u SDL_VIDEODRIVER " +
                                   c.runtimeDirectory);
        EXPECT_EQ(status, 1);
        const std::string message = errors();
        const std::string opening = "zuduzoze: cannot open a window: ";
        EXPECT_EQ(message.rfind(opening, 0), 0U) << message;
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        // SDL's reason comes before the hint.
        const std::size_t hint =
            message.find("(zuduzoze-shot draws the hourglass without a display)");
        ASSERT_NE(hint, std::string::npos) << message;
        EXPECT_GT(hint, opening.size() + 1) << message;
        EXPECT_TRUE(runDirectoryEmpty());
    }
}

// Without a display, a program that went on to open its window would end with 1; so 0 and 2
// show that the arguments were answered before anything opened.
const std::string withoutDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST_F(WindowBinaryTest, HelpAndVersionAnswerOnStandardOutputAndTouchNothing) {
    ASSERT_EQ(run(ZUDUZOZE_WINDOW_BINARY, {"--help"}, withoutDisplay), 0) << errors();
    EXPECT_EQ(output().rfind("usage: zuduzoze [--fullscreen] [--monitor N] [--on-top]\n", 0), 0U)
        << output();
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(runDirectoryEmpty());

    ASSERT_EQ(run(ZUDUZOZE_WINDOW_BINARY, {"--version"}, withoutDisplay), 0) << errors();
    EXPECT_EQ(output(), "zuduzoze " ZUDUZOZE_VERSION "\n");
    EXPECT_TRUE(runDirectoryEmpty());
}

TEST_F(WindowBinaryTest, AnyOtherArgumentGetsTheUsageOnStandardErrorAndStatusTwo) {
    const std::vector<std::string> cases[] = {
        {"--bogus"}, {"-h"}, {"zuduzoze.dat"}, {""}, {"--help", "--version"}, {"--version", "x"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[0]);
        EXPECT_EQ(run(ZUDUZOZE_WINDOW_BINARY, args, withoutDisplay), 2);
        const std::string message = errors();
        EXPECT_EQ(message.rfind("zuduzoze: ", 0), 0U) << message;
        EXPECT_NE(message.find("\nusage: zuduzoze [--fullscreen]"), std::string::npos) << message;
        EXPECT_EQ(output(), "");
        EXPECT_TRUE(runDirectoryEmpty());
    }
}

}  // namespace
