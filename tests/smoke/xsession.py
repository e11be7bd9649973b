"""A private X server and the few things done to windows on it: start a program, find
its windows, take screenshots, click. Only the standard library, Xvfb, xdotool,
xwininfo and ImageMagick's import are used.

Every wait is a bounded poll; every process started here is tied to this one
(PR_SET_PDEATHSIG), so nothing outlives a run that is killed from outside.
"""

import ctypes
import os
import re
import select
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """For preexec_fn: the child is killed when this process ends."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGKILL)


class Failed(Exception):
    """A check of the real program failed; the message says what, and where its picture is."""


def require(failures, shot, artifacts, name):
    """Raises Failed with the failures when there are any, after saving the screenshot
    (an image, or a Client of one) as artifacts/name."""
    if failures:
        os.makedirs(artifacts, exist_ok=True)
        path = os.path.join(artifacts, name)
        getattr(shot, "image", shot).save_png(path)
        raise Failed("\n".join(failures[:40] + ["screenshot: " + path]))


def wait_until(probe, timeout, interval=0.05):
    """Calls probe() until it returns something truthy; that value, or None after timeout s."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def written(file):
    """What a child has written so far to `file`, the temporary file it was given as its
    stderr. Read with pread: the child shares the file's offset, so a seek back to its start
    here would make the child's next lines land over its first ones."""
    fd = file.fileno()
    return os.pread(fd, os.fstat(fd).st_size, 0).decode("utf-8", "replace")


def rerun_in_dbus_session(env, timeout, drop=()):
    """Runs this script again under dbus-run-session with `env`, stripped of the caller's
    session and accessibility bus addresses (and of `drop`), so that the buses it starts
    are nobody else's; its exit status."""
    env = dict(env)
    for name in ("DBUS_SESSION_BUS_ADDRESS", "AT_SPI_BUS_ADDRESS") + tuple(drop):
        env.pop(name, None)
    return subprocess.run(["dbus-run-session", "--", sys.executable] + sys.argv, env=env,
                          timeout=timeout).returncode


def _stop(process, grace=5):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(grace)


# FIRST-LAST: the display numbers the servers may take, the first free one of them, where
# the lowest free number of all could be another job's on the same machine.
DISPLAY_RANGE = "TAVRELO_X_DISPLAYS"


def display_range(text):
    first, _, last = text.partition("-")
    if not (first.isdigit() and last.isdigit() and int(first) <= int(last)):
        raise RuntimeError("%s=%r is not FIRST-LAST, two display numbers" % (DISPLAY_RANGE, text))
    return list(range(int(first), int(last) + 1))


class XServer:
    """Xvfb on the lowest free display number (-displayfd), on the first free one of the
    range TAVRELO_X_DISPLAYS when it is set, or on `number`; black root, no window
    manager; optionally a desktop font DPI (Xft.dpi) in the root window's resources."""

    def __init__(self, size="1024x768x24", timeout=15, xft_dpi=None, locale="C.UTF-8",
                 number=None):
        self.size = size
        self.xft_dpi = xft_dpi
        self.locale = locale
        self.timeout = timeout
        self.number = number
        self.process = None
        self.display = None

    def _start(self, number):
        """Xvfb on display `number` (None: the lowest free one); its display number as
        reported, or RuntimeError."""
        read_end, write_end = os.pipe()
        try:
            self.process = subprocess.Popen(
                ["Xvfb"] + ([":%d" % number] if number is not None else []) +
                ["-displayfd", str(write_end), "-screen", "0", self.size,
                 "-nolisten", "tcp", "-br", "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                preexec_fn=die_with_parent)
            os.close(write_end)
            write_end = -1
            reported = b""
            deadline = time.monotonic() + self.timeout
            while not reported.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    raise RuntimeError("Xvfb did not report a display within %ss" % self.timeout)
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise RuntimeError("Xvfb ended before it reported a display")
                reported += chunk
        except BaseException:
            if self.process:
                _stop(self.process)
            raise
        finally:
            os.close(read_end)
            if write_end >= 0:
                os.close(write_end)
        if not reported.strip().isdigit():
            _stop(self.process)
            raise RuntimeError("Xvfb reported %r, not a display number" % reported)
        return reported.decode().strip()

    def __enter__(self):
        numbers = [self.number]
        if self.number is None and os.environ.get(DISPLAY_RANGE):
            numbers = display_range(os.environ[DISPLAY_RANGE])
        for number in numbers:
            try:
                self.display = ":" + self._start(number)
                break
            except RuntimeError:
                # Taken by another server: the next number of the range.
                if number == numbers[-1]:
                    raise
        if self.xft_dpi:  # the desktop's font DPI, as xrdb would set it
            self.run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
                     "Xft.dpi:\t%d\n" % self.xft_dpi)
        return self

    def __exit__(self, *exc):
        _stop(self.process)

    def env(self):
        env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        env.pop("WAYLAND_DISPLAY", None)
        # The program's language follows the locale: the checks choose it, whatever the
        # desktop they run on speaks.
        for variable in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
            env.pop(variable, None)
        env["LANG"] = self.locale
        return env

    def run(self, *args, timeout=10):
        """Runs an X client to completion and returns its standard output."""
        return subprocess.run(args, env=self.env(), check=True, capture_output=True,
                              timeout=timeout).stdout.decode("utf-8", "replace")

    def start(self, *args):
        return Program(self, args)

    def window_manager(self, timeout=10):
        """openbox with its packaged configuration (none of the user's), once it manages
        the screen: a Program to stop on leaving the with block."""
        wm = self.start("openbox", "--sm-disable", "--config-file", "/etc/xdg/openbox/rc.xml")
        if not wait_until(lambda: "window id" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
                          timeout, 0.1):
            wm.__exit__(None, None, None)
            raise RuntimeError("openbox did not manage the screen within %ss: %s" % (timeout, wm.errors()))
        return wm

    # Windows -------------------------------------------------------------------

    def visible_windows(self, pid):
        """The visible windows of pid, or of every client when pid is None."""
        which = ["--pid", str(pid)] if pid is not None else ["--name", ""]
        try:
            out = self.run("xdotool", "search", "--onlyvisible", *which)
        except subprocess.CalledProcessError:
            return []  # xdotool exits 1 when nothing matches
        return [int(line) for line in out.split()]

    def key(self, window, key):
        """Gives the window the keyboard and presses the key (e.g. Return)."""
        self.run("xdotool", "windowfocus", "--sync", str(window), "key", key)

    def window_gone(self, pid, window, timeout=10):
        """Whether the window of pid is no longer shown within timeout s."""
        return wait_until(lambda: window not in self.visible_windows(pid), timeout, 0.1)

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window)).rstrip("\n")

    def geometry(self, window):
        """(left, top, width, height) of a window on the screen."""
        fields = {}
        out = self.run("xwininfo", "-id", str(window))
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        try:
            return tuple(int(fields[k]) for k in
                         ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        except (KeyError, ValueError):
            raise RuntimeError("xwininfo gave no place and size of window %s: %r" % (window, out)) from None

    def window_named(self, pid, name, timeout=15):
        """The visible window of pid with exactly this caption, polled for up to timeout s."""
        def probe():
            for window in self.visible_windows(pid):
                try:
                    if self.window_name(window) == name:
                        return window
                except subprocess.CalledProcessError:
                    pass  # the window went away between search and query
            return None
        return wait_until(probe, timeout, 0.1)

    def screenshot(self, window):
        data = subprocess.run(["import", "-window", str(window), "-depth", "8", "ppm:-"], env=self.env(),
                              check=True, capture_output=True, timeout=10).stdout
        return Image.from_ppm(data)

    def click(self, window, x, y, button=1):
        """A press and release at window coordinates (x, y); real pointer events."""
        self.run("xdotool", "mousemove", "--window", str(window), str(round(x)), str(round(y)),
                 "click", str(button))


class Program:
    """A program running on the X server; stopped on leaving the with block."""

    def __init__(self, server, args):
        # stderr goes to a file: a pipe nobody reads could fill and stall the program.
        self._stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(list(args), env=server.env(), stdout=subprocess.DEVNULL,
                                        stderr=self._stderr, preexec_fn=die_with_parent)
        self.pid = self.process.pid

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        _stop(self.process)
        self._stderr.close()

    def running(self):
        return self.process.poll() is None

    def errors(self):
        """What the program has written to stderr so far."""
        return written(self._stderr)


class Image:
    """An RGB picture with pixel reading and PNG saving."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    # P6 <w> <h> <max> then one whitespace byte and the samples; import writes no comments.
    _PPM_HEADER = re.compile(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s")

    @classmethod
    def from_ppm(cls, data):
        """The picture of an 8-bit binary PPM; ValueError, saying what came instead, for
        anything else, an empty or cut-off one included."""
        header = cls._PPM_HEADER.match(data)
        if not header or header.group(3) != b"255":
            raise ValueError("not an 8-bit binary PPM: %d bytes, starting %r" % (len(data), data[:20]))
        width, height = int(header.group(1)), int(header.group(2))
        samples = data[header.end():header.end() + 3 * width * height]
        if len(samples) != 3 * width * height:
            raise ValueError("a %d × %d PPM with %d of its %d sample bytes"
                             % (width, height, len(samples), 3 * width * height))
        return cls(width, height, samples)

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return None
        i = 3 * (y * self.width + x)
        return tuple(self.rgb[i:i + 3])

    def region(self, left, top, right, bottom):
        """The pixels of [left, right) × [top, bottom), row by row."""
        return [self.pixel(x, y) for y in range(top, bottom) for x in range(left, right)]

    def crop(self, left, top, width, height):
        stride = 3 * self.width
        return Image(width, height, b"".join(self.rgb[(top + y) * stride + 3 * left:(top + y) * stride + 3 * (left + width)]
                                             for y in range(height)))

    def save_png(self, path):
        stride = 3 * self.width
        raw = b"".join(b"\0" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body
                    + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n"
                      + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
