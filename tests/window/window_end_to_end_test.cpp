// The real window program on a private X server: what a person sees and does.

#include <signal.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "hosts/common/hourglass_icon.hpp"
#include "machine/services/fatal_report.hpp"
#include "platform/iconv/shift_jis.hpp"
#include "support/data_file.hpp"
#include "support/zones.hpp"
#include "window/png_picture.hpp"
#include "window/screen_text.hpp"
#include "window/watched_session_bus.hpp"
#include "window/window_run.hpp"

namespace {

using namespace std::chrono_literals;
using zuduzoze::testing::dataFileFor;
using zuduzoze::testing::fileContents;
using zuduzoze::testing::WindowRunTest;

constexpr auto endTimeout = 5s;
constexpr std::uint32_t cyan = 0x00FFFF;
const std::string wrongClockWarning = "Set Correct Time!";

class WindowEndToEnd : public WindowRunTest {
protected:
    // Whether the condition holds within a few seconds.
    static bool eventually(const std::function<bool()>& condition) {
        const auto deadline = Clock::now() + 3s;
        while (!condition()) {
            if (Clock::now() > deadline) {
                return false;
            }
            std::this_thread::sleep_for(20ms);
        }
        return true;
    }

    // Started and drawing: the window is there and the program has not ended by itself.
    void startRunning() {
        start();
        ASSERT_NE(window(), 0U);
        ASSERT_TRUE(stillRunningAfter(300ms)) << errors();
    }

    void writeDataFile(const std::string& bytes) {
        std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary) << bytes;
    }

    // What the headless runner shows for the same data file and clock.
    std::vector<std::uint32_t> headlessScreenAt(const std::string& localTime) {
        const auto shot = base / "shot";
        std::filesystem::create_directory(shot);
        std::filesystem::copy_file(runDirectory / "zuduzoze.dat", shot / "zuduzoze.dat");
        const std::string command = "cd " + zuduzoze::testing::shellQuoted(shot.string()) +
                                    " && " ZUDUZOZE_SHOT_BINARY " --now " +
                                    zuduzoze::testing::shellQuoted(localTime) +
                                    " --png shot.png </dev/null >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return zuduzoze::testing::screenFromPng(shot / "shot.png");
    }

    // The pixels in which the window differs from `headless`, once it has had a few frames to
    // show the picture (-1 when it showed none); `first` names the first of them.
    int differingPixelsOnceShown(const std::vector<std::uint32_t>& headless, std::string& first);
};

// The cells the two runs may differ in: the seconds count on in the window, and the stream
// is random grains in its column.
bool mayDiffer(int x, int y) {
    const bool secondsCells = y / 16 == 19 - 1 && x / 8 >= 54 - 1 && x / 8 <= 56 - 1;
    return x == 234 || secondsCells;
}

// The pixels, outside those that may differ, in which the window's screen is not the other.
int differingPixels(const std::vector<std::uint32_t>& window,
                    const std::vector<std::uint32_t>& headless, std::string& first) {
    int differing = 0;
    for (int y = 0; y < 400; ++y) {
        for (int x = 0; x < 640; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 640 + x);
            if (!mayDiffer(x, y) && window[i] != headless[i]) {
                if (differing++ == 0) {
                    // Streamed: GCC 12 at -O3 warns falsely (-Wrestrict) on the strings
                    // added up.
                    std::ostringstream at;
                    at << '(' << x << ", " << y << ')';
                    first = at.str();
                }
            }
        }
    }
    return differing;
}

int WindowEndToEnd::differingPixelsOnceShown(const std::vector<std::uint32_t>& headless,
                                             std::string& first) {
    int differing = -1;
    const auto deadline = Clock::now() + 5s;
    do {
        std::this_thread::sleep_for(100ms);
        const std::vector<std::uint32_t> shown = screen_->picture(window());
        differing = shown.empty() ? -1 : differingPixels(shown, headless, first);
    } while (differing != 0 && Clock::now() < deadline);
    return differing;
}

TEST_F(WindowEndToEnd, BreakShowsItsPromptAndTheNextKeyEndsWithStatusZero) {
    startRunning();
    typeKey("ctrl+c");
    EXPECT_TRUE(textAppears("*Break*")) << errors();
    EXPECT_TRUE(textAppears(zuduzoze::keyPromptText())) << errors();
    EXPECT_NE(errors().find("zuduzoze: broken off by the break key (Ctrl+C) or SIGINT: press any "
                            "key in the window to end it\n"),
              std::string::npos)
        << errors();
    // The prompt ignores keys for a moment after it shows; it waits for one typed later.
    EXPECT_TRUE(stillRunningAfter(500ms));
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// Under bare Xvfb nobody turns a click on the close button into WM_DELETE_WINDOW; the test
// sends that message itself, as a window manager does.
TEST_F(WindowEndToEnd, ClosingTheWindowEndsWithStatusZero) {
    startRunning();
    screen_->requestClose(window());
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

TEST_F(WindowEndToEnd, TheWindowCarriesTheHourglassAsItsIcon) {
    startRunning();
    // The icon follows the first frame.
    std::vector<std::uint32_t> icon;
    const auto deadline = Clock::now() + 5s;
    while ((icon = screen_->icon(window())).empty() && Clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_GE(icon.size(), 2u);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);
    EXPECT_EQ(std::vector<std::uint32_t>(icon.begin() + 2, icon.end()),
              zuduzoze::hourglassIcon(64));
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// SIGHUP is the terminal the program was started from going away.
TEST_F(WindowEndToEnd, SigtermAndSighupEndWithStatusZero) {
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        window_.reset();
        startRunning();
        ASSERT_EQ(kill(program_, signal), 0);
        EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
    }
}

// Without a window manager nobody makes the window as large as the desktop: the picture is
// placed for the size the window really has, whatever SDL takes it to be.
TEST_F(WindowEndToEnd, FullScreenAskedWithNoWindowManagerKeepsThePictureWhole) {
    startRunning();
    ASSERT_TRUE(textAppears("[ Zuduzoze ]")) << errors();
    for (const char* key : {"F11", "F11", "alt+Return"}) {
        SCOPED_TRACE(key);
        typeKey(key);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(textAppears("[ Zuduzoze ]")) << errors();
        EXPECT_TRUE(textAppears("- since -")) << errors();
    }
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// With standard error closed, the X connection would take descriptor 2 and the report's copy
// would go into it, hanging the program beyond the reach of SIGTERM; so too where no /dev/null
// can take its place.
TEST_F(WindowEndToEnd, AFatalReportWithStandardErrorClosedStillEndsOnSigterm) {
    for (const StandardError closed :
         {StandardError::closed, StandardError::closedWithoutDevNull}) {
        SCOPED_TRACE(closed == StandardError::closed ? "closed" : "closed, no /dev/null");
        // Tried for real: a container or a plain chroot refuses the namespace even to root.
        static const bool privateDev =
            std::system(
                "unshare -m --propagation private sh -c 'mount -t tmpfs none /dev' "
                ">/dev/null 2>&1") == 0;
        if (closed == StandardError::closedWithoutDevNull && !privateDev) {
            std::cout << "skipped here: a /dev without /dev/null: unshare cannot make a private "
                         "mount namespace here (that needs root, and a root directory that is a "
                         "mount point)\n";
            continue;
        }
        std::filesystem::remove_all(runDirectory);
        std::filesystem::create_directories(runDirectory);
        writeDataFile(std::string("\x07\xEA\x0C\x00\x14", 5));
        start({}, closed);
        EXPECT_TRUE(textAppears(zuduzoze::keyPromptText()));
        ASSERT_EQ(kill(program_, SIGTERM), 0);
        EXPECT_EQ(exitStatusWithin(endTimeout), 1);
    }
}

// Left open for years, the window must not keep the screen saver (and with it the monitor's
// power saving) from starting when nobody touches the machine.
TEST_F(WindowEndToEnd, TheScreenSaverStartsWhileTheHourglassRuns) {
    startRunning();
    screen_->setScreenSaverTimeout(1);
    const auto deadline = Clock::now() + 6s;
    while (!screen_->screenSaverOn() && Clock::now() < deadline) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(screen_->screenSaverOn());
    screen_->setScreenSaverTimeout(0);
    EXPECT_TRUE(stillRunningAfter(0ms)) << errors();
    ASSERT_EQ(kill(program_, SIGTERM), 0);
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

TEST_F(WindowEndToEnd, FirstRunWritesTheStartOfTheFakedClockAndAKeyEndsIt) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    startAt("2026-12-20 12:34:56");
    ASSERT_NE(window(), 0U);
    const auto dataFile = runDirectory / "zuduzoze.dat";
    const auto deadline = Clock::now() + 5s;
    while (fileContents(dataFile).size() < 55 && Clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(fileContents(dataFile), dataFileFor(2026, 12, 20, 12, 34, 56));
    EXPECT_TRUE(stillRunningAfter(300ms));
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// Started from the desktop's menu nobody reads standard error, so the cause is also in the
// window's title and in a desktop notification, here on a session bus of the test's own.
TEST_F(WindowEndToEnd, FatalErrorShowsTheReportCopiesItAndEndsWithStatusOneAfterAKey) {
    writeDataFile(std::string("\x07\xEA\x0C\x00\x14", 5));
    zuduzoze::testing::WatchedSessionBus bus;
    std::filesystem::create_directory(base / "session");
    const std::string busMissing = bus.start(base / "session");
    std::map<std::string, std::string> environment;
    if (busMissing.empty()) {
        environment["DBUS_SESSION_BUS_ADDRESS"] = bus.address();
    }
    start(environment);
    const std::string message(zuduzoze::messageText(5));
    EXPECT_TRUE(textAppears(message)) << errors();
    EXPECT_TRUE(textAppears(zuduzoze::keyPromptText())) << errors();
    // The copy, then the cause in words.
    const std::string cause = "zuduzoze.dat in " + runDirectory.string() +
                              " holds only 5 bytes, too few for the 12 of a start: remove it to "
                              "start a new span";
    const std::string copy = zuduzoze::shiftJisToUtf8(message) + "\n" +
                             "line=10  module=ZUDUZOZE at address 1000:0080\n" +
                             "zuduzoze: " + cause + "\n";
    EXPECT_EQ(errors(), copy);
    EXPECT_TRUE(eventually([&] { return screen_->title(window()) == "Zuduzoze: " + cause; }))
        << screen_->title(window()).value_or("(no title)");
    if (busMissing.empty()) {
        const auto notified = [&] {
            const std::string watched = bus.watched();
            return watched.find("member=Notify") != std::string::npos &&
                   watched.find("string \"Zuduzoze stopped with error 5\"") != std::string::npos &&
                   watched.find("string \"" + cause + "\"") != std::string::npos;
        };
        EXPECT_TRUE(eventually(notified)) << bus.watched();
    } else {
        std::cout << "skipped here: the desktop notification: " << busMissing << "\n";
    }
    EXPECT_TRUE(stillRunningAfter(500ms));
    typeKey("Return");
    EXPECT_EQ(exitStatusWithin(endTimeout), 1) << errors();
    // A short file is never replaced.
    EXPECT_EQ(fileContents(runDirectory / "zuduzoze.dat").size(), 5U);
}

// The wrong-clock stop ends the program with nobody asking: its warning stays on the screen,
// over black, until the person has seen it and ends the program in any of the usual ways.
enum class Dismissal { key, close, sigterm };

const char* nameOf(Dismissal dismissal) {
    switch (dismissal) {
        case Dismissal::key:
            return "Key";
        case Dismissal::close:
            return "Close";
        case Dismissal::sigterm:
            return "Sigterm";
    }
    return "Unknown";
}

void PrintTo(Dismissal dismissal, std::ostream* out) {
    *out << nameOf(dismissal);
}

class WrongClockStop : public WindowEndToEnd, public ::testing::WithParamInterface<Dismissal> {
protected:
    void dismiss() {
        switch (GetParam()) {
            case Dismissal::key:
                typeKey("space");
                break;
            case Dismissal::close:
                screen_->requestClose(window());
                break;
            case Dismissal::sigterm:
                ASSERT_EQ(kill(program_, SIGTERM), 0);
                break;
        }
    }
};

TEST_P(WrongClockStop, KeepsTheWarningUntilDismissedThenEndsWithStatusZero) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    writeDataFile(dataFileFor(2027, 1, 1, 0, 0, 0));
    startAt("2026-12-20 12:34:56");
    EXPECT_TRUE(textAppears(wrongClockWarning, cyan, true)) << errors();
    EXPECT_TRUE(stillRunningAfter(1s));
    EXPECT_TRUE(textAppears(wrongClockWarning, cyan, true)) << "the warning went away";
    dismiss();
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, WrongClockStop,
                         ::testing::Values(Dismissal::key, Dismissal::close, Dismissal::sigterm),
                         [](const auto& info) { return nameOf(info.param); });

// The clock set back while the picture is up: the machine's end clears the graphics, so the
// hourglass goes and the text stays.
TEST_F(WindowEndToEnd, ClockSetBackWhileRunningLeavesTheTextOverBlack) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    writeDataFile(dataFileFor(2026, 12, 20, 12, 0, 0));
    const auto clockFile = base / "clock";
    std::ofstream(clockFile) << "@2026-12-20 12:34:56\n";
    start({{"LD_PRELOAD", ZUDUZOZE_FAKETIME_LIBRARY},
           {"FAKETIME_TIMESTAMP_FILE", clockFile.string()},
           {"FAKETIME_NO_CACHE", "1"},
           {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
           {"TZ", "UTC"},
           {"ASAN_OPTIONS", zuduzoze::testing::fakedClockSanitizerOptions}});
    ASSERT_TRUE(textAppears("[ Zuduzoze ]")) << errors();
    const auto hourglassShown = [&](const std::vector<std::uint32_t>& screen) {
        int lit = 0;
        for (int y = 36; y <= 370 && !screen.empty(); ++y) {
            for (int x = 150; x <= 318; ++x) {
                lit += screen[static_cast<std::size_t>(y * 640 + x)] != 0 ? 1 : 0;
            }
        }
        return lit;
    };
    EXPECT_GT(hourglassShown(screen_->picture(window())), 1000);

    std::ofstream(clockFile) << "@2026-12-20 11:00:00\n";
    ASSERT_TRUE(textAppears(wrongClockWarning, cyan, true)) << errors();
    EXPECT_EQ(hourglassShown(screen_->picture(window())), 0);
    EXPECT_TRUE(textAppears("[ Zuduzoze ]"));
    typeKey("space");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// 01:40 in summer time on the night New York's clocks go back; half an hour later they read
// 01:10, and the count, which follows real time, shows the half hour.
TEST_F(WindowEndToEnd, HalfAnHourAfterAStartBeforeTheFallBackTheCountShowsHalfAnHour) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    if (const auto why = zuduzoze::testing::timeZonesUnavailable()) {
        GTEST_SKIP() << *why;
    }
    writeDataFile(dataFileFor(2020, 11, 1, 1, 40, 0));
    // 2020-11-01 06:10:00 UTC, as an offset from the real clock: libfaketime reads a date in
    // the zone, where 01:10 names two instants.
    const std::int64_t offset = 1'604'211'000 - static_cast<std::int64_t>(std::time(nullptr));
    start({{"LD_PRELOAD", ZUDUZOZE_FAKETIME_LIBRARY},
           {"FAKETIME", std::to_string(offset) + "s"},
           {"FAKETIME_DONT_FAKE_MONOTONIC", "1"},
           {"TZ", "America/New_York"},
           {"ASAN_OPTIONS", zuduzoze::testing::fakedClockSanitizerOptions}});
    EXPECT_TRUE(textAppears("30 minutes")) << errors();
    EXPECT_TRUE(textAppears(" 0 hours")) << errors();
    EXPECT_FALSE(textAppears(wrongClockWarning, cyan, true, 1s));
    EXPECT_TRUE(stillRunningAfter(0ms)) << errors();
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

// Also after the window was unmapped, when nothing is shown and the server forgets its
// pixels: mapped again, it must draw the whole current picture at once.
TEST_F(WindowEndToEnd, RunningScreenIsTheHeadlessRunnersPixelForPixel) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    writeDataFile(dataFileFor(2025, 3, 2, 8, 5, 10));
    startAt("2026-12-20 12:34:00");
    const std::vector<std::uint32_t> headless = headlessScreenAt("2026-12-20 12:34:00");
    ASSERT_FALSE(headless.empty());
    ASSERT_NE(window(), 0U);
    std::string first;
    EXPECT_EQ(differingPixelsOnceShown(headless, first), 0) << "first at " << first;

    screen_->setMapped(window(), false);
    EXPECT_TRUE(stillRunningAfter(1500ms));
    screen_->setMapped(window(), true);
    EXPECT_EQ(differingPixelsOnceShown(headless, first), 0) << "again, first at " << first;
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

TEST_F(WindowEndToEnd, TenYearsOnTheCompletionScreenIsShownUntilAKey) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    writeDataFile(dataFileFor(2016, 12, 20, 12, 0, 0));
    startAt("2026-12-20 12:34:00");
    const std::vector<std::uint32_t> headless = headlessScreenAt("2026-12-20 12:34:00");
    ASSERT_FALSE(headless.empty());
    // The banner fills row 25.
    int bannerPixels = 0;
    for (std::size_t i = 384 * 640; i < headless.size(); ++i) {
        bannerPixels += headless[i] != 0 ? 1 : 0;
    }
    EXPECT_GT(bannerPixels, 640);
    ASSERT_NE(window(), 0U);
    std::string first;
    EXPECT_EQ(differingPixelsOnceShown(headless, first), 0) << "first at " << first;
    EXPECT_TRUE(stillRunningAfter(300ms));
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

}  // namespace

namespace {

// What a screen reader reads: the title says the span passed to the day, and changes with
// the day, not with the seconds.
struct TitleChange {
    const char* name;
    int start[6];
    const char* clock;
    const char* before;
    const char* after;
};

class WindowTitle : public WindowRunTest, public ::testing::WithParamInterface<TitleChange> {};

TEST_P(WindowTitle, TheTitleChangesWhenTheDayDoes) {
    if (const auto why = fakedClockUnavailable()) {
        GTEST_SKIP() << *why;
    }
    const TitleChange& change = GetParam();
    const auto& s = change.start;
    std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary)
        << dataFileFor(s[0], s[1], s[2], s[3], s[4], s[5]);
    startAt(change.clock);
    EXPECT_EQ(titleOtherThan("Zuduzoze"), change.before) << errors();
    // A second later it is still the same day.
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(titleOtherThan("Zuduzoze"), change.before);
    EXPECT_EQ(titleOtherThan(change.before, 5s), change.after) << errors();
    typeKey("a");
    EXPECT_EQ(exitStatusWithin(endTimeout), 0) << errors();
}

INSTANTIATE_TEST_SUITE_P(AtTheTurn, WindowTitle,
                         ::testing::Values(TitleChange{"OfADay",
                                                       {2025, 3, 2, 8, 5, 10},
                                                       "2026-12-21 08:05:07",
                                                       "Zuduzoze - 1 years 9 months 18 days",
                                                       "Zuduzoze - 1 years 9 months 19 days"},
                                           TitleChange{"OfTheTenYears",
                                                       {2016, 12, 20, 12, 34, 0},
                                                       "2026-12-20 12:33:57",
                                                       "Zuduzoze - 9 years 11 months 30 days",
                                                       "Zuduzoze - ten years have passed"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
