/*
 * Runs showCompletion over a prepared picture and checks what it erases, what it writes on text
 * row 25 and how it waits for a key. The call returns only once it has taken a key, so a test
 * either types one beforehand or feeds one from the host's pass callback; without it the test
 * would hang.
 */
#include "program/picture/completion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_support.hpp"
#include "picture_support.hpp"
#include "support/fakes.hpp"

namespace zuduzoze::testing {
namespace {

// The column as a long stream leaves it at ten years: grains from row 180 to 300, some text
// on the rows above the banner's, page 1 shown.
class Completion : public ::testing::Test {
protected:
    // The host stands before the machine because members are built in this order and the machine
    // is given the host.
    FakeHost host;
    PictureMachine machine{host};

    void SetUp() override {
        machine.display().selectPages(1, 1);
        for (int y = 180; y <= 300; ++y) {
            plot(machine, 234, y, y % 2 == 0 ? 3 : 6);
        }
        // Neighbours on both sides of the column, which show that the erasing is one pixel wide.
        plot(machine, 233, 200, 1);
        plot(machine, 235, 200, 1);
        // Text right above the banner's row: a scroll by one line would carry it to row 23.
        machine.display().moveCursor(24, 1);
        machine.display().setTextColour(3);
        machine.display().printText("row 24", false);
        machine.display().moveCursor(1, 60);
        machine.display().printText("panel", false);
        machine.display().setTextColour(7);
    }

    void typeKey(const std::string& key) { machine.services().feedKeyboard().typeKey(key); }

    void show() { showCompletion(machine.display(), machine.services()); }
};

TEST_F(Completion, ErasesTheColumnDownToRow238AndLeavesTheGrainsBelow) {
    // A copy taken before the call; only rows 190 to 238 of column 234 are blackened in it, so a
    // change to any other pixel fails.
    Page expected = drawingPage(machine);
    for (int y = 190; y <= 238; ++y) {
        expected.pixels[static_cast<std::size_t>(y * screenWidth_px + 234)] = 0;
    }
    typeKey("x");
    show();
    EXPECT_EQ(drawingPage(machine).pixels, expected.pixels);
    EXPECT_EQ(pixelAt(machine, 234, 189), 6);
    EXPECT_EQ(pixelAt(machine, 234, 239), 6);
}

TEST_F(Completion, PutsTheBannerOnRow25InReverseWhiteWithoutScrolling) {
    // Copied, since a reference would show the state after the call.
    const TextLayer before = machine.display().text();
    typeKey("x");
    show();
    const TextLayer& after = machine.display().text();
    EXPECT_EQ(textRow(machine.display(), 25), completionBanner);
    for (int column = 1; column <= textColumns; ++column) {
        EXPECT_EQ(after.cell(25, column).colour, 15) << column;
    }
    for (int row = 1; row <= 24; ++row) {
        for (int column = 1; column <= textColumns; ++column) {
            EXPECT_EQ(after.cell(row, column).byte, before.cell(row, column).byte);
            EXPECT_EQ(after.cell(row, column).colour, before.cell(row, column).colour);
        }
    }
    EXPECT_EQ(after.cursorRow(), 25);
    // One past the last column: the banner has filled the row and the cursor has not wrapped,
    // which on the bottom row would scroll the text.
    EXPECT_EQ(after.cursorColumn(), 81);
    EXPECT_EQ(after.colour(), 7);
}

TEST_F(Completion, KeyTypedBeforeIsTakenByTheFirstPoll) {
    typeKey("a");
    typeKey("b");
    show();
    // The waiting key still costs one pass, and the second key stays in the buffer for the next
    // reader.
    EXPECT_EQ(host.passes, std::vector<PollLoop>{PollLoop::keyWait});
    EXPECT_EQ(host.keysTaken, 1);
    EXPECT_EQ(machine.services().pollKey(), "b");
}

TEST_F(Completion, PollsPassAfterPassUntilAKeyArrives) {
    host.onPass = [this](int pass, PollLoop) {
        if (pass == 500) {
            machine.services().feedKeyboard().typeKey("x");
        }
    };
    show();
    // The key fed during pass 500 is taken in that same pass; a poll made before the callback
    // would need a 501st.
    EXPECT_EQ(host.passes, std::vector<PollLoop>(500, PollLoop::keyWait));
    EXPECT_EQ(host.keysTaken, 1);
}

}  // namespace
}  // namespace zuduzoze::testing
