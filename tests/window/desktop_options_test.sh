#!/usr/bin/env bash
# The window's options on a desktop of their own (Xvfb with the openbox window manager):
# --on-top and --fullscreen as the window manager records them, --monitor with a monitor
# that is there and one that is not, and the size and place remembered from one start to the
# next, written only when they change, with a damaged file ignored in one line.
# Usage: desktop_options_test.sh ZUDUZOZE
set -euo pipefail
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
zuduzoze=$1
skip() {
    # CI installs the packages: there a missing tool is a failure.
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb openbox xdotool xprop; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
scratch=$(mktemp -d)
server=
program=
cleanup() {
    [ -z "$program" ] || kill -KILL "$program" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$scratch/stderr" ] || sed 's/^/  stderr: /' "$scratch/stderr" >&2
    exit 1
}

start_xvfb
DISPLAY=$x_display
export DISPLAY
openbox --startup "touch $scratch/ready" >/dev/null 2>&1 &
for _ in $(seq 200); do
    [ -e "$scratch/ready" ] && break
    sleep 0.05
done
[ -e "$scratch/ready" ] || fail "openbox did not start"

export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
unset WAYLAND_DISPLAY SDL_VIDEODRIVER
mkdir "$scratch/run"
remembered="$XDG_CONFIG_HOME/zuduzoze/window"

# Starts the program with these arguments and waits for its window: $window.
start() {
    (cd "$scratch/run" && exec "$zuduzoze" "$@" </dev/null 2>"$scratch/stderr") &
    program=$!
    window=$(timeout 10 xdotool search --sync --onlyvisible --name '^Zuduzoze' | head -n 1) ||
        fail "no window for $*"
    # The window manager has had its say once the window has its frame.
    for _ in $(seq 100); do
        xprop -id "$window" _NET_FRAME_EXTENTS | grep -q = && break
        sleep 0.05
    done
    sleep 0.3
}
# Ends it with SIGTERM, which is an orderly end, and checks the status.
stop() {
    kill -TERM "$program"
    local status=0
    wait "$program" || status=$?
    program=
    [ "$status" -eq 0 ] || fail "ended with status $status"
}
state() { xprop -id "$window" _NET_WM_STATE; }
geometry() { xdotool getwindowgeometry "$window" | sed -n 's/.*\(Position\|Geometry\): \([0-9x,]*\).*/\2/p' | tr '\n' ' '; }

start --on-top
state | grep -q _NET_WM_STATE_ABOVE || fail "--on-top: $(state)"
stop
[ ! -s "$scratch/stderr" ] || fail "--on-top wrote to standard error"

start --fullscreen
state | grep -q _NET_WM_STATE_FULLSCREEN || fail "--fullscreen: $(state)"
[[ "$(geometry)" == *"1920x1080"* ]] || fail "--fullscreen: $(geometry)"
stop

start --monitor 0
[ ! -s "$scratch/stderr" ] || fail "--monitor 0 wrote to standard error"
stop
start --monitor 3
[ "$(cat "$scratch/stderr")" = "zuduzoze: there is no monitor 3 (1 found, counted from 0); using 0" ] ||
    fail "--monitor 3"
stop

# Moved and resized, the window comes back there; a start that changes nothing leaves the file.
rm -rf "$XDG_CONFIG_HOME"
start
xdotool windowsize --sync "$window" 900 700 windowmove --sync "$window" 200 150
sleep 0.3
moved=$(geometry)
[[ "$moved" == *"900x700"* ]] || fail "the window was not resized: $moved"
stop
[ -f "$remembered" ] || fail "the place was not remembered"
written=$(stat -c '%i %Y' "$remembered")
sleep 1.1
start
[ "$(geometry)" = "$moved" ] || fail "came back at $(geometry), not $moved"
stop
[ "$(stat -c '%i %Y' "$remembered")" = "$written" ] || fail "an unchanged place was written again"
[ -z "$(find "$XDG_CONFIG_HOME/zuduzoze" -name 'window.*')" ] || fail "a temporary stayed behind"

printf 'not a place\n' >"$remembered"
start
[ "$(cat "$scratch/stderr")" = "zuduzoze: ignoring $remembered, which holds no window place" ] ||
    fail "the damaged file"
[ "$(geometry)" != "$moved" ] || fail "the damaged file was used"
stop
grep -qE '^-?[0-9]+ -?[0-9]+ [0-9]+ [0-9]+$' "$remembered" || fail "the damaged file was not replaced"
echo "on top, full screen, monitor and the remembered place as asked"
