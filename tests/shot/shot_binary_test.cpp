#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "hosts/png/png_image.hpp"
#include "machine/screen/screen.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/picture_machine.hpp"
#include "program/picture/start_up_picture.hpp"
#include "support/program_run.hpp"
#include "support/tmpfs_mount.hpp"

namespace {

namespace fs = std::filesystem;
using zuduzoze::testing::fileContents;

class ShotBinaryTest : public zuduzoze::testing::ProgramRunTest {
protected:
    int run(const std::vector<std::string>& args) {
        return ProgramRunTest::run(ZUDUZOZE_SHOT_BINARY, args);
    }
    std::string contents(const fs::path& path) const { return fileContents(path); }
};

TEST_F(ShotBinaryTest, WritesEveryPictureAndDumpInItsFormat) {
    ASSERT_EQ(run({"--now", "1995-03-02 08:05:10", "--seconds", "3", "--png", "shot.png", "--page",
                   "page.raw", "--text", "text.txt", "--colours", "colours.txt"}),
              0)
        << errors();

    const std::string page = contents(runDirectory / "page.raw");
    ASSERT_EQ(page.size(), 256000u);
    // Black, the glass, grains (3, 6, and -3 kept as its low four bits) and sand.
    EXPECT_EQ(page.find_first_not_of(std::string("\0\1\3\6\7\15", 6)), std::string::npos);
    const std::string text = contents(runDirectory / "text.txt");
    const std::string colours = contents(runDirectory / "colours.txt");
    ASSERT_EQ(text.size(), 25u * 81u);
    ASSERT_EQ(colours.size(), 25u * 81u);
    // Row 5: the title, in the start-up colour.
    EXPECT_EQ(text.substr(4 * 81, 81),
              std::string(53, ' ') + "[ Zuduzoze ]" + std::string(15, ' ') + "\n");
    EXPECT_EQ(colours.substr(4 * 81 + 53, 12), std::string(12, '7'));
    // Row 8: "- since -" in cyan.
    EXPECT_EQ(colours.substr(7 * 81 + 55, 9), std::string(9, '3'));

    const auto png = zuduzoze::readPngFile((runDirectory / "shot.png").string());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 640);
    EXPECT_EQ(png->height, 400);
    // The corner is black; the glass at (160, 100) is blue; no pixel is see-through.
    EXPECT_EQ(png->pixels[0], 0xFF000000U);
    EXPECT_EQ(png->pixels[100 * 640 + 160], 0xFF0000FFU);
}

// The tick of the last pass moves the count to a new day; the pass then draws that day's
// hourglass afresh, and the outputs show it beside the new count, not the day before's.
TEST_F(ShotBinaryTest, ADayReachedInTheLastPassShowsInThePictureAndTheText) {
    ASSERT_EQ(run({"--now", "2020-01-01 09:30:00"}), 0) << errors();
    ASSERT_EQ(run({"--now", "2020-01-17 09:29:59", "--seconds", "1", "--passes", "1", "--page",
                   "crossing.raw", "--text", "crossing.txt"}),
              0)
        << errors();
    ASSERT_EQ(run({"--now", "2020-01-17 09:30:00", "--text", "reached.txt"}), 0) << errors();
    EXPECT_EQ(contents(runDirectory / "crossing.txt"), contents(runDirectory / "reached.txt"));

    zuduzoze::PictureMachine machine;
    drawStartUpPicture(machine.display(), machine.services(), zuduzoze::Elapsed{0, 0, 16, 0, 0, 0});
    const auto expected = machine.screen().view().shownPage();
    EXPECT_EQ(contents(runDirectory / "crossing.raw"),
              std::string(expected.begin(), expected.end()));
}

TEST_F(ShotBinaryTest, RunsAtTheRealClockWhenNoMomentIsGiven) {
    ASSERT_EQ(run({"--passes", "5", "--text", "text.txt"}), 0) << errors();
    EXPECT_EQ(fs::file_size(runDirectory / "text.txt"), 25u * 81u);
}

// Left out, --seconds and --passes mean one main-loop pass on a clock that stands still, and
// no output option means no output. The first run records its start; the second, ten days
// later, lays the stream from the neck (row 204) to row 359 and makes its one pass. The
// column was worked out once with a short Python script from the generator's recurrence and
// the drawing rules in single precision: the pass moves the grain in row 279 and leaves 3 in
// row 280, where the stream had laid 6; a second pass would also have moved row 210.
TEST_F(ShotBinaryTest, WithoutSecondsOrPassesOnePassRunsOnAStandingClock) {
    ASSERT_EQ(run({"--now", "1995-03-02 08:05:10"}), 0) << errors();
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(runDirectory)) {
        written.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(written, std::vector<std::string>{"zuduzoze.dat"});

    ASSERT_EQ(run({"--now", "1995-03-12 08:05:10", "--page", "page.raw", "--text", "text.txt"}), 0)
        << errors();
    const std::string page = contents(runDirectory / "page.raw");
    ASSERT_EQ(page.size(), 256000u);
    std::string column;
    for (int y = 204; y <= 359; ++y) {
        column += "0123456789abcdef"[page[static_cast<std::size_t>(y * 640 + 234)] & 15];
    }
    EXPECT_EQ(column,
              "760330363666300330636306630006606636300633633306633030630363660300660333663633600606"
              "003006666633366366006300066000330003600366663363063363033666363666630363");
    EXPECT_EQ(contents(runDirectory / "text.txt").substr(18 * 81 + 54, 10), " 0 seconds");
}

TEST_F(ShotBinaryTest, HelpAndVersionAnswerOnStandardOutputAndRunNothing) {
    ASSERT_EQ(run({"--help"}), 0) << errors();
    EXPECT_EQ(output().rfind("usage: zuduzoze-shot [--now", 0), 0U) << output();
    EXPECT_EQ(errors(), "");
    EXPECT_TRUE(runDirectoryEmpty());

    ASSERT_EQ(run({"--version"}), 0) << errors();
    EXPECT_EQ(output(), "zuduzoze-shot " ZUDUZOZE_VERSION "\n");
    EXPECT_TRUE(runDirectoryEmpty());

    // Among other options they are refused, and nothing runs either.
    EXPECT_EQ(run({"--page", "page.raw", "--help"}), 2);
    EXPECT_NE(errors().find("--help takes no other arguments"), std::string::npos) << errors();
    EXPECT_TRUE(runDirectoryEmpty());
}

TEST_F(ShotBinaryTest, BadArgumentsRunNothingAndWriteNothing) {
    const std::vector<std::string> cases[] = {
        {"--page", "page.raw", "--now", "1995-02-29 08:05:10"},
        {"--page", "page.raw", "--passes", "0"},
        {"--page", "page.raw", "--seconds", "-2"},
        {"--page", "page.raw", "--colour", "c.txt"},
        {"--page", "page.raw", "--text"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args[2]);
        EXPECT_EQ(run(args), 2);
        EXPECT_TRUE(runDirectoryEmpty());
        EXPECT_NE(errors().find("usage: zuduzoze-shot"), std::string::npos) << errors();
    }
}

// A bad output is refused before the run, with exit status 2: no data file is started, none
// is touched, and nothing else is written either.
TEST_F(ShotBinaryTest, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    const std::string record = "\xCA\x07\x07\x00\x0F\x00\x0A\x00\x14\x00\x1E\x00";
    const struct {
        const char* what;
        bool withRecord;
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {"the data file by its name", true, {"--text", "zuduzoze.dat"}, "is the data file"},
        {"the data file by another path",
         true,
         {"--png", "sub/../zuduzoze.dat"},
         "is the data file"},
        {"a symbolic link to the data file", true, {"--page", "link"}, "is the data file"},
        {"a hard link to the data file", true, {"--colours", "hard"}, "is the data file"},
        {"the data file's name on a first run",
         false,
         {"--text", "zuduzoze.dat"},
         "is the data file"},
        {"a folder that does not exist",
         false,
         {"--png", "/nonexistent/x.png"},
         "cannot write /nonexistent/x.png: No such file or directory"},
        {"a file for a folder",
         false,
         {"--png", "plain/x.png"},
         "cannot write plain/x.png: Not a directory"},
        {"a directory under the name",
         false,
         {"--page", "sub"},
         "cannot write sub: Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(runDirectory);
        fs::create_directory(runDirectory);
        fs::create_directory(runDirectory / "sub");
        std::ofstream(runDirectory / "plain") << "x";
        if (c.withRecord) {
            std::ofstream(runDirectory / "zuduzoze.dat", std::ios::binary) << record;
            fs::create_symlink("zuduzoze.dat", runDirectory / "link");
            fs::create_hard_link(runDirectory / "zuduzoze.dat", runDirectory / "hard");
        }
        std::vector<std::string> args = {"--now", "2020-01-01 09:30:00", "--text", "ok.txt"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (args[2] == args[4]) {
            args.erase(args.begin() + 2, args.begin() + 4);
        }
        EXPECT_EQ(run(args), 2);
        EXPECT_NE(errors().find(c.says), std::string::npos) << errors();
        EXPECT_FALSE(fs::exists(runDirectory / "ok.txt"));
        if (c.withRecord) {
            EXPECT_EQ(contents(runDirectory / "zuduzoze.dat"), record);
        } else {
            EXPECT_FALSE(fs::exists(runDirectory / "zuduzoze.dat"));
        }
    }
}

// Every output appears whole or not at all: on a disk that fills, none is left half-written
// and an existing picture keeps its bytes. A symbolic link keeps pointing where it did.
TEST_F(ShotBinaryTest, OutputsAppearWholeOrNotAtAll) {
    ASSERT_EQ(run({"--now", "2020-01-01 09:30:00", "--png", (base / "good.png").string()}), 0)
        << errors();
    const std::string good = contents(base / "good.png");
    ASSERT_GT(good.size(), 1000u);

    fs::create_directory(base / "M");
    zuduzoze::testing::TmpfsMount tmpfs;
    ZUDUZOZE_MOUNT_TMPFS_OR_SKIP(tmpfs, base / "M", "size=64k");
    fs::copy_file(base / "good.png", base / "M" / "o.png");
    std::ofstream(base / "M" / "filler", std::ios::binary) << std::string(60000 - good.size(), 'f');
    const std::string m = (base / "M").string();
    EXPECT_EQ(run({"--now", "2020-01-01 09:30:00", "--png", m + "/o.png", "--page", m + "/o.page",
                   "--text", m + "/o.txt", "--colours", m + "/o.col"}),
              1);
    EXPECT_NE(errors().find("No space left on device"), std::string::npos) << errors();
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(base / "M")) {
        names.insert(entry.path().filename().string());
        if (entry.path().filename() != "filler" && entry.path().filename() != "o.png") {
            EXPECT_EQ(fs::file_size(entry.path()), 25u * 81u) << entry.path();
        }
    }
    EXPECT_EQ(contents(base / "M" / "o.png"), good);
    EXPECT_EQ(names.count("o.page"), 0u);
    EXPECT_EQ(names.size(), 2u + names.count("o.txt") + names.count("o.col"));

    fs::create_symlink(base / "real.txt", runDirectory / "link.txt");
    ASSERT_EQ(run({"--now", "2020-01-01 09:30:00", "--text", "link.txt"}), 0) << errors();
    EXPECT_TRUE(fs::is_symlink(runDirectory / "link.txt"));
    EXPECT_EQ(fs::file_size(base / "real.txt"), 25u * 81u);
}

}  // namespace
