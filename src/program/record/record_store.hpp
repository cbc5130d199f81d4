#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace zuduzoze {

// The bytes of the data file: fixed size, written once.
using StartRecordBytes = std::array<std::uint8_t, 55>;

// How a creation ended: with the new file, or with a file that another program created under
// the name in the meantime, complete and readable, which stays as it is.
enum class Creation { created, foundExisting };

// Where the data file lives. Every operation opens the file, does its work and closes it
// again before it returns; failures are raised as error codes (raiseError), never returned.
class RecordStore {
public:
    virtual ~RecordStore() = default;

    // Opens the data file for reading and closes it: error 53 when there is none.
    virtual void probe() = 0;

    // Up to `count` bytes from the start of the file; fewer when the file is shorter.
    virtual std::vector<std::uint8_t> readLeading(std::size_t count) = 0;

    // Creates the data file with the bytes `contents` gives, as one complete file or not at
    // all, and never over a file that exists. The file is opened before `contents` is asked,
    // so a store that cannot be written to fails before the clock is read.
    virtual Creation create(const std::function<StartRecordBytes()>& contents) = 0;
};

}  // namespace zuduzoze
