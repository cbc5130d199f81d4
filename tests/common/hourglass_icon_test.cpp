#include "hosts/common/hourglass_icon.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace zuduzoze {
namespace {

std::uint32_t alpha(std::uint32_t pixel) {
    return pixel >> 24;
}
std::uint32_t red(std::uint32_t pixel) {
    return pixel >> 16 & 0xFF;
}
std::uint32_t green(std::uint32_t pixel) {
    return pixel >> 8 & 0xFF;
}
std::uint32_t blue(std::uint32_t pixel) {
    return pixel & 0xFF;
}

TEST(HourglassIcon, IsTheGlassOnATransparentSquare) {
    for (int size : {48, 64, 256}) {
        SCOPED_TRACE(size);
        const std::vector<std::uint32_t> icon = hourglassIcon(size);
        ASSERT_EQ(icon.size(), static_cast<std::size_t>(size * size));
        const auto at = [&](int x, int y) { return icon[static_cast<std::size_t>(y * size + x)]; };

        // Beside the glass, left and right of its middle, nothing is drawn.
        for (int y = 0; y < size; ++y) {
            EXPECT_EQ(alpha(at(0, y)), 0u) << y;
            EXPECT_EQ(alpha(at(size - 1, y)), 0u) << y;
        }
        // Across the middle of the upper bulb the row starts with the blue wall and is opaque
        // from wall to wall.
        const int row = size / 6;
        int firstOpaque = -1;
        int lastOpaque = -1;
        for (int x = 0; x < size; ++x) {
            if (alpha(at(x, row)) == 255) {
                firstOpaque = firstOpaque < 0 ? x : firstOpaque;
                lastOpaque = x;
            }
        }
        ASSERT_GE(firstOpaque, 0);
        EXPECT_GT(lastOpaque - firstOpaque, size / 3);
        EXPECT_LT(lastOpaque - firstOpaque, size * 2 / 3);
        const std::uint32_t wall = at(firstOpaque, row);
        EXPECT_GT(blue(wall), 2 * red(wall));
        EXPECT_GT(blue(wall), 2 * green(wall));

        // Half run through: sand (bright) in the lower part of both bulbs.
        const auto brightRows = [&](int from, int to) {
            int rows = 0;
            for (int y = from; y < to; ++y) {
                const std::uint32_t middle = at(size / 2 - size / 16, y);
                rows += alpha(middle) == 255 && red(middle) > 128 && green(middle) > 128 ? 1 : 0;
            }
            return rows;
        };
        EXPECT_GT(brightRows(size / 4, size / 2), 0);
        EXPECT_EQ(brightRows(0, size / 6), 0);
        EXPECT_GT(brightRows(size * 3 / 4, size), 0);
    }
}

TEST(HourglassIcon, IsTheSameEveryTime) {
    EXPECT_EQ(hourglassIcon(64), hourglassIcon(64));
}

}  // namespace
}  // namespace zuduzoze
