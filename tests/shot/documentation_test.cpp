// The README, the man pages and the programs' own usage texts describe the same options,
// both documents explain every error code a user can meet, and no example runs the program
// where it would use or start the reader's own span.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/command_line.hpp"
#include "hosts/shot/shot_options.hpp"
#include "machine/services/errors.hpp"
#include "platform/posix/posix_record_store.hpp"
#include "support/program_run.hpp"

namespace {

std::string document(const std::string& path) {
    return zuduzoze::testing::fileContents(std::string(ZUDUZOZE_SOURCE_DIR) + "/" + path);
}

// The long options a text names; a man page's escaped hyphens count as hyphens.
std::set<std::string> optionsIn(const std::string& text) {
    const std::string plain = std::regex_replace(text, std::regex(R"(\\-)"), "-");
    const std::regex option("--[a-z]+");
    std::set<std::string> options;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), option);
         it != std::sregex_iterator(); ++it) {
        options.insert(it->str());
    }
    return options;
}

TEST(Documentation, UsageManPageAndReadmeNameTheSameOptions) {
    const std::set<std::string> readmeOptions = optionsIn(document("README.md"));
    const struct {
        const char* manPage;
        std::string usage;
    } programs[] = {
        {"packaging/zuduzoze.1", zuduzoze::windowUsage()},
        {"packaging/zuduzoze-shot.1", zuduzoze::shotUsage()},
    };
    for (const auto& program : programs) {
        SCOPED_TRACE(program.manPage);
        const std::set<std::string> options = optionsIn(program.usage);
        EXPECT_EQ(optionsIn(document(program.manPage)), options);
        for (const std::string& option : options) {
            EXPECT_EQ(readmeOptions.count(option), 1U) << option;
        }
    }
}

// Every code the data file's system errors map to, and the program's own: a short file (5),
// an overflow from a damaged start (6) and memory (7). 53 is the first run, never reported.
TEST(Documentation, ReadmeAndManPageExplainEveryCodeAUserCanMeet) {
    using namespace zuduzoze;
    std::set<int> codes = {error_code::illegalArgument, error_code::overflow,
                           error_code::outOfMemory};
    for (int error = 1; error < 256; ++error) {
        codes.insert(PosixRecordStore::codeForReading(error));
        codes.insert(PosixRecordStore::codeForCreating(error));
    }
    codes.erase(error_code::fileNotFound);
    const std::string readme = document("README.md");
    const std::string manPage = document("packaging/zuduzoze.1");
    for (const int code : codes) {
        EXPECT_NE(readme.find("\n| " + std::to_string(code) + " | "), std::string::npos) << code;
        EXPECT_NE(manPage.find(".TP\n" + std::to_string(code) + "\n"), std::string::npos) << code;
    }
}

using Block = std::vector<std::string>;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A README's code blocks: runs of lines indented by four spaces or more.
std::vector<Block> indentedBlocks(const std::string& text, const std::string& indent) {
    std::vector<Block> blocks(1);
    for (const std::string& line : linesOf(text)) {
        if (line.rfind(indent, 0) == 0) {
            blocks.back().push_back(line);
        } else if (!blocks.back().empty()) {
            blocks.emplace_back();
        }
    }
    return blocks;
}

// A man page's examples: the lines between .nf and .fi, with hyphens unescaped.
std::vector<Block> manPageBlocks(const std::string& text) {
    std::vector<Block> blocks;
    bool inside = false;
    for (const std::string& line : linesOf(text)) {
        if (line == ".nf") {
            inside = true;
            blocks.emplace_back();
        } else if (line == ".fi") {
            inside = false;
        } else if (inside) {
            blocks.back().push_back(std::regex_replace(line, std::regex(R"(\\-)"), "-"));
        }
    }
    return blocks;
}

// A line that runs one of the programs with more than --help or --version: one that reads
// or writes the data file of the folder it runs in. A synopsis's brackets do not count, nor
// the screen-saver mode, which never starts a span or changes one.
bool runsTheProgram(const std::string& line) {
    static const std::regex run(R"((^|[\s/;&(])zuduzoze(-shot)?(\s*$|\s+([^\s|]+)))");
    std::smatch match;
    if (!std::regex_search(line, match, run)) {
        return false;
    }
    const std::string argument = match[4];
    const bool window = !match[2].matched;
    const bool looksOn = window && (argument == "--screensaver" || argument == "--root" ||
                                    argument == "-root" || argument == "--window-id");
    return argument.rfind('[', 0) != 0 && argument != "--help" && argument != "--version" &&
           !looksOn;
}

struct Examples {
    int runs = 0;
    std::vector<std::string> outsideAScratchFolder;
};

Examples examplesIn(const std::vector<Block>& blocks) {
    Examples examples;
    for (const Block& block : blocks) {
        bool inScratchFolder = false;
        for (const std::string& line : block) {
            inScratchFolder =
                inScratchFolder || line.find("cd \"$(mktemp -d)\"") != std::string::npos;
            if (runsTheProgram(line)) {
                ++examples.runs;
                if (!inScratchFolder) {
                    examples.outsideAScratchFolder.push_back(line);
                }
            }
        }
    }
    return examples;
}

TEST(Documentation, RunsTheProgramOnlyInAScratchFolder) {
    const Examples wrong = examplesIn({{"zuduzoze-shot --now \"1995-03-02 08:05:10\" --png a.png"},
                                       {"cd ~ && zuduzoze-shot --text a.txt"},
                                       {"cd /tmp", "/usr/bin/zuduzoze"}});
    EXPECT_EQ(wrong.runs, 3);
    EXPECT_EQ(wrong.outsideAScratchFolder.size(), 3U);
    const Examples harmless =
        examplesIn({{"usage: zuduzoze [--help | --version]"},
                    {"zuduzoze-shot --help", "keeps zuduzoze.dat here"},
                    {"\"Zuduzoze\"  zuduzoze --root \\n\\", "zuduzoze --window-id 0x400001"}});
    EXPECT_EQ(harmless.runs, 0);
    EXPECT_EQ(examplesIn({{"zuduzoze-shot --root"}}).runs, 1);
    const Examples scratch =
        examplesIn({{"cd \"$(mktemp -d)\"", "zuduzoze-shot --png a.png", "zuduzoze"}});
    EXPECT_EQ(scratch.runs, 2);
    EXPECT_EQ(scratch.outsideAScratchFolder, std::vector<std::string>{});

    const struct {
        const char* where;
        std::vector<Block> blocks;
        bool hasExamples;
    } documents[] = {
        {"README.md", indentedBlocks(document("README.md"), "    "), false},
        {"packaging/zuduzoze.1", manPageBlocks(document("packaging/zuduzoze.1")), false},
        {"packaging/zuduzoze-shot.1", manPageBlocks(document("packaging/zuduzoze-shot.1")), true},
        {"zuduzoze --help", indentedBlocks(zuduzoze::windowUsage(), "  "), false},
        {"zuduzoze-shot --help", indentedBlocks(zuduzoze::shotUsage(), "  "), true},
    };
    for (const auto& d : documents) {
        SCOPED_TRACE(d.where);
        const Examples examples = examplesIn(d.blocks);
        EXPECT_EQ(examples.outsideAScratchFolder, std::vector<std::string>{});
        if (d.hasExamples) {
            EXPECT_GT(examples.runs, 0) << "its examples were not found";
        }
    }
}

}  // namespace
