// What the hourglass costs: the whole start-up picture on a fresh machine, one pass of the
// stream as the main loop runs it, and a frame's worth of passes with the frame taken after
// them. The picture machine's tick is registered and enabled as in
// the running program; its clocks stand still, so no tick falls due and every step boundary
// takes its cheap path (with the clock looked at every so many steps).

#include <benchmark/benchmark.h>

#include "picture/picture_support.hpp"
#include "program/picture/outline.hpp"
#include "program/picture/start_up_picture.hpp"
#include "program/picture/stream.hpp"

namespace zuduzoze {
namespace {

// Thin outline, sand, thick outline and stream, from a fresh display (its construction
// included) to page 1 shown.
void startUpPicture(benchmark::State& state) {
    const Elapsed elapsed = testing::elapsedForDays(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        PictureMachine machine;
        benchmark::DoNotOptimize(
            drawStartUpPicture(machine.display(), machine.services(), elapsed));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(startUpPicture)->Arg(0)->Arg(3650)->Unit(benchmark::kMillisecond);

// The thick outline alone, the largest share of the picture's lines.
void thickOutline(benchmark::State& state) {
    PictureMachine machine;
    for (auto _ : state) {
        drawOutline(machine.display(), machine.services(), 13);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(thickOutline)->Unit(benchmark::kMicrosecond);

// One streamStep on the finished picture, pass after pass as the main loop runs them.
void streamPass(benchmark::State& state) {
    PictureMachine machine;
    const Real apex = drawStartUpPicture(machine.display(), machine.services(),
                                         testing::elapsedForDays(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        streamStep(machine.display(), machine.services(), apex);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(streamPass)->Arg(0)->Arg(3650);

// The passes of one frame at 15 frames a second (2400 a second), then the frame taken: the
// program's own work per frame while the stream trickles on the page shown.
constexpr int passesPerFrame = 160;

void streamFrame(benchmark::State& state) {
    PictureMachine machine;
    const Real apex =
        drawStartUpPicture(machine.display(), machine.services(), testing::elapsedForDays(0));
    machine.display().selectPages(1, 1);
    machine.screen().takeFrame();
    std::size_t rects = 0;
    for (auto _ : state) {
        for (int pass = 0; pass < passesPerFrame; ++pass) {
            streamStep(machine.display(), machine.services(), apex);
        }
        rects += machine.screen().takeFrame().changed.size();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(rects);
}
BENCHMARK(streamFrame)->Unit(benchmark::kMicrosecond);

// takeFrame with nothing changed: what a frame costs while the picture stands still.
void unchangedFrame(benchmark::State& state) {
    PictureMachine machine;
    machine.screen().takeFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(machine.screen().takeFrame().changed.size());
    }
}
BENCHMARK(unchangedFrame);

}  // namespace
}  // namespace zuduzoze
