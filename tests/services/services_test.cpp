/*
 * Drives the services a program runs on: clock texts, counted loops, ticks, key polling, pause,
 * break, errors and the program's end. The fake clocks move only when a test moves them, and the
 * fake host calls onPass on every poll pass, where tests advance time or feed keys and requests.
 * Those take effect at poll passes and step boundaries. An ending leaves as a ProgramOutcome
 * exception and a resumed trap as ResumeAt, so a test needs run() or its own handler around code
 * that may end.
 */
#include "machine/services/services.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "machine/display/display.hpp"
#include "machine/services/fatal_report.hpp"
#include "support/fakes.hpp"
#include "support/machine_test.hpp"
#include "support/raised_code.hpp"
#include "support/text_rows.hpp"

namespace zuduzoze {
namespace {

using testing::FakeHost;
using testing::FakeMonotonicClock;
using testing::FakeWallClock;

class ServicesTest : public testing::MachineTest {
protected:
    // Runs a piece of the program as its runner would: a raised error goes to the trap or the
    // fatal report. Returns the exit status, or -1 if the program did not end.
    int run(const std::function<void()>& piece) {
        // The handler for RaisedError may itself throw ProgramOutcome, and a handler beside it in
        // the same try would not catch that, hence the outer try. ResumeAt is not caught here and
        // goes on to the caller.
        try {
            try {
                piece();
            } catch (const RaisedError& error) {
                services.routeError(error);
            }
        } catch (const ProgramOutcome& end) {
            return end.status;
        }
        return -1;
    }

    // The bytes of a text row, trailing blanks dropped.
    std::string rowText(int row) const { return testing::trimmedTextBytes(display.text(), row); }

    void registerCountingTick() {
        // The interval is in seconds, while the monotonic clock counts milliseconds: a tick falls
        // due 1000 after the enable.
        services.tickRegister(1, [this] { ++ticks; });
    }

    // Each pass moves the clocks on by stepMs and, on the given pass, types a key.
    void passesTake(std::int64_t stepMs, int keyOnPass) {
        host.onPass = [this, stepMs, keyOnPass](int pass, PollLoop) {
            monotonic.now += stepMs;
            if (pass == keyOnPass) {
                services.feedKeyboard().typeKey("k");
            }
        };
    }

    int ticks = 0;
};

// The date keeps its reading for the next time text, so the pair agrees even when midnight passes
// between the two calls. The reading serves once; a second time text reads the clock again.
TEST_F(ServicesTest, DateAndTimeOfAPairComeFromOneReading) {
    wallClock.reading = {1999, 12, 31, 23, 59, 59, 40};
    EXPECT_EQ(services.clockDate(), "1999-12-31");
    wallClock.reading = {2000, 1, 1, 0, 0, 0, 10};
    EXPECT_EQ(services.clockTime(), "23:59:59");
    EXPECT_EQ(wallClock.reads, 1);

    // A time without a date before it reads the clock afresh.
    EXPECT_EQ(services.clockTime(), "00:00:00");
    EXPECT_EQ(wallClock.reads, 2);

    wallClock.reading = {1999, 12, 31, 23, 59, 59, 50};
    EXPECT_EQ(services.clockDate(), "1999-12-31");
    wallClock.reading = {2000, 1, 1, 0, 0, 1, 0};
    // The time rounds up to 24:00:00 while its date stays on the 31st; together they still name
    // the right moment.
    EXPECT_EQ(services.clockTime(), "24:00:00");
}

// A year of five characters or with a sign would shift the fields read from the text.
TEST_F(ServicesTest, AClockYearOutsideFourDigitsIsError5AndLeavesNoReadingForTheTime) {
    const struct {
        int year;
        int code;
        const char* date;
    } cases[] = {{0, 0, "0000-02-24"},
                 {9999, 0, "9999-02-24"},
                 {-1, error_code::illegalArgument, ""},
                 {-2290, error_code::illegalArgument, ""},
                 {10000, error_code::illegalArgument, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        wallClock.reading = {c.year, 2, 24, 12, 0, 0, 0};
        std::string date;
        EXPECT_EQ(testing::raisedCode([&] { date = services.clockDate(); }), c.code);
        EXPECT_EQ(date, c.date);
        // The clock is moved between the two calls, so the time text shows which reading it came
        // from: 12:00:00 is the date's, 07:08:09 a fresh one. A rejected year must not leave its
        // reading behind.
        wallClock.reading = {2000, 1, 1, 7, 8, 9, 0};
        const int readsBefore = wallClock.reads;
        EXPECT_EQ(services.clockTime(), c.code == 0 ? "12:00:00" : "07:08:09");
        EXPECT_EQ(wallClock.reads, readsBefore + (c.code == 0 ? 0 : 1));
    }
}

// The limit is tested before the first pass too, so 205 to 204 runs no pass at all. The count may
// be fractional: from 0.5 to 2.75 the passes are 0.5, 1.5 and 2.5, as 3.5 is past the limit.
TEST_F(ServicesTest, CountedLoopsTestTheirLimitBeforeEveryPass) {
    const struct {
        Real first, limit, step;
        std::vector<Real> expected;
    } cases[] = {
        {205, 204, 1, {}},
        {10, 1, -1, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {1, 1, -1, {1}},
        {0.5f, 2.75f, 1, {0.5f, 1.5f, 2.5f}},
    };
    for (const auto& c : cases) {
        std::vector<Real> passes;
        services.countedLoop(c.first, c.limit, c.step, [&](Real v) { passes.push_back(v); });
        EXPECT_EQ(passes, c.expected) << c.first << " to " << c.limit;
    }

    std::vector<Real> passes;
    // A limit between two steps is not rounded: 359 is the last value not above 359.77, which
    // makes 359 - 205 + 1 = 155 passes.
    services.countedLoop(205, 359.77f, 1, [&](Real v) { passes.push_back(v); });
    ASSERT_EQ(passes.size(), 155u);
    EXPECT_EQ(passes.front(), 205);
    EXPECT_EQ(passes.back(), 359);
}

// The break is requested inside the first pass and takes effect before the second, so the body
// never sees 2.
TEST_F(ServicesTest, CountedLoopStopsAtABoundaryBeforeItsNextTest) {
    host.console = false;
    std::vector<Real> passes;
    const int status = run([&] {
        services.countedLoop(1, 5, 1, [&](Real v) {
            passes.push_back(v);
            services.feedKeyboard().requestBreak();
        });
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(passes, std::vector<Real>{1});
}

TEST_F(ServicesTest, TicksFallDueIntervalsAfterEnableAndRunInPolls) {
    registerCountingTick();
    monotonic.now = 5000;
    services.tickEnable();
    // The passes see 5400, 5800, 6200, 6600, 7000 and 7400. The second tick is due at 7000,
    // counted from the enable; counted from the late pass at 6200 it would be due at 7200 and miss
    // the fifth pass.
    host.onPass = [this](int, PollLoop) { monotonic.now += 400; };
    std::vector<int> ticksAfterPass;
    for (int pass = 0; pass < 6; ++pass) {
        services.startPollPass(PollLoop::mainLoop);
        ticksAfterPass.push_back(ticks);
    }
    // Due at 6000 and 7000: noticed by the passes at 6200 and 7000.
    EXPECT_EQ(ticksAfterPass, (std::vector<int>{0, 0, 1, 1, 2, 2}));

    services.tickDisable();
    monotonic.now += 5000;
    services.startPollPass(PollLoop::mainLoop);
    EXPECT_EQ(ticks, 2);
}

// The poll inside the running tick finds the next one due but must not start it within the first.
// The disable then drops it, so the later step boundary has nothing left to run.
TEST_F(ServicesTest, TickPendingAtDisableNeverRuns) {
    services.tickRegister(1, [this] {
        ++ticks;
        monotonic.now = 2000;  // the next tick falls due while this one runs
        services.startPollPass(PollLoop::mainLoop);
        services.tickDisable();
    });
    services.tickEnable();
    monotonic.now = 1000;
    services.startPollPass(PollLoop::mainLoop);
    services.stepBoundary();
    EXPECT_EQ(ticks, 1);
}

TEST_F(ServicesTest, NoTickWhileTheTrapRunsAndOneAfterItResumes) {
    registerCountingTick();
    services.tickEnable();
    services.installTrap([this] {
        // Three intervals pass inside the trap, yet only one tick follows: ticks that were missed
        // do not pile up.
        monotonic.now = 3500;
        services.startPollPass(PollLoop::mainLoop);
        services.stepBoundary();
        EXPECT_EQ(ticks, 0);
        services.resumeAfterError(9);
    });
    int resumedAt = 0;
    try {
        run([] { raiseError(error_code::fileNotFound); });
    } catch (const ResumeAt& resume) {
        resumedAt = resume.stage;
    }
    EXPECT_EQ(resumedAt, 9);
    // The first boundary after the resume may run the held tick; the second would show any further
    // one.
    services.stepBoundary();
    services.stepBoundary();
    EXPECT_EQ(ticks, 1);
}

TEST_F(ServicesTest, KeysTypedAheadComeOneAPoll) {
    services.feedKeyboard().typeKey("a");
    services.feedKeyboard().typeKey("\x82\xA0");
    EXPECT_EQ(services.pollKey(), "a");
    EXPECT_EQ(services.pollKey(), "\x82\xA0");
    EXPECT_EQ(services.pollKey(), "");
    // The last poll found nothing and is not reported to the host as a key taken.
    EXPECT_EQ(host.keysTaken, 2);
}

TEST_F(ServicesTest, FatalReportBeforeTheTrapHasNoLineNumber) {
    host.console = false;
    services.setCodePosition(2);
    // Leaves the cursor in mid-row, so the test shows that the report starts on a row of its own.
    display.printText("abc", false);
    EXPECT_EQ(run([] { raiseError(error_code::outOfMemory); }), 1);

    const std::string position = "line=[No line number]  module=ZUDUZOZE at address 1000:0020";
    EXPECT_EQ(rowText(1), "abc");
    EXPECT_EQ(rowText(2), messageText(7));
    EXPECT_EQ(rowText(3), position);
    EXPECT_EQ(rowText(4), "");
    EXPECT_EQ(display.text().cursorRow(), 4);
    EXPECT_EQ(display.text().cursorColumn(), 1);
    EXPECT_TRUE(host.passes.empty());  // no prompt off the console
    // The host receives the message and the position as one report, joined by a line break and in
    // the same bytes as on the display.
    EXPECT_EQ(host.reports,
              std::vector<std::string>{std::string(messageText(7)) + "\n" + position});
}

// A trap cannot catch its own errors, even when it raises again the very code it was called for.
// The report carries the code raised last, and the position has a line number because a trap is
// installed.
TEST_F(ServicesTest, ErrorsInsideTheTrapAreFatalWithTheirCode) {
    // 61: a different code from inside the trap; 6: the trap raising its own code again.
    for (const int raisedInTrap : {61, 6}) {
        // Each round ends its program, so the next one needs services, a display and a host
        // without that history.
        Display freshDisplay;
        FakeHost freshHost;
        freshHost.console = false;
        Services fresh{freshDisplay, wallClock, monotonic, freshHost};
        fresh.setCodePosition(7);
        fresh.installTrap([&] { raiseError(raisedInTrap); });
        int status = -1;
        try {
            try {
                raiseError(error_code::overflow);
            } catch (const RaisedError& error) {
                fresh.routeError(error);
            }
        } catch (const ProgramOutcome& end) {
            status = end.status;
        }
        EXPECT_EQ(status, 1);
        ASSERT_EQ(freshHost.reports.size(), 1u);
        EXPECT_EQ(freshHost.reports[0], std::string(messageText(raisedInTrap)) +
                                            "\nline=10  module=ZUDUZOZE at address 1000:0070");
    }
}

TEST_F(ServicesTest, FatalEndingOnTheConsolePromptsAndWaitsForAFreshKey) {
    services.installTrap([this] { raiseError(services.errorCode()); });
    services.feedKeyboard().typeKey("typed before the error");
    // 100 ms a pass: the pause ends after the third pass; the key typed on the first is
    // dropped with the type-ahead, the one typed on the fifth answers the prompt.
    host.onPass = [this](int pass, PollLoop) {
        monotonic.now += 100;
        if (pass == 1 || pass == 5) {
            services.feedKeyboard().typeKey("k");
        }
    };
    EXPECT_EQ(run([] { raiseError(75); }), 1);

    // The report moves down a row even though nothing was printed on row 1. The prompt comes after
    // a blank row.
    EXPECT_EQ(rowText(2), messageText(75));
    EXPECT_EQ(rowText(3).substr(0, 10), "line=10  m");
    EXPECT_EQ(rowText(4), "");
    EXPECT_EQ(rowText(5), keyPromptText());
    EXPECT_EQ(display.text().cursorRow(), 6);
    // The prompt first sits through a pause of 300 ms, here three passes, in which no key counts;
    // only then does it wait for the answer.
    EXPECT_EQ(host.passes, (std::vector<PollLoop>{PollLoop::promptPause, PollLoop::promptPause,
                                                  PollLoop::promptPause, PollLoop::fatalPrompt,
                                                  PollLoop::fatalPrompt}));
    // Dropped keys are not counted as taken; the one that answers the prompt is.
    EXPECT_EQ(host.keysTaken, 1);
}

// The close arrives on the second pass, while the prompt is still in its pause, and ends the
// program there. Its status 0 does not replace the 1 of the error.
TEST_F(ServicesTest, EndRequestDuringThePromptKeepsTheFatalStatus) {
    host.onPass = [this](int pass, PollLoop) {
        monotonic.now += 100;
        if (pass == 2) {
            services.feedKeyboard().requestEnd(0);
        }
    };
    EXPECT_EQ(run([] { raiseError(5); }), 1);
    EXPECT_EQ(host.passes.size(), 2u);
}

// Unlike an error report, the break text goes straight on from the cursor. The waiting "x" is
// thrown away and does not answer the prompt: three passes of pause and three of waiting make the
// six.
TEST_F(ServicesTest, BreakWritesAtTheCursorAndEndsWithStatusZero) {
    display.moveCursor(3, 1);
    display.printText("abc", false);
    services.feedKeyboard().typeKey("x");
    services.feedKeyboard().requestBreak();
    passesTake(100, 6);
    EXPECT_EQ(run([this] { services.stepBoundary(); }), 0);

    EXPECT_EQ(rowText(3), "abc*Break*");
    EXPECT_EQ(rowText(4), keyPromptText());
    EXPECT_EQ(host.passes.size(), 6u);
}

TEST_F(ServicesTest, BreakFedDuringAPassEmptiesTheBuffer) {
    // Off the console there is no prompt, so the break ends the program at once.
    host.console = false;
    host.onPass = [this](int, PollLoop) {
        services.feedKeyboard().typeKey("x");
        services.feedKeyboard().requestBreak();
    };
    EXPECT_EQ(run([this] { services.startPollPass(PollLoop::mainLoop); }), 0);
    EXPECT_EQ(rowText(1), "*Break*");
    // The key came in the same pass just before the break, and the break clears it along with
    // older ones.
    EXPECT_FALSE(services.feedKeyboard().hasKey());
}

TEST_F(ServicesTest, PauseHoldsTicksUntilAKeyWhichItConsumes) {
    registerCountingTick();
    services.tickEnable();
    std::vector<int> ticksDuringPause;
    host.onPass = [&](int pass, PollLoop loop) {
        EXPECT_EQ(loop, PollLoop::paused);
        ticksDuringPause.push_back(ticks);
        // The clock moves 3000 during the pause, enough for three ticks. None runs while paused
        // and only one runs afterwards.
        monotonic.now += 1000;
        if (pass == 3) {
            services.feedKeyboard().typeKey("r");
            services.feedKeyboard().typeKey("s");
        }
    };
    services.feedKeyboard().requestPause();
    services.stepBoundary();

    EXPECT_EQ(ticksDuringPause, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(ticks, 1);
    // The first key typed ended the pause and was used up by it; the second stays for the program.
    EXPECT_EQ(services.pollKey(), "s");
}

// What ends a pause: only a key press that comes after it; CTRL+S again counts, INS not.
TEST_F(ServicesTest, PauseEndsOnlyOnAKeyPressedDuringIt) {
    // keysLeft lists what pollKey still yields after the pause, in order, beginning with the "a"
    // typed before it.
    struct Case {
        const char* name;
        std::function<void(Keyboard&)> duringPause;
        int passesPaused;
        std::vector<std::string> keysLeft;
    };
    const std::vector<Case> cases = {
        {"a later key is consumed", [](Keyboard& k) { k.typeKey("r"); }, 3, {"a"}},
        {"CTRL+S again resumes", [](Keyboard& k) { k.requestPause(); }, 3, {"a"}},
        {"INS is dropped, the next key resumes",
         [](Keyboard& k) {
             // The length is needed because a plain C string would end at the leading zero byte
             // and give an empty key. Resumes::nothing marks a key that does not end a pause; it
             // is dropped and so is missing from keysLeft.
             k.typeKey(std::string("\0R", 2), Keyboard::Resumes::nothing);
             k.typeKey("r");
             k.typeKey("s");
         },
         3,
         {"a", "s"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Display freshDisplay;
        FakeHost freshHost;
        Services fresh{freshDisplay, wallClock, monotonic, freshHost};
        fresh.feedKeyboard().typeKey("a");  // typed before the pause: it waits for pollKey
        freshHost.onPass = [&](int pass, PollLoop) {
            if (pass == each.passesPaused) {
                each.duringPause(fresh.feedKeyboard());
            }
        };
        fresh.feedKeyboard().requestPause();
        fresh.stepBoundary();

        EXPECT_EQ(freshHost.passes.size(), static_cast<std::size_t>(each.passesPaused));
        std::vector<std::string> left;
        // An empty key means that the buffer is drained and ends the loop.
        for (std::string key = fresh.pollKey(); !key.empty(); key = fresh.pollKey()) {
            left.push_back(key);
        }
        EXPECT_EQ(left, each.keysLeft);
    }
}

TEST_F(ServicesTest, TickFallsDueDuringALongStretchOfStepsWithoutALoopPass) {
    registerCountingTick();
    services.tickEnable();
    monotonic.now += 1000;
    int boundaries = 0;
    // The bound of 5000 ends the loop if no tick ever comes, so the test fails instead of hanging.
    while (ticks == 0 && boundaries < 5000) {
        services.stepBoundary();
        ++boundaries;
    }
    EXPECT_EQ(ticks, 1);
    // A step need not look for a due tick every time, but no more than 1024 steps may go by before
    // one is run.
    EXPECT_LE(boundaries, 1024);
    EXPECT_TRUE(host.passes.empty());
}

// The break needs no key to end the pause: it stops on the pass that brings the request, and the
// break text follows directly.
TEST_F(ServicesTest, BreakDuringPauseResumesAndBreaks) {
    host.console = false;
    host.onPass = [this](int pass, PollLoop) {
        if (pass == 2) {
            services.feedKeyboard().requestBreak();
        }
    };
    services.feedKeyboard().requestPause();
    EXPECT_EQ(run([this] { services.stepBoundary(); }), 0);
    EXPECT_EQ(host.passes.size(), 2u);
    EXPECT_EQ(rowText(1), "*Break*");
}

// With both requests waiting the end wins, whichever was made first: neither the break text nor a
// prompt appears.
TEST_F(ServicesTest, EndRequestEndsAtOnceBeforeABreak) {
    services.feedKeyboard().requestBreak();
    services.feedKeyboard().requestEnd(0);
    EXPECT_EQ(run([this] { services.stepBoundary(); }), 0);
    EXPECT_EQ(rowText(1), "");
    EXPECT_TRUE(host.passes.empty());
}

TEST_F(ServicesTest, OrderlyEndShowsNothing) {
    // endProgram leaves through the ProgramOutcome exception; had it returned, run() would give
    // -1.
    EXPECT_EQ(run([this] { services.endProgram(); }), 0);
    EXPECT_EQ(rowText(1), "");
    EXPECT_TRUE(host.passes.empty());
}

}  // namespace
}  // namespace zuduzoze
