/*
 * Passes reads and creations through to the wrapped store and shows the span clock the same bytes
 * on the way. Bytes that decode to no start leave the clock as it was.
 */
#include "hosts/common/start_sharing_store.hpp"

#include "program/record/start_record_file.hpp"

namespace zuduzoze {

std::vector<std::uint8_t> StartSharingStore::readLeading(std::size_t count) {
    std::vector<std::uint8_t> bytes = store_.readLeading(count);
    share(bytes);
    return bytes;
}

Creation StartSharingStore::create(const std::function<StartRecordBytes()>& contents) {
    // The clock learns the start when the wrapped store asks for the contents, not before.
    return store_.create([&] {
        const StartRecordBytes bytes = contents();
        share(bytes);
        return bytes;
    });
}

void StartSharingStore::share(std::span<const std::uint8_t> bytes) {
    if (const auto start = decodeStartRecord(bytes)) {
        clock_.countFrom(*start);
    }
}

}  // namespace zuduzoze
