/*
 * Checks, word for word, the line that tells a person why the program stopped and what to do about
 * it. Each case pairs an error code with an optional store trouble and an optional clock reading.
 * A trouble that belongs to the code shapes the line; without one, the code and the clock decide.
 */
#include "hosts/common/cause_line.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace zuduzoze {
namespace {

using Kind = StoreTrouble::Kind;

TEST(CauseLine, SaysWhatFailedWhereWhyAndWhatToDo) {
    // With its sign this year takes five characters, one more than the date's year field, so error
    // 5 without a trouble is blamed on the clock; the same code with goodClock gets the general
    // line.
    const ClockReading wrongClock{-2290, 2, 24, 0, 0, 0, 0};
    const ClockReading goodClock{2026, 12, 20, 12, 0, 0, 0};
    const struct {
        // The code alone does not settle the text: 70 covers a read-only disk, an unreadable file
        // and a dangling link, each with its own advice.
        int code;
        // Filled by position, so the values after the code are bytes, noInodes and linkTarget:
        // "61, 0, true" means no free inodes, which changes the advice for ENOSPC. The trouble's
        // code may differ from the case's: a short file carries 0 and still explains error 5, but
        // a failed opening with 53 must not explain error 6.
        std::optional<StoreTrouble> trouble;
        // Left empty in two cases, where the trouble explains the stop without a clock.
        std::optional<ClockReading> clock;
        const char* line;
    } cases[] = {
        {75, StoreTrouble{Kind::cannotCreate, "zuduzoze.dat", "/", EACCES, 75}, goodClock,
         "cannot create zuduzoze.dat in / (permission denied): start it in a directory you can "
         "write"},
        {75,
         StoreTrouble{Kind::cannotOpen, "zuduzoze.dat", "/home/a", EACCES, 75},
         {},
         "cannot open zuduzoze.dat in /home/a (permission denied): make it readable, or start "
         "it in another directory"},
        {61, StoreTrouble{Kind::cannotWrite, "zuduzoze.dat", "/mnt", ENOSPC, 61}, goodClock,
         "cannot write zuduzoze.dat in /mnt (no space left on device): free some space on that "
         "disk and start it again"},
        {70, StoreTrouble{Kind::cannotCreate, "zuduzoze.dat", "/cd", EROFS, 70}, goodClock,
         "cannot create zuduzoze.dat in /cd (read-only file system): start it in a directory on "
         "a disk that can be written"},
        {70, StoreTrouble{Kind::unreadable, "zuduzoze.dat", "/d", EACCES, 70}, goodClock,
         "zuduzoze.dat in /d was made meanwhile by another program but cannot be read "
         "(permission denied): remove it to start a new span"},
        {70, StoreTrouble{Kind::danglingLink, "zuduzoze.dat", "/d", ENOENT, 70, 0, false, "gone"},
         goodClock,
         "zuduzoze.dat in /d is a symbolic link to gone, which does not exist: remove the link "
         "to start a new span"},
        {57, StoreTrouble{Kind::unflushedDirectory, "zuduzoze.dat", "/d", EIO, 57}, goodClock,
         "zuduzoze.dat in /d was written and kept, so the span has started, but its directory "
         "could not be flushed to disk (input/output error): check the disk and start it "
         "again"},
        {61, StoreTrouble{Kind::cannotCreate, "zuduzoze.dat", "/m", ENOSPC, 61, 0, true}, goodClock,
         "cannot create zuduzoze.dat in /m (no space left on device): the file system there has "
         "no free inodes left; remove some files on it, or start it in a directory on another "
         "disk"},
        {5,
         StoreTrouble{Kind::shortFile, "zuduzoze.dat", "/d", 0, 0, 5},
         {},
         "zuduzoze.dat in /d holds only 5 bytes, too few for the 12 of a start: remove it to "
         "start a new span"},
        {5, std::nullopt, wrongClock,
         "the system clock says year -2290, which a four-digit date cannot hold: set the clock "
         "right and start it again"},
        // A trouble the store has already left behind does not explain another code.
        {6, StoreTrouble{Kind::cannotOpen, "zuduzoze.dat", "/d", ENOENT, 53}, goodClock,
         "the time since the start stored in zuduzoze.dat is too large to count (overflow): "
         "check the system clock and that file"},
        {7, std::nullopt, goodClock, "out of memory: close some programs and start it again"},
        {5, std::nullopt, goodClock, "stopped by error 5: start it again"},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ carries on after a mismatch, so one run shows every line that differs.
        EXPECT_EQ(fatalCauseLine(c.code, c.trouble, c.clock), c.line);
    }
}

}  // namespace
}  // namespace zuduzoze
