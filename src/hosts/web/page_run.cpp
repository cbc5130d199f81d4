#include "hosts/web/page_run.hpp"

#include "hosts/common/recording_wall_clock.hpp"
#include "hosts/common/span_clock.hpp"
#include "hosts/common/start_sharing_store.hpp"
#include "hosts/web/browser_record_store.hpp"
#include "hosts/web/page_bridge.hpp"
#include "hosts/web/page_clocks.hpp"
#include "program/control/program.hpp"

namespace zuduzoze::web {

namespace {

PageHost* host = nullptr;
const Screen* screen = nullptr;

}  // namespace

PageHost* runningHost() {
    return host;
}

const Screen* runningScreen() {
    return screen;
}

int runPage() {
    // The program and its host stay for the page's calls once it has ended.
    static const PageZoneRules zone;
    static PageRealTime realTime(zone);
    static SpanClock spanClock(realTime, zone);
    static RecordingWallClock wallClock(spanClock);
    static PageMonotonicClock monotonicClock;
    static BrowserRecordStore browserStore;
    static StartSharingStore store(browserStore, spanClock);
    static Program program(wallClock, monotonicClock, store);
    static PageHost pageHost(program.screen(), [](int code) {
        return pageCause(code, browserStore.trouble(), wallClock.last());
    });
    host = &pageHost;
    screen = &program.screen();
    const ProgramOutcome outcome = program.run(pageHost);
    if (outcome.holdsLastWords) {
        pageHost.holdLastWords();
    }
    // The page keeps showing the last frame under its note of how the program ended.
    host = nullptr;
    pageEnded(outcome.status);
    return outcome.status;
}

}  // namespace zuduzoze::web
