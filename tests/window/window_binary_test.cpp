#include <gtest/gtest.h>

#include "support/program_run.hpp"

namespace {

using WindowBinaryTest = zuduzoze::testing::ProgramRunTest;

// Without any display the program must say why in one line, point to the headless runner,
// and leave the directory as it found it (no data file).
TEST_F(WindowBinaryTest, WithoutADisplayItSaysSoAndChangesNothing) {
    const int status =
        run(ZUDUZOZE_WINDOW_BINARY, {}, "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(status, 1);
    const std::string message = errors();
    EXPECT_NE(message.find("zuduzoze: cannot open a window: "), std::string::npos) << message;
    EXPECT_NE(message.find("zuduzoze-shot"), std::string::npos) << message;
    EXPECT_TRUE(runDirectoryEmpty());
}

}  // namespace
