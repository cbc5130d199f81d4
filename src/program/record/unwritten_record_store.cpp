/*
 * Once a record is kept it stands in for the file; until then probing and reading go to the
 * wrapped store.
 */
#include "program/record/unwritten_record_store.hpp"

#include <algorithm>

namespace zuduzoze {

void UnwrittenRecordStore::probe() {
    if (!kept_) {
        reader_.probe();
    }
}

std::vector<std::uint8_t> UnwrittenRecordStore::readLeading(std::size_t count) {
    if (!kept_) {
        return reader_.readLeading(count);
    }
    // A request for more than the 55 kept bytes gets just those.
    const std::size_t kept = std::min(count, kept_->size());
    return {kept_->begin(), kept_->begin() + static_cast<std::ptrdiff_t>(kept)};
}

Creation UnwrittenRecordStore::create(const std::function<StartRecordBytes()>& contents) {
    kept_ = contents();
    return Creation::created;
}

}  // namespace zuduzoze
