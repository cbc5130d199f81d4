/*
 * Draws the panel's labels and value lines on a Display and reads the text cells back to pin each
 * text's bytes, columns and, for the labels, colours. A row is compared over its whole width of 80
 * cells with a row built from blanks and one text, so a stray byte beside the text fails as well.
 * Rows and columns count from 1, as the display's cursor does. The last test draws the values
 * twice without clearing, since later values must cover the earlier ones by themselves.
 */
#include "program/panel/panel.hpp"

#include <gtest/gtest.h>

#include <string>

#include "machine/display/display.hpp"
#include "program/elapsed/elapsed.hpp"
#include "program/panel/text_helpers.hpp"
#include "program/record/start_record.hpp"
#include "support/text_rows.hpp"

namespace zuduzoze {
namespace {

class PanelTest : public ::testing::Test {
protected:
    Display display;

    // Columns first..last of a row, as bytes.
    std::string cells(int row, int first, int last) const {
        return testing::textBytes(display.text(), row, first, last);
    }
    std::string row(int number) const { return cells(number, 1, 80); }
    // The row with `text` starting at `column` and blanks elsewhere.
    static std::string rowWith(std::string_view text, int column) {
        // The text replaces as many blanks as it has bytes, so the row stays 80 long; column 55 is
        // index 54.
        std::string expected(80, ' ');
        expected.replace(static_cast<std::size_t>(column - 1), text.size(), text);
        return expected;
    }
    int colourAt(int row, int column) const { return display.text().cell(row, column).colour; }
};

TEST(NumberText, IsTheDigitsWithAMinusSignAndNoSpaces) {
    // The last two are the ends of the 16-bit range; -32768 has no positive counterpart there, so
    // negating it first would not fit.
    const struct {
        Integer n;
        const char* text;
    } cases[] = {{0, "0"},       {59, "59"},       {-1, "-1"},
                 {1994, "1994"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.n), c.text);
    }
}

TEST_F(PanelTest, CentreTextPutsTheMiddleOrTheRightHalfsFirstCellOnTheColumn) {
    centreText(display, "abc", 60, 3);       // odd: 59..61
    centreText(display, "abcd", 60, 4);      // even: 58..61
    centreText(display, "\x81\xA5", 60, 5);  // one double-byte character: 59..60
    EXPECT_EQ(row(3), rowWith("abc", 59));
    EXPECT_EQ(row(4), rowWith("abcd", 58));
    EXPECT_EQ(row(5), rowWith("\x81\xA5", 59));
    // Each ends with a line end.
    EXPECT_EQ(display.text().cursorRow(), 6);
    EXPECT_EQ(display.text().cursorColumn(), 1);
}

TEST_F(PanelTest, LabelsStandInTheirRowsAndColours) {
    display.setTextColour(5);  // whatever is in force before: the title takes it
    drawLabels(display, {1994, 7, 15, 10, 20, 30});

    // The columns follow from centring on 60: a text of n bytes starts at 60 - n / 2, so the 12
    // bytes of the title start at 54 and the 9 of "- since -" at 56.
    const struct {
        int row;
        const char* text;
        int column;
        int colour;
    } labels[] = {
        {5, "[ Zuduzoze ]", 54, 5},
        {8, "- since -", 56, 3},
        {9, "1994/7/15", 56, 7},
        {10, "10:20:30", 56, 7},
        {12, "\x81\xA5", 59, 3},
        {20, "- passed -", 55, 3},
        {22, "[ZAVURAD & Rizidadi]", 50, 7},
    };
    for (const auto& label : labels) {
        SCOPED_TRACE(label.row);
        EXPECT_EQ(row(label.row), rowWith(label.text, label.column));
        // The last cell of the text, so "1994/7/15" is checked from 56 to 64; the colour of the
        // blanks around it is left open.
        const int last = label.column + static_cast<int>(std::string(label.text).size()) - 1;
        for (int column = label.column; column <= last; ++column) {
            EXPECT_EQ(colourAt(label.row, column), label.colour) << column;
        }
    }
    // Drawing the labels leaves colour 7 in force and does not bring back the 5 set before.
    EXPECT_EQ(display.text().colour(), 7);
}

TEST_F(PanelTest, TheStartIsNotPadded) {
    // A longer text moves its start to the left: the 15 bytes of the last date start at 60 - 7 =
    // 53.
    const struct {
        StartRecord start;
        const char* date;
        int dateColumn;
        const char* time;
        int timeColumn;
    } cases[] = {
        {{1994, 7, 5, 9, 5, 3}, "1994/7/5", 56, "9:5:3", 58},
        {{1994, 12, 31, 23, 59, 59}, "1994/12/31", 55, "23:59:59", 56},
        {{-32768, -1, 32767, -5, 0, 1000}, "-32768/-1/32767", 53, "-5:0:1000", 56},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        drawLabels(display, c.start);
        EXPECT_EQ(row(9), rowWith(c.date, c.dateColumn));
        EXPECT_EQ(row(10), rowWith(c.time, c.timeColumn));
        // Blank rows for the next case keep the expected blanks independent of the order of the
        // cases.
        display.clearScreen();
    }
}

TEST_F(PanelTest, ValueLinesEndOnColumn56WithTheirUnitsFrom58) {
    display.setTextColour(7);
    // The minus sign takes a cell like a digit, so "-3" starts on 55 as "10" does, while "7"
    // stands on 56 alone.
    drawValues(display, {10, 7, 17, 1, -3, 0});
    EXPECT_EQ(row(14), rowWith("10 years", 55));
    EXPECT_EQ(row(15), rowWith("7 months", 56));
    EXPECT_EQ(row(16), rowWith("17 days", 55));
    EXPECT_EQ(row(17), rowWith("1 hours", 56));
    EXPECT_EQ(row(18), rowWith("-3 minutes", 55));
    EXPECT_EQ(row(19), rowWith("0 seconds", 56));
    EXPECT_EQ(cells(14, 58, 62), "years");
    EXPECT_EQ(colourAt(19, 56), 7);
}

// 59 seconds becoming 0: the new text is a cell shorter, its space covers the old first digit.
TEST_F(PanelTest, AValueLosingADigitLeavesNoStaleDigit) {
    drawValues(display, {9, 11, 30, 23, 59, 59});
    drawValues(display, {10, 0, 0, 0, 0, 0});
    // Columns 53 to 64: two blanks, "10" on 55 and 56, a blank, the unit on 58 to 62 and two
    // blanks.
    EXPECT_EQ(cells(14, 53, 64), "  10 years  ");
    for (int line = 15; line <= 19; ++line) {
        EXPECT_EQ(cells(line, 53, 57), "   0 ") << line;
    }
    EXPECT_EQ(cells(19, 58, 64), "seconds");
}

}  // namespace
}  // namespace zuduzoze
