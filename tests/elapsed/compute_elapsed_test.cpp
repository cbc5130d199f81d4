#include "program/elapsed/compute_elapsed.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/record/start_record.hpp"
#include "support/fakes.hpp"
#include "support/machine_test.hpp"
#include "support/raised_code.hpp"
#include "support/text_rows.hpp"

namespace zuduzoze {
namespace {

using testing::raisedCode;

using testing::FakeHost;
using testing::FakeMonotonicClock;
using testing::FakeWallClock;

struct Moment {
    int year, month, day, hour, minute, second;
};

class ComputeElapsedTest : public testing::MachineTest {
protected:
    Elapsed elapsed;

    // The exit status when the call ended the program, nothing when it returned.
    std::optional<int> compute(const StartRecord& start, const Moment& clock) {
        wallClock.reading = {clock.year,   clock.month,  clock.day, clock.hour,
                             clock.minute, clock.second, 0};
        try {
            computeElapsed(elapsed, start, display, services);
        } catch (const ProgramOutcome& end) {
            return end.status;
        }
        return std::nullopt;
    }
    std::string rowText(int row) const { return testing::textBytes(display.text(), row); }
};

struct WorkedExample {
    const char* name;
    StartRecord start;
    Moment clock;
    Elapsed expected;
    Integer days;
};

// One worked example per borrow rule and per limit, each reckoned by hand.
const WorkedExample workedExamples[] = {
    {"ClockEqualsStart", {1994, 7, 15, 10, 20, 30}, {1994, 7, 15, 10, 20, 30}, {}, 0},
    {"BorrowThroughEveryUnit",
     {1994, 7, 15, 10, 20, 30},
     {1995, 3, 2, 8, 5, 10},
     {0, 7, 17, 21, 44, 40},
     227},
    {"OneSecondShortOfAYear",
     {1994, 7, 15, 10, 20, 30},
     {1995, 7, 15, 10, 20, 29},
     {0, 11, 30, 23, 59, 59},
     360},
    {"NewYearsEve", {1994, 12, 31, 23, 59, 59}, {1995, 1, 1, 0, 0, 0}, {0, 0, 0, 0, 0, 1}, 0},
    {"MonthBorrowIs31DaysInFebruary",
     {1994, 2, 28, 0, 0, 0},
     {1994, 3, 1, 0, 0, 0},
     {0, 0, 4, 0, 0, 0},
     4},
    {"EndOfJanuaryToEndOfFebruary",
     {1994, 1, 31, 0, 0, 0},
     {1994, 2, 28, 0, 0, 0},
     {0, 0, 28, 0, 0, 0},
     28},
    {"EndOfJanuaryToMarch", {1994, 1, 31, 0, 0, 0}, {1994, 3, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0}, 31},
    {"ThirtyDays", {1994, 1, 15, 12, 0, 0}, {1994, 2, 14, 12, 0, 0}, {0, 0, 30, 0, 0, 0}, 30},
    {"OneMonthSameDaysPassed",
     {1994, 1, 15, 12, 0, 0},
     {1994, 2, 15, 12, 0, 0},
     {0, 1, 0, 0, 0, 0},
     30},
    {"OneSecondShortOfTenYears",
     {1994, 7, 15, 10, 20, 30},
     {2004, 7, 15, 10, 20, 29},
     {9, 11, 30, 23, 59, 59},
     3645},
    {"ExactlyTenYears",
     {1994, 7, 15, 10, 20, 30},
     {2004, 7, 15, 10, 20, 30},
     {10, 0, 0, 0, 0, 0},
     3650},
    {"BeyondTenYearsClamps",
     {1994, 7, 15, 10, 20, 30},
     {2004, 12, 31, 23, 59, 59},
     {10, 0, 0, 0, 0, 0},
     3650},
};

class WorkedExamples : public ComputeElapsedTest,
                       public ::testing::WithParamInterface<WorkedExample> {};

TEST_P(WorkedExamples, GiveTheElapsedTimeAndDaysPassed) {
    const WorkedExample& example = GetParam();
    EXPECT_EQ(compute(example.start, example.clock), std::nullopt);
    EXPECT_EQ(elapsed, example.expected);
    EXPECT_EQ(daysPassed(elapsed), example.days);
    EXPECT_EQ(rowText(23), std::string(80, ' '));
}

INSTANTIATE_TEST_SUITE_P(Table, WorkedExamples, ::testing::ValuesIn(workedExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// A clock one second before the start is already wrong.
TEST_F(ComputeElapsedTest, AClockEarlierThanTheStartShowsTheWarningAndEndsInOrder) {
    display.setTextColour(7);
    EXPECT_EQ(compute({1994, 7, 15, 10, 20, 30}, {1994, 7, 15, 10, 20, 29}), 0);

    EXPECT_EQ(rowText(23), std::string(51, ' ') + "Set Correct Time!" + std::string(12, ' '));
    for (int column = 52; column <= 68; ++column) {
        EXPECT_EQ(display.text().cell(23, column).colour, 27) << column;
    }
    EXPECT_EQ(display.text().colour(), 7);
    // The values just computed stay, years below zero included.
    EXPECT_EQ(elapsed, (Elapsed{-1, 11, 30, 23, 59, 59}));
}

TEST_F(ComputeElapsedTest, EveryCallStartsAfreshFromTheClock) {
    ASSERT_EQ(compute({1994, 7, 15, 10, 20, 30}, {2004, 8, 1, 0, 0, 0}), std::nullopt);
    ASSERT_EQ(elapsed.years, 10);
    // The clock set back by less than the time elapsed: the values drop, no warning.
    ASSERT_EQ(compute({1994, 7, 15, 10, 20, 30}, {1994, 7, 16, 10, 20, 30}), std::nullopt);
    EXPECT_EQ(elapsed, (Elapsed{0, 0, 1, 0, 0, 0}));
}

// What loaded records far outside the calendar lead to.
TEST_F(ComputeElapsedTest, ExtremeStartRecords) {
    const Moment clock{1995, 3, 2, 8, 5, 10};
    // A start in year 32767 lies in the future: the wrong-clock stop.
    EXPECT_EQ(compute({32767, 1, 1, 0, 0, 0}, clock), 0);

    // 1995 - (-32768) does not fit 16 bits.
    EXPECT_EQ(raisedCode([&] { compute({-32768, 1, 1, 0, 0, 0}, clock); }), error_code::overflow);

    // A second of 1000 stays negative after its wrap and is shown so.
    EXPECT_EQ(compute({1994, 7, 15, 10, 20, 1000}, clock), std::nullopt);
    EXPECT_EQ(elapsed, (Elapsed{0, 7, 17, 21, 44, -930}));

    // A negative month is no error here, but the months it gives overflow daysPassed.
    EXPECT_EQ(compute({1995, -1100, 1, 0, 0, 0}, clock), std::nullopt);
    EXPECT_EQ(elapsed.months, 1103);
    EXPECT_EQ(raisedCode([&] { daysPassed(elapsed); }), error_code::overflow);
}

TEST(DaysPassed, ChecksEveryProductAndSum) {
    EXPECT_EQ(daysPassed({9, 11, 30, 0, 0, 0}), 3645);
    EXPECT_EQ(daysPassed({-1, 0, 0, 0, 0, 0}), -365);
    EXPECT_EQ(raisedCode([] { daysPassed({90, 0, 0, 0, 0, 0}); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { daysPassed({89, 0, 32767, 0, 0, 0}); }), error_code::overflow);
    EXPECT_EQ(raisedCode([] { daysPassed({0, 1093, 0, 0, 0, 0}); }), error_code::overflow);
    EXPECT_EQ(daysPassed({0, 1092, 0, 0, 0, 0}), 32760);
}

}  // namespace
}  // namespace zuduzoze
