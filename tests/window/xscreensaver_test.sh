#!/usr/bin/env bash
# The screen-saver mode under xscreensaver on a private Xvfb: activated, the saver's window
# shows the headless runner's picture pixel for pixel; deactivated, the program ends quietly
# (nothing on standard error, no X error) and the data file is as it was. xscreensaver runs no
# hacks as root, so as root the saver runs as nobody.
# Usage: xscreensaver_test.sh ZUDUZOZE ZUDUZOZE-SHOT
set -euo pipefail
# shellcheck source=x_server.sh
source "$(dirname "$0")/x_server.sh"
zuduzoze=$1
shot=$2
here=$(cd "$(dirname "$0")" && pwd)
skip() {
    # CI installs the packages: there a missing tool is a failure.
    if [ "${CI:-}" = true ]; then
        echo "FAIL: $*" >&2
        exit 1
    fi
    echo "SKIP: $*"
    exit 77
}
for tool in Xvfb xscreensaver xscreensaver-command xwd python3; do
    command -v "$tool" >/dev/null || skip "$tool is not installed"
done
scratch=$(mktemp -d)
chmod 755 "$scratch"
server=
saver=
cleanup() {
    [ -z "$saver" ] || kill "$saver" 2>/dev/null || true
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [ ! -s "$scratch/home/saver.log" ] || sed 's/^/  xscreensaver: /' "$scratch/home/saver.log" >&2
    exit 1
}
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    # A tree in a private home is out of nobody's reach: no package would change that.
    if ! "${as_user[@]}" test -x "$zuduzoze"; then
        echo "SKIP: run as root, and nobody, whom xscreensaver needs, cannot run $zuduzoze"
        exit 77
    fi
fi

start_xvfb
DISPLAY=$x_display
export DISPLAY

home="$scratch/home"
mkdir "$home"
cat >"$home/.xscreensaver" <<SETTINGS
timeout: 0:30:00
lock: False
mode: one
selected: 0
splash: False
fade: False
unfade: False
programs: "Zuduzoze" $zuduzoze --root \\n
SETTINGS
printf '\xe9\x07\x03\x00\x02\x00\x08\x00\x05\x00\x0a\x00' >"$home/zuduzoze.dat"
cp "$home/zuduzoze.dat" "$scratch/record"
[ ${#as_user[@]} -eq 0 ] || chown -R 65534:65534 "$home"
# Hacks start in the directory the saver runs in, whose data file they show.
(cd "$home" && HOME=$home XDG_CONFIG_HOME=$home/config exec "${as_user[@]}" xscreensaver \
    --no-splash >"$home/saver.log" 2>&1) &
saver=$!
saver_command() { HOME=$home "${as_user[@]}" xscreensaver-command "$@" >/dev/null 2>&1; }
for _ in $(seq 100); do
    saver_command -version && break
    sleep 0.1
done
saver_command -version || fail "xscreensaver did not start"
saver_command -activate || fail "xscreensaver-command -activate"

mkdir "$scratch/shot"
cp "$scratch/record" "$scratch/shot/zuduzoze.dat"
compared=
for _ in 1 2 3 4 5 6 7 8; do
    sleep 1
    xwd -root -silent >"$scratch/screen.xwd"
    (cd "$scratch/shot" && "$shot" --now "$(date '+%Y-%m-%d %H:%M:%S')" --png headless.png \
        >/dev/null) || fail "zuduzoze-shot"
    if compared=$(python3 "$here/screenshot_compare.py" "$scratch/screen.xwd" \
        "$scratch/shot/headless.png") && [[ "$compared" == "0 at "* ]]; then
        break
    fi
done
[[ "$compared" == "0 at "* ]] || fail "the saver's screen is not the headless runner's picture: $compared"

# The hack xscreensaver started: the process whose command line is the program and --root.
hack=
for entry in /proc/[0-9]*; do
    if [ "$({ tr '\0' ' ' <"$entry/cmdline"; } 2>/dev/null)" = "$zuduzoze --root " ]; then
        hack=${entry#/proc/}
    fi
done
[ -n "$hack" ] || fail "no hack is running"
# Deactivated, xscreensaver sends SIGTERM and destroys the window.
saver_command -deactivate || fail "xscreensaver-command -deactivate"
# Ended is gone or a zombie its parent has not reaped yet; a loaded machine gets ten seconds.
running() {
    local state
    state=$(sed 's/^.*) //' "/proc/$hack/stat" 2>/dev/null) || return 1
    [ "${state%% *}" != Z ]
}
for _ in $(seq 100); do
    running || break
    sleep 0.1
done
! running || fail "the program is still running after the deactivation"
sleep 0.5
! grep -q -e zuduzoze -e 'X Error' -e BadDrawable -e BadWindow "$home/saver.log" ||
    fail "the program or an X error spoke"
cmp -s "$home/zuduzoze.dat" "$scratch/record" || fail "the data file changed"
echo "under xscreensaver: the runner's picture ($compared), and a quiet end"
