// The screen-saver mode on a private X server: drawn into a window the test makes, as a
// screen saver makes one for its hack, and ended as a screen saver ends it.

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/data_file.hpp"
#include "window/png_picture.hpp"
#include "window/window_run.hpp"

namespace {

using namespace std::chrono_literals;
using zuduzoze::testing::shellQuoted;
using zuduzoze::testing::WindowRunTest;

constexpr auto endTimeout = 5s;
const std::string shownClock = "2026-12-20 12:34:00";

class ScreenSaver : public WindowRunTest {
protected:
    void TearDown() override {
        if (given_ != 0) {
            screen_->destroyWindow(given_);
        }
        WindowRunTest::TearDown();
    }

    ::Window giveWindow(int width_px, int height_px) {
        given_ = screen_->createWindow(width_px, height_px);
        return given_;
    }

    void startIn(::Window window, std::map<std::string, std::string> environment = {}) {
        environment["XSCREENSAVER_WINDOW"] = std::to_string(window);
        start(environment, StandardError::toErrors, {"--root"});
    }

    // What the headless runner shows for the run directory's data file, or a first run.
    std::vector<std::uint32_t> headlessScreen() {
        const auto shot = base / "shot";
        std::filesystem::create_directory(shot);
        if (std::filesystem::exists(runDirectory / "zuduzoze.dat")) {
            std::filesystem::copy_file(runDirectory / "zuduzoze.dat", shot / "zuduzoze.dat");
        }
        const std::string command =
            "cd " + shellQuoted(shot.string()) + " && " ZUDUZOZE_SHOT_BINARY " --now " +
            shellQuoted(shownClock) + " --png shot.png </dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return zuduzoze::testing::screenFromPng(shot / "shot.png");
    }

    // Waits until the window shows `headless`, outside the stream's column and the seconds;
    // the pixels that still differ at the deadline.
    int differingOnceShown(::Window window, const std::vector<std::uint32_t>& headless) {
        int differing = -1;
        const auto deadline = Clock::now() + 5s;
        do {
            std::this_thread::sleep_for(50ms);
            const std::vector<std::uint32_t> shown = screen_->picture(window);
            if (shown.size() != headless.size()) {
                continue;
            }
            differing = 0;
            for (int y = 0; y < 400; ++y) {
                for (int x = 0; x < 640; ++x) {
                    const bool seconds = y / 16 == 18 && x / 8 >= 53 && x / 8 <= 55;
                    const auto i = static_cast<std::size_t>(y * 640 + x);
                    differing += x != 234 && !seconds && shown[i] != headless[i] ? 1 : 0;
                }
            }
        } while (differing != 0 && Clock::now() < deadline);
        return differing;
    }

    // Whether the program has drawn: the test's windows are white, the picture's corner black.
    bool drawnWithin(::Window window, std::chrono::milliseconds timeout) {
        const auto deadline = Clock::now() + timeout;
        do {
            int width = 0;
            int height = 0;
            const std::vector<std::uint32_t> pixels = screen_->pixels(window, width, height);
            if (!pixels.empty() && pixels.front() == 0) {
                return true;
            }
            std::this_thread::sleep_for(10ms);
        } while (Clock::now() < deadline);
        return false;
    }

    // Lit pixels in the rows [top, bottom) of the window.
    int litRows(::Window window, int top, int bottom) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint32_t> pixels = screen_->pixels(window, width, height);
        int lit = 0;
        for (int y = top; y < bottom && y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                lit += pixels[static_cast<std::size_t>(y * width + x)] != 0 ? 1 : 0;
            }
        }
        return lit;
    }

    ::Window given_ = 0;
};

// A first run in the saver's window: the fresh start the window would show, and no file.
TEST_F(ScreenSaver, TheGivenWindowShowsAFreshStartAndNothingIsWritten) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    const ::Window window = giveWindow(1280, 800);
    auto environment = fakedClockAt(shownClock);
    environment["XSCREENSAVER_WINDOW"] = std::to_string(window);
    start(environment, StandardError::toErrors, {"--screensaver"});
    const std::vector<std::uint32_t> headless = headlessScreen();
    ASSERT_FALSE(headless.empty());
    EXPECT_EQ(differingOnceShown(window, headless), 0) << errors();
    // Keys are the saver's: a key in its window ends nothing.
    screen_->focus(window);
    ASSERT_EQ(std::system(("DISPLAY=" + screen_->name() + " timeout 5 xdotool key a").c_str()), 0);
    EXPECT_TRUE(stillRunningAfter(300ms));
    kill(program_, SIGTERM);
    EXPECT_EQ(exitStatusWithin(endTimeout), 0);
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(runDirectoryEmpty());
    EXPECT_FALSE(std::filesystem::exists(base / "config"));
}

// A preview is smaller than the screen: the picture shrinks to its width, centred on black.
TEST_F(ScreenSaver, APreviewShowsThePictureShrunkAndCentredOnBlack) {
    std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary)
        << zuduzoze::testing::dataFileFor(2025, 3, 2, 8, 5, 10);
    const ::Window window = giveWindow(320, 300);
    startIn(window);
    // 320x200 in the middle: 50 black rows above and below.
    ASSERT_TRUE(drawnWithin(window, 5s)) << errors();
    EXPECT_GT(litRows(window, 50, 250), 1000) << errors();
    EXPECT_EQ(litRows(window, 0, 50) + litRows(window, 250, 300), 0);
    kill(program_, SIGTERM);
    EXPECT_EQ(exitStatusWithin(endTimeout), 0);
    EXPECT_EQ(errors(), "");
}

// A screen saver that deactivates sends SIGTERM and destroys the window at once; either may
// reach the program first, or the window may simply go. Each time it ends quietly.
TEST_F(ScreenSaver, TheWindowsEndAndSigtermTogetherEndItQuietlyEveryTime) {
    std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary)
        << zuduzoze::testing::dataFileFor(2025, 3, 2, 8, 5, 10);
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        const ::Window window = giveWindow(640, 400);
        startIn(window);
        ASSERT_TRUE(drawnWithin(window, 5s)) << errors();
        // A little later each round, so that the two meet the program at every stage of a pass.
        std::this_thread::sleep_for(std::chrono::milliseconds(round % 7 * 3));
        switch (round % 3) {
            case 0:
                screen_->destroyWindow(window);
                break;
            case 1:
                screen_->destroyWindow(window);
                kill(program_, SIGTERM);
                break;
            default:
                kill(program_, SIGTERM);
                screen_->destroyWindow(window);
                break;
        }
        given_ = 0;
        ASSERT_EQ(exitStatusWithin(endTimeout), 0) << errors();
        ASSERT_EQ(errors(), "");
    }
}

}  // namespace
