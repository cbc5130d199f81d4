/*
 * Pins down the start record: its byte layout, and how it is probed, created and loaded through a
 * record store. Creation takes the date and time from the services' clock, encodes them and hands
 * the bytes to the store; loading decodes them again without any clock. The fake store and wall
 * clock count their reads and can be told to fail, which lets the tests check the order of the
 * steps as well as the results.
 */
#include "program/record/start_record_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "support/fakes.hpp"
#include "support/machine_test.hpp"
#include "support/raised_code.hpp"

namespace zuduzoze {
namespace {

using testing::raisedCode;

using ::testing::ElementsAreArray;
using testing::FakeHost;
using testing::FakeMonotonicClock;
using testing::FakeRecordStore;
using testing::FakeWallClock;

// Copies the record into a vector so that it compares directly with the fake store's file and can
// be cut or lengthened.
std::vector<std::uint8_t> bytesOf(const StartRecordBytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(StartRecordBytes, HoldTheFieldsLittleEndianThenTheTwoLinesOfTheSignature) {
    const StartRecordBytes bytes = encodeStartRecord({1994, 7, 15, 10, 20, 30});

    // Six fields of two bytes come first, low byte before high: 1994 is 0x07CA and is stored as CA
    // 07. A line end follows, so the signature starts at byte 14.
    const std::vector<std::uint8_t> expected = {
        0xCA, 0x07, 0x07, 0x00, 0x0F, 0x00, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x0D, 0x0A,
        '[',  'Z',  'U',  'D',  'U',  'Z',  'O',  'Z',  'E',  '.',  'D',  'A',  'T',  ' ',
        'Z',  'A',  'V',  'U',  'R',  'A',  'D',  ' ',  '&',  ' ',  'R',  'i',  'z',  'i',
        'd',  'a',  'd',  'i',  ']',  0x81, 0x40, ' ',  ' ',  ' ',  ' ',  0x0D, 0x0A};
    EXPECT_THAT(bytesOf(bytes), ElementsAreArray(expected));
}

TEST(StartRecordBytes, NegativeFieldsAreTwosComplement) {
    const StartRecordBytes bytes = encodeStartRecord({-1, -32768, 32767, 0, 0, 0});
    // Only the first three fields are compared. -32768 is 0x8000 and is stored as 00 80; 32767 is
    // 0x7FFF and is stored as FF 7F.
    EXPECT_THAT(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 6),
                ElementsAreArray({0xFF, 0xFF, 0x00, 0x80, 0xFF, 0x7F}));
}

class StartRecordFileTest : public testing::MachineTest {
protected:
    FakeRecordStore store;
};

TEST_F(StartRecordFileTest, ProbeRaisesFileNotFoundOnlyWhenTheFileIsMissing) {
    EXPECT_EQ(raisedCode([&] { probeStartRecord(store); }), error_code::fileNotFound);
    store.file.emplace();
    // raisedCode gives 0 when nothing was raised.
    EXPECT_EQ(raisedCode([&] { probeStartRecord(store); }), 0);
    store.failCode = 70;
    // The store's own error passes through with its code, although the file exists; it is not
    // turned into "file not found".
    EXPECT_EQ(raisedCode([&] { probeStartRecord(store); }), 70);
}

// Hour 10, minute 13 and day 26 are the bytes 0x0A, 0x0D and 0x1A: written like any other.
TEST_F(StartRecordFileTest, CreationTakesTheStartFromOneClockReadingAndWritesItUnchanged) {
    // 49 hundredths is the last value that does not round up, so the seconds stay 59.
    wallClock.reading = {2026, 12, 26, 10, 13, 59, 49};

    const StartRecord start = createStartRecord(store, services);

    EXPECT_EQ(start, (StartRecord{2026, 12, 26, 10, 13, 59}));
    // A second reading could fall on the other side of midnight and pair one day's date with
    // another day's time.
    EXPECT_EQ(wallClock.reads, 1);
    ASSERT_TRUE(store.file);
    EXPECT_EQ(*store.file, bytesOf(encodeStartRecord(start)));
    // The returned record comes from the clock, not from reading the new file back.
    EXPECT_EQ(store.reads, 0);
}

// The clock texts round the hundredths: 59.50 s is the next minute.
TEST_F(StartRecordFileTest, CreationUsesTheSecondsAsTheClockTextRoundsThem) {
    // The carry runs from the seconds into the minutes: 23:58:59.50 becomes 23:59:00. It stays
    // within the day, so the date is unaffected.
    wallClock.reading = {1999, 12, 31, 23, 58, 59, 50};
    EXPECT_EQ(createStartRecord(store, services), (StartRecord{1999, 12, 31, 23, 59, 0}));
}

// The store is tried first, so a failure costs no clock reading and leaves no file behind.
TEST_F(StartRecordFileTest, AStoreThatCannotBeWrittenFailsBeforeTheClockIsRead) {
    store.failCode = 61;
    EXPECT_EQ(raisedCode([&] { createStartRecord(store, services); }), 61);
    EXPECT_EQ(wallClock.reads, 0);
    EXPECT_FALSE(store.file);
}

TEST_F(StartRecordFileTest, LoadingTakesTheFirstTwelveBytesWhateverFollows) {
    std::vector<std::uint8_t> file = bytesOf(encodeStartRecord({1994, 7, 15, 10, 20, 30}));
    file.resize(12);
    // The tails are nothing, a single byte and 200 bytes of filler: neither the file's length nor
    // what follows the fields matters.
    for (std::vector<std::uint8_t> tail :
         {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{0x1A},
          std::vector<std::uint8_t>(200, 0xEE)}) {
        std::vector<std::uint8_t> withTail = file;
        withTail.insert(withTail.end(), tail.begin(), tail.end());
        store.file = withTail;
        StartRecord start;
        loadStartRecord(store, start);
        EXPECT_EQ(start, (StartRecord{1994, 7, 15, 10, 20, 30})) << tail.size();
    }
}

TEST_F(StartRecordFileTest, LoadingKeepsExtremeValuesAsTheyAre) {
    // The values are stored without any range check, even where they make no date: FD FF is -3 and
    // E8 03 is 1000.
    store.file = std::vector<std::uint8_t>{0xFF, 0x7F, 0x00, 0x80, 0xFD, 0xFF,
                                           0x0A, 0x00, 0x0D, 0x00, 0xE8, 0x03};
    StartRecord start;
    loadStartRecord(store, start);
    EXPECT_EQ(start, (StartRecord{32767, -32768, -3, 10, 13, 1000}));
    EXPECT_EQ(wallClock.reads, 0);
}

// A short file is error 5; the fields before the short one are stored all the same.
TEST_F(StartRecordFileTest, AFileShorterThanTwelveBytesIsError5) {
    const std::vector<std::uint8_t> full = bytesOf(encodeStartRecord({1994, 7, 15, 10, 20, 30}));
    for (std::size_t size = 0; size < 12; ++size) {
        SCOPED_TRACE(size);
        store.file =
            std::vector<std::uint8_t>(full.begin(), full.begin() + static_cast<long>(size));
        // -1 occurs in none of the loaded values, so a field that still holds it was not stored.
        StartRecord start{-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(raisedCode([&] { loadStartRecord(store, start); }), error_code::illegalArgument);
        const Integer loaded[] = {1994, 7, 15, 10, 20, 30};
        const Integer fields[] = {start.year, start.month,  start.day,
                                  start.hour, start.minute, start.second};
        for (std::size_t field = 0; field < 6; ++field) {
            // The division counts whole fields: with 5 bytes, 5 / 2 is 2, so year and month are
            // loaded and the day, of which one byte exists, keeps its -1.
            EXPECT_EQ(fields[field], field < size / 2 ? loaded[field] : -1) << field;
        }
    }
}

}  // namespace
}  // namespace zuduzoze
