#include "control/sequence.hpp"

#include <gtest/gtest.h>

#include <string>

#include "display/display.hpp"
#include "services/services.hpp"
#include "support/fakes.hpp"

namespace zuduzoze {
namespace {

using testing::FakeHost;
using testing::FakeMonotonicClock;
using testing::FakeRecordStore;
using testing::FakeWallClock;

// The program wired to fakes: a key arrives at the pass the test names.
class SequenceTest : public ::testing::Test {
protected:
    Display display;
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeHost host;
    Services services{display, wallClock, monotonic, host};
    FakeRecordStore store;
    Program program{display, services, store};

    void typeKeyAtPass(int keyPass) {
        host.onPass = [this, keyPass](int pass, PollLoop) {
            if (pass == keyPass) {
                services.keyboard().typeKey("x");
                services.noteRequests();
            }
        };
    }

    std::string row(int number) const {
        std::string text;
        for (int column = 1; column <= 80; ++column) {
            text += static_cast<char>(display.text().cell(number, column).byte);
        }
        return text;
    }
};

TEST_F(SequenceTest, KeyEndsMainLoopAfterThatPassWithStatusZero) {
    for (int keyPass : {1, 2, 7}) {
        SCOPED_TRACE(keyPass);
        Display freshDisplay;
        FakeHost freshHost;
        Services freshServices{freshDisplay, wallClock, monotonic, freshHost};
        FakeRecordStore freshStore;
        Program freshProgram{freshDisplay, freshServices, freshStore};
        freshHost.onPass = [&](int pass, PollLoop) {
            if (pass == keyPass) {
                freshServices.keyboard().typeKey("x");
            }
        };

        EXPECT_EQ(freshProgram.run(), 0);
        EXPECT_EQ(freshHost.passes.size(), static_cast<std::size_t>(keyPass));
        EXPECT_EQ(freshHost.keysTaken, 1);
        ASSERT_EQ(freshHost.endings.size(), 1u);
        EXPECT_EQ(freshHost.endings.front(), 0);
    }
}

TEST_F(SequenceTest, StartUpDrawsOnPageOneWhilePageZeroShowsAndColourSixLooksWhite) {
    typeKeyAtPass(1);
    program.run();

    EXPECT_EQ(display.activePage(), 1);
    EXPECT_EQ(display.visualPage(), 0);
    EXPECT_EQ(display.palette().entry(6), Palette::startColour(7));
    EXPECT_EQ(display.text().cursorRow(), 1);
    EXPECT_EQ(display.text().cursorColumn(), 1);
    for (PollLoop loop : host.passes) {
        EXPECT_EQ(loop, PollLoop::mainLoop);
    }
}

TEST_F(SequenceTest, KeyTypedAheadGivesOnePass) {
    services.keyboard().typeKey("a");
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(host.passes.size(), 1u);
}

TEST_F(SequenceTest, BreakInMainLoopShowsBreakAndPromptThenEndsWithZeroAfterAKey) {
    host.onPass = [this](int pass, PollLoop loop) {
        if (pass == 3) {
            services.keyboard().requestBreak();
            services.noteRequests();
        }
        if (loop == PollLoop::fatalPrompt) {
            monotonic.now += 100;
            services.keyboard().typeKey("k");
        }
    };

    EXPECT_EQ(program.run(), 0);

    EXPECT_EQ(row(1).substr(0, 7), "*Break*");
    EXPECT_NE(row(2).find("\x89\xBD\x82\xA9\x83\x4C\x81\x5B"), std::string::npos)
        << "the key prompt follows on the next row";
    ASSERT_EQ(host.endings.size(), 1u);
    EXPECT_EQ(host.endings.front(), 0);
}

TEST_F(SequenceTest, EndRequestFromTheHostEndsAtTheNextStepBoundaryWithZero) {
    host.onPass = [this](int pass, PollLoop) {
        if (pass == 5) {
            services.keyboard().requestEnd(0);
            services.noteRequests();
        }
    };
    EXPECT_EQ(program.run(), 0);
    EXPECT_EQ(host.passes.size(), 5u);
    EXPECT_EQ(host.keysTaken, 0);
}

}  // namespace
}  // namespace zuduzoze
