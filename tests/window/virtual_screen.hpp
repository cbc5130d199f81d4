#pragma once

// An X server of its own for the tests that run the real window program: Xvfb on a free
// display number, and a client connection that finds the program's window, reads back what
// it shows and asks it to close as a window manager would.

#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zuduzoze::testing {

class VirtualScreen {
public:
    // Starts Xvfb and connects to it; nullptr and the reason when that is impossible here.
    // Without shared memory the server lacks MIT-SHM, as a remote display does.
    static std::unique_ptr<VirtualScreen> start(std::string& whyNot,
                                                bool sharedMemory = sharedMemoryByDefault());
    // Whether servers have MIT-SHM: unless ZUDUZOZE_TEST_XVFB_WITHOUT_MIT_SHM=1 says not.
    static bool sharedMemoryByDefault();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    // ":N", for DISPLAY.
    const std::string& name() const { return name_; }

    // The mapped top-level window with this title, or with the title and more after a colon
    // (a fatal report's cause) or a dash (the span passed), once it appears before the
    // deadline.
    std::optional<::Window> waitForWindow(const std::string& title,
                                          std::chrono::steady_clock::time_point deadline);
    // Gives the window the keyboard, so that keys typed with XTEST go to it.
    void focus(::Window window);
    // Unmaps or maps the window, as a window manager does when it is minimised and restored.
    void setMapped(::Window window, bool mapped);
    // What a window manager sends when the person clicks the close button.
    void requestClose(::Window window);
    // The 640x400 picture the window shows, as 0xRRGGBB: read from the server and the
    // window's whole-number scale undone. Empty when the window is gone or not scaled up.
    std::vector<std::uint32_t> picture(::Window window);
    // The server's screen saver starts after this many idle seconds; 0 turns it off.
    void setScreenSaverTimeout(int seconds);
    // Whether the screen saver is on now, as the server's screen saver extension reports it.
    bool screenSaverOn();
    // The window's title (WM_NAME); nullopt when it has none.
    std::optional<std::string> title(::Window window);
    // The window's _NET_WM_ICON: width, height, then 0xAARRGGBB pixels; empty when unset.
    std::vector<std::uint32_t> icon(::Window window);

    // A plain mapped top-level window of the test's own, as a screen saver makes one for a
    // hack, and its end.
    ::Window createWindow(int width_px, int height_px);
    void destroyWindow(::Window window);
    // The window's pixels as 0xRRGGBB rows, whatever its size; empty when it is gone.
    std::vector<std::uint32_t> pixels(::Window window, int& width_px, int& height_px);

private:
    VirtualScreen(pid_t server, std::string name, ::Display* connection);

    pid_t server_;
    std::string name_;
    ::Display* connection_;
};

}  // namespace zuduzoze::testing
