#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "hosts/common/span_clock.hpp"
#include "program/record/record_store.hpp"

namespace zuduzoze {

// The data file as the program sees it, with every start read from it or written into it
// handed to the span clock as well, so that the clock counts from the start the program
// counts from.
class StartSharingStore final : public RecordStore {
public:
    StartSharingStore(RecordStore& store, SpanClock& clock) : store_(store), clock_(clock) {}

    void probe() override { store_.probe(); }
    std::vector<std::uint8_t> readLeading(std::size_t count) override;
    Creation create(const std::function<StartRecordBytes()>& contents) override;

private:
    void share(std::span<const std::uint8_t> bytes);

    RecordStore& store_;
    SpanClock& clock_;
};

}  // namespace zuduzoze
