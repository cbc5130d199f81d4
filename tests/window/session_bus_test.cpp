/*
 * Checks how a missing session bus is recognised, passing the bus address, the runtime directory
 * and the user id in as arguments so that the real environment plays no part. A temporary folder
 * serves as the runtime directory, and the tests put nothing, a plain file or a socket in it under
 * the name bus.
 */
#include "platform/posix/session_bus.hpp"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/temporary_folder.hpp"

namespace {

namespace fs = std::filesystem;
using zuduzoze::window::sessionBusIsAbsent;

class SessionBus : public ::testing::Test {
protected:
    void TearDown() override {
        if (listening >= 0) {
            close(listening);
        }
    }
    // Binding alone creates the socket's file; no listen or accept follows.
    void makeBusSocket() {
        listening = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(listening, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::string path = (directory / "bus").string();
        // Strictly less, as the copy below includes the terminating zero.
        ASSERT_LT(path.size(), sizeof(address.sun_path));
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    }

    // Must stay above directory, which is initialised from it.
    zuduzoze::testing::TemporaryFolder folder{"zuduzoze-bus"};
    const fs::path directory = folder.path();
    int listening = -1;
};

TEST_F(SessionBus, ANamedBusIsUsedWhateverTheRuntimeDirectoryHolds) {
    EXPECT_FALSE(sessionBusIsAbsent("unix:path=/nowhere", directory.c_str(), getuid()));
    // An empty address still counts as given; only a null one leads to the directory.
    EXPECT_FALSE(sessionBusIsAbsent("", directory.c_str(), getuid()));
}

TEST_F(SessionBus, WithoutAnAddressOnlyASocketNamedBusCounts) {
    EXPECT_TRUE(sessionBusIsAbsent(nullptr, directory.c_str(), getuid()));
    std::ofstream(directory / "bus") << "not a socket";
    EXPECT_TRUE(sessionBusIsAbsent(nullptr, directory.c_str(), getuid()));
    // bind fails on a path that already exists, so the plain file has to go first.
    fs::remove(directory / "bus");
    makeBusSocket();
    EXPECT_FALSE(sessionBusIsAbsent(nullptr, directory.c_str(), getuid()));
}

TEST_F(SessionBus, WithoutARuntimeDirectoryTheUsersRunDirectoryIsLookedAt) {
    // No such user has a run directory here.
    constexpr unsigned strangerUid = 3'999'999'999U;
    ASSERT_FALSE(fs::exists("/run/user/" + std::to_string(strangerUid)));
    EXPECT_TRUE(sessionBusIsAbsent(nullptr, nullptr, strangerUid));
    // An empty directory name is treated like a null one.
    EXPECT_TRUE(sessionBusIsAbsent(nullptr, "", strangerUid));
}

}  // namespace
