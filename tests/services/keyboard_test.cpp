/*
 * Checks the keyboard buffer: keys queue up and are taken first in, first out, while break, pause
 * and end requests are held apart from them.
 */
#include "machine/seam/keyboard.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

TEST(Keyboard, HandsOutTypedAheadKeysInOrder) {
    Keyboard keyboard;
    keyboard.typeKey("a");
    // One key may be several bytes; take() hands it out whole. An empty string means that no key
    // is waiting.
    keyboard.typeKey("\x1b[");
    EXPECT_EQ(keyboard.take(), "a");
    EXPECT_EQ(keyboard.take(), "\x1b[");
    EXPECT_EQ(keyboard.take(), "");
}

TEST(Keyboard, DropsReportsWithoutTranslation) {
    Keyboard keyboard;
    keyboard.typeKey("");
    EXPECT_FALSE(keyboard.hasKey());
    // An empty report must not be queued, or take() would give it out as "no key" ahead of the
    // "x".
    keyboard.typeKey("");
    keyboard.typeKey("x");
    EXPECT_TRUE(keyboard.hasKey());
    EXPECT_EQ(keyboard.take(), "x");
    keyboard.typeKey("");
    EXPECT_EQ(keyboard.take(), "");
}

TEST(Keyboard, RequestsNeverReachTheBuffer) {
    Keyboard keyboard;
    keyboard.requestBreak();
    keyboard.requestPause();
    EXPECT_TRUE(keyboard.anyRequest());
    EXPECT_FALSE(keyboard.hasKey());
    keyboard.clearBreak();
    keyboard.clearPause();
    EXPECT_FALSE(keyboard.anyRequest());
    // An end request with status 0 is still a request.
    keyboard.requestEnd(0);
    EXPECT_TRUE(keyboard.anyRequest());
    EXPECT_EQ(keyboard.endRequested(), 0);
}

}  // namespace
}  // namespace zuduzoze
