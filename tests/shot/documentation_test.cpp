// The README, the man pages and the programs' own usage texts describe the same options,
// and both documents explain every error code a user can meet.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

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

}  // namespace
