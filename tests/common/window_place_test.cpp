/*
 * Checks the one-line text that keeps a window's position and size: four numbers parted by single
 * spaces and closed by one newline. Reading is strict, and a text that departs from this form
 * gives no place at all.
 */
#include "hosts/common/window_place.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

TEST(WindowPlace, ThePlaceReadsBackAsItWasWritten) {
    // Positions may be negative; sizes run from 1 to 65536, and the next test refuses 0 and 65537.
    for (const WindowPlace& place : {WindowPlace{10, 20, 1280, 800}, WindowPlace{-1920, -8, 1, 1},
                                     WindowPlace{65536, 0, 640, 65536}}) {
        EXPECT_EQ(placeFromText(placeText(place)), place) << placeText(place);
    }
    EXPECT_EQ(placeText({10, 20, 1280, 800}), "10 20 1280 800\n");
}

TEST(WindowPlace, ADamagedTextHoldsNoPlace) {
    for (const char* text :
         {"", "\n", "10 20 1280\n", "10 20 1280 800", "10 20 1280 800\n\n", "10 20 1280 800 5\n",
          "10  20 1280 800\n", "10 20 0 800\n", "10 20 1280 -800\n", "x 20 1280 800\n",
          "10 20 1280 800x\n", "99999999999 20 1280 800\n", "10 20 65537 800\n",
          "10 20 1280 800\r\n"}) {
        EXPECT_EQ(placeFromText(text), std::nullopt) << text;
    }
}

}  // namespace
}  // namespace zuduzoze
