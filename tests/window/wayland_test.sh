#!/usr/bin/env bash
# The window on Wayland, each case on a weston of its own with the pixman renderer: a
# compositor without a seat (the headless backend, as a kiosk without keyboard or pointer)
# ends the program with status 1 and one line, never a crash, and leaves no data file.
# Usage: wayland_test.sh ZUDUZOZE
set -euo pipefail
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
command -v weston >/dev/null || skip "weston is not installed"
scratch=$(mktemp -d)
compositor=
cleanup() {
    [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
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
echo "Wayland: no seat is one line and status 1"
