#pragma once

#include <optional>

#include "program/record/record_store.hpp"

namespace zuduzoze {

// A store that reads the data file through another but never writes it: a creation keeps the
// new record in memory only, so a first run shows a fresh start and leaves no file behind.
// For a program that only looks on, such as a screen saver.
class UnwrittenRecordStore final : public RecordStore {
public:
    explicit UnwrittenRecordStore(RecordStore& reader) : reader_(reader) {}

    void probe() override;
    std::vector<std::uint8_t> readLeading(std::size_t count) override;
    Creation create(const std::function<StartRecordBytes()>& contents) override;

private:
    RecordStore& reader_;
    std::optional<StartRecordBytes> kept_;
};

}  // namespace zuduzoze
