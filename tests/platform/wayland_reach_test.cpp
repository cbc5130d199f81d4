/*
 * Runs a table through the decision that a Wayland connection is not worth trying. The three
 * settings are passed in as arguments, so no environment variable has to be changed, and null
 * stands for one that is unset.
 */
#include "platform/posix/wayland_reach.hpp"

#include <gtest/gtest.h>

namespace {

using zuduzoze::window::waylandIsUnreachable;

TEST(WaylandReach, OnlyARuntimeDirectoryASocketOrAPathLetsAConnectionBeTried) {
    const struct {
        const char* what;
        const char* socket;
        const char* display;
        const char* runtimeDirectory;
        bool unreachable;
    } cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, true},
        {"a display name needs the runtime directory", nullptr, "wayland-0", nullptr, true},
        {"an empty runtime directory is none", nullptr, "wayland-0", "", true},
        {"the runtime directory alone", nullptr, nullptr, "/run/user/1000", false},
        {"a display that is a path", nullptr, "/run/user/1000/wayland-0", nullptr, false},
        {"a socket handed over", "3", nullptr, nullptr, false},
        {"an empty socket is none", "", nullptr, nullptr, true},
    };
    // A bare name such as "wayland-0" with no runtime directory is unreachable, while
    // "/run/user/1000/wayland-0" needs no directory to complete it.
    for (const auto& c : cases) {
        EXPECT_EQ(waylandIsUnreachable(c.socket, c.display, c.runtimeDirectory), c.unreachable)
            << c.what;
    }
}

}  // namespace
