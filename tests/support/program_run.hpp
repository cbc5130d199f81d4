#pragma once

// Runs one of the real programs in a fresh empty directory, as a person would from a shell,
// and reads back what it wrote.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zuduzoze::testing {

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

inline std::string fileContents(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zuduzoze-run-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        runDirectory = base / "run";
        std::filesystem::create_directory(runDirectory);
    }
    void TearDown() override { std::filesystem::remove_all(base); }

    // The exit status of the program run in runDirectory with these arguments; environment
    // is a prefix for the command such as "env -u DISPLAY".
    int run(const std::string& program, const std::vector<std::string>& args,
            const std::string& environment = "") {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on a literal
        // added to a temporary string.
        std::string command = "cd ";
        command += shellQuoted(runDirectory.string());
        command += " && ";
        command += environment;
        command += environment.empty() ? "" : " ";
        command += shellQuoted(program);
        for (const std::string& arg : args) {
            command += ' ';
            command += shellQuoted(arg);
        }
        command += " </dev/null >";
        command += shellQuoted((base / "stdout").string());
        command += " 2>";
        command += shellQuoted((base / "stderr").string());
        const int result = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(result)) << command;
        return WEXITSTATUS(result);
    }
    std::string output() const { return fileContents(base / "stdout"); }
    std::string errors() const { return fileContents(base / "stderr"); }
    bool runDirectoryEmpty() const { return std::filesystem::is_empty(runDirectory); }

    std::filesystem::path base;
    std::filesystem::path runDirectory;
};

}  // namespace zuduzoze::testing
