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

#include "support/temporary_folder.hpp"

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
    void SetUp() override { std::filesystem::create_directory(runDirectory); }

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
    std::set<std::string> entries() const { return entriesOf(runDirectory); }

    TemporaryFolder folder{"zuduzoze-run"};
    const std::filesystem::path base = folder.path();
    const std::filesystem::path runDirectory = base / "run";
};

}  // namespace zuduzoze::testing
