# Sourced by the window's shell tests, which have made $scratch and define skip: starts an
# Xvfb of its own on a free display, and sets server (its process) and x_display (":N").
# shellcheck shell=bash disable=SC2034,SC2154
start_xvfb() {
    exec 3>"$scratch/display"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
    server=$!
    exec 3>&-
    for _ in $(seq 100); do
        [ -s "$scratch/display" ] && break
        sleep 0.05
    done
    [ -s "$scratch/display" ] || skip "Xvfb did not start"
    x_display=":$(cat "$scratch/display")"
}
