#!/usr/bin/env python3
"""What the real window program costs a desktop, beside the floor, the minimal SDL2 program
and xclock.

    bench/frugality/run [--seconds 20] [--runs 5] [--startups 11] [--zuduzoze PATH]
                        [--baseline PATH]
                        [--states visible,minimised,covered,warning,completion,wayland,screensaver]

Every measurement has a desktop of its own: a fresh Xvfb with openbox, and a fresh directory
(zuduzoze makes its data file there, so the stream trickles from the start of a span). The
programs are zuduzoze, the floor program beside this script (the same page changing the same
way, put by bare Xlib from shared memory with nothing but a flush: what showing it costs at the
least), the minimal SDL2 program beside it (the cheapest way to show it through SDL's window
surface) and xclock -update 1; with --baseline, another build of zuduzoze too (main before a
change, say). Their runs are interleaved, so load on the machine hits them all alike. The
states:

  visible     the window shown and left alone
  minimised   the window minimised through the window manager
  covered     the window under another one (xlogo) that fills the screen
  warning     zuduzoze's wrong-clock warning, held until a key (a start in 2100)
  completion  zuduzoze's completion screen, waiting for its key (a start in 2000)
  wayland     zuduzoze visible as a Wayland client only: on a weston the benchmark starts in
              a window of the Xvfb (its X11 backend, the pixman renderer); the server's
              figure is weston's and Xvfb's together
  screensaver zuduzoze --root, the screen-saver mode drawing on the root window

Over each run after the first two seconds (after minimising, two seconds after that) it reads
from /proc: the CPU time of the program (client) and of its X server (server), in per cent of
one core; the program's wake-ups a second (voluntary context switches of all its threads);
and its peak resident memory (VmHWM). Then, once a run, whether the server's screen saver
(timeout 2 s) starts while the window is visible. Last, --startups times each of zuduzoze and
the minimal program, interleaved: the time from the spawn to the first frame presented, which
both print with ZUDUZOZE_REPORT_FIRST_FRAME=1. Prints every figure, then medians, targets and
zuduzoze's total as a ratio to the floor, to the minimal program and to xclock.

Needs Debian's xvfb, openbox, x11-apps, x11-utils, xdotool and weston (bench_packages in
scripts/packages.sh); installs the missing ones when run as root, or says how.
"""

import argparse
import os
import re
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import desktop  # noqa: E402

SETTLE_SECONDS = 2.0
SAVER_TIMEOUT_SECONDS = 2
SAVER_WAIT_SECONDS = 8
FIRST_FRAME = re.compile(rb"first frame presented at monotonic ([0-9.]+) s")
STATES = ("visible", "minimised", "covered", "warning", "completion", "wayland", "screensaver")
# The states only zuduzoze has.
HELD_STATES = ("warning", "completion", "wayland", "screensaver")
# How the window is found: zuduzoze reports its first frame where there is no X title to look
# for.
UNTITLED_STATES = ("wayland", "screensaver")

TARGET_VISIBLE_PERCENT = 0.5
TARGET_VISIBLE_VS_FLOOR = 1.25
TARGET_VISIBLE_VS_MINIMAL = 0.8
TARGET_VISIBLE_WAKEUPS = 16.0
TARGET_IDLE_PERCENT = 0.05
TARGET_IDLE_WAKEUPS = 2.0
TARGET_RSS_MB = 24.0
TARGET_FIRST_FRAME_MS = 50.0
TARGET_WAYLAND_VS_X11 = 2.0
TARGET_SAVER_VS_WINDOW = 1.0


class Program:
    def __init__(self, name, command, title, reports_first_frame, ends_cleanly):
        self.name = name
        self.command = command
        self.title = title
        self.reports_first_frame = reports_first_frame
        self.ends_cleanly = ends_cleanly


def prepare_directory(directory, state):
    start = {"warning": (2100, 1, 1, 0, 0, 0), "completion": (2000, 1, 1, 0, 0, 0)}.get(state)
    if start:
        with open(os.path.join(directory, "zuduzoze.dat"), "wb") as data:
            data.write(desktop.data_file(*start))


class Running:
    """One program started on a desktop in a fresh directory, its standard error read."""

    def __init__(self, program, screen, state, environment=None, arguments=()):
        self.program = program
        self.directory = tempfile.TemporaryDirectory(prefix="zuduzoze-frugality-")
        prepare_directory(self.directory.name, state)
        environment = dict(environment or screen.environment, ZUDUZOZE_REPORT_FIRST_FRAME="1")
        environment.setdefault("XDG_RUNTIME_DIR", self.directory.name)
        environment.setdefault("XDG_CONFIG_HOME", self.directory.name)
        self.first_frame = None
        self.stderr = []
        self.spawned = time.monotonic()
        self.process = subprocess.Popen(list(program.command) + list(arguments),
                                        cwd=self.directory.name,
                                        env=environment, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.frame_seen = threading.Event()
        self.reader = threading.Thread(target=self._read_errors, daemon=True)
        self.reader.start()

    def _read_errors(self):
        for line in self.process.stderr:
            self.stderr.append(line)
            match = FIRST_FRAME.search(line)
            if match and self.first_frame is None:
                self.first_frame = float(match.group(1)) - self.spawned
                self.frame_seen.set()

    def alive_or_exit(self):
        if self.process.poll() is not None:
            errors = b"".join(self.stderr).decode(errors="replace")
            sys.exit(f"{self.program.name} ended early: {errors}")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        status = self.process.wait(timeout=10)
        self.reader.join(timeout=5)
        self.directory.cleanup()
        if self.program.ends_cleanly and status != 0:
            sys.exit(f"{self.program.name} ended with status {status} on SIGTERM")


class Weston:
    """A weston on the desktop's X server, in a runtime directory of its own."""

    def __init__(self, screen):
        self.runtime = tempfile.TemporaryDirectory(prefix="zuduzoze-weston-")
        os.chmod(self.runtime.name, 0o700)
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--socket=wl-bench",
             "--idle-time=0", "--width=1920", "--height=1080"],
            env=dict(screen.environment, XDG_RUNTIME_DIR=self.runtime.name),
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not os.path.exists(os.path.join(self.runtime.name, "wl-bench")):
            if time.monotonic() > deadline or self.process.poll() is not None:
                self.close()
                sys.exit("weston did not start on the Xvfb")
            time.sleep(0.05)
        # The client sees Wayland only.
        self.environment = {k: v for k, v in screen.environment.items() if k != "DISPLAY"}
        self.environment.update(XDG_RUNTIME_DIR=self.runtime.name, WAYLAND_DISPLAY="wl-bench")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=5)
        self.runtime.cleanup()


def measure(program, state, seconds):
    with desktop.Desktop() as screen:
        weston = Weston(screen) if state == "wayland" else None
        running = Running(program, screen, state, weston.environment if weston else None,
                          ["--root"] if state == "screensaver" else ())
        try:
            if state in UNTITLED_STATES:
                if not running.frame_seen.wait(timeout=10):
                    running.alive_or_exit()
                    sys.exit(f"{program.name} reported no first frame in the {state} state")
            else:
                window = screen.find_window(program.title)
                if window is None:
                    running.alive_or_exit()
                    sys.exit(f"{program.name} showed no window")
            time.sleep(SETTLE_SECONDS)
            if state == "minimised":
                if not screen.minimise(window):
                    sys.exit(f"the window manager did not minimise {program.name}")
                time.sleep(SETTLE_SECONDS)
            if state == "covered":
                cover = subprocess.Popen(["xlogo", "-geometry", "1920x1080+0+0"],
                                         env=screen.environment, stderr=subprocess.DEVNULL)
                if screen.find_window("xlogo") is None:
                    sys.exit("xlogo showed no window to cover the program with")
                time.sleep(SETTLE_SECONDS)
            running.alive_or_exit()
            client = running.process.pid
            servers = [screen.server_pid()] + ([weston.process.pid] if weston else [])

            def server_seconds():
                return sum(desktop.cpu_seconds(pid) for pid in servers)

            before = (desktop.cpu_seconds(client), server_seconds(),
                      desktop.voluntary_switches(client), time.monotonic(),
                      desktop.cpu_seconds(servers[-1]))
            time.sleep(max(1.0, seconds - SETTLE_SECONDS))
            running.alive_or_exit()
            after = (desktop.cpu_seconds(client), server_seconds(),
                     desktop.voluntary_switches(client), time.monotonic(),
                     desktop.cpu_seconds(servers[-1]))
            rss = desktop.status_mb(client, "VmHWM")
        finally:
            running.stop()
            if weston:
                weston.close()
            if state == "covered":
                cover.terminate()
                cover.wait()
    wall = after[3] - before[3]
    return {
        "client": 100 * (after[0] - before[0]) / wall,
        "server": 100 * (after[1] - before[1]) / wall,
        "total": 100 * (after[0] - before[0] + after[1] - before[1]) / wall,
        "wakeups": (after[2] - before[2]) / wall,
        "rss": rss,
        # weston's share of the server's figure on Wayland, Xvfb's elsewhere.
        "compositor": 100 * (after[4] - before[4]) / wall,
    }


def screen_saver_starts(program):
    with desktop.Desktop() as screen:
        running = Running(program, screen, "visible")
        try:
            if screen.find_window(program.title) is None:
                running.alive_or_exit()
                sys.exit(f"{program.name} showed no window")
            # The server has been idle since it started: a timeout set at once would start
            # the saver before the program has had a chance to hold it off.
            time.sleep(SETTLE_SECONDS)
            screen.set_screen_saver_timeout(SAVER_TIMEOUT_SECONDS)
            deadline = time.monotonic() + SAVER_WAIT_SECONDS
            while not screen.screen_saver_on() and time.monotonic() < deadline:
                time.sleep(0.1)
            started = screen.screen_saver_on()
            running.alive_or_exit()
        finally:
            running.stop()
    return started


def first_frame_ms(program):
    with desktop.Desktop() as screen:
        running = Running(program, screen, "visible")
        try:
            if not running.frame_seen.wait(timeout=10):
                running.alive_or_exit()
                sys.exit(f"{program.name} reported no first frame")
        finally:
            running.stop()
    return 1000 * running.first_frame


MISSED = []


def verdict(ok):
    """The word after a target's figures; a missed one makes the exit status 1."""
    if not ok:
        MISSED.append(1)
    return "ok" if ok else "MISSED"


# A fresh desktop's start and end, about, beside each measurement's own time.
DESKTOP_SECONDS = 1.0


def estimated_minutes(arguments):
    ours = 2 if arguments.baseline else 1
    programs = ours + 3
    per_run = 0.0
    for state in arguments.states:
        runs = ours if state in HELD_STATES else programs
        extra = SETTLE_SECONDS if state in ("minimised", "covered") else 0
        per_run += runs * (arguments.seconds + extra + DESKTOP_SECONDS)
    per_run += programs * (SETTLE_SECONDS + SAVER_WAIT_SECONDS + DESKTOP_SECONDS)
    startups = arguments.startups * (ours + 1) * DESKTOP_SECONDS
    return (arguments.runs * per_run + startups) / 60


def ratio(ours, theirs):
    return f"{ours / theirs:6.2f}x" if theirs > 0 else "    n/a"


# The window's title, a pattern: the name, then the span passed once the count is known (a
# build from before the title told it shows the name alone).
ZUDUZOZE_TITLE = "Zuduzoze( - .*)?"
YARDSTICKS = ("floor", "minimal", "xclock")
# zuduzoze and, with --baseline, the build it is compared with.
OURS = ("zuduzoze", "baseline")


def report(results, saver, startups, arguments):
    def median(name, state, key):
        figures = results.get((name, state), [])
        return statistics.median(f[key] for f in figures) if figures else None

    def yardstick_total(name, state):
        return median(name, state if state not in HELD_STATES else "visible", "total") or 0

    print(f"\nmedians of {arguments.runs} runs of {arguments.seconds:g} s, each on a fresh "
          f"Xvfb 1920x1080x24 with openbox (CPU in % of one core):")
    print(f"  {'program':9} {'state':10} {'client':>7} {'server':>7} {'total':>7} "
          f"{'wake/s':>7} {'RSS MB':>7}   total vs floor, vs minimal, vs xclock")
    for state in arguments.states:
        for name in OURS + YARDSTICKS:
            if median(name, state, "total") is None:
                continue
            cells = [median(name, state, key) for key in
                     ("client", "server", "total", "wakeups", "rss")]
            line = (f"  {name:9} {state:10} {cells[0]:7.3f} {cells[1]:7.3f} {cells[2]:7.3f} "
                    f"{cells[3]:7.1f} {cells[4]:7.1f}")
            if name in OURS:
                line += "   " + " ".join(ratio(cells[2], yardstick_total(yardstick, state))
                                         for yardstick in YARDSTICKS)
            print(line)
    print("\ntargets for zuduzoze:")
    for state in arguments.states:
        total = median("zuduzoze", state, "total")
        if total is None:
            continue
        wakeups = median("zuduzoze", state, "wakeups")
        if state in ("wayland", "screensaver"):
            window = median("zuduzoze", "visible", "total")
            limit, against = ((TARGET_WAYLAND_VS_X11, "the X11 window's")
                              if state == "wayland" else (TARGET_SAVER_VS_WINDOW, "the window's"))
            if state == "wayland":
                print(f"  wayland: of the server's {median('zuduzoze', state, 'server'):.3f} %, "
                      f"weston {median('zuduzoze', state, 'compositor'):.3f} %")
            if window:
                print(f"  {state}: client + server {total:.3f} %, {total / window:.2f}x "
                      f"{against} {window:.3f} % <= {limit:g}x, {wakeups:.1f} wake-ups/s  "
                      f"{verdict(total <= limit * window)}")
            else:
                print(f"  {state}: client + server {total:.3f} %, {wakeups:.1f} wake-ups/s "
                      "(add the visible state to compare)")
        elif state == "visible":
            floor = yardstick_total("floor", state)
            minimal = yardstick_total("minimal", state)
            print(f"  visible: client + server {total:.3f} % <= {TARGET_VISIBLE_PERCENT} %  "
                  f"{verdict(total <= TARGET_VISIBLE_PERCENT)}")
            if floor > 0:
                print(f"  visible: {total / floor:.2f}x the floor <= {TARGET_VISIBLE_VS_FLOOR:g}x  "
                      f"{verdict(total <= TARGET_VISIBLE_VS_FLOOR * floor)}")
            if minimal > 0:
                print(f"  visible: {total / minimal:.2f}x the minimal program <= "
                      f"{TARGET_VISIBLE_VS_MINIMAL:g}x  "
                      f"{verdict(total <= TARGET_VISIBLE_VS_MINIMAL * minimal)}")
            print(f"  visible: {wakeups:.1f} wake-ups/s <= {TARGET_VISIBLE_WAKEUPS:g}  "
                  f"{verdict(wakeups <= TARGET_VISIBLE_WAKEUPS)}")
        else:
            ok = total <= TARGET_IDLE_PERCENT and wakeups <= TARGET_IDLE_WAKEUPS
            note = " (where the desktop tells a covered window)" if state == "covered" else ""
            print(f"  {state}: client + server {total:.3f} % <= {TARGET_IDLE_PERCENT} %, "
                  f"{wakeups:.1f} wake-ups/s <= {TARGET_IDLE_WAKEUPS:g}  {verdict(ok)}{note}")
    rss = max((median("zuduzoze", s, "rss") or 0) for s in arguments.states)
    print(f"  peak RSS {rss:.1f} MB <= {TARGET_RSS_MB:g} MB  {verdict(rss <= TARGET_RSS_MB)}")
    if startups.get("zuduzoze"):
        ours = statistics.median(startups["zuduzoze"])
        theirs = statistics.median(startups["minimal"])
        before = (f", baseline {statistics.median(startups['baseline']):.1f} ms"
                  if startups.get("baseline") else "")
        print(f"  first frame {ours:.1f} ms <= {TARGET_FIRST_FRAME_MS:g} ms "
              f"{verdict(ours <= TARGET_FIRST_FRAME_MS)}  (minimal {theirs:.1f} ms{before}, "
              f"{arguments.startups} starts each)")
    for name, started in saver.items():
        counts = f"{sum(started)} of {len(started)} runs"
        print(f"  screen saver starts beside {name}: {counts}"
              + (f"  {verdict(all(started))}" if name == "zuduzoze" else ""))


def main():
    parser = argparse.ArgumentParser(prog="bench/frugality/run",
                                     description=__doc__.splitlines()[0])
    parser.add_argument("--seconds", type=float, default=20)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--startups", type=int, default=11)
    parser.add_argument("--zuduzoze", help="the program to measure (default: build it)")
    parser.add_argument("--baseline", help="another build of zuduzoze to measure beside it")
    parser.add_argument("--states", default=",".join(STATES),
                        help="a comma-separated choice of " + ", ".join(STATES))
    arguments = parser.parse_args()
    arguments.states = [s for s in arguments.states.split(",") if s]
    if any(s not in STATES for s in arguments.states):
        sys.exit("--states takes " + ", ".join(STATES))
    if arguments.seconds <= SETTLE_SECONDS:
        sys.exit(f"--seconds must exceed {SETTLE_SECONDS}")

    print(f"This takes about {estimated_minutes(arguments):.0f} minutes; --runs, --seconds, "
          "--startups and --states make it shorter.", flush=True)
    desktop.install_packages()
    yardstick_dir = os.path.join(desktop.ROOT, "build", "frugality-yardstick")
    desktop.build(os.path.join(desktop.ROOT, "bench", "frugality"), yardstick_dir,
                  ["minimal-window", "floor-window"])
    path = os.path.abspath(arguments.zuduzoze) if arguments.zuduzoze else None
    if path is None:
        program_dir = os.path.join(desktop.ROOT, "build", "frugality")
        desktop.build(desktop.ROOT, program_dir, ["zuduzoze"], ["-DZUDUZOZE_BUILD_TESTS=OFF"])
        path = os.path.join(program_dir, "bin", "zuduzoze")
    programs = [Program("zuduzoze", [path], ZUDUZOZE_TITLE, True, True)]
    if arguments.baseline:
        programs.append(Program("baseline", [os.path.abspath(arguments.baseline)], ZUDUZOZE_TITLE,
                                True, True))
    programs += [
        Program("floor", [os.path.join(yardstick_dir, "floor-window")], "Floor", False, True),
        Program("minimal", [os.path.join(yardstick_dir, "minimal-window")], "Minimal", True,
                True),
        Program("xclock", ["xclock", "-update", "1"], "xclock", False, False),
    ]

    results = {}
    saver = {program.name: [] for program in programs}
    for run in range(arguments.runs):
        for state in arguments.states:
            for program in programs:
                if state in HELD_STATES and program.name not in OURS:
                    continue
                # A build from before the screen-saver mode would refuse --root.
                if state == "screensaver" and program.name == "baseline":
                    continue
                figures = measure(program, state, arguments.seconds)
                results.setdefault((program.name, state), []).append(figures)
                print(f"run {run + 1} {program.name:9} {state:10} client {figures['client']:6.3f} "
                      f"% server {figures['server']:6.3f} %  {figures['wakeups']:6.1f} wake-ups/s"
                      f"  rss {figures['rss']:5.1f} MB", flush=True)
        for program in programs:
            started = screen_saver_starts(program)
            saver[program.name].append(started)
            print(f"run {run + 1} {program.name:9} screen saver "
                  f"{'starts' if started else 'never starts'}", flush=True)

    timed = [program for program in programs if program.reports_first_frame]
    startups = {program.name: [] for program in timed}
    for start in range(arguments.startups):
        for program in timed:
            startups[program.name].append(first_frame_ms(program))
        print(f"start {start + 1}: first frame "
              + ", ".join(f"{name} {times[-1]:6.1f} ms" for name, times in startups.items()),
              flush=True)

    report(results, saver, startups, arguments)
    if MISSED:
        sys.exit(f"zuduzoze missed {len(MISSED)} of its targets (MISSED above)")


if __name__ == "__main__":
    main()
