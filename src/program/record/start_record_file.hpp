#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "program/record/record_store.hpp"
#include "program/record/start_record.hpp"

namespace zuduzoze {

class Services;

inline constexpr std::string_view startRecordFileName = "zuduzoze.dat";

// The signature line after the six fields: Shift-JIS, an ideographic space after the bracket.
inline constexpr std::string_view startRecordSignature =
    "[ZUDUZOZE.DAT ZAVURAD & Rizidadi]\x81\x40    ";

// The six fields little-endian, a line end, the signature line, a line end.
StartRecordBytes encodeStartRecord(const StartRecord& record);

// The start that the first 12 of these bytes hold, as a later run loads it; none when there
// are fewer.
std::optional<StartRecord> decodeStartRecord(std::span<const std::uint8_t> bytes);

// Tells a first run from a later one: error 53 when the data file is missing.
void probeStartRecord(RecordStore& store);

// The start from the clock, written as a new data file. Runs only in the error trap. When
// another start won the race to the name, its record is loaded instead, as on a later run.
StartRecord createStartRecord(RecordStore& store, Services& services);

// The start from the first 12 bytes of the data file, whatever they hold. A shorter file
// raises error 5, with the fields before the short one already stored in `record`.
void loadStartRecord(RecordStore& store, StartRecord& record);

}  // namespace zuduzoze
