#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "machine/seam/clock.hpp"

namespace zuduzoze {

// What one headless run is asked to do.
struct ShotOptions {
    // The local clock reading the run starts at; none means the real clock at start.
    std::optional<ClockReading> now;
    // How far the fake clocks move over the whole run.
    std::int64_t durationMs = 0;
    // Passes of the main loop before the key is typed.
    std::int64_t passes = 1;
    std::optional<std::string> pngPath;
    std::optional<std::string> pagePath;
    std::optional<std::string> textPath;
    std::optional<std::string> coloursPath;
};

// Why a command line was refused, for the usage message.
struct OptionsError {
    std::string reason;
};

// Parses the arguments after the program name. Every option takes one value and may be
// given once; anything else is refused.
std::variant<ShotOptions, OptionsError> parseShotOptions(const std::vector<std::string>& args);

// "YYYY-MM-DD hh:mm:ss" with optional ".cc"; none unless it names a real moment of years
// 1 to 9999.
std::optional<ClockReading> parseClockReading(const std::string& text);

// A non-negative decimal number of seconds as milliseconds, rounded half up; none unless it
// is digits with at most one point, up to maxShotSeconds.
std::optional<std::int64_t> parseSecondsAsMs(const std::string& text);

inline constexpr std::int64_t maxShotSeconds = 1'000'000'000;
inline constexpr std::int64_t maxShotPasses = 1'000'000'000;

// The usage text, one option a line, ending in LF.
std::string shotUsage();

}  // namespace zuduzoze
