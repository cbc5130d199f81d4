/*
 * Runs the whole program on fake clocks and record stores and checks what a host can read of the
 * elapsed time before, during and after a run. It then puts a store that never writes between the
 * program and a file, and checks that a first run leaves the file absent while existing contents
 * and errors pass through.
 */
#include "program/control/program.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "machine/seam/keyboard.hpp"
#include "program/record/start_record_file.hpp"
#include "program/record/unwritten_record_store.hpp"
#include "support/fakes.hpp"
#include "support/raised_code.hpp"

namespace zuduzoze {
namespace {

using testing::FakeMonotonicClock;
using testing::FakeRecordStore;
using testing::FakeWallClock;

std::vector<std::uint8_t> recordFile(const StartRecord& start) {
    const StartRecordBytes bytes = encodeStartRecord(start);
    return {bytes.begin(), bytes.end()};
}

// Reads what the program says of the elapsed time at every pass, and ends it with a key at
// the pass it is told.
class ReadingHost final : public Host {
public:
    // Keeps a reference, so the program must outlive the host. Passes are counted from 1.
    ReadingHost(const Program& program, int keyPass) : program_(program), keyPass_(keyPass) {}

    void loopPass(PollLoop, Keyboard& keyboard) override {
        // Read before the key is typed, so the pass that ends the run is recorded too.
        seen.push_back(program_.elapsed());
        if (static_cast<int>(seen.size()) == keyPass_) {
            keyboard.typeKey("x");
        }
    }
    bool isConsole() const override { return true; }

    std::vector<std::optional<Elapsed>> seen;

private:
    const Program& program_;
    int keyPass_;
};

TEST(Program, HostsReadTheElapsedTimeAsTheProgramLastComputedIt) {
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeRecordStore store;
    store.file = recordFile({1994, 7, 15, 10, 20, 30});
    wallClock.reading = {1995, 3, 2, 8, 5, 10, 0};
    Program program(wallClock, monotonic, store);
    EXPECT_EQ(program.elapsed(), std::nullopt);

    ReadingHost host(program, 3);
    EXPECT_EQ(program.run(host).status, 0);
    ASSERT_EQ(host.seen.size(), 3U);
    for (const auto& seen : host.seen) {
        // Worked out field by field with borrows: 10 - 30 seconds gives 40, 5 - 20 - 1 minutes
        // gives 44, 8 - 10 - 1 hours gives 21, 2 - 15 - 1 days plus 31 gives 17, and 3 - 7 - 1
        // months plus 12 gives 7. The wall clock stands still, so the three passes agree.
        EXPECT_EQ(seen, (Elapsed{0, 7, 17, 21, 44, 40}));
    }
    // The value is there only while the program runs; afterwards a host again finds none.
    EXPECT_EQ(program.elapsed(), std::nullopt);
}

// A wrong clock stops the program before anything is computed: nothing to read.
TEST(Program, AClockBeforeTheStartLeavesNothingToRead) {
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeRecordStore store;
    store.file = recordFile({1995, 3, 2, 8, 5, 10});
    wallClock.reading = {1994, 7, 15, 10, 20, 30, 0};
    Program program(wallClock, monotonic, store);
    ReadingHost host(program, 1);
    EXPECT_EQ(program.run(host).status, 0);
    // Holds as well when the run ends before its first pass.
    for (const auto& seen : host.seen) {
        EXPECT_EQ(seen, std::nullopt);
    }
}

TEST(UnwrittenRecordStore, AFirstRunShowsAFreshStartAndWritesNothing) {
    FakeWallClock wallClock;
    FakeMonotonicClock monotonic;
    FakeRecordStore file;
    UnwrittenRecordStore store(file);
    wallClock.reading = {2026, 12, 20, 12, 34, 56, 0};
    Program program(wallClock, monotonic, store);
    ReadingHost host(program, 1);
    EXPECT_EQ(program.run(host).status, 0);
    EXPECT_EQ(file.creations, 0);
    EXPECT_FALSE(file.file);
    ASSERT_EQ(host.seen.size(), 1U);
    // All zeros, not an empty optional: the start was taken from the same clock reading it is
    // compared with.
    EXPECT_EQ(host.seen[0], Elapsed{});
    // What a later look at the store reads is the start kept in memory.
    std::vector<std::uint8_t> leading = recordFile({2026, 12, 20, 12, 34, 56});
    // The first twelve bytes of a record hold the start.
    leading.resize(12);
    EXPECT_EQ(store.readLeading(12), leading);
}

TEST(UnwrittenRecordStore, AnExistingFileIsReadAsItIsAndItsFaultsStayFaults) {
    FakeRecordStore file;
    file.file = recordFile({1994, 7, 15, 10, 20, 30});
    UnwrittenRecordStore store(file);
    store.probe();
    // Asking for more bytes than the file has gives the whole file.
    EXPECT_EQ(store.readLeading(100), *file.file);
    EXPECT_EQ(file.reads, 1);

    FakeRecordStore broken;
    broken.failCode = 57;
    UnwrittenRecordStore brokenStore(broken);
    // The wrapper must let the file's own error code through and not take the failure for a
    // missing file.
    EXPECT_EQ(testing::raisedCode([&] { brokenStore.probe(); }), 57);
}

}  // namespace
}  // namespace zuduzoze
