#!/usr/bin/env bash
# The window on Wayland, each case on a weston of its own with the pixman renderer: a
# compositor without a seat (the headless backend, as a kiosk without keyboard or pointer)
# ends the program with status 1 and one line, never a crash, and leaves no data file; on a
# desktop (weston's X11 backend on Xvfb) the window shows the headless runner's picture pixel
# for pixel, read back through weston's screenshot protocol, after a day's turn has redrawn
# the hourglass (so every buffer must have caught up with it), and a key ends it with status 0.
# Usage: wayland_test.sh ZUDUZOZE ZUDUZOZE-SHOT FAKETIME-LIBRARY
set -euo pipefail
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
zuduzoze=$1
shot=$2
faketime=$3
here=$(dirname "$0")
skip() {
    # CI installs the packages: there a missing tool is a failure.
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}
for tool in weston weston-screenshooter Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
[ -f "$faketime" ] || skip "libfaketime is not installed"
scratch=$(mktemp -d)
compositor=
server=
program=
cleanup() {
    [ -z "$program" ] || kill -KILL "$program" 2>/dev/null || true
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir -m 700 "$scratch/runtime" "$scratch/run"
export XDG_RUNTIME_DIR="$scratch/runtime" XDG_CONFIG_HOME="$scratch/config"
unset DISPLAY SDL_VIDEODRIVER WAYLAND_SOCKET

# Starts weston with these arguments on the socket "wl-test".
start_weston() {
    weston --socket=wl-test --use-pixman --idle-time=0 "$@" >"$scratch/weston.log" 2>&1 &
    compositor=$!
    for _ in $(seq 200); do
        [ -S "$XDG_RUNTIME_DIR/wl-test" ] && return
        sleep 0.05
    done
    fail "weston did not start: $(cat "$scratch/weston.log")"
}
stop_weston() {
    kill "$compositor"
    wait "$compositor" 2>/dev/null || true
    compositor=
}

start_weston --backend=headless-backend.so
status=0
(cd "$scratch/run" && WAYLAND_DISPLAY=wl-test timeout 10 "$zuduzoze" </dev/null 2>"$scratch/stderr") ||
    status=$?
[ "$status" -eq 1 ] || fail "without a seat: status $status, $(cat "$scratch/stderr")"
[ "$(wc -l <"$scratch/stderr")" -eq 1 ] || fail "without a seat: $(cat "$scratch/stderr")"
grep -q '^zuduzoze: cannot open a window: the Wayland compositor offers no seat' "$scratch/stderr" ||
    fail "without a seat: $(cat "$scratch/stderr")"
[ -z "$(ls -A "$scratch/run")" ] || fail "without a seat the program left $(ls -A "$scratch/run")"
stop_weston

# A desktop: weston in a window of an X server of its own, the program a Wayland client only.
start_xvfb
DISPLAY=$x_display start_weston --backend=x11-backend.so --width=1920 --height=1080 --debug
printf '\xe9\x07\x03\x00\x02\x00\x08\x00\x05\x00\x0a\x00' >"$scratch/run/zuduzoze.dat"
now="2026-12-21 08:05:07"
# A sanitized build wants its runtime first, and checks no leaks under libfaketime.
(cd "$scratch/run" && WAYLAND_DISPLAY=wl-test LD_PRELOAD=$faketime FAKETIME="@$now" \
    FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 \
    exec "$zuduzoze" </dev/null 2>"$scratch/stderr") &
program=$!
mkdir "$scratch/shot" "$scratch/screens"
cp "$scratch/run/zuduzoze.dat" "$scratch/shot/"
# The next day of the span begins three seconds in.
(cd "$scratch/shot" && "$shot" --now "2026-12-21 08:05:12" --png headless.png >/dev/null) ||
    fail "zuduzoze-shot"
# The pointer, which weston draws into its screenshots, out of the picture's way.
DISPLAY=$x_display xdotool mousemove 1919 1079
compared=
for _ in 1 2 3 4 5 6 7 8 9 10; do
    sleep 1
    kill -0 "$program" 2>/dev/null || fail "the program ended: $(cat "$scratch/stderr")"
    rm -f "$scratch"/screens/*
    (cd "$scratch/screens" && WAYLAND_DISPLAY=wl-test weston-screenshooter) ||
        fail "weston-screenshooter"
    if compared=$(python3 "$here/screenshot_compare.py" "$scratch"/screens/*.png \
        "$scratch/shot/headless.png") && [[ "$compared" == "0 at "* ]]; then
        break
    fi
done
[[ "$compared" == "0 at "* ]] || fail "the window is not the headless runner's picture: $compared"
DISPLAY=$x_display xdotool key a
status=0
timeout 5 tail --pid="$program" -f /dev/null || fail "a key did not end it"
wait "$program" || status=$?
program=
[ "$status" -eq 0 ] || fail "ended with status $status: $(cat "$scratch/stderr")"
stop_weston
# libdecor, which SDL draws the window's frame with, says so when it has no plugin for it.
said=$(grep -v -e '^Couldn.t open plugin directory' -e '^No plugins found' "$scratch/stderr" || true)
[ -z "$said" ] || fail "standard error: $said"
echo "Wayland: no seat is one line and status 1; on a desktop the picture is the runner's ($compared)"
