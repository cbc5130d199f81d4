/*
 * Sorts an offered file by decoding its six leading fields, checking them against the calendar,
 * and encoding them again to compare with the bytes given. The length then decides between a full
 * record, a shorter one and a refusal.
 */
#include "hosts/common/start_file_check.hpp"

#include <algorithm>

#include "hosts/common/calendar.hpp"
#include "program/record/start_record_file.hpp"

namespace zuduzoze {

namespace {

constexpr std::size_t fieldBytes = 12;

// Low byte first, and signed: FF FF reads as -1, which the range checks then reject.
int fieldAt(std::span<const std::uint8_t> bytes, std::size_t index) {
    return static_cast<std::int16_t>(bytes[2 * index] | bytes[2 * index + 1] << 8);
}

// The six fields as a moment the date and time texts can hold.
bool soundStart(std::span<const std::uint8_t> bytes, StartRecord& record) {
    const int year = fieldAt(bytes, 0);
    const int month = fieldAt(bytes, 1);
    const int day = fieldAt(bytes, 2);
    const int hour = fieldAt(bytes, 3);
    const int minute = fieldAt(bytes, 4);
    const int second = fieldAt(bytes, 5);
    record = StartRecord{static_cast<Integer>(year),   static_cast<Integer>(month),
                         static_cast<Integer>(day),    static_cast<Integer>(hour),
                         static_cast<Integer>(minute), static_cast<Integer>(second)};
    // The month is checked before daysInMonth is called, so that function gets only 1 to 12.
    return year >= 0 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
           day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
           minute <= 59 && second >= 0 && second <= 59;
}

}  // namespace

StartFileKind startFileKind(std::span<const std::uint8_t> leading, std::size_t size) {
    StartRecord record{};
    // Both lengths are checked first because soundStart reads 12 bytes unconditionally.
    if (size < fieldBytes || leading.size() < fieldBytes || !soundStart(leading, record)) {
        return StartFileKind::refused;
    }
    const StartRecordBytes written = encodeStartRecord(record);
    if (size == written.size()) {
        // Comparing with a fresh encoding covers the bytes after the fields too.
        return leading.size() >= written.size() &&
                       std::equal(written.begin(), written.end(), leading.begin())
                   ? StartFileKind::asWritten
                   : StartFileKind::refused;
    }
    return size < written.size() ? StartFileKind::shortButSound : StartFileKind::refused;
}

}  // namespace zuduzoze
