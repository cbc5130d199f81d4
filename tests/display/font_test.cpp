#include "machine/display/font.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <fstream>
#include <string>
#include <vector>

namespace zuduzoze {
namespace {

std::vector<std::uint8_t> committedFontFile(const std::string& name) {
    std::ifstream file(std::string(ZUDUZOZE_FONT_DATA_DIR) + "/" + name,
                       std::ios::binary | std::ios::ate);
    EXPECT_TRUE(file) << "cannot open " << name;
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

template <typename Rows>
int inkInRows(const Rows& rows, std::size_t from, std::size_t to) {
    int dots = 0;
    for (std::size_t y = from; y < to; ++y) {
        dots += std::popcount(rows[y]);
    }
    return dots;
}

template <typename Rows>
int ink(const Rows& rows) {
    return inkInRows(rows, 0, rows.size());
}

// The glyph the committed file holds for a JIS X 0208 row and cell.
DoubleByteGlyph committedDoubleByteGlyph(const std::vector<std::uint8_t>& file, int row, int cell) {
    const auto offset = static_cast<std::size_t>(((row - 1) * 94 + (cell - 1)) * 32);
    DoubleByteGlyph glyph;
    for (std::size_t y = 0; y < glyph.rows.size(); ++y) {
        glyph.rows[y] =
            static_cast<std::uint16_t>(file[offset + 2 * y] << 8 | file[offset + 2 * y + 1]);
    }
    return glyph;
}

TEST(BuiltInFont, SingleByteGlyphsAreTheCommittedFile) {
    const std::vector<std::uint8_t> file = committedFontFile("single_byte_8x16.bin");
    ASSERT_EQ(file.size(), 256u * 16u);
    std::vector<std::uint8_t> builtIn;
    for (int code = 0; code < 256; ++code) {
        const auto& rows = singleByteGlyph(static_cast<std::uint8_t>(code)).rows;
        builtIn.insert(builtIn.end(), rows.begin(), rows.end());
    }
    const auto difference = std::mismatch(builtIn.begin(), builtIn.end(), file.begin());
    EXPECT_EQ(difference.first, builtIn.end())
        << "first difference in the glyph of code " << (difference.first - builtIn.begin()) / 16;
}

// Walks the committed file by JIS row and cell and reaches each glyph through the Shift-JIS
// code of that row and cell, so the embedding and the code arithmetic are checked together.
TEST(BuiltInFont, DoubleByteGlyphsAreTheCommittedFileAtTheirShiftJisCodes) {
    const std::vector<std::uint8_t> file = committedFontFile("double_byte_16x16.bin");
    ASSERT_EQ(file.size(), 94u * 94u * 32u);
    int glyphsWithInk = 0;
    for (int row = 1; row <= 94; ++row) {
        const auto lead = static_cast<std::uint8_t>((row + 1) / 2 + (row <= 62 ? 0x80 : 0xC0));
        for (int cell = 1; cell <= 94; ++cell) {
            const int trail = row % 2 == 1 ? cell + 0x3F + (cell >= 64 ? 1 : 0) : cell + 0x9E;
            const DoubleByteGlyph expected = committedDoubleByteGlyph(file, row, cell);
            ASSERT_EQ(doubleByteGlyph(lead, static_cast<std::uint8_t>(trail)).rows, expected.rows)
                << "JIS row " << row << " cell " << cell;
            glyphsWithInk += ink(expected.rows) > 0 ? 1 : 0;
        }
    }
    // JIS X 0208 has 6879 characters; all but the ideographic space have ink.
    EXPECT_EQ(glyphsWithInk, 6878);
}

struct ShiftJisToJis {
    std::uint8_t lead;
    std::uint8_t trail;
    int row;
    int cell;
};

// Reference positions from an independent Shift-JIS to EUC-JP conversion, at the edges of the
// trail ranges and of the two lead ranges.
TEST(BuiltInFont, ShiftJisCodesReachTheirJisPositions) {
    const std::vector<std::uint8_t> file = committedFontFile("double_byte_16x16.bin");
    ASSERT_EQ(file.size(), 94u * 94u * 32u);
    const ShiftJisToJis cases[] = {
        {0x81, 0x7E, 1, 63},   // ×: last trail before the gap at 0x7F
        {0x81, 0x80, 1, 64},   // ÷: first trail after it
        {0x81, 0x9E, 1, 94},   // ◇: last cell of the odd row
        {0x81, 0x9F, 2, 1},    // ◆: first cell of the even row
        {0x81, 0xA5, 2, 7},    // ▼
        {0x88, 0x9F, 16, 1},   // 亜
        {0x8E, 0x9E, 27, 94},  // 時
        {0x9F, 0xFC, 62, 94},  // 滌: end of the first lead range
        {0xE0, 0x40, 63, 1},   // 漾: start of the second
        {0xEA, 0xA4, 84, 6},   // 熙: the last character of JIS X 0208
    };
    for (const ShiftJisToJis& c : cases) {
        const DoubleByteGlyph expected = committedDoubleByteGlyph(file, c.row, c.cell);
        ASSERT_GT(ink(expected.rows), 0) << "row " << c.row << " cell " << c.cell;
        EXPECT_EQ(doubleByteGlyph(c.lead, c.trail).rows, expected.rows)
            << std::hex << "0x" << int{c.lead} << " 0x" << int{c.trail};
    }
}

TEST(BuiltInFont, CodesWithoutACharacterAreBlank) {
    const std::uint8_t codes[][2] = {
        {0x80, 0x40}, {0xA0, 0x9F}, {0xA1, 0x40},  // not lead bytes
        {0xF0, 0x40}, {0xFC, 0xFC},                // user-defined area
        {0x81, 0x3F}, {0x81, 0x7F}, {0x81, 0xFD},  // not trail bytes
        {0x85, 0x40}, {0xEF, 0xFC},                // rows without characters
        {0x81, 0x40},                              // the ideographic space
    };
    for (const auto& code : codes) {
        EXPECT_EQ(ink(doubleByteGlyph(code[0], code[1]).rows), 0)
            << std::hex << "0x" << int{code[0]} << " 0x" << int{code[1]};
    }
}

TEST(BuiltInFont, TrianglesPointTheWayTheyShould) {
    const auto& down = doubleByteGlyph(0x81, 0xA5).rows;  // ▼
    const auto& up = doubleByteGlyph(0x81, 0xA3).rows;    // ▲
    EXPECT_GT(inkInRows(down, 0, 8), 2 * inkInRows(down, 8, 16));
    EXPECT_GT(inkInRows(up, 8, 16), 2 * inkInRows(up, 0, 8));
}

// A 16-dot font placed by its metrics lets box-drawing lines run on into the neighbouring
// cells: ┼ reaches all four edges.
TEST(BuiltInFont, BoxDrawingCrossReachesEveryEdgeOfItsCell) {
    const auto& cross = doubleByteGlyph(0x84, 0xA9).rows;
    std::uint16_t allRows = 0;
    for (const std::uint16_t row : cross) {
        allRows |= row;
    }
    EXPECT_NE(cross.front(), 0);
    EXPECT_NE(cross.back(), 0);
    EXPECT_EQ(allRows & 0x8001, 0x8001);
}

TEST(BuiltInFont, EveryJisX0201CharacterHasInkAndNoOtherCodeHas) {
    for (int code = 0; code < 256; ++code) {
        const bool graphic = (code >= 0x21 && code <= 0x7E) || (code >= 0xA1 && code <= 0xDF);
        EXPECT_EQ(ink(singleByteGlyph(static_cast<std::uint8_t>(code)).rows) > 0, graphic)
            << std::hex << "0x" << code;
    }
}

TEST(BuiltInFont, CaseIsDistinguished) {
    EXPECT_NE(singleByteGlyph('A').rows, singleByteGlyph('a').rows);
}

// JIS X 0201 puts the yen sign at 0x5C and the overline at 0x7E, where ASCII has the
// backslash and the tilde.
TEST(BuiltInFont, YenSignAndOverlineTakeTheBackslashAndTilde) {
    const auto& yen = singleByteGlyph(0x5C).rows;
    const bool hasBar = std::any_of(yen.begin(), yen.end(),
                                    [](std::uint8_t row) { return std::popcount(row) >= 5; });
    EXPECT_TRUE(hasBar);
    // Symmetric about its middle column (dots in columns 0 to 6), which a backslash is not.
    for (const std::uint8_t row : yen) {
        std::uint8_t mirrored = 0;
        for (int column = 0; column < 7; ++column) {
            if (row & (0x80 >> column)) {
                mirrored = static_cast<std::uint8_t>(mirrored | (0x80 >> (6 - column)));
            }
        }
        EXPECT_EQ(mirrored, row);
    }
    const auto& overline = singleByteGlyph(0x7E).rows;
    EXPECT_GT(inkInRows(overline, 0, 4), 0);
    EXPECT_EQ(inkInRows(overline, 4, 16), 0);
}

}  // namespace
}  // namespace zuduzoze
