/*
 * Moves a Tick by hand, with times in milliseconds and intervals in seconds, so nothing waits on a
 * real clock. A test enables the tick, calls advanceTo to make a due tick pending, then calls
 * deliver, which runs the handler only if its argument allows it. The fixture's handler counts its
 * runs and can act on the tick midway.
 */
#include "machine/services/tick.hpp"

#include <gtest/gtest.h>

#include "machine/services/errors.hpp"

namespace zuduzoze {
namespace {

class TickTest : public ::testing::Test {
protected:
    void SetUp() override {
        tick.registerHandler(1, [this] {
            ++handled;
            if (duringHandler) {
                duringHandler();
            }
        });
    }

    Tick tick;
    int handled = 0;
    std::function<void()> duringHandler;
};

TEST(TickRegister, AcceptsOneSecondToOneDay) {
    // Values just outside both ends of the range, plus a negative one; each gets its own Tick.
    for (const std::int32_t interval : {0, -1, 86401}) {
        Tick tick;
        try {
            tick.registerHandler(interval, [] {});
            ADD_FAILURE() << "no error for " << interval;
        } catch (const RaisedError& error) {
            EXPECT_EQ(error.code, error_code::illegalArgument);
        }
    }
    Tick tick;
    EXPECT_NO_THROW(tick.registerHandler(1, [] {}));
    EXPECT_NO_THROW(tick.registerHandler(86400, [] {}));
    EXPECT_EQ(tick.mode(), Tick::Mode::off);
}

TEST_F(TickTest, CountsNothingUntilEnabled) {
    tick.advanceTo(5000);
    EXPECT_FALSE(tick.deliver(true));
    // Time spent while off earns nothing: the first tick is due at 5000 + 1000 = 6000.
    tick.enable(5000);
    tick.advanceTo(5999);
    EXPECT_FALSE(tick.pending());
    tick.advanceTo(6000);
    EXPECT_TRUE(tick.deliver(true));
    EXPECT_EQ(handled, 1);
}

TEST_F(TickTest, LongStepRunsTheHandlerOnceAndKeepsThePhase) {
    tick.enable(200);
    tick.advanceTo(2700);  // 2.5 intervals
    EXPECT_TRUE(tick.deliver(true));
    EXPECT_FALSE(tick.deliver(true));
    EXPECT_EQ(handled, 1);
    // Due times stay at 200 plus whole seconds, so the next is 3200, not 2700 + 1000 = 3700.
    tick.advanceTo(3199);
    EXPECT_FALSE(tick.pending());
    tick.advanceTo(3200);
    EXPECT_TRUE(tick.pending());
}

TEST_F(TickTest, EnablingAgainKeepsThePhase) {
    tick.enable(0);
    tick.enable(700);
    // A restarted countdown would not be due before 1700.
    tick.advanceTo(1000);
    EXPECT_TRUE(tick.pending());
}

TEST_F(TickTest, TickDueDuringTheHandlerRunsAtTheNextBoundary) {
    tick.enable(0);
    tick.advanceTo(1000);
    duringHandler = [this] {
        duringHandler = nullptr;
        EXPECT_EQ(tick.mode(), Tick::Mode::held);
        tick.advanceTo(2000);
        EXPECT_FALSE(tick.deliver(true));  // not re-entered
    };
    EXPECT_TRUE(tick.deliver(true));
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(tick.mode(), Tick::Mode::on);
    // The tick that came due at 2000 stayed pending while the mode was held.
    EXPECT_TRUE(tick.deliver(true));
    EXPECT_EQ(handled, 2);
}

TEST_F(TickTest, HeldBackTickIsDeliveredOnceWhenAllowed) {
    tick.enable(0);
    tick.advanceTo(1000);
    EXPECT_FALSE(tick.deliver(false));
    tick.advanceTo(4000);
    EXPECT_FALSE(tick.deliver(false));
    // The ticks of 1000, 2000, 3000 and 4000 have merged into one.
    EXPECT_TRUE(tick.deliver(true));
    EXPECT_FALSE(tick.deliver(true));
    EXPECT_EQ(handled, 1);
}

TEST_F(TickTest, DisableDropsThePendingTickAndStopsCounting) {
    tick.enable(0);
    tick.advanceTo(1000);
    tick.disable();
    EXPECT_FALSE(tick.deliver(true));
    tick.advanceTo(10000);
    EXPECT_FALSE(tick.deliver(true));
    EXPECT_EQ(handled, 0);

    tick.enable(10500);  // a fresh countdown
    // The old phase would be due here, at 11000; the new one is due at 11500.
    tick.advanceTo(11000);
    EXPECT_FALSE(tick.pending());
    tick.advanceTo(11500);
    EXPECT_TRUE(tick.pending());
}

TEST_F(TickTest, HandlerThatDisablesLeavesTheTickOff) {
    tick.enable(0);
    tick.advanceTo(1000);
    duringHandler = [this] { tick.disable(); };
    EXPECT_TRUE(tick.deliver(true));
    // Delivery must not switch the mode back to on once the handler has turned it off.
    EXPECT_EQ(tick.mode(), Tick::Mode::off);
}

}  // namespace
}  // namespace zuduzoze
