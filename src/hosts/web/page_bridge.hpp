#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/screen/geometry.hpp"
#include "machine/seam/clock.hpp"

// The calls from the program into the page's script (page.js), which owns the canvas, the
// browser's storage, the clocks and the timers.
namespace zuduzoze::web {

// Suspends the program (the whole call stack, by asyncify) until the page's next frame, at
// most mostFramesPerSecond a second, or until a key arrives; while the page is hidden, until
// it is shown. The page shows where the program waits, by name, so that it (and a test)
// knows when the canvas holds what the program waits with.
void waitForNextFrame(std::string_view waiting);

// Puts the rectangles of the 640x400 RGBA picture on the canvas.
void putRects(std::span<const std::uint8_t> rgba, std::span<const PixelRect> rects);

// The local reading a test set with ?now=, which stands still; nullopt: the real clock.
std::optional<ClockReading> fixedClockReading();
// The browser's real time, in milliseconds since 1970.
double realTimeMs();
// Seconds east of UTC in the browser's time zone at the instant.
int browserUtcOffsetSecondsAt(double unixSeconds);
// Milliseconds from the page's start.
double monotonicMs();
// How many main-loop passes run before a test holds the program until a key; 0: never.
int holdAfterPasses();

// The browser's copy of the data file.
enum class StorageStatus { done, missing, refused, full, exists };
struct StoredRecord {
    StorageStatus status = StorageStatus::missing;
    std::vector<std::uint8_t> bytes;
};
StoredRecord readStoredRecord();
// Stores the bytes in one step across the browser's tabs, never over a record that is there:
// when another tab stored one first, exists, and reading gives that one from then on.
StorageStatus createStoredRecord(std::span<const std::uint8_t> bytes);
// The file the person chose to start from, when the page has no record; nullopt: none.
std::optional<std::vector<std::uint8_t>> chosenFile();

// The start and the count the screen shows, as text; said when it changed.
void showCount(const std::string& utf8);
// An event a person must know of, announced once: a fatal report, the break prompt, the
// completion, the wrong-clock warning.
void announce(const std::string& utf8);

// The fatal report, for the browser's console.
void reportToConsole(const std::string& utf8);
// The cause of a fatal error and what to do, in English, for the page to show under the
// report; whether the stored record itself cannot be used, so the page offers to save it
// and start a new span.
void showCause(const std::string& line, bool recordUnusable);
// The program has ended with this status.
void pageEnded(int status);

}  // namespace zuduzoze::web
