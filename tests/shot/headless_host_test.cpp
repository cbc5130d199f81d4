/*
 * Runs HeadlessHost under real Services on a stepped clock, so a run of any length takes no real
 * waiting. Each main-loop pass moves the shared time forward by the host's share of the duration,
 * and both clocks read that time. After the last pass the host supplies the key that ends the
 * loop. The other tests cover the two places where a run could stall, a fatal report and a pause.
 */
#include "hosts/shot/headless_host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/span_clock.hpp"
#include "hosts/shot/stepped_clock.hpp"
#include "machine/display/display.hpp"
#include "machine/services/errors.hpp"
#include "machine/services/services.hpp"
#include "support/text_rows.hpp"
#include "support/zones.hpp"

namespace zuduzoze {
namespace {

// A headless host wired to real services, driven the way the program drives them.
class HeadlessHostTest : public ::testing::Test {
protected:
    // The old services go first because they were given the old host, which the next assignment
    // destroys. The time is not reset here.
    void start(std::int64_t passes, std::int64_t durationMs) {
        services.reset();
        host = std::make_unique<HeadlessHost>(time, passes, durationMs, reports);
        services = std::make_unique<Services>(display, wallClock, monotonic, *host);
    }

    // The main loop of the program: a pass, then a key poll, until a key comes.
    void runMainLoop() {
        // The limit turns a key that never comes into a failure; the longest case needs 1000
        // passes.
        for (int pass = 0; pass < 100'000; ++pass) {
            services->startPollPass(PollLoop::mainLoop);
            if (!services->pollKey().empty()) {
                return;
            }
        }
        FAIL() << "the main loop got no key";
    }

    // The last column is inclusive: column 1 with length 4 reads columns 1 to 4.
    std::string textAt(int row, int column, int length) {
        return testing::textBytes(display.text(), row, column, column + length - 1);
    }

    Display display;
    // Declared before the two clocks below, which are built on it.
    SteppedTime time;
    // 1995-03-02 08:05:10 in UTC.
    SteppedRealTime realTime{794'131'510'000, time};
    testing::FixedOffsetZone utc;
    SpanClock wallClock{realTime, utc};
    SteppedMonotonicClock monotonic{time};
    std::ostringstream reports;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<Services> services;
};

TEST_F(HeadlessHostTest, TheKeyComesAfterExactlyNPassesWithTheWholeDurationPassed) {
    // With 2 passes over 3000 ms, the first pass reaches 1500 and delivers the tick of 1000; the
    // second reaches 3000, where the ticks of 2000 and 3000 merge, making 2 in all.
    const struct {
        std::int64_t passes;
        std::int64_t durationMs;
        int ticks;
    } cases[] = {
        {1, 0, 0},    {1, 3000, 1},  // due ticks merge into one pending tick
        {3, 3000, 3}, {2, 3000, 2}, {4, 1000, 1}, {7, 10, 0}, {3, 1001, 1}, {1000, 2000, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.passes << " passes over " << c.durationMs << "ms");
        // All cases share one clock, and the check on elapsed time below counts from zero.
        time.setElapsedMs(0);
        start(c.passes, c.durationMs);
        int ticks = 0;
        services->tickRegister(1, [&] { ++ticks; });
        services->tickEnable();
        runMainLoop();
        EXPECT_EQ(host->mainLoopPasses(), c.passes);
        EXPECT_EQ(time.elapsedMs(), c.durationMs);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(HeadlessHostTest, TimeAdvancesEvenlyAndNeverBackwards) {
    start(3, 1000);
    std::vector<std::int64_t> seen;
    for (int pass = 0; pass < 3; ++pass) {
        services->startPollPass(PollLoop::mainLoop);
        seen.push_back(time.elapsedMs());
    }
    // Each value is the duration times the pass number, divided by the passes and rounded down:
    // 2000 / 3 gives 666. Adding a fixed step of 333 would end at 999 and lose a millisecond.
    EXPECT_EQ(seen, (std::vector<std::int64_t>{333, 666, 1000}));
}

TEST_F(HeadlessHostTest, LargeRunsDoNotOverflow) {
    start(1'000'000'000, 1'000'000'000'000);
    EXPECT_EQ(host->elapsedAfterPass(1), 1000);
    // Multiplying the duration by the pass number directly would give about 10^21, beyond the
    // 64-bit limit of about 9.2 * 10^18.
    EXPECT_EQ(host->elapsedAfterPass(999'999'999), 999'999'999'000);
    EXPECT_EQ(host->elapsedAfterPass(1'000'000'000), 1'000'000'000'000);
}

TEST_F(HeadlessHostTest, AFatalReportGoesToTheStreamAndEndsWithoutWaiting) {
    start(1, 0);
    try {
        // The report ends the run by throwing ProgramOutcome, so the next line is reached only if
        // it returned.
        services->reportFatalError(error_code::overflow);
        FAIL() << "the fatal report returned";
    } catch (const ProgramOutcome& end) {
        EXPECT_EQ(end.status, 1);
    }
    EXPECT_EQ(host->mainLoopPasses(), 0);
    const std::string written = reports.str();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(written.rfind("計算結果がオーバーフローしました(ERR=6)\n", 0), 0u) << written;
    EXPECT_EQ(written.back(), '\n');
    // The report starts with a line break, so its message stands on row 2.
    EXPECT_EQ(textAt(2, 1, 4), "\x8C\x76\x8E\x5A");
}

TEST_F(HeadlessHostTest, APauseIsAnsweredSoTheRunCannotHang) {
    start(1, 0);
    services->feedKeyboard().requestPause();
    // Must return although nobody presses a key. The answer to the pause is used up, leaving no
    // key behind, and does not count as a main-loop pass.
    services->stepBoundary();
    EXPECT_FALSE(services->feedKeyboard().hasKey());
    EXPECT_EQ(host->mainLoopPasses(), 0);
}

}  // namespace
}  // namespace zuduzoze
