/*
 * Checks how command-line arguments become a ShotOptions value or an OptionsError with a reason.
 * Accepted lines go through parsed(), which unwraps the result, while refused ones are examined as
 * the raw variant. The moment and seconds parsers are also called directly, with tables of texts
 * and expected values. Together the tables pin down the limits on both sides, so a change to the
 * accepted syntax shows up here.
 */
#include "hosts/shot/shot_options.hpp"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace zuduzoze {
namespace {

using Args = std::vector<std::string>;

// A refused line is recorded as a failure and gives default options, so the caller goes on instead
// of meeting the exception std::get would throw.
ShotOptions parsed(const Args& args) {
    const auto result = parseShotOptions(args);
    const auto* error = std::get_if<OptionsError>(&result);
    EXPECT_EQ(error, nullptr) << (error ? error->reason : "");
    return error ? ShotOptions{} : std::get<ShotOptions>(result);
}

// Argument-dependent lookup from gtest's templates does not reach into this unnamed namespace, so
// the tests write EXPECT_TRUE with == rather than EXPECT_EQ.
bool operator==(const ClockReading& a, const ClockReading& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}

TEST(ShotOptions, EveryOptionTakesItsValue) {
    const ShotOptions options =
        parsed({"--text", "t.txt", "--now", "1995-03-02 08:05:10.49", "--seconds", "3", "--passes",
                "7", "--png", "a.png", "--page", "p.raw", "--colours", "c.txt"});
    ASSERT_TRUE(options.now);
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((*options.now == ClockReading{1995, 3, 2, 8, 5, 10, 49}));
    EXPECT_EQ(options.durationMs, 3000);
    EXPECT_EQ(options.passes, 7);
    EXPECT_EQ(options.pngPath, "a.png");
    EXPECT_EQ(options.pagePath, "p.raw");
    EXPECT_EQ(options.textPath, "t.txt");
    EXPECT_EQ(options.coloursPath, "c.txt");
}

TEST(ShotOptions, MomentsThatExist) {
    const struct {
        const char* text;
        ClockReading reading;
    } cases[] = {
        {"2000-02-29 23:59:59", {2000, 2, 29, 23, 59, 59, 0}},
        {"1996-02-29 00:00:00.99", {1996, 2, 29, 0, 0, 0, 99}},
        {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0, 0}},
        {"9999-12-31 23:59:59.00", {9999, 12, 31, 23, 59, 59, 0}},
    };
    for (const auto& c : cases) {
        const auto reading = parseClockReading(c.text);
        ASSERT_TRUE(reading) << c.text;
        EXPECT_TRUE(*reading == c.reading) << c.text;
    }
}

// Halves round up: 1.2345 seconds are 1234.5 ms and become 1235, while 0.0004 is 0.4 ms and
// becomes 0. The largest value here is the limit; the next test refuses 1000000000.001.
TEST(ShotOptions, SecondsBecomeRoundedMilliseconds) {
    const struct {
        const char* text;
        std::int64_t ms;
    } cases[] = {
        {"0", 0},           {"3", 3000},
        {"2.5", 2500},      {".25", 250},
        {"1.", 1000},       {"0.0004", 0},
        {"0.0005", 1},      {"1.2345", 1235},
        {"007.9999", 8000}, {"1000000000", 1'000'000'000'000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parseSecondsAsMs(c.text), c.ms) << c.text;
    }
}

// Many entries sit one step from an accepted one: -0 is refused for its sign although 0 is valid,
// and .5 for its single digit although .49 is taken.
TEST(ShotOptions, BadCommandLinesAreRefused) {
    const Args cases[] = {
        {"--now"},
        {"--now", "1995-13-01 00:00:00"},
        {"--now", "1995-02-29 00:00:00"},
        {"2000-02-30 00:00:00"},
        {"--now", "2000-02-30 00:00:00"},
        {"--now", "1995-04-31 12:00:00"},
        {"--now", "1995-03-02 25:00:00"},
        {"--now", "1995-03-02 24:00:00"},
        {"--now", "1995-03-02 08:60:00"},
        {"--now", "1995-03-02 08:05:60"},
        {"--now", "0000-01-01 00:00:00"},
        {"--now", "1995-03-02 08:05:10.5"},
        {"--now", "1995-03-02 08:05:10,50"},
        {"--now", "1995-03-02T08:05:10"},
        {"--now", "1995-3-2 8:05:10"},
        {"--now", "1995-03-02"},
        {"--now", "+995-03-02 08:05:10"},
        {"--seconds", "-1"},
        {"--seconds", "-0"},
        {"--seconds", ""},
        {"--seconds", "."},
        {"--seconds", "1e3"},
        {"--seconds", "1.2.3"},
        {"--seconds", "nan"},
        {"--seconds", "1000000000.001"},
        {"--seconds"},
        {"--passes", "0"},
        {"--passes", "-3"},
        {"--passes", "1.5"},
        {"--passes", "1000000001"},
        {"--passes", "99999999999999999999999"},
        {"--passes"},
        {"--png"},
        {"--png", ""},
        {"--text", "a", "--text", "b"},
        {"--frame", "a.png"},
        {"--png=a.png"},
        {"-h"},
        {"stray"},
        {"--png", "a.png", "stray"},
    };
    for (const Args& args : cases) {
        std::string line;
        for (const std::string& arg : args) {
            line += " '" + arg + "'";
        }
        const auto result = parseShotOptions(args);
        // Stops at the first line wrongly accepted, since std::get below would throw on it.
        ASSERT_TRUE(std::holds_alternative<OptionsError>(result)) << line;
        EXPECT_FALSE(std::get<OptionsError>(result).reason.empty()) << line;
    }
}

}  // namespace
}  // namespace zuduzoze
