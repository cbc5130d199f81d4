#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zuduzoze {

// What a file offered as a data file is, before anything is stored: the record as the
// program writes it (55 bytes, a real moment in the six fields, the line ends and the
// signature line); a shorter file of at least the 12 bytes the program reads whose fields
// make a real moment, which the program would take as it takes such a data file; or neither.
enum class StartFileKind { asWritten, shortButSound, refused };

// `leading` holds the file's first bytes (at least 55 of them when it has that many), `size`
// its whole length.
StartFileKind startFileKind(std::span<const std::uint8_t> leading, std::size_t size);

}  // namespace zuduzoze
