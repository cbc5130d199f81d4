/*
 * Prints into the 25 by 80 text layer and checks the cells, the cursor and which rows scroll. A
 * full row leaves the cursor at column 81, and the move to the next row waits for another
 * character or a line end. Scrolling moves rows 1 to 24 and leaves row 25 alone. Double-byte
 * characters occupy a lead and a trail cell that have to stay together, so the tests also look at
 * row ends and at writes that cut a pair in two.
 */
#include <gtest/gtest.h>

#include <string>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

const std::string triangle = "\x81\xA5";  // a double-byte character

// Every row holds its own letter at column 1, so a moved row shows.
class TextFixture : public ::testing::Test {
protected:
    // Rows 1 to 25 get the letters a to y. No line end is printed, so filling row 25 scrolls
    // nothing, but the cursor is left there and each test must move it first.
    void SetUp() override {
        display->clearScreen();
        for (int row = 1; row <= 25; ++row) {
            display->moveCursor(static_cast<Integer>(row), 1);
            display->printText(std::string(1, static_cast<char>('a' + row - 1)), false);
        }
    }
    // Tells where a row came from by column 1 alone, so it suits tests that leave that column
    // unwritten or expect it to move.
    char rowLetter(int row) const { return static_cast<char>(display->text().cell(row, 1).byte); }
    // Both count from one; column 81 stands for a full row whose next character has yet to wrap.
    void expectCursor(int row, int column) const {
        EXPECT_EQ(display->text().cursorRow(), row);
        EXPECT_EQ(display->text().cursorColumn(), column);
    }

    std::unique_ptr<Display> display = makeDisplay();
};

TEST_F(TextFixture, WritesBytesInTheCurrentColourAndMovesOn) {
    display->setTextColour(27);
    display->moveCursor(3, 5);
    display->printText("AB", false);
    EXPECT_EQ(display->text().cell(3, 5).byte, 'A');
    EXPECT_EQ(display->text().cell(3, 6).byte, 'B');
    // The cell keeps the whole number, attributes included: 27 is 16 + 8 + 3, not cut down to 3.
    EXPECT_EQ(display->text().cell(3, 5).colour, 27);
    EXPECT_EQ(display->text().cell(3, 7).byte, ' ');
    expectCursor(3, 7);
}

TEST_F(TextFixture, EightyCharactersOnRowTwentyFiveFillItAndScrollNothing) {
    display->moveCursor(25, 1);
    display->printText(std::string(80, '='), false);
    EXPECT_EQ(textRow(*display, 25), std::string(80, '='));
    // Wrapping at once here would scroll the screen as soon as its last cell was filled.
    expectCursor(25, 81);
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(rowLetter(row), 'a' + row - 1) << row;
    }
}

TEST_F(TextFixture, ACharacterAfterAFullRowTwentyFiveScrollsOntoRowTwentyFour) {
    display->moveCursor(25, 1);
    display->printText(std::string(80, '=') + "!", false);
    EXPECT_EQ(textRow(*display, 25), std::string(80, '='));
    // The wrap from row 25 goes to row 24, not below the screen: rows 1 to 24 move up, and the
    // character lands on the emptied row 24. Row 23 then holds x, which began on row 24, and row
    // 25 keeps its 80 signs.
    EXPECT_EQ(textRow(*display, 24), "!" + std::string(79, ' '));
    EXPECT_EQ(rowLetter(23), 'x');
    EXPECT_EQ(rowLetter(1), 'b');
    expectCursor(24, 2);
}

// Row 24 is still free to move to, so no letter changes place. Printing from column 10 keeps the
// letters in column 1 intact.
TEST_F(TextFixture, LineEndOnRowTwentyThreeMovesDownWithoutScrolling) {
    display->moveCursor(23, 10);
    display->printText("end", true);
    expectCursor(24, 1);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(rowLetter(row), 'a' + row - 1) << row;
    }
}

TEST_F(TextFixture, LineEndOnRowTwentyFourScrollsRowsOneToTwentyFourOnly) {
    display->moveCursor(24, 10);
    display->printText("end", true);
    expectCursor(24, 1);
    for (int row = 1; row <= 23; ++row) {
        // Each row now has the letter of the row below it: row 1 has b, and row 23 has x.
        EXPECT_EQ(rowLetter(row), 'a' + row) << row;
    }
    // Offset 9 is column 10, where the word was printed on row 24 before it moved up.
    EXPECT_EQ(textRow(*display, 23).substr(9, 3), "end");
    EXPECT_EQ(textRow(*display, 24), std::string(80, ' '));
    EXPECT_EQ(rowLetter(25), 'y');
}

TEST_F(TextFixture, LineEndOnRowTwentyFiveScrollsAndLandsOnRowTwentyFour) {
    display->moveCursor(25, 3);
    display->printText("z", true);
    expectCursor(24, 1);
    EXPECT_EQ(rowLetter(1), 'b');
    EXPECT_EQ(textRow(*display, 24), std::string(80, ' '));
    // The y from SetUp, the untouched blank in column 2 and the new z: row 25 stays put while the
    // rows above it scroll.
    EXPECT_EQ(textRow(*display, 25).substr(0, 3), "y z");
}

// The pending wrap at column 81 and the line end count as one move. Taking both would end on row
// 7.
TEST_F(TextFixture, LineEndAfterAFullRowAdvancesOnce) {
    display->moveCursor(5, 1);
    display->printText(std::string(80, '#'), true);
    expectCursor(6, 1);
    EXPECT_EQ(textRow(*display, 5), std::string(80, '#'));
    EXPECT_EQ(rowLetter(6), 'f');
}

// One free cell cannot hold a pair, so column 80 stays blank and both halves go to row 8.
TEST_F(TextFixture, ADoubleByteCharacterAtColumnEightyMovesWholeToTheNextRow) {
    display->moveCursor(7, 80);
    display->printText(triangle, false);
    EXPECT_EQ(display->text().cell(7, 80).byte, ' ');
    EXPECT_EQ(display->text().cell(8, 1).byte, 0x81);
    EXPECT_EQ(display->text().cell(8, 1).half, TextCell::Half::lead);
    EXPECT_EQ(display->text().cell(8, 2).byte, 0xA5);
    EXPECT_EQ(display->text().cell(8, 2).half, TextCell::Half::trail);
    expectCursor(8, 3);
}

TEST_F(TextFixture, ADoubleByteCharacterAtColumnSeventyNineFillsTheRow) {
    display->moveCursor(7, 79);
    display->printText(triangle, false);
    EXPECT_EQ(display->text().cell(7, 79).half, TextCell::Half::lead);
    EXPECT_EQ(display->text().cell(7, 80).half, TextCell::Half::trail);
    expectCursor(7, 81);
}

// The lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC, and the cases sit on both sides of each edge.
// 0x40 follows in each case: after a lead byte it is the trail half, otherwise a character in its
// own cell.
TEST(ShiftJisWidth, LeadBytesTakeTheNextByteIntoATwoCellCharacter) {
    const struct {
        unsigned char first;
        bool lead;
    } cases[] = {{0x41, false}, {0x80, false}, {0x81, true},  {0x9F, true},
                 {0xA0, false}, {0xA1, false}, {0xDF, false}, {0xE0, true},
                 {0xFC, true},  {0xFD, false}, {0xFF, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.first});
        auto display = makeDisplay();
        display->moveCursor(2, 10);
        display->printText(std::string{static_cast<char>(c.first), '\x40'}, false);
        EXPECT_EQ(display->text().cell(2, 10).half,
                  c.lead ? TextCell::Half::lead : TextCell::Half::single);
        EXPECT_EQ(display->text().cell(2, 11).half,
                  c.lead ? TextCell::Half::trail : TextCell::Half::single);
        EXPECT_EQ(display->text().cell(2, 11).byte, 0x40);
    }
}

// Column 80 makes the difference visible: a byte treated as half of a pair would move to row 3,
// while a single cell fits and leaves the cursor at column 81.
TEST(ShiftJisWidth, ALeadByteEndingTheTextIsASingleCell) {
    auto display = makeDisplay();
    display->moveCursor(2, 80);
    display->printText("\x81", false);
    EXPECT_EQ(display->text().cell(2, 80).half, TextCell::Half::single);
    EXPECT_EQ(display->text().cursorRow(), 2);
    EXPECT_EQ(display->text().cursorColumn(), 81);
}

TEST_F(TextFixture, OverwritingHalfADoubleByteCharacterBlanksTheOtherHalf) {
    const struct {
        int column;
        int blanked;
    } cases[] = {{10, 11}, {11, 10}};
    // Each round prints the pair again at columns 10 and 11, so the second one starts from a whole
    // character.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        display->setTextColour(12);
        display->moveCursor(2, 10);
        display->printText(triangle, false);
        display->setTextColour(7);
        display->moveCursor(2, static_cast<Integer>(c.column));
        display->printText("A", false);
        const TextCell& other = display->text().cell(2, c.blanked);
        EXPECT_EQ(other.byte, ' ');
        EXPECT_EQ(other.half, TextCell::Half::single);
        // The blanked half keeps the colour it was printed in; the 7 belongs to the new A alone.
        EXPECT_EQ(other.colour, 12);
        EXPECT_EQ(display->text().cell(2, c.column).half, TextCell::Half::single);
    }
}

// The pairs fill columns 10 to 13, and the new one at 11 and 12 takes the trail of the first and
// the lead of the second. The halves left at 10 and 13 must both become single cells.
TEST_F(TextFixture, OverlappingDoubleByteCharactersLeaveNoHalfBehind) {
    display->moveCursor(2, 10);
    display->printText(triangle + triangle, false);
    display->moveCursor(2, 11);
    display->printText(triangle, false);
    EXPECT_EQ(display->text().cell(2, 10).half, TextCell::Half::single);
    EXPECT_EQ(display->text().cell(2, 11).half, TextCell::Half::lead);
    EXPECT_EQ(display->text().cell(2, 12).half, TextCell::Half::trail);
    EXPECT_EQ(display->text().cell(2, 13).half, TextCell::Half::single);
    EXPECT_EQ(display->text().cell(2, 13).byte, ' ');
}

// The 200 letters cover rows 1 and 2 and half of row 3, and so lie over both points: (3, 3) is in
// the first cell and (8, 20) in row 2, column 2. Drawing is set to page 1 while page 0 is shown,
// so text written into either page would be noticed.
TEST(PrintText, ChangesNoPixel) {
    auto display = makeDisplay();
    display->plotPoint(3, 3, 4);
    display->selectPages(1, 0);
    display->plotPoint(8, 20, 9);
    display->moveCursor(1, 1);
    display->printText(std::string(200, 'W') + triangle, true);
    EXPECT_EQ(litPixels(display->page(0)), (Lit{{3, 3, 4}}));
    EXPECT_EQ(litPixels(display->page(1)), (Lit{{8, 20, 9}}));
}

}  // namespace
}  // namespace zuduzoze::testing
