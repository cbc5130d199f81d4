// What the hourglass costs: the whole start-up picture on a fresh display, and one pass of the
// stream as the main loop runs it. The tick is registered and enabled as in the running
// program; the fake clock stands still, so no tick falls due and every step boundary takes
// its cheap path (with the clock looked at every so many steps).

#include <benchmark/benchmark.h>

#include <memory>

#include "machine/display/display.hpp"
#include "machine/services/services.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/picture/outline.hpp"
#include "program/picture/sand.hpp"
#include "program/picture/start_up_picture.hpp"
#include "program/picture/stream.hpp"
#include "support/fakes.hpp"

namespace zuduzoze {
namespace {

struct Machine {
    testing::FakeWallClock wallClock;
    testing::FakeMonotonicClock monotonic;
    testing::FakeHost host;
    std::unique_ptr<Display> display = std::make_unique<Display>();
    Services services{*display, wallClock, monotonic, host};

    Machine() {
        display->selectPages(1, 0);
        display->setPaletteEntry(6, 7);
        services.tickRegister(1, [] {});
        services.tickEnable();
    }
};

Elapsed elapsedForDays(int days) {
    Elapsed elapsed;
    elapsed.years = static_cast<Integer>(days / 365);
    elapsed.days = static_cast<Integer>(days % 365);
    return elapsed;
}

Real drawStartPicture(Machine& machine, const Elapsed& elapsed) {
    return drawStartUpPicture(*machine.display, machine.services, elapsed);
}

// Thin outline, sand, thick outline and stream, from a fresh display (its construction
// included) to page 1 shown.
void startUpPicture(benchmark::State& state) {
    const Elapsed elapsed = elapsedForDays(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Machine machine;
        benchmark::DoNotOptimize(drawStartPicture(machine, elapsed));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(startUpPicture)->Arg(0)->Arg(3650)->Unit(benchmark::kMillisecond);

// The thick outline alone, the largest share of the picture's lines.
void thickOutline(benchmark::State& state) {
    Machine machine;
    for (auto _ : state) {
        drawOutline(*machine.display, machine.services, 13);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(thickOutline)->Unit(benchmark::kMicrosecond);

// One streamStep on the finished picture, pass after pass as the main loop runs them.
void streamPass(benchmark::State& state) {
    Machine machine;
    const Real apex = drawStartPicture(machine, elapsedForDays(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        streamStep(*machine.display, machine.services, apex);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(streamPass)->Arg(0)->Arg(3650);

}  // namespace
}  // namespace zuduzoze
