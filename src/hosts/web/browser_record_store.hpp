#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/web/page_bridge.hpp"
#include "machine/services/errors.hpp"
#include "program/record/record_store.hpp"

namespace zuduzoze::web {

// The data file as one entry of the browser's storage, holding the same bytes. A single
// storage write is atomic, so the entry is either the whole record or missing; it is
// written only while missing, and never changed afterwards.
//
// A file the person chose to start from (only offered while nothing is stored) is stored
// as it is before the first probe, so from then on it is the page's record. A chosen file
// shorter than the 12 bytes the program reads is not stored: the program reads it, refuses
// it with error 5 as it refuses such a data file, and the page stays without a record.
//
// A record that another tab stored meanwhile is kept and read, as a data file another
// program created meanwhile is. Storage failures map onto the program's codes as a disk's
// would:
//
//   storage                                         code  the program's message
//   refused (disabled, blocked site data, no API)   70    file or disk write-protected
//   full (quota exceeded)                           61    no space left on the disk
//
// Refused storage is a disk the page may not use: write-protected says so, where the access
// code 75 of a directory would speak of a bad path name.
// What went wrong with the stored record, as a person can be told.
struct PageTrouble {
    enum class Kind { refused, full, shortRecord };
    Kind kind;
    std::size_t bytes = 0;  // for a short record: how many there are
};

class BrowserRecordStore final : public RecordStore {
public:
    static constexpr int refusedCode = error_code::writeProtected;
    static constexpr int fullCode = error_code::diskFull;

    // Takes the chosen file, if any, from the page.
    BrowserRecordStore();

    void probe() override;
    std::vector<std::uint8_t> readLeading(std::size_t count) override;
    Creation create(const std::function<StartRecordBytes()>& contents) override;

    // The trouble of the last operation, if it had any.
    const std::optional<PageTrouble>& trouble() const { return trouble_; }

private:
    [[noreturn]] void fail(StorageStatus status);

    // The bytes the program reads: the chosen short file, or the stored record.
    const std::vector<std::uint8_t>& record();

    std::optional<std::vector<std::uint8_t>> chosen_;
    bool chosenStored_ = false;
    std::optional<std::vector<std::uint8_t>> record_;
    std::optional<PageTrouble> trouble_;
};

// The program's code for a storage status other than done, missing and exists.
int storageErrorCode(StorageStatus status);

}  // namespace zuduzoze::web
