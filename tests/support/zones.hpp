#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "hosts/common/real_time.hpp"

namespace zuduzoze::testing {

// A zone whose clocks never change: UTC, or a fixed offset.
class FixedOffsetZone final : public ZoneRules {
public:
    explicit FixedOffsetZone(int offsetSeconds = 0) : offsetSeconds_(offsetSeconds) {}
    int utcOffsetSecondsAt(std::int64_t) const override { return offsetSeconds_; }

private:
    int offsetSeconds_;
};

// A zone with one change of offset, at `changeAt` (Unix seconds).
class OneChangeZone final : public ZoneRules {
public:
    OneChangeZone(int before, std::int64_t changeAt, int after)
        : before_(before), changeAt_(changeAt), after_(after) {}
    int utcOffsetSecondsAt(std::int64_t unixSeconds) const override {
        return unixSeconds < changeAt_ ? before_ : after_;
    }

private:
    int before_;
    std::int64_t changeAt_;
    int after_;
};

// Real time that stands where it is put.
class SetRealTime final : public RealTime {
public:
    explicit SetRealTime(std::int64_t unixMs) : unixMs_(unixMs) {}
    std::int64_t unixMs() override { return unixMs_; }
    void set(std::int64_t unixMs) { unixMs_ = unixMs; }

private:
    std::int64_t unixMs_;
};

// The zones the tests run under, with and without daylight saving.
inline constexpr const char* testedZones[] = {"America/New_York", "Europe/Berlin",
                                              "Australia/Lord_Howe", "Asia/Tokyo", "UTC"};

// Why the tests cannot run under the zones' own rules, if they cannot; they skip then. Missing
// rules fail in CI, where the packages are installed.
inline std::optional<std::string> timeZonesUnavailable() {
    for (const char* zone : testedZones) {
        if (!std::filesystem::exists(std::filesystem::path("/usr/share/zoneinfo") / zone)) {
            const std::string why =
                std::string("no rules for ") + zone + " (the tzdata package is not installed)";
            const char* const ci = std::getenv("CI");
            if (ci != nullptr && std::string(ci) == "true") {
                ADD_FAILURE() << why;
            }
            return why;
        }
    }
    return std::nullopt;
}

}  // namespace zuduzoze::testing
