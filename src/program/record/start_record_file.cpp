/*
 * Turns a start time into the 55 bytes of the data file and back. Writing goes from the clock's
 * texts into a record and from there into bytes; reading decodes the leading 12 bytes and looks at
 * neither the signature nor the range of a field. Both directions list the six fields in the same
 * order, so a change to one list needs the same change to the other.
 */
#include "program/record/start_record_file.hpp"

#include <algorithm>
#include <string>

#include "machine/numeric/numeric.hpp"
#include "machine/services/errors.hpp"
#include "machine/services/services.hpp"

namespace zuduzoze {

namespace {

constexpr std::size_t fieldCount = 6;
constexpr std::size_t fieldBytes = 2 * fieldCount;

void putField(StartRecordBytes& bytes, std::size_t offset, Integer value) {
    // The low byte goes first: 1995 is 0x07CB, so 0xCB lands at offset and 0x07 after it.
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[offset] = static_cast<std::uint8_t>(bits & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
}

// Stores the fields that the bytes hold whole, in order, and says how many.
std::size_t decodeFields(std::span<const std::uint8_t> bytes, StartRecord& record) {
    Integer* const fields[] = {&record.year, &record.month,  &record.day,
                               &record.hour, &record.minute, &record.second};
    std::size_t decoded = 0;
    for (Integer* field : fields) {
        const std::size_t offset = 2 * decoded;
        // Only a whole pair counts: 5 bytes give two fields, since the third needs 6, and the
        // later fields keep their old values.
        if (bytes.size() < offset + 2) {
            break;
        }
        *field = static_cast<Integer>(
            static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8));
        ++decoded;
    }
    return decoded;
}

}  // namespace

StartRecordBytes encodeStartRecord(const StartRecord& record) {
    StartRecordBytes bytes{};
    const Integer fields[] = {record.year, record.month,  record.day,
                              record.hour, record.minute, record.second};
    std::size_t offset = 0;
    for (Integer field : fields) {
        putField(bytes, offset, field);
        offset += 2;
    }
    bytes[offset++] = 0x0D;
    bytes[offset++] = 0x0A;
    // Six fields and a line end put the signature at offset 14; its 39 bytes and the last line end
    // fill the 55 exactly.
    offset =
        static_cast<std::size_t>(std::copy(startRecordSignature.begin(), startRecordSignature.end(),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(offset)) -
                                 bytes.begin());
    bytes[offset++] = 0x0D;
    bytes[offset++] = 0x0A;
    return bytes;
}

void probeStartRecord(RecordStore& store) {
    store.probe();
}

StartRecord createStartRecord(RecordStore& store, Services& services) {
    StartRecord record;
    const Creation creation = store.create([&] {
        // The date must be asked first: clockDate keeps its reading for the next clockTime, so
        // both texts show one instant even around midnight.
        const std::string date = services.clockDate();
        const std::string time = services.clockTime();
        record.year = roundToInt(clockTextField(date, 1, 4));
        record.month = roundToInt(clockTextField(date, 6, 7));
        record.day = roundToInt(clockTextField(date, 9, 10));
        record.hour = roundToInt(clockTextField(time, 1, 2));
        record.minute = roundToInt(clockTextField(time, 4, 5));
        record.second = roundToInt(clockTextField(time, 7, 8));
        return encodeStartRecord(record);
    });
    // The file's values replace whatever the callback took from the clock, so the returned record
    // agrees with what is stored.
    if (creation == Creation::foundExisting) {
        loadStartRecord(store, record);
    }
    return record;
}

std::optional<StartRecord> decodeStartRecord(std::span<const std::uint8_t> bytes) {
    StartRecord record;
    if (decodeFields(bytes, record) < fieldCount) {
        return std::nullopt;
    }
    return record;
}

void loadStartRecord(RecordStore& store, StartRecord& record) {
    if (decodeFields(store.readLeading(fieldBytes), record) < fieldCount) {
        raiseError(error_code::illegalArgument);
    }
}

}  // namespace zuduzoze
