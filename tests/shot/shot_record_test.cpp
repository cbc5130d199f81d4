// The headless program with a real data file in a real directory: first and later runs, files
// it must refuse, failing disks, and the moment ten years are reached.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/data_file.hpp"
#include "support/program_run.hpp"
#include "support/tmpfs_mount.hpp"

namespace {

namespace fs = std::filesystem;
using zuduzoze::testing::fileContents;
using zuduzoze::testing::TmpfsMount;

struct Start {
    std::int16_t year, month, day, hour, minute, second;
};

std::string recordBytes(const Start& start) {
    return zuduzoze::testing::dataFileFor(start.year, start.month, start.day, start.hour,
                                          start.minute, start.second);
}

class ShotRecordTest : public zuduzoze::testing::ProgramRunTest {
protected:
    // Runs at the moment `now`; the text dump goes outside the data directory.
    int runAt(const std::string& now, const std::vector<std::string>& more = {}) {
        std::vector<std::string> args = {
            "--now", now, "--text", textPath().string(), "--page", pagePath().string()};
        args.insert(args.end(), more.begin(), more.end());
        return run(ZUDUZOZE_SHOT_BINARY, args);
    }
    fs::path textPath() const { return base / "text.txt"; }
    fs::path pagePath() const { return base / "page.raw"; }
    fs::path dataFile() const { return runDirectory / "zuduzoze.dat"; }
    void writeData(const std::string& bytes) {
        std::ofstream(dataFile(), std::ios::binary) << bytes;
    }
    // Columns first..last of a text row, counted from 1.
    std::string cells(int row, int first, int last) const {
        return fileContents(textPath())
            .substr(static_cast<std::size_t>((row - 1) * 81 + first - 1),
                    static_cast<std::size_t>(last - first + 1));
    }
    int pixel(int x, int y) const {
        return fileContents(pagePath())[static_cast<std::size_t>(y * 640 + x)];
    }
    std::string freshPageAt(const std::string& now);
};

TEST_F(ShotRecordTest, AFirstRunWritesTheFiftyFiveBytesOfTheClock) {
    ASSERT_EQ(runAt("2026-12-20 12:34:56.49"), 0) << errors();
    EXPECT_EQ(fileContents(dataFile()), recordBytes({2026, 12, 20, 12, 34, 56}));
    EXPECT_EQ(entries(), std::set<std::string>{"zuduzoze.dat"});
    EXPECT_EQ(cells(9, 55, 64), "2026/12/20");
    EXPECT_EQ(cells(10, 56, 63), "12:34:56");
    EXPECT_EQ(cells(19, 55, 64), " 0 seconds");

    // The next run finds it and never writes it again, whatever the clock says.
    ASSERT_EQ(runAt("2027-01-01 00:00:00"), 0) << errors();
    EXPECT_EQ(fileContents(dataFile()), recordBytes({2026, 12, 20, 12, 34, 56}));
    EXPECT_EQ(cells(9, 55, 64), "2026/12/20");
}

TEST_F(ShotRecordTest, ALaterRunCountsFromTheStoredStart) {
    writeData(recordBytes({1994, 7, 15, 10, 20, 30}));
    ASSERT_EQ(runAt("1995-03-02 08:05:10"), 0) << errors();
    EXPECT_EQ(cells(14, 54, 62), "  0 years");
    EXPECT_EQ(cells(15, 54, 63), "  7 months");
    EXPECT_EQ(cells(16, 54, 61), " 17 days");
    EXPECT_EQ(cells(17, 54, 62), " 21 hours");
    EXPECT_EQ(cells(18, 54, 64), " 44 minutes");
    EXPECT_EQ(cells(19, 54, 64), " 40 seconds");

    ASSERT_EQ(runAt("1995-03-02 08:05:10", {"--seconds", "3"}), 0) << errors();
    EXPECT_EQ(cells(19, 54, 64), " 43 seconds");
    EXPECT_EQ(fileContents(dataFile()), recordBytes({1994, 7, 15, 10, 20, 30}));
}

// Each case ends with its report and status, and leaves the directory exactly as it was.
TEST_F(ShotRecordTest, DataFilesThatCannotGiveAStart) {
    const std::string full = recordBytes({1994, 7, 15, 10, 20, 30});
    for (std::size_t size = 0; size < 12; ++size) {
        SCOPED_TRACE(size);
        writeData(full.substr(0, size));
        EXPECT_EQ(runAt("1995-03-02 08:05:10"), 1);
        EXPECT_NE(errors().find("(ERR=5)"), std::string::npos) << errors();
        EXPECT_EQ(fileContents(dataFile()), full.substr(0, size));
        EXPECT_EQ(entries(), std::set<std::string>{"zuduzoze.dat"});
    }
    fs::remove(dataFile());
    fs::create_directory(dataFile());
    EXPECT_EQ(runAt("1995-03-02 08:05:10"), 1);
    EXPECT_NE(errors().find("(ERR=75)"), std::string::npos) << errors();
    EXPECT_TRUE(fs::is_empty(dataFile()));
}

TEST_F(ShotRecordTest, ExtremeStartRecords) {
    const struct {
        const char* what;
        Start start;
        int status;
        const char* report;
    } cases[] = {
        {"a start in year 32767 is in the future", {32767, 1, 1, 0, 0, 0}, 0, ""},
        {"years since -32768 overflow", {-32768, 1, 1, 0, 0, 0}, 1, "(ERR=6)"},
        {"months from -1100 overflow the days passed", {1995, -1100, 1, 0, 0, 0}, 1, "(ERR=6)"},
        {"a second of 1000 is shown as it comes out", {1994, 7, 15, 10, 20, 1000}, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeData(recordBytes(c.start));
        EXPECT_EQ(runAt("1995-03-02 08:05:10"), c.status) << errors();
        if (*c.report != '\0') {
            EXPECT_NE(errors().find(c.report), std::string::npos) << errors();
        }
        EXPECT_EQ(fileContents(dataFile()), recordBytes(c.start));
        EXPECT_EQ(entries(), std::set<std::string>{"zuduzoze.dat"});
    }
    // The last case: 10 - 1000 seconds borrows once and stays negative.
    EXPECT_EQ(cells(19, 52, 64), " -930 seconds");
}

TEST_F(ShotRecordTest, AClockEarlierThanTheStartShowsTheWarningAndEndsWithZero) {
    writeData(recordBytes({1994, 7, 15, 10, 20, 30}));
    ASSERT_EQ(runAt("1994-07-15 10:20:29"), 0) << errors();
    EXPECT_EQ(cells(23, 52, 68), "Set Correct Time!");
    EXPECT_EQ(cells(19, 50, 70), std::string(21, ' '));
}

// A first run on a full or read-only disk: the report, status 1, and no data file, so the
// next start is a first run again.
TEST_F(ShotRecordTest, AFirstRunOnADiskThatTakesNothingLeavesNoFile) {
    const struct {
        const char* options;
        bool readOnly;
        const char* report;
    } cases[] = {{"size=4k", false, "(ERR=61)"}, {"size=64k", true, "(ERR=70)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        TmpfsMount tmpfs;
        ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(tmpfs, runDirectory, c.options, c.readOnly);
        if (!c.readOnly) {
            std::ofstream(runDirectory / "filler", std::ios::binary) << std::string(4096, 'f');
        }
        const std::set<std::string> before = entries();
        EXPECT_EQ(runAt("2026-12-20 12:34:56"), 1);
        EXPECT_NE(errors().find(c.report), std::string::npos) << errors();
        EXPECT_EQ(entries(), before);
    }
}

// The page shown by a fresh start at `now` from the same data file, read in another
// directory so the run under test keeps its dumps.
std::string ShotRecordTest::freshPageAt(const std::string& now) {
    const fs::path fresh = base / "fresh";
    fs::create_directories(fresh);
    fs::copy_file(dataFile(), fresh / "zuduzoze.dat", fs::copy_options::overwrite_existing);
    const std::string page = (fresh / "page.raw").string();
    const std::string command = "cd " + zuduzoze::testing::shellQuoted(fresh.string()) +
                                " && " ZUDUZOZE_SHOT_BINARY " --now " +
                                zuduzoze::testing::shellQuoted(now) + " --page " +
                                zuduzoze::testing::shellQuoted(page) + " </dev/null >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return fileContents(page);
}

// Pixels outside the stream's column where two pages differ; the first is named.
int differingOutsideTheStream(const std::string& page, const std::string& other,
                              std::string& first) {
    EXPECT_EQ(page.size(), 256000u);
    EXPECT_EQ(other.size(), 256000u);
    int differing = 0;
    for (std::size_t i = 0; i < std::min(page.size(), other.size()); ++i) {
        if (i % 640 != 234 && page[i] != other[i] && differing++ == 0) {
            first = "(" + std::to_string(i % 640) + ", " + std::to_string(i / 640) + ")";
        }
    }
    return differing;
}

// The sand follows the days while the program runs: across a new day the running program
// shows what a start at the moment it ends shows, though its start-up picture was another.
TEST_F(ShotRecordTest, ANewDayWhileRunningShowsWhatAStartAtThatMomentShows) {
    // 15 days and 23:59:58 after the start; at 16 days the pile tip and the surface move.
    writeData(recordBytes({2026, 1, 1, 12, 0, 0}));
    const std::string fresh = freshPageAt("2026-01-17 12:00:03");
    ASSERT_EQ(runAt("2026-01-17 11:59:58"), 0) << errors();
    std::string first;
    EXPECT_GT(differingOutsideTheStream(fileContents(pagePath()), fresh, first), 0)
        << "the day before must show another picture";

    ASSERT_EQ(runAt("2026-01-17 11:59:58", {"--seconds", "5", "--passes", "50"}), 0) << errors();
    EXPECT_EQ(cells(16, 54, 61), " 16 days");
    EXPECT_EQ(differingOutsideTheStream(fileContents(pagePath()), fresh, first), 0)
        << "first at " << first;
}

// The moment every user sees once: the count stops at ten years, the tick no longer counts,
// the stream is erased down to row 238, the banner is shown, and the hourglass is the one a
// start at ten years shows, its stream gone whatever length it had at the start of the run.
TEST_F(ShotRecordTest, TenYearsReachedWhileRunning) {
    const struct {
        const char* what;
        Start start;
        const char* seconds;
    } cases[] = {
        {"ten years minus three seconds", {1985, 3, 2, 8, 5, 13}, "5"},
        {"the whole span from its first second", {1995, 3, 2, 8, 5, 10}, "316000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeData(recordBytes(c.start));
        const std::string tenYears = freshPageAt("2010-01-01 00:00:00");
        ASSERT_EQ(runAt("1995-03-02 08:05:10", {"--seconds", c.seconds}), 0) << errors();
        EXPECT_EQ(cells(14, 54, 62), " 10 years");
        for (int row = 15; row <= 19; ++row) {
            EXPECT_EQ(cells(row, 55, 56), " 0") << row;
        }
        EXPECT_EQ(cells(25, 1, 80),
                  "    Time Flies Like an Arrow!   Start Next Ten Years now!            (o!o)v  "
                  "   ");
        for (int y = 190; y <= 238; ++y) {
            EXPECT_EQ(pixel(234, y), 0) << y;
        }
        int grains = 0;
        for (int y = 239; y <= 359; ++y) {
            const int colour = pixel(234, y);
            grains += colour == 3 || colour == 6 || colour == (-3 & 15) ? 1 : 0;
        }
        EXPECT_EQ(grains, 0);
        std::string first;
        EXPECT_EQ(differingOutsideTheStream(fileContents(pagePath()), tenYears, first), 0)
            << "first at " << first;
    }
}

}  // namespace
