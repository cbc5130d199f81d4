/*
 * Checks the state a Display starts with, what its clearing, paging and palette calls change or
 * leave alone, and which arguments they accept. The tests first move the display away from its
 * start state, so that a value which is reset can be told from one which is kept. Accepted limits
 * are tried in one test. Values outside them go through a parameterised test that runs one call
 * per case, expects error 5, and compares the display with a copy taken just before the call.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>

#include "display_support.hpp"

namespace zuduzoze::testing {
namespace {

TEST(DisplayStart, ShowsPageZeroWithBothPagesBlackAndTheStartPalette) {
    auto display = makeDisplay();
    EXPECT_EQ(display->activePage(), 0);
    EXPECT_EQ(display->visualPage(), 0);
    // The start position is the centre of the 640 by 400 screen; clearScreen returns to it as
    // well.
    EXPECT_EQ(display->lastPoint(), (Point{320, 200}));
    EXPECT_EQ(display->text().colour(), 7);
    EXPECT_TRUE(litPixels(display->page(0)).empty());
    EXPECT_TRUE(litPixels(display->page(1)).empty());
    for (int number = 0; number < 16; ++number) {
        EXPECT_EQ(display->palette().entry(number), Palette::startColour(number)) << number;
    }
}

TEST(ClearScreen, BlanksTextAndTheActivePageOnly) {
    auto display = makeDisplay();
    display->plotPoint(5, 5, 4);
    display->selectPages(1, 0);
    display->plotPoint(6, 6, 2);
    display->moveCursor(25, 70);
    display->setTextColour(13);
    display->printText("XY", false);
    // The text was printed while page 1 was active, and is still expected to vanish when page 0 is
    // cleared: there is one text layer, not one per page.
    display->selectPages(0, 1);

    display->clearScreen();

    EXPECT_TRUE(litPixels(display->page(0)).empty());
    EXPECT_EQ(litPixels(display->page(1)), (Lit{{6, 6, 2}}));
    EXPECT_EQ(display->text().cursorRow(), 1);
    EXPECT_EQ(display->text().cursorColumn(), 1);
    EXPECT_EQ(display->lastPoint(), (Point{320, 200}));
    EXPECT_EQ(display->text().cell(25, 70).byte, ' ');
    // The text colour 13 has bit 3 set (13 & 8 is 8), so a blank that simply took the current text
    // colour would fail here.
    EXPECT_EQ(display->text().cell(25, 70).colour & 8, 0) << "a blank must be transparent";
    EXPECT_EQ(display->text().colour(), 13) << "the text colour is not reset";
}

TEST(ClearGraphics, BlanksBothPagesAndKeepsTheText) {
    auto display = makeDisplay();
    display->plotPoint(5, 5, 4);
    display->selectPages(1, 1);
    display->plotPoint(6, 6, 2);
    display->moveCursor(23, 52);
    display->printText("Set", false);
    display->takeFrame();

    display->clearGraphics();

    EXPECT_TRUE(litPixels(display->page(0)).empty());
    EXPECT_TRUE(litPixels(display->page(1)).empty());
    EXPECT_EQ(display->text().cell(23, 52).byte, 'S');
    // Three characters printed from column 52 leave the cursor at 55, and clearing the graphics
    // must not send it home as clearScreen does.
    EXPECT_EQ(display->text().cursorColumn(), 55);
    // Two opposite corners stand for the whole screen: neither lies near the plotted pixel or the
    // text, so a clear that marked just what had been drawn would miss them.
    EXPECT_TRUE(display->damage().cell(1, 1));
    EXPECT_TRUE(display->damage().cell(25, 80));
}

TEST(SelectPages, ChangesNoPixel) {
    auto display = makeDisplay();
    display->selectPages(1, 0);
    display->plotPoint(30, 40, 5);
    display->selectPages(1, 1);
    EXPECT_EQ(display->activePage(), 1);
    EXPECT_EQ(display->visualPage(), 1);
    EXPECT_EQ(litPixels(display->page(1)), (Lit{{30, 40, 5}}));
    EXPECT_TRUE(litPixels(display->page(0)).empty());
}

// The second argument picks a start colour, whatever that entry shows by now. Entry 3 takes colour
// 6 and becomes yellow, although entry 6 was turned white before; entry 4 takes colour 7 and
// becomes white, although entry 7 is already red. Copying the current entries would give white and
// red instead.
TEST(SetPaletteEntry, CopiesTheStartColourNotTheCurrentOne) {
    auto display = makeDisplay();
    display->setPaletteEntry(6, 7);
    display->setPaletteEntry(7, 4);
    display->setPaletteEntry(3, 6);
    display->setPaletteEntry(4, 7);
    EXPECT_EQ(display->palette().entry(6), (Rgb4{15, 15, 15}));
    EXPECT_EQ(display->palette().entry(7), (Rgb4{15, 0, 0}));
    EXPECT_EQ(display->palette().entry(3), (Rgb4{15, 15, 0}));
    EXPECT_EQ(display->palette().entry(4), (Rgb4{15, 15, 15}));
    EXPECT_EQ(display->palette().entry(5), Palette::startColour(5));
}

TEST(ArgumentRanges, LimitsAreAccepted) {
    auto display = makeDisplay();
    display->moveCursor(25, 1);
    display->moveCursor(1, 80);
    display->setTextColour(0);
    display->setTextColour(31);
    display->selectPages(1, 1);
    display->selectPages(0, 0);
    display->setPaletteEntry(15, 0);
    display->setPaletteEntry(0, 15);
    EXPECT_EQ(display->text().colour(), 31);
    EXPECT_EQ(display->palette().entry(0), Palette::startColour(15));
}

// The name becomes part of the test's name, so it must be unique in the list and made of letters
// and digits.
struct IllegalCall {
    std::string name;
    std::function<void(Display&)> call;
};

void PrintTo(const IllegalCall& call, std::ostream* out) {
    *out << call.name;
}

class ArgumentOutOfRange : public ::testing::TestWithParam<IllegalCall> {};

TEST_P(ArgumentOutOfRange, RaisesErrorFiveAndChangesNothing) {
    auto display = makeDisplay();
    // Each setting below differs from its start value, so a call that reset something before
    // raising the error would be caught. The mixed cases catch half-done work: selectPages(-1, 1)
    // has a legal visual page that differs from the current 0, and storing it before checking the
    // active page would show.
    display->selectPages(1, 0);
    display->plotPoint(12, 34, 9);
    display->setTextColour(21);
    display->moveCursor(7, 8);
    display->printText("ok", false);
    display->setPaletteEntry(2, 5);
    display->takeFrame();
    // The copy must come after takeFrame and before the call: it then holds the prepared state,
    // and damage found at the end can only stem from the refused call.
    const auto before = std::make_unique<Display>(*display);

    expectIllegalArgument([&] { GetParam().call(*display); });

    EXPECT_EQ(display->activePage(), before->activePage());
    EXPECT_EQ(display->visualPage(), before->visualPage());
    EXPECT_EQ(display->lastPoint(), before->lastPoint());
    EXPECT_TRUE(sameText(display->text(), before->text()));
    for (int number = 0; number < 16; ++number) {
        EXPECT_EQ(display->palette().entry(number), before->palette().entry(number));
    }
    EXPECT_EQ(display->page(0).pixels, before->page(0).pixels);
    EXPECT_EQ(display->page(1).pixels, before->page(1).pixels);
    // Equal pixels alone would not prove this, since a palette or page change marks the screen
    // without touching a pixel.
    EXPECT_FALSE(display->damage().any());
}

INSTANTIATE_TEST_SUITE_P(
    EveryRange, ArgumentOutOfRange,
    ::testing::Values(
        IllegalCall{"CursorRow26", [](Display& d) { d.moveCursor(26, 1); }},
        IllegalCall{"CursorRow0", [](Display& d) { d.moveCursor(0, 1); }},
        IllegalCall{"CursorColumn0", [](Display& d) { d.moveCursor(1, 0); }},
        IllegalCall{"CursorColumn81", [](Display& d) { d.moveCursor(1, 81); }},
        IllegalCall{"TextColour32", [](Display& d) { d.setTextColour(32); }},
        IllegalCall{"TextColourMinus1", [](Display& d) { d.setTextColour(-1); }},
        IllegalCall{"ActivePage2", [](Display& d) { d.selectPages(2, 0); }},
        IllegalCall{"VisualPage2", [](Display& d) { d.selectPages(0, 2); }},
        IllegalCall{"ActivePageMinus1", [](Display& d) { d.selectPages(-1, 1); }},
        IllegalCall{"PaletteEntry16", [](Display& d) { d.setPaletteEntry(16, 0); }},
        IllegalCall{"PaletteColour16", [](Display& d) { d.setPaletteEntry(0, 16); }},
        IllegalCall{"PaletteEntryMinus1", [](Display& d) { d.setPaletteEntry(-1, 3); }},
        IllegalCall{"PaletteColourMinus1", [](Display& d) { d.setPaletteEntry(3, -1); }}),
    [](const ::testing::TestParamInfo<IllegalCall>& info) { return info.param.name; });

}  // namespace
}  // namespace zuduzoze::testing
