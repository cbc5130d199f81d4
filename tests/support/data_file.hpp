#pragma once

#include <string>

#include "program/record/start_record_file.hpp"

namespace zuduzoze::testing {

// The 55 bytes a first run at this moment writes.
inline std::string dataFileFor(int year, int month, int day, int hour, int minute, int second) {
    const auto field = [](int value) { return static_cast<Integer>(value); };
    const StartRecordBytes bytes = encodeStartRecord(StartRecord{
        field(year), field(month), field(day), field(hour), field(minute), field(second)});
    return {bytes.begin(), bytes.end()};
}

}  // namespace zuduzoze::testing
