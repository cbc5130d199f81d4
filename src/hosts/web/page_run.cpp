#include "hosts/web/page_run.hpp"

#include <memory>

#include "hosts/web/browser_record_store.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/page_clocks.hpp"
#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/control/sequence.hpp"

namespace zuduzoze::web {

namespace {

PageHost* host = nullptr;
const Display* screen = nullptr;

}  // namespace

PageHost* runningHost() {
    return host;
}

const Display* runningDisplay() {
    return screen;
}

int runPage() {
    // The display holds two pages and the frame; keep it off the stack. It stays for the
    // page's calls.
    static const auto display = std::make_unique<Display>();
    static PageHost pageHost(*display);
    PageWallClock wallClock;
    PageMonotonicClock monotonicClock;
    Services services(*display, wallClock, monotonicClock, pageHost);
    host = &pageHost;
    screen = display.get();
    BrowserRecordStore store;
    const ProgramOutcome outcome = ProgramSequence(*display, services, store).run();
    if (outcome.holdsLastWords) {
        pageHost.holdLastWords();
    }
    // The page keeps showing the last frame under its note of how the program ended.
    host = nullptr;
    pageEnded(outcome.status);
    return outcome.status;
}

}  // namespace zuduzoze::web
