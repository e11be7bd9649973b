#!/usr/bin/env python3
"""A Japanese input method on the real windows: ibus with the anthy engine in kana mode,
openbox as window manager, in a private Xvfb, D-Bus session and home.

  results  "tanaka" typed as romaji and left composed (the box shows たなか, none of it
           committed), then the window closed with alt+F4, with the frame's close box
           and with 戻る, one window each: every time record 1 stores たなか
  keypad   "1.5" typed into the x box reaches it as 1.5, not as the "１。５" kana mode
           would make of it

Prints INPUT METHOD SKIPPED and passes where ibus, anthy or openbox cannot start.
Exit status 0 passes, 1 fails.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xsession import Failed, XServer, require, rerun_in_dbus_session, wait_until  # noqa: E402

SKIPPED = "INPUT METHOD SKIPPED"
RESULTS_CAPTION = "結果一覧"
KEYPAD_CAPTION = "座標入力"
BACK = ((3240 + 366) / 15, (5040 + 186) / 15)  # 戻る's centre: 3240, 5040, 732 × 372 twips
# Record 1: the name in code page 932, blank-padded to 10 bytes, then 187 seconds.
STORED = "たなか".encode("cp932").ljust(10, b" ") + (187).to_bytes(2, "little")
# Anthy's engine runs "python3" for the system's interpreter, which needs its gi module:
# another python3 found first on the PATH breaks it.
SYSTEM_PATH = "/usr/bin:/bin"


class Skip(Exception):
    """The input method cannot start here; the message says why."""


def private_session():
    """Runs this script again in a D-Bus session of its own, with a home and runtime
    directory of its own, so that the input method's bus and settings are nobody else's."""
    if not shutil.which("dbus-run-session"):
        raise Skip("no dbus-run-session")
    with tempfile.TemporaryDirectory(prefix="tavrelo-ibus-") as home:
        runtime = os.path.join(home, "runtime")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_CACHE_HOME=os.path.join(home, ".cache"),
                   XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=runtime,
                   GSETTINGS_BACKEND="keyfile", QT_IM_MODULE="ibus",
                   PATH=SYSTEM_PATH + os.pathsep + os.environ.get("PATH", ""),
                   TAVRELO_IBUS_INNER="1")
        return rerun_in_dbus_session(env, 80, drop=("IBUS_ADDRESS", "XMODIFIERS", "GTK_IM_MODULE"))


def start_input_method(server):
    """ibus-daemon with anthy in kana mode, once it answers; the process, or Skip."""
    for tool in ("ibus-daemon", "ibus", "gsettings"):
        if not shutil.which(tool):
            raise Skip("no %s" % tool)
    # Hiragana from the first key, as a Japanese desktop starts.
    if subprocess.run(["gsettings", "set", "org.freedesktop.ibus.engine.anthy.common", "input-mode", "0"],
                      env=server.env(), capture_output=True, timeout=10).returncode:
        raise Skip("no settings of the anthy engine (ibus-anthy)")
    daemon = server.start("ibus-daemon", "--panel=disable", "--emoji-extension=disable")

    def anthy():
        # "ibus engine anthy" fails where setxkbmap cannot follow, though the engine is
        # set: the daemon's answer to "ibus engine" tells.
        ibus = ("ibus", "engine")
        subprocess.run(ibus + ("anthy",), env=server.env(), capture_output=True, timeout=5)
        return subprocess.run(ibus, env=server.env(), capture_output=True, text=True,
                              timeout=5).stdout.strip() == "anthy"
    if not wait_until(anthy, 10, 0.1):
        daemon.__exit__(None, None, None)
        raise Skip("ibus-daemon with the anthy engine did not start within 10 s: %s"
                   % daemon.errors()[-500:])
    return daemon


def window_manager(server):
    if not shutil.which("openbox"):
        raise Skip("no openbox")
    try:
        return server.window_manager()
    except RuntimeError as failure:
        raise Skip(str(failure))


def shows(app, box):
    """What box shows now (text and composition), as the probe last reported it since the
    last window it closed."""
    text = app.errors()
    text = text[text.rfind(" closed\n") + 1:]
    lines = [line for line in text.splitlines() if line.startswith(box + " shows ")]
    return lines[-1][len(box) + 7:] if lines else None


def shown(server, app, caption):
    window = server.window_named(app.pid, caption, 20)
    if window is None:
        raise Failed("no window %r within 20 s; stderr: %s" % (caption, app.errors()[-2000:]))
    server.run("xdotool", "windowactivate", "--sync", str(window))
    return window


def typed(server, app, window, box, keys, expected, artifacts, name):
    """Types keys into the active window and waits until the box shows what is expected."""
    server.run("xdotool", "type", "--delay", "30", keys)
    if not wait_until(lambda: shows(app, box) == expected, 15, 0.1):
        require(["%r typed, the box shows %s, not %s" % (keys, shows(app, box), expected)],
                server.screenshot(window), artifacts, name)


def composing(server, app, window, artifacts, name):
    """Waits until the input method composes in the name box: "a" it takes shows as あ
    being composed; one typed before the engine met the box is plain text. Either is
    erased."""
    taken, untouched, erased = "[] composing [あ]", "[a] composing []", "[] composing []"

    def answered():
        now = shows(app, "Text1")
        return now if now in (taken, untouched) else None

    def ready():
        server.run("xdotool", "type", "a")
        seen = wait_until(answered, 5)
        server.run("xdotool", "key", "BackSpace")
        if not wait_until(lambda: shows(app, "Text1") == erased, 5):
            require(["BackSpace left %s in the name box" % shows(app, "Text1")],
                    server.screenshot(window), artifacts, name)
        return seen == taken
    if not wait_until(ready, 15, 0.2):
        require(["the input method composes nothing in the name box within 15 s"],
                server.screenshot(window), artifacts, name)


def close_box(server, window):
    """Clicks the close box at the right end of the window manager's title bar."""
    left, top, width, _ = server.geometry(window)
    extents = server.run("xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    try:
        _, right, title, _ = (int(n) for n in extents.partition("=")[2].split(","))
    except ValueError:
        raise RuntimeError("xprop gave no frame extents of window %s: %r" % (window, extents)) from None
    server.run("xdotool", "mousemove", str(left + width + right - title // 2 - 1),
               str(top - title // 2), "click", "1")


# The ways the results window is left with a name being composed, one round each: the
# window manager's close from the keyboard and from the frame, and 戻る.
WAYS = [
    ("alt+F4", lambda server, window: server.run("xdotool", "key", "alt+F4")),
    ("the frame's close box", close_box),
    ("戻る", lambda server, window: server.click(window, *BACK)),
]


def check(probe, artifacts):
    stored = []
    with XServer() as server, window_manager(server), start_input_method(server), \
            tempfile.TemporaryDirectory(prefix="tavrelo-ranking-") as directory, \
            server.start(probe, directory, str(len(WAYS))) as app:
        for number, (way, leave) in enumerate(WAYS):
            picture = "input_method_results_%d.png" % number
            results = shown(server, app, RESULTS_CAPTION)
            composing(server, app, results, artifacts, picture)
            typed(server, app, results, "Text1", "tanaka", "[] composing [たなか]",
                  artifacts, picture)
            shot = server.screenshot(results)
            leave(server, results)
            if not server.window_gone(app.pid, results):
                require(["the results window is still open 10 s after %s" % way], shot,
                        artifacts, picture)
            with open(os.path.join(directory, str(number), "zevko.rnk"), "rb") as ranking:
                record = ranking.read(12)
            stored.append("%s: %s" % (way, record.hex(" ")))
            if record != STORED:
                require(["after %s, record 1 is %s, not %s"
                         % (way, record.hex(" "), STORED.hex(" "))], shot, artifacts, picture)

        keypad = shown(server, app, KEYPAD_CAPTION)
        typed(server, app, keypad, "Text_0", "1.5", "[1.5] composing []", artifacts,
              "input_method_keypad.png")
        server.run("xdotool", "key", "alt+F4")
        if not wait_until(lambda: "keypad closed\n" in app.errors(), 10, 0.1):
            require(["the keypad is still open 10 s after alt+F4"], server.screenshot(keypad),
                    artifacts, "input_method_keypad.png")
    print("record 1 after \"tanaka\" and " + "; ".join(stored))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--probe", required=True, help="the input_method_probe executable")
    parser.add_argument("--artifacts", default=".", help="directory for failing screenshots")
    args = parser.parse_args()
    try:
        if not os.environ.get("TAVRELO_IBUS_INNER"):
            return private_session()
        check(args.probe, args.artifacts)
    except Skip as reason:
        print("%s: %s" % (SKIPPED, reason))
        return 0
    except (Failed, AssertionError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    print("PASS: input method")
    return 0


if __name__ == "__main__":
    sys.exit(main())
