#!/usr/bin/env python3
"""Ten faked years of the real window in a few minutes, and what a person would notice.

    bench/soak [--minutes 5] [--zuduzoze PATH] [--shot PATH] [--keep DIR]

Runs zuduzoze on a desktop of its own (Xvfb with openbox) with its wall clock faked by
libfaketime from a timestamp file that is rewritten every 0.2 s, so ten years pass in about
--minutes; the tick and the frames keep the real monotonic clock. The data file holds a start
at 2016-01-01 00:00:00. About once a second it takes a screenshot of the window and samples
the resident memory and the CPU time of the program and of its X server, and checks:

  the count only moves forward   the elapsed values read off the screen never go back
  the sand follows the days      the hourglass (outside the stream's column) is what
                                 zuduzoze-shot draws for a start at the moment on the screen
  memory stays flat              resident memory at the end is within 1 MB of the start's
  the completion screen          at ten years the whole screen (outside the stream's column)
                                 is zuduzoze-shot's at exactly ten years, and stays
  exit 0 after a key             a key typed then ends the program with status 0

--keep saves a screenshot every 30 samples and the last one as PNG files in DIR. Exits 1 when
a check fails. Needs Debian's xvfb, openbox, x11-apps, x11-utils, xdotool and libfaketime
(bench_packages in scripts/packages.sh); installs the missing ones when run as root, or says
how.
"""

import argparse
import datetime
import glob
import os
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
import desktop  # noqa: E402
import screen_images  # noqa: E402

WIDTH, HEIGHT = 640, 400
START = datetime.datetime(2016, 1, 1, 0, 0, 0)
TEN_YEARS = datetime.datetime(2026, 1, 1, 0, 0, 0)
WRITE_PERIOD_SECONDS = 0.2
STREAM_COLUMN = 234
# The hourglass and the speckles around it.
GLASS_LEFT, GLASS_RIGHT, GLASS_TOP, GLASS_BOTTOM = 130, 340, 40, 380
VALUE_ROWS = range(14, 20)
VALUE_COLUMNS = range(50, 57)
RSS_GROWTH_LIMIT_MB = 1.0
SAMPLE_TRIES = 5


def read_png_rgb(path):
    """A 640x400 8-bit RGB PNG, as zuduzoze-shot writes it, as RGB bytes."""
    width, height, channels, rows = screen_images.read_png(path)
    if (width, height, channels) != (WIDTH, HEIGHT, 3):
        sys.exit(f"{path}: not a 640x400 RGB picture")
    return b"".join(rows)


def write_png_rgb(path, rgb):
    raw = b"".join(b"\0" + rgb[y * WIDTH * 3:(y + 1) * WIDTH * 3] for y in range(HEIGHT))

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    with open(path, "wb") as file:
        file.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", WIDTH, HEIGHT,
                                                                      8, 2, 0, 0, 0)) +
                   chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def screenshot(screen, window):
    """The 640x400 picture the window shows, as RGB bytes, its whole-number scale undone; None
    when the window cannot be read."""
    taken = subprocess.run(["xwd", "-silent", "-id", window], env=screen.environment,
                           capture_output=True)
    if taken.returncode != 0:
        return None
    try:
        width, height, _, rows = screen_images.parse_xwd(taken.stdout)
    except ValueError as error:
        sys.exit(str(error))
    scale = min(width // WIDTH, height // HEIGHT)
    if scale < 1:
        return None
    left, top = (width - WIDTH * scale) // 2, (height - HEIGHT * scale) // 2
    rgb = bytearray(WIDTH * HEIGHT * 3)
    for y in range(HEIGHT):
        row = rows[top + y * scale]
        for x in range(WIDTH):
            at = (left + x * scale) * 3
            rgb[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3] = row[at:at + 3]
    return bytes(rgb)


def cell_mask(rgb, row, column):
    """Where a text cell (from 1, 1) is not black: a character's strokes over black."""
    x0, y0 = (column - 1) * 8, (row - 1) * 16
    return tuple(rgb[((y0 + y) * WIDTH + x0 + x) * 3:((y0 + y) * WIDTH + x0 + x) * 3 + 3] !=
                 b"\0\0\0" for y in range(16) for x in range(8))


class Shots:
    """zuduzoze-shot for the same data file: reference screens and pages, the digits' glyphs
    and the colours the window shows the page's colour numbers in."""

    def __init__(self, program, data):
        self.program = program
        self.directory = tempfile.mkdtemp(prefix="zuduzoze-soak-shot-")
        with open(os.path.join(self.directory, "zuduzoze.dat"), "wb") as file:
            file.write(data)
        self.glyphs = {}
        self.colour_numbers = {}
        # Between them these values show every digit.
        for elapsed in ((1, 2, 3, 4, 56, 7), (0, 8, 9, 10, 0, 0)):
            moment = moment_for(elapsed)
            rgb, page = self.screen_at(moment), self.page_at(moment)
            for row, value in zip(VALUE_ROWS, elapsed):
                text = f"{value:>{len(VALUE_COLUMNS)}}"
                for column, character in zip(VALUE_COLUMNS, text):
                    self.glyphs[cell_mask(rgb, row, column)] = character
            for y in range(GLASS_TOP, GLASS_BOTTOM + 1):
                for x in range(GLASS_LEFT, GLASS_RIGHT + 1):
                    at = y * WIDTH + x
                    self.colour_numbers[rgb[at * 3:at * 3 + 3]] = page[at]

    def run(self, moment, option, name):
        path = os.path.join(self.directory, name)
        subprocess.run([self.program, "--now", moment.strftime("%Y-%m-%d %H:%M:%S"), option,
                        path], cwd=self.directory, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL)
        return path

    def screen_at(self, moment):
        return read_png_rgb(self.run(moment, "--png", "shot.png"))

    def page_at(self, moment):
        with open(self.run(moment, "--page", "page.raw"), "rb") as file:
            return file.read()

    def glass_differs(self, rgb, page):
        """Pixels of the hourglass, outside the stream's column, where the screen does not
        show the page's colour."""
        count = 0
        for y in range(GLASS_TOP, GLASS_BOTTOM + 1):
            for x in range(GLASS_LEFT, GLASS_RIGHT + 1):
                at = y * WIDTH + x
                if x != STREAM_COLUMN and \
                        self.colour_numbers.get(rgb[at * 3:at * 3 + 3]) != page[at]:
                    count += 1
        return count

    def read_elapsed(self, rgb):
        """Years to seconds as the panel shows them; None when a cell is no known glyph."""
        values = []
        for row in VALUE_ROWS:
            text = ""
            for column in VALUE_COLUMNS:
                character = self.glyphs.get(cell_mask(rgb, row, column))
                if character is None:
                    return None
                text += character
            if not text.strip().isdigit():
                return None
            values.append(int(text))
        return tuple(values)

    def close(self):
        shutil.rmtree(self.directory, ignore_errors=True)


def moment_for(elapsed):
    """The clock reading at which a start on 2016-01-01 00:00:00 shows these values: with the
    start on the first of a month at midnight no field borrows."""
    years, months, days, hours, minutes, seconds = elapsed
    return datetime.datetime(START.year + years, START.month + months, START.day + days, hours,
                             minutes, seconds)


def differing(rgb, reference):
    """Pixels outside the stream's column where two screens differ."""
    count = 0
    for y in range(HEIGHT):
        for x0, x1 in ((0, STREAM_COLUMN - 1), (STREAM_COLUMN + 1, WIDTH - 1)):
            a = rgb[(y * WIDTH + x0) * 3:(y * WIDTH + x1 + 1) * 3]
            b = reference[(y * WIDTH + x0) * 3:(y * WIDTH + x1 + 1) * 3]
            if a != b:
                count += sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3))
    return count


class FakedClock:
    """The timestamp file libfaketime reads: the clock jumps every 0.2 s, frozen between."""

    def __init__(self, path, minutes):
        self.path = path
        span = (TEN_YEARS - START).total_seconds()
        self.step = datetime.timedelta(seconds=span * WRITE_PERIOD_SECONDS / (minutes * 60))
        self.now = START
        self.end = TEN_YEARS + datetime.timedelta(days=2)
        self.write()
        self.stopping = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)

    def write(self):
        temporary = self.path + ".new"
        with open(temporary, "w") as file:
            file.write(self.now.strftime("%Y-%m-%d %H:%M:%S") + "\n")
        os.replace(temporary, self.path)

    def run(self):
        while not self.stopping.wait(WRITE_PERIOD_SECONDS) and self.now < self.end:
            self.now = min(self.now + self.step, self.end)
            self.write()


def faketime_library():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + \
        glob.glob("/usr/lib/faketime/libfaketime.so.1")
    if not found:
        sys.exit("libfaketime is not installed (the libfaketime package)")
    return found[0]


def build_programs(arguments):
    if arguments.zuduzoze and arguments.shot:
        return os.path.abspath(arguments.zuduzoze), os.path.abspath(arguments.shot)
    build_dir = os.path.join(desktop.ROOT, "build", "soak")
    desktop.build(desktop.ROOT, build_dir, ["zuduzoze", "zuduzoze-shot"],
                  ["-DZUDUZOZE_BUILD_TESTS=OFF"])
    host = os.path.join(build_dir, "bin")
    return (os.path.abspath(arguments.zuduzoze or os.path.join(host, "zuduzoze")),
            os.path.abspath(arguments.shot or os.path.join(host, "zuduzoze-shot")))


class Soak:
    def __init__(self, arguments):
        self.arguments = arguments
        self.failures = []
        self.samples = []
        self.sand_misses = 0
        self.sand_checks = 0
        self.completion_matched = False

    def fail(self, what):
        print("FAILED: " + what, flush=True)
        self.failures.append(what)

    def keep(self, rgb, name):
        if self.arguments.keep:
            os.makedirs(self.arguments.keep, exist_ok=True)
            write_png_rgb(os.path.join(self.arguments.keep, name), rgb)

    def sample(self, screen, window, shots):
        """One look at the screen: the elapsed values and the hourglass that goes with them.
        A look that falls between the tick's text and the new day's picture is taken again."""
        for _ in range(SAMPLE_TRIES):
            rgb = screenshot(screen, window)
            elapsed = shots.read_elapsed(rgb) if rgb else None
            if elapsed is None:
                time.sleep(0.05)
                continue
            off = shots.glass_differs(rgb, shots.page_at(moment_for(elapsed)))
            if off == 0 or elapsed[0] == 10:
                return rgb, elapsed, off
            time.sleep(0.05)
        return rgb, elapsed, None if elapsed is None else off

    def run(self, zuduzoze, shot):
        data = desktop.data_file(START.year, START.month, START.day, 0, 0, 0)
        shots = Shots(shot, data)
        directory = tempfile.mkdtemp(prefix="zuduzoze-soak-")
        with open(os.path.join(directory, "zuduzoze.dat"), "wb") as file:
            file.write(data)
        clock = FakedClock(os.path.join(directory, "faked-time"), self.arguments.minutes)
        try:
            with desktop.Desktop() as screen:
                environment = dict(screen.environment, LD_PRELOAD=faketime_library(),
                                   FAKETIME_TIMESTAMP_FILE=clock.path, FAKETIME_NO_CACHE="1",
                                   FAKETIME_DONT_FAKE_MONOTONIC="1")
                environment.setdefault("XDG_RUNTIME_DIR", directory)
                process = subprocess.Popen([zuduzoze], cwd=directory, env=environment,
                                           stdin=subprocess.DEVNULL, stderr=subprocess.PIPE)
                try:
                    self.watch(screen, process, shots, clock)
                finally:
                    if process.poll() is None:
                        process.kill()
                        process.wait()
        finally:
            clock.stopping.set()
            shots.close()
            shutil.rmtree(directory, ignore_errors=True)

    def watch(self, screen, process, shots, clock):
        # The title tells the span passed after the name.
        window = screen.find_window("Zuduzoze( - .*)?")
        if window is None:
            sys.exit("zuduzoze showed no window: " + process.stderr.read().decode())
        client, server = process.pid, screen.server_pid()
        started = time.monotonic()
        cpu_start = (desktop.cpu_seconds(client), desktop.cpu_seconds(server))
        clock.thread.start()
        deadline = started + self.arguments.minutes * 60 * 1.5 + 60
        last = None
        completion = None
        while time.monotonic() < deadline:
            if process.poll() is not None:
                self.fail(f"zuduzoze ended by itself with status {process.returncode}")
                return
            rgb, elapsed, off = self.sample(screen, window, shots)
            rss = desktop.status_mb(client, "VmRSS")
            self.samples.append((time.monotonic() - started, rss, elapsed))
            if elapsed is None:
                self.fail("the panel's values could not be read")
                continue
            if last is not None and elapsed < last:
                self.fail(f"the count went back from {last} to {elapsed}")
            last = elapsed
            if elapsed[0] < 10:
                self.sand_checks += 1
                if off:
                    self.sand_misses += 1
                    self.fail(f"at {elapsed} the hourglass differs in {off} pixels from a start")
            if len(self.samples) % 30 == 1:
                print(f"{self.samples[-1][0]:6.1f} s  faked {clock.now:%Y-%m-%d}  elapsed "
                      f"{elapsed}  rss {rss:5.1f} MB", flush=True)
                self.keep(rgb, f"soak-{len(self.samples):04d}.png")
            if elapsed[0] == 10:
                completion = rgb
                break
            time.sleep(max(0.0, 1.0 - (time.monotonic() - started) % 1.0))
        wall = time.monotonic() - started
        cpu = ((desktop.cpu_seconds(client) - cpu_start[0]) / wall * 100,
               (desktop.cpu_seconds(server) - cpu_start[1]) / wall * 100)
        if completion is None:
            self.fail("ten years never came within the time allowed")
            return
        self.check_completion(screen, window, shots, completion)
        self.keep(completion, "soak-completion.png")
        self.check_memory()
        subprocess.run(["xdotool", "key", "--window", window, "space"], env=screen.environment)
        try:
            status = process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            status = None
        if status != 0:
            self.fail(f"a key on the completion screen gave status {status}, not 0")
        self.summary(wall, cpu, status)

    def check_completion(self, screen, window, shots, rgb):
        reference = shots.screen_at(TEN_YEARS)
        off = differing(rgb, reference)
        # The completion screen is drawn just after the tick that reaches ten years.
        for _ in range(SAMPLE_TRIES):
            if off == 0:
                break
            time.sleep(0.1)
            rgb = screenshot(screen, window)
            off = differing(rgb, reference)
        if off:
            self.fail(f"at ten years the screen differs in {off} pixels from a start at ten years")
            return
        time.sleep(3)
        later = screenshot(screen, window)
        if later is None or differing(later, reference):
            self.fail("the completion screen did not stay as it was")
            return
        self.completion_matched = True

    def check_memory(self):
        rss = [sample[1] for sample in self.samples]
        tenth = max(1, len(rss) // 10)
        self.rss_start, self.rss_end = max(rss[:tenth]), max(rss[-tenth:])
        if self.rss_end - self.rss_start > RSS_GROWTH_LIMIT_MB:
            self.fail(f"resident memory grew from {self.rss_start:.1f} to {self.rss_end:.1f} MB")

    def summary(self, wall, cpu, status):
        rss = [sample[1] for sample in self.samples]
        print(f"\n{len(self.samples)} samples over {wall:.0f} s (ten faked years); "
              f"CPU client {cpu[0]:.2f} %, server {cpu[1]:.2f} % of one core")
        print(f"  resident memory: first tenth {self.rss_start:.1f} MB, last tenth "
              f"{self.rss_end:.1f} MB, median {statistics.median(rss):.1f}, max {max(rss):.1f}")
        print(f"  the sand matched a start at the moment shown in "
              f"{self.sand_checks - self.sand_misses} of {self.sand_checks} samples")
        print(f"  the completion screen was a start's at exactly ten years: "
              f"{'yes' if self.completion_matched else 'no'}; exit status after a key: {status}")


def main():
    parser = argparse.ArgumentParser(prog="bench/soak", description=__doc__.splitlines()[0])
    parser.add_argument("--minutes", type=float, default=5)
    parser.add_argument("--zuduzoze", help="the window program (default: build it)")
    parser.add_argument("--shot", help="the headless runner (default: build it)")
    parser.add_argument("--keep", help="a folder for screenshots")
    arguments = parser.parse_args()
    desktop.install_packages()
    zuduzoze, shot = build_programs(arguments)
    soak = Soak(arguments)
    soak.run(zuduzoze, shot)
    if soak.failures:
        print(f"\nsoak FAILED: {len(soak.failures)} failed checks")
        sys.exit(1)
    print("\nsoak passed: memory flat, the count only forward, the sand followed the days, "
          "completion at ten years, exit 0 after a key")


if __name__ == "__main__":
    main()
