"""A private Wayland compositor (weston) and what the program says to it.

Weston runs on its X11 backend inside the private Xvfb: its headless backend gives a
client no seat, so nothing could be typed or clicked there, while on X11 weston's seat
takes the keys and clicks xdotool sends to weston's window. The program runs with
QT_QPA_PLATFORM=wayland and no DISPLAY; libwayland's own protocol log (WAYLAND_DEBUG)
on its stderr tells which toplevels it made, with their titles, app ids and parents.
"""

import os
import re
import shutil
import subprocess
import tempfile

from xsession import Program, _stop, die_with_parent, wait_until, written

SOCKET = "tavrelo-smoke"
# A plain desktop: no panel with a clock or launchers a stray click could start, one
# flat colour behind the windows, no on-screen keyboard, no screen blanking.
CONFIG = """[core]
idle-time=0
[shell]
panel-position=none
background-image=
background-color=0xff202020
[input-method]
path=
"""


class Unavailable(Exception):
    """Weston or Qt's Wayland platform cannot run here; the message says which."""


class Weston:
    """weston on the X server, with a runtime directory of its own; its clients get only
    its socket."""

    def __init__(self, server, width=1200, height=900, timeout=15):
        self.server, self.width, self.height, self.timeout = server, width, height, timeout
        self.runtime = None
        self.process = None
        self.window = None

    def __enter__(self):
        if not shutil.which("weston"):
            raise Unavailable("weston is not installed (Debian: weston)")
        self.runtime = tempfile.mkdtemp(prefix="tavrelo-wayland-")
        os.chmod(self.runtime, 0o700)
        self._log = tempfile.TemporaryFile()
        env = dict(self.server.env(), XDG_RUNTIME_DIR=self.runtime)
        config = os.path.join(self.runtime, "weston.ini")
        with open(config, "w") as out:
            out.write(CONFIG)
        self.process = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--socket=" + SOCKET, "--config=" + config,
             "--width=%d" % self.width, "--height=%d" % self.height],
            env=env, stdout=subprocess.DEVNULL, stderr=self._log, preexec_fn=die_with_parent)
        socket = os.path.join(self.runtime, SOCKET)
        # Its output is the one top-level X window once the socket takes clients.
        if not wait_until(lambda: self.process.poll() is not None or
                          (os.path.exists(socket) and self._output()), self.timeout, 0.1) \
                or self.process.poll() is not None:
            self.__exit__(None, None, None)
            raise Unavailable("weston did not start within %ss: %s" % (self.timeout, self.errors()[-1000:]))
        self.window = self._output()
        # The X keyboard focus stays on weston's window from here on, so that weston's
        # keyboard focus follows only its own windows.
        self.server.run("xdotool", "windowfocus", "--sync", str(self.window))
        # Weston's X11 seat takes pointer motion only after the pointer has entered its
        # window; one mapped under a pointer that never moves out and in again sees none.
        # From outside the output, the first point() is an entry.
        self.server.run("xdotool", "mousemove", str(self.width + 1), str(self.height + 1))
        return self

    def __exit__(self, *exc):
        if self.process:
            _stop(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)

    def _output(self):
        try:
            # weston names the window only in _NET_WM_NAME, which xdotool does not search.
            out = self.server.run("xdotool", "search", "--class", "^Weston Compositor$")
        except subprocess.CalledProcessError:
            return None
        return int(out.split()[0]) if out.split() else None

    def errors(self):
        return written(self._log)

    def env(self):
        # The X server's clients' environment (its locale among it), on weston instead.
        env = dict(self.server.env(), XDG_RUNTIME_DIR=self.runtime, WAYLAND_DISPLAY=SOCKET,
                   QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        env.pop("DISPLAY", None)
        # Under AddressSanitizer: libwayland-client and the graphics driver Qt's Wayland
        # platform loads keep allocations to the end, which LeakSanitizer would report
        # as the program's; its own leaks show in the X11 runs and the offscreen tests.
        env["ASAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "detect_leaks=0"]))
        return env

    def start(self, *args):
        return Program(self, args)

    def screenshot(self):
        return self.server.screenshot(self.window)

    def point(self, x, y):
        """Moves the pointer to (x, y) of weston's output by way of the pixel left of it, so
        that weston sees a motion even where the pointer already stood."""
        window = str(self.window)
        self.server.run("xdotool", "mousemove", "--window", window, str(round(x) - 1), str(round(y)),
                        "mousemove", "--window", window, str(round(x)), str(round(y)))

    def press(self):
        """A press and release of the left button wherever the pointer stands."""
        self.server.run("xdotool", "click", "1")

    def keys(self, *keys):
        """Presses the keys (xdotool names) on weston's seat, which hands them to the
        surface with the keyboard focus."""
        self.server.run("xdotool", "key", "--delay", "50", *keys)


# libwayland pads its timestamp to seven digits: "[ 473411.532]".
_REQUEST = re.compile(r'^\[\s*[\d.]+\]\s+-> (\w+)@(\d+)\.(\w+)\((.*)\)$')
_POINTER_HEARD = re.compile(r'^\[\s*[\d.]+\]\s+wl_pointer@\d+\.(?:enter|motion)\(', re.M)


def pointer_heard(log):
    """How often a client's protocol log shows the pointer entering or moving over one of
    its surfaces."""
    return len(_POINTER_HEARD.findall(log))


class Toplevel:
    def __init__(self, number):
        self.number = number
        self.title = self.app_id = None
        self.parent = None  # the parent Toplevel
        self.destroyed = False


def toplevels(log):
    """The xdg_toplevels a client's protocol log shows it making, in order. Numbers are
    reused once destroyed; each making starts a new Toplevel."""
    made, live = [], {}
    for line in log.splitlines():
        match = _REQUEST.match(line)
        if not match:
            continue
        interface, number, request, args = match.groups()
        if interface == "xdg_surface" and request == "get_toplevel":
            new = re.search(r"new id xdg_toplevel@(\d+)", args)
            if new:
                live[new.group(1)] = Toplevel(new.group(1))
                made.append(live[new.group(1)])
        elif interface == "xdg_toplevel" and number in live:
            toplevel = live[number]
            if request == "set_title":
                toplevel.title = _string(args)
            elif request == "set_app_id":
                toplevel.app_id = _string(args)
            elif request == "set_parent":
                parent = re.search(r"xdg_toplevel@(\d+)", args)
                toplevel.parent = live.get(parent.group(1)) if parent else None
            elif request == "destroy":
                toplevel.destroyed = True
                del live[number]
    return made


def _string(args):
    return args[1:-1] if len(args) >= 2 and args[0] == args[-1] == '"' else args
