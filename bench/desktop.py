"""What the hand-run benchmarks share: a private desktop (Xvfb with a window manager), the
server's screen saver, what /proc tells about a process, data files, and the packages.
"""

import ctypes
import ctypes.util
import os
import select
import struct
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def install_packages():
    """The Debian packages the benchmarks run with (bench_packages in scripts/packages.sh)."""
    script = ('source scripts/packages.sh && scripts/install-deps.sh "to run the benchmarks" "${bench_packages[@]}"')
    if subprocess.run(["bash", "-c", script], cwd=ROOT).returncode != 0:
        sys.exit("the benchmark's packages are missing")


def build(source, build_dir, targets, options=()):
    subprocess.run(["cmake", "-S", source, "-B", build_dir, "-DCMAKE_BUILD_TYPE=RelWithDebInfo",
                    *options], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build_dir, "-j", str(min(8, os.cpu_count() or 2)),
                    "--target", *targets], check=True, stdout=subprocess.DEVNULL)


def data_file(year, month, day, hour, minute, second):
    """The 55 bytes of a data file that holds this start."""
    fields = struct.pack("<6h", year, month, day, hour, minute, second)
    return fields + b"\r\n[ZUDUZOZE.DAT ZAVURAD & Rizidadi]\x81\x40    \r\n"


class ScreenSaverInfo(ctypes.Structure):
    _fields_ = [("window", ctypes.c_ulong), ("state", ctypes.c_int), ("kind", ctypes.c_int),
                ("til_or_since", ctypes.c_ulong), ("idle", ctypes.c_ulong),
                ("event_mask", ctypes.c_ulong)]


SCREEN_SAVER_ON = 1


class Desktop:
    """A fresh Xvfb with openbox on it; a client connection for the screen saver."""

    def __init__(self, size="1920x1080x24"):
        read_end, write_end = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", size, "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 10
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                self.server.kill()
                sys.exit("Xvfb did not start")
            if select.select([read_end], [], [], 0.5)[0]:
                chunk = os.read(read_end, 16)
                if not chunk:
                    sys.exit("Xvfb did not start")
                number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.environment = dict(os.environ, DISPLAY=self.name)
        for variable in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            self.environment.pop(variable, None)
        # openbox runs its start-up command once it manages windows; a window mapped before
        # then may never be shown.
        self._ready = tempfile.mktemp(prefix="zuduzoze-desktop-ready-")
        self.window_manager = subprocess.Popen(
            ["openbox", "--startup", f"touch {self._ready}"], env=self.environment,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xss = ctypes.CDLL(ctypes.util.find_library("Xss") or "libXss.so.1")
        self._xlib.XOpenDisplay.restype = ctypes.c_void_p
        self._xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self._xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._xlib.XSetScreenSaver.argtypes = [ctypes.c_void_p] + [ctypes.c_int] * 4
        self._xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xss.XScreenSaverQueryInfo.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                                    ctypes.POINTER(ScreenSaverInfo)]
        self.connection = self._xlib.XOpenDisplay(self.name.encode())
        if not self.connection:
            self.close()
            sys.exit(f"cannot connect to Xvfb on {self.name}")
        self._wait_for_window_manager()

    def _wait_for_window_manager(self):
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if os.path.exists(self._ready):
                os.remove(self._ready)
                return
            time.sleep(0.02)
        self.close()
        sys.exit("openbox did not start on Xvfb")

    def server_pid(self):
        return self.server.pid

    def set_screen_saver_timeout(self, seconds):
        self._xlib.XSetScreenSaver(self.connection, seconds, 0, 0, 1)
        self._xlib.XSync(self.connection, 0)

    def screen_saver_on(self):
        info = ScreenSaverInfo()
        root = self._xlib.XDefaultRootWindow(self.connection)
        if not self._xss.XScreenSaverQueryInfo(self.connection, root, ctypes.byref(info)):
            return False
        return info.state == SCREEN_SAVER_ON

    def find_window(self, title, timeout=10):
        """The id of the visible window with exactly this title."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                    f"^{title}$"], env=self.environment, capture_output=True,
                                   text=True)
            if found.stdout.split():
                return found.stdout.split()[0]
            time.sleep(0.05)
        return None

    def minimise(self, window):
        """Asks the window manager to minimise the window; True once it is unmapped."""
        subprocess.run(["xdotool", "windowminimize", window], env=self.environment, check=True)
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            state = subprocess.run(["xwininfo", "-id", window], env=self.environment,
                                   capture_output=True, text=True).stdout
            if "IsUnMapped" in state:
                return True
            time.sleep(0.05)
        return False

    def close(self):
        if getattr(self, "connection", None):
            self._xlib.XCloseDisplay(self.connection)
            self.connection = None
        for process in (getattr(self, "window_manager", None), self.server):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


def cpu_seconds(pid):
    """CPU time of the whole process, every thread, to the nanosecond: the process's CPU clock
    (the tick counts of /proc/PID/stat are too coarse for a program that sleeps)."""
    return time.clock_gettime(((~pid) << 3) | 2)


def voluntary_switches(pid):
    """Voluntary context switches of all the process's threads: its wake-ups."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                for line in status:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except FileNotFoundError:
            pass
    return total


def status_mb(pid, field):
    """A memory figure of /proc/PID/status (VmHWM, VmRSS) in MB."""
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return float("nan")
