#include "program/control/sequence.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/record/start_record_file.hpp"
#include "support/fakes.hpp"
#include "support/machine_test.hpp"
#include "support/text_rows.hpp"

namespace zuduzoze {
namespace {

using testing::FakeHost;
using testing::FakeMonotonicClock;
using testing::FakeRecordStore;
using testing::FakeWallClock;

// The program wired to fakes: a key arrives at the pass the test names.
class SequenceTest : public testing::MachineTest {
protected:
    FakeRecordStore store;
    ProgramSequence program{display, services, store};

    void typeKeyAtPass(int keyPass) {
        host.onPass = [this, keyPass](int pass, PollLoop) {
            if (pass == keyPass) {
                services.feedKeyboard().typeKey("x");
            }
        };
    }

    // A person at the fatal report's prompt presses a key.
    void answerThePrompt() {
        host.onPass = [this](int, PollLoop loop) {
            if (loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt) {
                monotonic.now += 100;
                services.feedKeyboard().typeKey("k");
            }
        };
    }

    std::string row(int number) const { return testing::textBytes(display.text(), number); }
};

TEST_F(SequenceTest, KeyEndsMainLoopAfterThatPassWithStatusZero) {
    for (int keyPass : {1, 2, 7}) {
        SCOPED_TRACE(keyPass);
        Display freshDisplay;
        FakeHost freshHost;
        Services freshServices{freshDisplay, wallClock, monotonic, freshHost};
        FakeRecordStore freshStore;
        ProgramSequence freshProgram{freshDisplay, freshServices, freshStore};
        freshHost.onPass = [&](int pass, PollLoop) {
            if (pass == keyPass) {
                freshServices.feedKeyboard().typeKey("x");
            }
        };

        EXPECT_EQ(freshProgram.run(), (ProgramOutcome{0, false}));
        EXPECT_EQ(freshHost.passes.size(), static_cast<std::size_t>(keyPass));
        EXPECT_EQ(freshHost.keysTaken, 1);
    }
}

// Page 0 (blank) shows until the whole picture is on page 1: the main loop sees page 1.
TEST_F(SequenceTest, ThePictureIsDrawnOnPageOneAndShownOnlyWhenDone) {
    typeKeyAtPass(1);
    program.run();

    EXPECT_EQ(display.activePage(), 1);
    EXPECT_EQ(display.visualPage(), 1);
    EXPECT_EQ(display.page(0).pixels, Page{}.pixels);
    EXPECT_EQ(display.palette().entry(6), Palette::startColour(7));
    for (PollLoop loop : host.passes) {
        EXPECT_EQ(loop, PollLoop::mainLoop);
    }
}

TEST_F(SequenceTest, KeyTypedAheadGivesOnePass) {
    services.feedKeyboard().typeKey("a");
    EXPECT_EQ(program.run().status, 0);
    EXPECT_EQ(host.passes.size(), 1u);
}

TEST_F(SequenceTest, BreakInMainLoopShowsBreakAndPromptThenEndsWithZeroAfterAKey) {
    host.onPass = [this](int pass, PollLoop loop) {
        if (pass == 3) {
            services.feedKeyboard().requestBreak();
        }
        if (loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt) {
            monotonic.now += 100;
            services.feedKeyboard().typeKey("k");
        }
    };

    EXPECT_EQ(program.run(), (ProgramOutcome{0, false}));

    // At the text cursor, which the last value line left on row 20.
    EXPECT_EQ(row(20).substr(0, 7), "*Break*");
    EXPECT_NE(row(21).find("\x89\xBD\x82\xA9\x83\x4C\x81\x5B"), std::string::npos)
        << "the key prompt follows on the next row";
}

TEST_F(SequenceTest, EndRequestFromTheHostEndsAtTheNextStepBoundaryWithZero) {
    host.onPass = [this](int pass, PollLoop) {
        if (pass == 5) {
            services.feedKeyboard().requestEnd(0);
        }
    };
    EXPECT_EQ(program.run(), (ProgramOutcome{0, false}));
    EXPECT_EQ(host.passes.size(), 5u);
    EXPECT_EQ(host.keysTaken, 0);
}

std::vector<std::uint8_t> recordFile(const StartRecord& start) {
    const StartRecordBytes bytes = encodeStartRecord(start);
    return {bytes.begin(), bytes.end()};
}

TEST_F(SequenceTest, AFirstRunRecordsTheClockAndShowsNothingElapsed) {
    wallClock.reading = {2026, 12, 20, 12, 34, 56, 0};
    typeKeyAtPass(1);

    EXPECT_EQ(program.run().status, 0);

    EXPECT_EQ(store.creations, 1);
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(program.state().start, (StartRecord{2026, 12, 20, 12, 34, 56}));
    EXPECT_EQ(store.file, recordFile(program.state().start));
    EXPECT_EQ(program.state().elapsed, Elapsed{});
    EXPECT_EQ(program.state().lastErrorCode, error_code::fileNotFound);
    EXPECT_EQ(row(9).substr(54, 10), "2026/12/20");
    EXPECT_EQ(row(10).substr(55, 8), "12:34:56");
    EXPECT_EQ(row(19).substr(54, 10), " 0 seconds");
}

// Another start created the file between the probe and the naming: its record counts, and
// the clock of this run is not what is shown.
TEST_F(SequenceTest, AFirstRunThatLosesTheRaceGoesOnWithTheWinnersRecord) {
    store.createdMeanwhile = recordFile({1994, 7, 15, 10, 20, 30});
    wallClock.reading = {1995, 3, 2, 8, 5, 10, 0};
    typeKeyAtPass(1);

    EXPECT_EQ(program.run().status, 0);

    EXPECT_EQ(store.file, recordFile({1994, 7, 15, 10, 20, 30}));
    EXPECT_EQ(program.state().start, (StartRecord{1994, 7, 15, 10, 20, 30}));
    EXPECT_EQ(program.state().elapsed, (Elapsed{0, 7, 17, 21, 44, 40}));
    EXPECT_EQ(row(9).substr(55, 9), "1994/7/15");
    EXPECT_TRUE(host.reports.empty());
}

// A clock before year 0 or after 9999 cannot be written as a date: fatal, nothing recorded.
TEST_F(SequenceTest, AClockYearTheDateCannotHoldIsFatalAndRecordsNothing) {
    for (int year : {-2290, -1, 10000}) {
        SCOPED_TRACE(year);
        Display freshDisplay;
        FakeHost freshHost;
        Services freshServices{freshDisplay, wallClock, monotonic, freshHost};
        freshHost.onPass = [&](int, PollLoop loop) {
            if (loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt) {
                monotonic.now += 100;
                freshServices.feedKeyboard().typeKey("k");
            }
        };
        FakeRecordStore freshStore;
        wallClock.reading = {year, 2, 24, 12, 0, 0, 0};
        EXPECT_EQ(ProgramSequence(freshDisplay, freshServices, freshStore).run().status, 1);
        EXPECT_FALSE(freshStore.file);
        EXPECT_EQ(freshHost.reportedCodes, std::vector<int>{error_code::illegalArgument});
        ASSERT_EQ(freshHost.reports.size(), 1u);
        EXPECT_NE(freshHost.reports.front().find("(ERR=5)"), std::string::npos);
    }
}

TEST_F(SequenceTest, ALaterRunShowsTheStoredStartAndTheTimeSinceIt) {
    store.file = recordFile({1994, 7, 15, 10, 20, 30});
    wallClock.reading = {1995, 3, 2, 8, 5, 10, 0};
    typeKeyAtPass(1);

    EXPECT_EQ(program.run().status, 0);

    EXPECT_EQ(store.creations, 0);
    EXPECT_EQ(store.file, recordFile({1994, 7, 15, 10, 20, 30}));
    EXPECT_EQ(program.state().elapsed, (Elapsed{0, 7, 17, 21, 44, 40}));
    EXPECT_EQ(row(9).substr(55, 9), "1994/7/15");
}

// The file keeps what it holds: a short file stops every start and is never re-created.
TEST_F(SequenceTest, AShortFileIsFatalErrorFiveAndStaysAsItIs) {
    store.file = std::vector<std::uint8_t>{1, 2, 3, 4, 5};
    answerThePrompt();
    EXPECT_EQ(program.run().status, 1);
    EXPECT_EQ(store.creations, 0);
    EXPECT_EQ(store.file, (std::vector<std::uint8_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_NE(host.reports.front().find("(ERR=5)"), std::string::npos) << host.reports.front();
    for (PollLoop loop : host.passes) {
        EXPECT_TRUE(loop == PollLoop::promptPause || loop == PollLoop::fatalPrompt);
    }
}

TEST_F(SequenceTest, AnErrorWhileCreatingTheRecordIsFatalWithItsOwnCode) {
    store.createFailCode = 61;
    answerThePrompt();
    EXPECT_EQ(program.run().status, 1);
    EXPECT_FALSE(store.file);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_NE(host.reports.front().find("(ERR=61)"), std::string::npos) << host.reports.front();
}

TEST_F(SequenceTest, AClockEarlierThanTheStartStopsBeforeThePanelValues) {
    store.file = recordFile({1994, 7, 15, 10, 20, 30});
    wallClock.reading = {1994, 7, 15, 10, 20, 29, 0};

    // Nobody asked for this end: its words are worth holding on a screen a person reads.
    EXPECT_EQ(program.run(), (ProgramOutcome{0, true}));

    EXPECT_TRUE(host.passes.empty());
    EXPECT_EQ(row(23).substr(51, 17), "Set Correct Time!");
    EXPECT_EQ(row(19), std::string(80, ' '));
    EXPECT_EQ(display.visualPage(), 0);
}

// The values count on with every tick; a clock set back before the start stops the program
// at the next tick, leaving the last values drawn.
TEST_F(SequenceTest, TicksRedrawTheValuesUntilTheClockIsSetBack) {
    store.file = recordFile({1994, 7, 15, 10, 20, 30});
    wallClock.reading = {1994, 7, 15, 10, 20, 30, 0};
    host.onPass = [this](int pass, PollLoop) {
        if (pass == 10) {
            monotonic.now += 1000;
            wallClock.reading.minute = 21;
            wallClock.reading.second = 29;
        }
        if (pass == 20) {
            monotonic.now += 1000;
            wallClock.reading.minute = 20;
        }
    };

    EXPECT_EQ(program.run(), (ProgramOutcome{0, true}));

    EXPECT_EQ(host.passes.size(), 20u);
    EXPECT_EQ(row(18).substr(54, 10), " 0 minutes");
    EXPECT_EQ(row(19).substr(53, 11), " 59 seconds");
    EXPECT_EQ(row(23).substr(51, 17), "Set Correct Time!");
    EXPECT_EQ(host.keysTaken, 0);
}

// A whole program on fakes, for tests that compare two runs.
struct ProgramOnFakes {
    Display display;
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeHost host;
    Services services{display, wallClock, monotonic, host};
    FakeRecordStore store;
    ProgramSequence program{display, services, store};

    ProgramOnFakes(const StartRecord& start, const ClockReading& now, int keyPass) {
        store.file = recordFile(start);
        wallClock.reading = now;
        host.onPass = [this, keyPass](int pass, PollLoop) {
            if (onPass) {
                onPass(pass);
            }
            if (pass == keyPass) {
                services.feedKeyboard().typeKey("x");
            }
        };
    }
    std::function<void(int pass)> onPass;
};

// A new day while running: the hourglass is drawn afresh for it on the hidden page and shown,
// so from then on the running program shows exactly what a start at that moment shows, grains
// included, and the text counts on untouched. A second new day draws on the other page again.
TEST(SequenceNewDay, ShowsWhatAStartThatDayShows) {
    const struct {
        const char* what;
        std::vector<int> newDayPasses;
        int shownPage;
        const char* daysLine;
    } cases[] = {
        {"one new day", {5}, 0, " 16 days"},
        {"two new days", {5, 9}, 1, " 17 days"},
    };
    const StartRecord start{2026, 1, 1, 12, 0, 0};
    // 15 days after the start; the pile tip and the surface move a row at 16.
    const ClockReading firstMoment{2026, 1, 16, 12, 0, 0, 0};
    constexpr int passesAfter = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto running = std::make_unique<ProgramOnFakes>(start, firstMoment,
                                                        c.newDayPasses.back() + passesAfter);
        running->onPass = [&](int pass) {
            for (int newDayPass : c.newDayPasses) {
                if (pass == newDayPass) {
                    running->monotonic.now += 1000;
                    ++running->wallClock.reading.day;
                }
            }
        };
        ASSERT_EQ(running->program.run().status, 0);
        auto fresh =
            std::make_unique<ProgramOnFakes>(start, running->wallClock.reading, passesAfter);
        ASSERT_EQ(fresh->program.run().status, 0);

        const Display& shown = running->display;
        EXPECT_EQ(shown.visualPage(), c.shownPage);
        EXPECT_EQ(shown.activePage(), c.shownPage);
        const Page& freshPicture = fresh->display.page(fresh->display.visualPage());
        EXPECT_TRUE(shown.page(c.shownPage).pixels == freshPicture.pixels);
        EXPECT_FALSE(shown.page(1 - c.shownPage).pixels == freshPicture.pixels)
            << "the fixture's days must change the picture";
        EXPECT_EQ(running->program.state().pileApex, fresh->program.state().pileApex);
        for (int row = 1; row <= 25; ++row) {
            EXPECT_EQ(testing::textBytes(shown.text(), row),
                      testing::textBytes(fresh->display.text(), row))
                << row;
        }
        EXPECT_EQ(testing::textBytes(shown.text(), 16, 54, 61), c.daysLine);
    }
}

}  // namespace
}  // namespace zuduzoze
