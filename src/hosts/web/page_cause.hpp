#pragma once

#include <optional>
#include <string>

#include "hosts/web/browser_record_store.hpp"
#include "machine/seam/clock.hpp"

namespace zuduzoze::web {

// What the page says under a fatal report: the cause and what to do, in English, as the
// desktop's standard error has it but of the browser's storage; and whether the stored record
// itself cannot be used, so that starting again would only repeat the error.
struct PageCause {
    std::string line;
    bool recordUnusable = false;
};

PageCause pageCause(int code, const std::optional<PageTrouble>& trouble,
                    const std::optional<ClockReading>& lastClockReading);

}  // namespace zuduzoze::web
