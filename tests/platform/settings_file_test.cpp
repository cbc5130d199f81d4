/*
 * Exercises a one-text file on disk: writing and reading it back, failing to write it, and working
 * out where it lives. replace() answers nullopt on success and a message on failure, while read()
 * answers nullopt when there is no file yet. The cases that write use the fixture's base folder.
 * The last one writes no file but changes the process environment, which it must put back for the
 * tests that follow.
 */
#include "platform/posix/settings_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/program_run.hpp"

namespace zuduzoze {
namespace {

using SettingsFileTest = testing::ProgramRunTest;

// Counts the direct entries only, without going into subfolders; the iterator skips "." and "..".
// It throws if the folder is missing, so call it after a replace() that worked.
std::size_t entriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST_F(SettingsFileTest, ReplacingMakesTheFoldersAndLeavesOnlyTheNewText) {
    const SettingsFile file((base / "config/zuduzoze").string(), "window");
    EXPECT_EQ(file.read(), std::nullopt);
    ASSERT_EQ(file.replace("1 2 3 4\n"), std::nullopt);
    EXPECT_EQ(file.read(), "1 2 3 4\n");
    ASSERT_EQ(file.replace("5 6 7 8\n"), std::nullopt);
    EXPECT_EQ(file.read(), "5 6 7 8\n");
    // No temporary stays beside it.
    EXPECT_EQ(entriesIn(base / "config/zuduzoze"), 1U);
    struct stat folder {};
    ASSERT_EQ(stat((base / "config/zuduzoze").c_str(), &folder), 0);
    // The mask drops the file type bits that st_mode also holds, leaving the permissions: the new
    // folder is open to its owner alone.
    EXPECT_EQ(folder.st_mode & 0777, 0700U);
}

TEST_F(SettingsFileTest, AFolderThatCannotBeWrittenKeepsTheOldFileAndSaysWhy) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes in any folder";
    }
    const auto folder = base / "settings";
    const SettingsFile file(folder.string(), "window");
    ASSERT_EQ(file.replace("1 2 3 4\n"), std::nullopt);
    // Without the write bit no entry can be made or renamed in the folder, yet the old file can
    // still be listed and read.
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto why = file.replace("5 6 7 8\n");
    // Given back before the first check that can leave the test, so a failure does not leave a
    // folder that resists removal.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    ASSERT_TRUE(why);
    EXPECT_NE(why->find(folder.string()), std::string::npos) << *why;
    EXPECT_EQ(file.read(), "1 2 3 4\n");
    EXPECT_EQ(entriesIn(folder), 1U);
}

TEST_F(SettingsFileTest, APathThroughAFileCannotBeMade) {
    // The temporary stream closes at the end of this statement, so the byte is on disk before
    // replace() runs.
    std::ofstream(base / "plain") << "x";
    const SettingsFile file((base / "plain/zuduzoze").string(), "window");
    const auto why = file.replace("1 2 3 4\n");
    ASSERT_TRUE(why);
    EXPECT_NE(why->find("cannot make"), std::string::npos) << *why;
    EXPECT_EQ(testing::fileContents(base / "plain"), "x");
}

TEST_F(SettingsFileTest, TheFolderFollowsTheBaseDirectoryVariables) {
    const char* const oldConfig = std::getenv("XDG_CONFIG_HOME");
    const char* const oldHome = std::getenv("HOME");
    // Copied because setenv and unsetenv may invalidate what getenv returned. The old pointers
    // serve below only to tell an unset variable from an empty one.
    const std::string savedConfig = oldConfig != nullptr ? oldConfig : "";
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    struct Case {
        const char* config;
        const char* home;
        std::optional<std::string> path;
    };
    // An absolute XDG_CONFIG_HOME wins, a relative one is passed over for HOME plus .config, and
    // with neither variable there is no file at all.
    const Case cases[] = {
        {"/c", "/h", "/c/zuduzoze/window"},
        {"relative", "/h", "/h/.config/zuduzoze/window"},
        {nullptr, "/h", "/h/.config/zuduzoze/window"},
        {nullptr, nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        c.config != nullptr ? setenv("XDG_CONFIG_HOME", c.config, 1) : unsetenv("XDG_CONFIG_HOME");
        c.home != nullptr ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        const auto file = SettingsFile::named("window");
        EXPECT_EQ(file ? std::optional(file->path()) : std::nullopt, c.path);
    }
    oldConfig != nullptr ? setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1)
                         : unsetenv("XDG_CONFIG_HOME");
    oldHome != nullptr ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
}  // namespace zuduzoze
