#pragma once

#include <cstdint>
#include <string>

namespace zuduzoze::testing {

// The 55 bytes a first run at this moment writes: six little-endian 16-bit fields, CR LF,
// the signature line in Shift-JIS (its ideographic space is 0x81 0x40), CR LF.
inline std::string dataFileFor(int year, int month, int day, int hour, int minute, int second) {
    std::string bytes;
    for (const int field : {year, month, day, hour, minute, second}) {
        bytes += static_cast<char>(field & 0xFF);
        bytes += static_cast<char>((field >> 8) & 0xFF);
    }
    bytes += "\r\n[ZUDUZOZE.DAT ZAVURAD & Rizidadi]\x81\x40    \r\n";
    return bytes;
}

}  // namespace zuduzoze::testing
