// Both ways frames reach the window, on a private X server with and without MIT-SHM: which
// one the window takes, that what it shows is the frame pixel for pixel, whole and in
// changed rectangles, and that its wait wakes for a signal and sleeps to the deadline.

// Before Xlib, whose macros (None) would clash with it.
#include <gtest/gtest.h>

#include "hosts/window/present_path.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/window/presenter.hpp"
#include "hosts/window/sdl_session.hpp"
#include "hosts/window/signal_wakeup.hpp"
#include "window/virtual_screen.hpp"

namespace zuduzoze::window {
namespace {

using namespace std::chrono_literals;
using testing::VirtualScreen;

// Every source pixel its own colour, shifted by `seed`, so a misplaced pixel shows.
std::vector<std::uint32_t> distinctFrame(std::uint32_t seed) {
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(screenWidth_px * screenHeight_px));
    for (int y = 0; y < screenHeight_px; ++y) {
        for (int x = 0; x < screenWidth_px; ++x) {
            frame[static_cast<std::size_t>(y * screenWidth_px + x)] = static_cast<std::uint32_t>(
                ((x * 7 + seed) & 0xFF) << 16 | (y * 3 & 0xFF) << 8 | ((x ^ y) & 0xFF));
        }
    }
    return frame;
}

int differingPixels(const std::vector<std::uint32_t>& shown,
                    const std::vector<std::uint32_t>& expected) {
    if (shown.size() != expected.size()) {
        return -1;
    }
    int differing = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        differing += shown[i] != expected[i] ? 1 : 0;
    }
    return differing;
}

// An SDL window twice the picture's size on a fresh server, and the path chosen for it.
class PresentPathTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        std::string whyNot;
        screen_ = VirtualScreen::start(whyNot, sharedMemory());
        ASSERT_NE(screen_, nullptr) << whyNot;
        setenv("DISPLAY", screen_->name().c_str(), 1);
        // Set up as the window program sets it up.
        sdl_.emplace();
        window_ = SDL_CreateWindow("Present path", 0, 0, 2 * screenWidth_px, 2 * screenHeight_px,
                                   SDL_WINDOW_SHOWN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        const auto found = screen_->waitForWindow("Present path", SteadyClock::now() + 5s);
        ASSERT_TRUE(found.has_value());
        xWindow_ = *found;
        signals_ = std::make_unique<SignalWakeup>();
    }

    void TearDown() override {
        signals_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        sdl_.reset();
    }

    bool sharedMemory() const { return GetParam(); }

    // What the window shows once the server has drawn what it was given.
    std::vector<std::uint32_t> shownOnceDrawn(Canvas& canvas) {
        // The next surface is handed over only once the server has read the last one.
        canvas.surface({2 * screenWidth_px, 2 * screenHeight_px});
        return screen_->picture(xWindow_);
    }

    std::unique_ptr<VirtualScreen> screen_;
    std::optional<SdlSession> sdl_;
    SDL_Window* window_ = nullptr;
    ::Window xWindow_ = 0;
    std::unique_ptr<SignalWakeup> signals_;
};

TEST_P(PresentPathTest, SharedMemoryIsUsedWhereTheServerHasIt) {
    EXPECT_EQ(x11PresentPath(*window_, *signals_).has_value(), sharedMemory());
}

TEST_P(PresentPathTest, TheWindowShowsTheFrameWholeThenItsChangedRectangles) {
    PresentPath path = choosePresentPath(*window_, *signals_);
    Presenter presenter(*window_, *path.canvas);
    const std::vector<std::uint32_t> first = distinctFrame(0);
    presenter.present({first, {}});
    EXPECT_EQ(differingPixels(shownOnceDrawn(*path.canvas), first), 0);

    // Only the changed rectangles are drawn again: what else differs in the frame stays.
    std::vector<std::uint32_t> second = distinctFrame(1);
    const std::vector<PixelRect> changed{{234, 205, 1, 156}, {0, 384, 640, 16}};
    std::vector<std::uint32_t> expected = first;
    for (const PixelRect& rect : changed) {
        for (int y = rect.y_px; y < rect.y_px + rect.height_px; ++y) {
            for (int x = rect.x_px; x < rect.x_px + rect.width_px; ++x) {
                const auto i = static_cast<std::size_t>(y * screenWidth_px + x);
                expected[i] = second[i];
            }
        }
    }
    presenter.present({second, changed});
    EXPECT_EQ(differingPixels(shownOnceDrawn(*path.canvas), expected), 0);

    // After an expose the whole frame is drawn again.
    presenter.invalidate();
    presenter.present({second, {}});
    EXPECT_EQ(differingPixels(shownOnceDrawn(*path.canvas), second), 0);
}

TEST_P(PresentPathTest, TheWaitSleepsToItsDeadlineAndWakesForASignal) {
    PresentPath path = choosePresentPath(*window_, *signals_);
    // Whatever the window's creation queued is taken first.
    SDL_Event event;
    while (path.wait->until(SteadyClock::now()) != EventWait::Woken::deadline) {
        while (SDL_PollEvent(&event) != 0) {
        }
    }
    const auto start = SteadyClock::now();
    EXPECT_EQ(path.wait->until(start + 100ms), EventWait::Woken::deadline);
    EXPECT_GE(SteadyClock::now() - start, 100ms);

    SignalWakeup::fromHandler();
    const auto signalled = SteadyClock::now();
    // Other events may come first; SDL's wait sees the signal as the event a watcher pushes.
    bool signalSeen = false;
    while (!signalSeen && SteadyClock::now() - signalled < 5s) {
        switch (path.wait->until(signalled + 5s)) {
            case EventWait::Woken::signal:
                signalSeen = true;
                break;
            case EventWait::Woken::events:
                while (SDL_PollEvent(&event) != 0) {
                    signalSeen = signalSeen || (SignalWakeup::eventType() != 0 &&
                                                event.type == SignalWakeup::eventType());
                }
                break;
            case EventWait::Woken::deadline:
                break;
        }
    }
    EXPECT_TRUE(signalSeen);
}

INSTANTIATE_TEST_SUITE_P(Servers, PresentPathTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "WithMitShm" : "WithoutMitShm";
                         });

}  // namespace
}  // namespace zuduzoze::window
