# Debian packages, shared by the run and test scripts.
# shellcheck shell=bash
# shellcheck disable=SC2034 # the scripts that source this read the lists
build_packages=(g++ cmake make pkgconf libsdl2-dev libxext-dev libwayland-dev libdbus-1-dev libpng-dev)
test_packages=("${build_packages[@]}" googletest libgtest-dev libgmock-dev libbenchmark-dev
    # The formatting and the shell scripts' lint.
    clang-format shellcheck
    # The window's end-to-end tests: their own X server, typed keys, a faked wall clock, and a
    # private session bus to watch the desktop notification on.
    xvfb xdotool libfaketime libx11-dev libxss-dev dbus-daemon dbus-bin
    # The clocks under time zones with and without daylight saving.
    tzdata
    # The window's options under a window manager, its properties read as a screen reader would.
    openbox x11-utils
    # The window on Wayland: compositors of its own, and the screenshots' reader; the
    # screen-saver mode under a screen saver, and the X screen's dump.
    weston python3 xscreensaver x11-apps
    # The installation test: the .deb and its dependencies (cpack needs file), the desktop
    # entry, the man pages and the package's lint.
    dpkg-dev file desktop-file-utils man-db lintian
    # The injected faults of the data file's creation, and a FAT file system in user space,
    # which has neither hard links nor a rename that refuses to replace.
    strace fusefat dosfstools)
# The page: its build (emscripten's cmake is the build's), the browser its tests run in and
# the node that drives it. A node that did not come from Debian brings its own npm, which
# Debian's npm would conflict with.
web_packages=(cmake make emscripten chromium nodejs)
if ! command -v npm >/dev/null 2>&1; then
    web_packages+=(npm)
fi
test_packages+=("${web_packages[@]}")
# The benchmarks run by hand (bench/frugality/run, bench/soak): a desktop of their own with a
# window manager, xclock to compare with, the window tools, a faked clock and the screenshots'
# reader (python3 with zlib reads the PNGs).
bench_packages=("${build_packages[@]}" xvfb openbox x11-apps x11-utils xdotool libfaketime python3 weston)
