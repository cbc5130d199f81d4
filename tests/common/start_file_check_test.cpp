/*
 * Checks how the bytes and size of a start file are sorted into three kinds: exactly as written,
 * short but holding a real start, or refused. Each case alters a sound record in one respect, so
 * that a wrong result points to the rule that failed.
 */
#include "hosts/common/start_file_check.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_file.hpp"

namespace zuduzoze {
namespace {

using testing::dataFileFor;

TEST(StartFileCheck, OnlyTheRecordAsWrittenOrASoundShortStartIsTaken) {
    const std::string record = dataFileFor(1994, 7, 15, 10, 20, 30);
    std::string otherLineEnd = record;
    // Beyond the twelve bytes of the start, which stay sound: the refusal must come from the rest
    // of the record.
    otherLineEnd[13] = '\r';
    std::string lastSignatureByte = record;
    lastSignatureByte[52] = 'x';
    const std::string badMonth = dataFileFor(1994, 13, 15, 10, 20, 30);
    // 1994 is no leap year. The table cuts this record to 20 bytes, a length that passes with a
    // real date, so only the date can refuse it.
    const std::string noLeapDay = dataFileFor(1994, 2, 29, 10, 20, 30);
    const struct {
        const char* what;
        std::string bytes;
        StartFileKind kind;
    } cases[] = {
        {"the record as written", record, StartFileKind::asWritten},
        {"a leap day", dataFileFor(2000, 2, 29, 23, 59, 59), StartFileKind::asWritten},
        {"the twelve bytes of a real start", record.substr(0, 12), StartFileKind::shortButSound},
        {"a record cut short", record.substr(0, 54), StartFileKind::shortButSound},
        {"too short for a start", record.substr(0, 11), StartFileKind::refused},
        {"nothing", "", StartFileKind::refused},
        {"another line end", otherLineEnd, StartFileKind::refused},
        {"another signature", lastSignatureByte, StartFileKind::refused},
        {"one byte more", record + "\n", StartFileKind::refused},
        {"a month that is none", badMonth, StartFileKind::refused},
        {"a day the month lacks", noLeapDay.substr(0, 20), StartFileKind::refused},
        {"a text file", std::string(55, 'a'), StartFileKind::refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(startFileKind(bytes, bytes.size()), c.kind);
    }
    // Only the first bytes of a long file need be at hand.
    const std::vector<std::uint8_t> leading(record.begin(), record.end());
    // The second argument is the size of the whole file. These bytes alone make a sound record, so
    // the size is what refuses it.
    EXPECT_EQ(startFileKind(leading, 1'000'000), StartFileKind::refused);
}

}  // namespace
}  // namespace zuduzoze
