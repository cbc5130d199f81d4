#pragma once

// How fast the program runs and is shown on a screen a person watches, for every host.
namespace zuduzoze {

// The main loop's passes per second: one stream step each, enough for the sand stream to
// look like trickling sand while the program sleeps most of every frame.
inline constexpr int mainLoopPasses_per_s = 2400;

// At most this many frames a second. The picture changes by single grains and a text line a
// second. Each frame then moves about a third of the stream's pixels (a quarter at 30), so
// the column keeps most of its grains from one frame to the next and still reads as
// trickling sand; each frame costs a wake-up and a round trip to the X server, and 15 frames
// cost half of what 30 do.
inline constexpr int mostFramesPerSecond = 15;

}  // namespace zuduzoze
