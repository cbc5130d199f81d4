/*
 * Starts an Xvfb process, learns its display number through a pipe and opens one Xlib connection,
 * which the other methods share for finding, steering and reading windows. Requests that change
 * something end in XSync, so the server has handled them before the caller goes on. Windows belong
 * to other programs and can vanish at any moment: X errors are therefore swallowed, and the
 * reading methods report failure through empty or false results. The destructor closes the
 * connection before it stops the server.
 */
#include "window/virtual_screen.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/scrnsaver.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "hosts/common/picture_placement.hpp"

namespace zuduzoze::testing {

namespace {

constexpr int serverStartTimeout_ms = 10'000;

// Errors from windows that vanish between two requests are expected here, not fatal.
int ignoreXError(::Display*, XErrorEvent*) {
    // Xlib's default handler would end the whole test process; the return value is ignored.
    return 0;
}

// Reads the display number Xvfb writes to -displayfd once it accepts connections.
std::optional<std::string> displayNumberFrom(int fd) {
    std::string number;
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(serverStartTimeout_ms);
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        // Waiting in slices of 100 ms lets the loop look at the deadline again; an interrupted
        // poll is simply retried.
        if (poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char c = 0;
        // End of file: the server exited without finishing its line, so there is no point in
        // waiting out the deadline.
        if (read(fd, &c, 1) != 1) {
            return std::nullopt;
        }
        if (c == '\n') {
            // Only the newline completes the number; digits read so far could be the start of a
            // longer one.
            return number.empty() ? std::nullopt : std::optional<std::string>(number);
        }
        number += c;
    }
    return std::nullopt;
}

// Returns in the parent only, with the child's id or -1 when fork fails; the child becomes Xvfb or
// exits.
pid_t spawnServer(int displayFd, bool sharedMemory) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    const int devNull = open("/dev/null", O_RDWR);
    dup2(devNull, STDIN_FILENO);
    dup2(devNull, STDOUT_FILENO);
    dup2(devNull, STDERR_FILENO);
    // The pipe's write end stays open across exec under the same number, so the number can be
    // passed as an argument.
    const std::string fd = std::to_string(displayFd);
    std::vector<const char*> arguments{"Xvfb",         "-displayfd", fd.c_str(), "-screen", "0",
                                       "1920x1080x24", "-nolisten",  "tcp",      "-noreset"};
    if (!sharedMemory) {
        arguments.insert(arguments.end(), {"-extension", "MIT-SHM"});
    }
    arguments.push_back(nullptr);
    execvp("Xvfb", const_cast<char* const*>(arguments.data()));
    // Reached only when exec fails. _exit skips the exit handlers and buffered output copied from
    // the test process, and it closes the pipe, which ends the parent's wait.
    _exit(127);
}

void stopServer(pid_t pid) {
    kill(pid, SIGTERM);
    int status = 0;
    // Reaps the child, so that no zombie stays behind.
    waitpid(pid, &status, 0);
}

std::optional<std::string> titleOf(::Display* connection, ::Window window) {
    char* name = nullptr;
    if (XFetchName(connection, window, &name) == 0 || name == nullptr) {
        return std::nullopt;
    }
    // Copied first, because Xlib's own buffer must be given back with XFree.
    std::string title = name;
    XFree(name);
    return title;
}

bool namedAs(const std::optional<std::string>& title, const std::string& name) {
    // rfind from position 0 tests the beginning only: for the name "abc", "abc: x" and "abc - x"
    // match, while "abcd" and "x abc: y" do not.
    return title && (*title == name || title->rfind(name + ": ", 0) == 0 ||
                     title->rfind(name + " - ", 0) == 0);
}

// Position of the mask's lowest set bit: 0xFF00 gives 8, and an empty mask gives 0 instead of
// looping forever.
int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

}  // namespace

bool VirtualScreen::sharedMemoryByDefault() {
    const char* const without = std::getenv("ZUDUZOZE_TEST_XVFB_WITHOUT_MIT_SHM");
    return without == nullptr || std::string(without) != "1";
}

std::unique_ptr<VirtualScreen> VirtualScreen::start(std::string& whyNot, bool sharedMemory) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        whyNot = "no pipe for Xvfb's display number";
        return nullptr;
    }
    const pid_t server = spawnServer(pipeFds[1], sharedMemory);
    // The parent's copy of the write end must be closed, or the read end would not report end of
    // file when Xvfb exits.
    close(pipeFds[1]);
    const std::optional<std::string> number = displayNumberFrom(pipeFds[0]);
    close(pipeFds[0]);
    if (server < 0 || !number) {
        // After a failed fork the id is -1, and kill with -1 would signal every process this user
        // may signal.
        if (server > 0) {
            stopServer(server);
        }
        whyNot = "Xvfb did not start (is the xvfb package installed?)";
        return nullptr;
    }
    const std::string name = ":" + *number;
    ::Display* const connection = XOpenDisplay(name.c_str());
    if (connection == nullptr) {
        stopServer(server);
        whyNot = "Xvfb started but does not accept connections on " + name;
        return nullptr;
    }
    // The handler applies to the whole process, not just to this connection.
    XSetErrorHandler(ignoreXError);
    return std::unique_ptr<VirtualScreen>(new VirtualScreen(server, name, connection));
}

VirtualScreen::VirtualScreen(pid_t server, std::string name, ::Display* connection)
    : server_(server), name_(std::move(name)), connection_(connection) {}

VirtualScreen::~VirtualScreen() {
    // Closing talks to the server once more; with the server already gone, Xlib's handling of a
    // broken connection would end the process.
    XCloseDisplay(connection_);
    stopServer(server_);
}

std::optional<std::string> VirtualScreen::title(::Window window) {
    return titleOf(connection_, window);
}

std::optional<::Window> VirtualScreen::waitForWindow(
    const std::string& title, std::chrono::steady_clock::time_point deadline) {
    // The window list is read at least once, even when the deadline has already passed.
    do {
        ::Window root = 0;
        ::Window parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        std::optional<::Window> found;
        // Only the root's direct children are looked at, so a window reparented into a frame would
        // not be found.
        if (XQueryTree(connection_, DefaultRootWindow(connection_), &root, &parent, &children,
                       &count) != 0) {
            for (unsigned i = 0; i < count && !found; ++i) {
                XWindowAttributes attributes{};
                // Zero means the window went away after the list was made; it is then skipped.
                if (XGetWindowAttributes(connection_, children[i], &attributes) != 0 &&
                    attributes.map_state == IsViewable &&
                    namedAs(titleOf(connection_, children[i]), title)) {
                    found = children[i];
                }
            }
            XFree(children);
        }
        if (found) {
            return found;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

void VirtualScreen::focus(::Window window) {
    // The server refuses focus for a window that is not viewable, and that error is swallowed, so
    // wait for the window first.
    XSetInputFocus(connection_, window, RevertToPointerRoot, CurrentTime);
    XSync(connection_, False);
}

void VirtualScreen::setMapped(::Window window, bool mapped) {
    if (mapped) {
        XMapWindow(connection_, window);
    } else {
        XUnmapWindow(connection_, window);
    }
    XSync(connection_, False);
}

// Only asks: the message goes to the client that created the window, which has to close it itself.
void VirtualScreen::requestClose(::Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] =
        static_cast<long>(XInternAtom(connection_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(connection_, window, False, NoEventMask, &event);
    XSync(connection_, False);
}

void VirtualScreen::setScreenSaverTimeout(int seconds) {
    XSetScreenSaver(connection_, seconds, 0, DontPreferBlanking, AllowExposures);
    XSync(connection_, False);
}

bool VirtualScreen::screenSaverOn() {
    XScreenSaverInfo* const info = XScreenSaverAllocInfo();
    // A server without the extension makes the query return 0, which reads as off.
    const bool on = info != nullptr &&
                    XScreenSaverQueryInfo(connection_, DefaultRootWindow(connection_), info) != 0 &&
                    info->state == ScreenSaverOn;
    XFree(info);
    return on;
}

std::vector<std::uint32_t> VirtualScreen::icon(::Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::vector<std::uint32_t> values;
    // Asks for up to 1 << 20 units of 32 bits, or 4 MiB, and leaves the property in place. An
    // unset property also returns Success, but with format 0, which the check below turns into an
    // empty result.
    if (XGetWindowProperty(connection_, window, XInternAtom(connection_, "_NET_WM_ICON", False), 0,
                           1 << 20, False, XA_CARDINAL, &type, &format, &count, &remaining,
                           &data) == Success &&
        data != nullptr && format == 32) {
        // Format 32 properties arrive as longs, whatever their width.
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return values;
}

::Window VirtualScreen::createWindow(int width_px, int height_px) {
    // The server paints the white background on mapping, so the window is white until something
    // draws in it.
    const ::Window window =
        XCreateSimpleWindow(connection_, DefaultRootWindow(connection_), 0, 0,
                            static_cast<unsigned>(width_px), static_cast<unsigned>(height_px), 0, 0,
                            WhitePixel(connection_, DefaultScreen(connection_)));
    XMapWindow(connection_, window);
    XSync(connection_, False);
    return window;
}

void VirtualScreen::destroyWindow(::Window window) {
    XDestroyWindow(connection_, window);
    XSync(connection_, False);
}

// The two sizes are written only on success; callers that get an empty result keep their old
// values.
std::vector<std::uint32_t> VirtualScreen::pixels(::Window window, int& width_px, int& height_px) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection_, window, &attributes) == 0) {
        return {};
    }
    XImage* const image =
        XGetImage(connection_, window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    // Reading fails for a window that is unmapped, reaches beyond the screen or has shrunk since
    // its size was asked.
    if (image == nullptr) {
        return {};
    }
    width_px = attributes.width;
    height_px = attributes.height;
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width_px * height_px));
    for (int y = 0; y < height_px; ++y) {
        for (int x = 0; x < width_px; ++x) {
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
        }
    }
    // Frees the pixel data together with the image structure.
    XDestroyImage(image);
    return pixels;
}

std::vector<std::uint32_t> VirtualScreen::picture(::Window window) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(connection_, window, &attributes) == 0) {
        return {};
    }
    const PicturePlacement placement({attributes.width, attributes.height});
    // Below scale 1 several picture pixels share one window pixel, so the picture cannot be
    // recovered.
    if (placement.scale() < 1) {
        return {};
    }
    XImage* const image =
        XGetImage(connection_, window, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return {};
    }
    const int redShift = shiftOf(image->red_mask);
    const int greenShift = shiftOf(image->green_mask);
    const int blueShift = shiftOf(image->blue_mask);
    const auto [width, height] = screenSize_px;
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width * height));
    const PixelRect shown = placement.destination_px();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // One sample, the top left of each scaled block, stands for the block: at scale 2,
            // picture pixel (10, 5) is read 20 right and 10 down from the placement's corner.
            const unsigned long pixel = XGetPixel(image, shown.x_px + x * placement.scale(),
                                                  shown.y_px + y * placement.scale());
            const auto channel = [&](unsigned long mask, int shift) {
                // With a red mask of 0xFF0000, pixel 0x123456 gives 0x12; going by the image's
                // masks makes the result 0xRRGGBB whatever the server's channel order.
                return static_cast<std::uint32_t>((pixel & mask) >> shift) & 0xFF;
            };
            picture[static_cast<std::size_t>(y * width + x)] =
                channel(image->red_mask, redShift) << 16 |
                channel(image->green_mask, greenShift) << 8 | channel(image->blue_mask, blueShift);
        }
    }
    XDestroyImage(image);
    return picture;
}

}  // namespace zuduzoze::testing
