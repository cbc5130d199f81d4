#pragma once

// Fakes that drive the machine in tests: a wall clock and a monotonic clock that move only
// when told, a host that records the polling passes and runs a script at each, and a data
// file held in memory.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/seam/clock.hpp"
#include "machine/seam/host.hpp"
#include "machine/seam/keyboard.hpp"
#include "machine/services/errors.hpp"
#include "program/record/record_store.hpp"

namespace zuduzoze::testing {

class FakeWallClock final : public WallClock {
public:
    ClockReading reading;
    int reads = 0;
    ClockReading read() override {
        ++reads;
        return reading;
    }
};

class FakeMonotonicClock final : public MonotonicClock {
public:
    std::int64_t now = 0;
    std::int64_t nowMs() override { return now; }
};

class FakeHost final : public Host {
public:
    // Runs at every pass with the number of the pass (from 1) and its loop.
    std::function<void(int pass, PollLoop loop)> onPass;
    std::vector<PollLoop> passes;
    int keysTaken = 0;
    std::vector<std::string> reports;
    std::vector<int> reportedCodes;
    bool console = true;

    // A polling loop that never ends fails the test instead of hanging it.
    std::size_t passLimit = 1'000'000;

    void loopPass(PollLoop loop, Keyboard&) override {
        if (passes.size() >= passLimit) {
            throw std::runtime_error("FakeHost: pass limit reached; the loop never ends");
        }
        passes.push_back(loop);
        if (onPass) {
            onPass(static_cast<int>(passes.size()), loop);
        }
    }
    void keyTaken() override { ++keysTaken; }
    bool isConsole() const override { return console; }
    void reportCopy(int code, std::string_view report) override {
        reportedCodes.push_back(code);
        reports.emplace_back(report);
    }
};

// The data file in memory; absent until created. failCode makes every operation fail with it,
// createFailCode only the creation.
class FakeRecordStore final : public RecordStore {
public:
    std::optional<std::vector<std::uint8_t>> file;
    int failCode = 0;
    int createFailCode = 0;
    // What another program puts under the name while this one creates it.
    std::optional<std::vector<std::uint8_t>> createdMeanwhile;
    int creations = 0;
    int reads = 0;

    void probe() override {
        failIfTold();
        if (!file) {
            raiseError(error_code::fileNotFound);
        }
    }
    std::vector<std::uint8_t> readLeading(std::size_t count) override {
        failIfTold();
        ++reads;
        std::vector<std::uint8_t> leading = file.value_or(std::vector<std::uint8_t>{});
        leading.resize(std::min(count, leading.size()));
        return leading;
    }
    Creation create(const std::function<StartRecordBytes()>& contents) override {
        failIfTold();
        if (createFailCode != 0) {
            raiseError(createFailCode);
        }
        ++creations;
        const StartRecordBytes bytes = contents();
        if (createdMeanwhile) {
            file = createdMeanwhile;
            return Creation::foundExisting;
        }
        file.emplace(bytes.begin(), bytes.end());
        return Creation::created;
    }

private:
    void failIfTold() const {
        if (failCode != 0) {
            raiseError(failCode);
        }
    }
};

}  // namespace zuduzoze::testing
