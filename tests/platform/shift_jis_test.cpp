#include "platform/iconv/shift_jis.hpp"

#include <gtest/gtest.h>

namespace zuduzoze {
namespace {

TEST(ShiftJisToUtf8, ConvertsTheReportsCharacters) {
    const struct {
        std::string shiftJis;
        std::string utf8;
    } cases[] = {
        {"line=10  module=ZUDUZOZE", "line=10  module=ZUDUZOZE"},
        // The backslash stays a backslash on a terminal, not a yen sign.
        {"a\\b~", "a\\b~"},
        // The half-width middle dot of two of the messages.
        {"\xA5", "\xEF\xBD\xA5"},
        // "▼" and "何かキー".
        {"\x81\xA5", "\xE2\x96\xBC"},
        {"\x89\xBD\x82\xA9\x83\x4C\x81\x5B", "\xE4\xBD\x95\xE3\x81\x8B\xE3\x82\xAD\xE3\x83\xBC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shiftJisToUtf8(c.shiftJis), c.utf8) << c.shiftJis;
    }
}

TEST(ShiftJisToUtf8, MarksBytesThatDoNotConvertAndGoesOn) {
    EXPECT_EQ(shiftJisToUtf8("a\xFF"
                             "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A lead byte with nothing after it.
    EXPECT_EQ(shiftJisToUtf8("ok\x81"), "ok\xEF\xBF\xBD");
}

}  // namespace
}  // namespace zuduzoze
