#!/usr/bin/env python3
"""A short game from start to 正解 with keys alone, heard through the Orca screen reader.

Orca runs in a private Xvfb, D-Bus session and accessibility bus, with its speech written
to its debug log (speech-dispatcher's audio goes to ALSA's null device); what it says is
read back from that log. A puzzle is laid out by keys in creation mode, handed over and
solved: every placement is heard with its person, each keypad opening with its prompt,
the verdict, the results window's request with its name box, the help window with what
it is, and the menu's key for a new game. Exits 77 (skipped) where Orca or
speech-dispatcher cannot start.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xsession import XServer, die_with_parent, rerun_in_dbus_session, wait_until  # noqa: E402

SKIP = 77
CAPTION = "ポルテカ１b (Tavrelo)"

# Orca's --debug-file is written block by block; opened line-buffered, each utterance is
# in the log as soon as it is spoken. Orca also refuses to start beside another Orca of
# the same user, or with --replace kills every other one, found by the process name
# "orca" it takes: here it keeps its interpreter's name and minds no other, so that runs
# side by side (other checks, a desktop's own screen reader) leave each other alone.
ORCA_WRAPPER = """import builtins, sys
_open, log = builtins.open, sys.argv[1]
def line_buffered(f, mode="r", *a, **k):
    if f == log and "w" in mode:
        return _open(f, mode, buffering=1, encoding="utf-8")
    return _open(f, mode, *a, **k)
builtins.open = line_buffered
sys.argv = ["/usr/bin/orca", "--debug-file=" + log] + sys.argv[2:]
launcher = {"__name__": "orca_launcher", "__file__": "/usr/bin/orca"}
exec(compile(_open("/usr/bin/orca").read(), "/usr/bin/orca", "exec"), launcher)
launcher["otherOrcas"] = lambda: []
launcher["setProcessName"] = lambda name: None
sys.exit(launcher["main"]())
"""


class Unavailable(Exception):
    """Orca could not be started here."""


class Failed(Exception):
    """Orca did not say what it should have."""


class Orca:
    """Orca on the X server, speaking into its log."""

    def __init__(self, server, home, timeout=40):
        self.server, self.home, self.timeout = server, home, timeout
        self.log = os.path.join(home, "orca.log")
        self.read = 0  # utterances already taken by heard()

    def __enter__(self):
        wrapper = os.path.join(self.home, "orca_line_buffered.py")
        with open(wrapper, "w") as f:
            f.write(ORCA_WRAPPER)
        open(self.log, "w").close()
        self.process = subprocess.Popen(
            ["/usr/bin/python3", wrapper, self.log, "--disable", "braille"],
            env=self.server.env(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_parent, start_new_session=True)
        # Ready once it has greeted.
        if not wait_until(lambda: self.process.poll() is not None or self.said(), self.timeout, 0.2) \
                or self.process.poll() is not None:
            ended = self.process.poll()
            self.__exit__()
            raise Unavailable("Orca ended with status %s before it spoke" % ended if ended is not None
                              else "Orca said nothing within %ss" % self.timeout)
        self.read = len(self.said())
        return self

    def __exit__(self, *exc):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
            self.process.wait(5)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            pass
        # The speech-dispatcher Orca started leaves its process group, and would keep
        # running: it is found by the private home in its command line.
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    if self.home.encode() in f.read():
                        os.kill(int(pid), signal.SIGTERM)
            except OSError:  # gone meanwhile, or not ours to read
                pass

    def said(self):
        """Everything Orca has said so far, one utterance an item."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return re.findall(r"SPEECH OUTPUT: '(.*?)'", f.read())

    def heard(self, *phrases, timeout=20):
        """Waits until Orca has said each phrase (in this order, each in one utterance)
        since the last call; returns what it said meanwhile, or raises Failed."""
        def probe():
            new = self.said()[self.read:]
            at = 0
            for phrase in phrases:
                at = next((i + 1 for i in range(at, len(new)) if phrase in new[i]), None)
                if at is None:
                    return None
            return new[:at]
        found = wait_until(probe, timeout, 0.05)
        if found is None:
            raise Failed("Orca did not say %s; it said %s" % (list(phrases), self.said()[self.read:][-12:]))
        self.read += len(found)
        return found


def game(program, artifacts):
    home = tempfile.mkdtemp(prefix="tavrelo-orca-")
    try:
        run = os.path.join(home, "run")
        config = os.path.join(home, ".config", "speech-dispatcher")
        os.makedirs(run, mode=0o700)
        os.makedirs(config)
        # Without a sound card speech-dispatcher would hang Orca at its start.
        with open(os.path.join(config, "speechd.conf"), "w") as f:
            f.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\nDefaultModule espeak-ng\n')
        os.environ.update(HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                          XDG_DATA_HOME=os.path.join(home, ".local", "share"), XDG_RUNTIME_DIR=run,
                          QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        # A copy of its own keeps the best times it writes beside it out of the build.
        folder = os.path.join(home, "game")
        os.makedirs(folder)
        copy = os.path.join(folder, os.path.basename(program))
        shutil.copy2(program, copy)
        with XServer() as server, server.window_manager(), Orca(server, home) as orca, \
                server.start(copy) as app:
            try:
                play(server, orca, app)
            except Failed as failure:
                os.makedirs(artifacts, exist_ok=True)
                shutil.copy(orca.log, os.path.join(artifacts, "orca.log"))
                state = "running" if app.running() else "ended: %s" % app.errors()[-1500:]
                raise Failed("%s\nthe program is %s\nOrca's log: %s"
                             % (failure, state, os.path.join(artifacts, "orca.log")))
    finally:
        shutil.rmtree(home, ignore_errors=True)


def play(server, orca, app):
    def keys(*names):
        server.run("xdotool", "key", "--delay", "60", *names)

    orca.heard("開始", timeout=20)  # the focus is on 開始 when the window opens
    keys("space")
    orca.heard("新しい問題が始まりました。")  # the clock runs: the time will earn a place

    # Creation mode: Ａ to Ｅ on the first row, from the left.
    # Each box is answered once its button has the focus, as a listener would.
    keys(*["Tab"] * 5, "space")
    orca.heard("OK push button")
    keys("Return")
    orca.heard("作成")
    keys(*["Tab"] * 9)
    orca.heard("1, 1 空き")
    for i, person in enumerate("ＡＢＣＤＥ"):
        keys(*(["Right"] if i else []), "abcde"[i], "space")
        orca.heard("%d, 1 %s" % (i + 1, person))  # each placement, with its person
    keys("shift+Tab", "space")
    orca.heard("[OK]をクリックして，誰かに解かせましょう。", "OK push button")
    keys("Return")
    orca.heard("5, 1 空き")  # handed over: the persons are hidden

    # Solved: each person put back where it stood, its coordinates typed on the keypad.
    keys("Left", "Left", "Left", "Left")
    orca.heard("1, 1 空き")
    for i, person in enumerate("ＡＢＣＤＥ"):
        keys(*(["Right"] if i else []), "abcde"[i], "space")
        orca.heard("%d, 1 %s" % (i + 1, person))
        keys("space")
        # The keypad says whose coordinates it wants, and its box which of them.
        orca.heard("%sの座標を入力しなさい。" % person, "%s の x 座標" % person)
        keys(str(i + 1), "Tab", "1", "shift+Tab", "shift+Tab", "space")
        orca.heard("%d, 1 %s" % (i + 1, person))  # back on the board
    keys("Tab", "Tab", "Tab")
    orca.heard("評価")
    keys("space")
    orca.heard("おめでとう！\u3000正解です。", "OK push button")
    keys("Return")
    # The name box is read with the request that labels it. Orca now and then takes the
    # box's first caret event for its focus and presents nothing on opening; its where
    # am I (keypad Enter) then reads the box.
    try:
        said = orca.heard("1番です。名前を入力して下さい。", timeout=8)
    except Failed:
        print("Orca presented nothing as the results window opened; asking where am I")
        keys("KP_Enter")
        said = orca.heard("1番です。名前を入力して下さい。")
    if not re.search(r"1番です。名前を入力して下さい。 text", said[-1]):
        raise Failed("the request is not read as the name box's label: %s" % said)
    keys("Tab")
    orca.heard("戻る push button")
    keys("Return")
    orca.heard(CAPTION)

    # The help window says what it is, and Escape leaves it.
    keys("F1")
    orca.heard("ポルテカ1b ゲームの説明")
    keys("Escape")
    orca.heard(CAPTION)

    # The menu reads the desktop's key for a new game with its item. Alt alone opens the
    # menu bar only when Qt sees its press and release with nothing between; a press
    # Orca hears first is sometimes lost, and Alt is pressed again.
    for _ in range(3):
        keys("alt")
        try:
            orca.heard("ゲーム", timeout=4)
            break
        except Failed:
            continue
    else:
        raise Failed("Alt did not open the menu bar three times")
    keys("Down")
    orca.heard("開始 Ctrl+N")
    keys("Escape", "Escape")
    orca.heard("評価")
    if not app.running():
        raise Failed("the program ended: %s" % app.errors()[-2000:])


def private_session():
    """Runs this script again inside its own D-Bus session, so that the accessibility bus,
    Orca and speech-dispatcher are nobody else's."""
    with tempfile.TemporaryDirectory(prefix="tavrelo-orca-bus-") as runtime:
        os.chmod(runtime, 0o700)
        return rerun_in_dbus_session(dict(os.environ, XDG_RUNTIME_DIR=runtime, TAVRELO_ORCA_INNER="1"), 150)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the tavrelo executable")
    parser.add_argument("--artifacts", default=".", help="directory for Orca's log when a check fails")
    args = parser.parse_args()
    missing = [tool for tool in ("orca", "speech-dispatcher", "dbus-run-session", "openbox", "xdotool")
               if not shutil.which(tool)]
    if missing:
        print("SKIP: not installed: %s" % ", ".join(missing))
        return SKIP
    if not os.environ.get("TAVRELO_ORCA_INNER"):
        return private_session()
    started = time.monotonic()
    try:
        game(args.program, args.artifacts)
    except Unavailable as reason:
        print("SKIP:", reason)
        return SKIP
    except Failed as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    print("PASS: a game by keys, heard through Orca, in %.0f s" % (time.monotonic() - started))
    return 0


if __name__ == "__main__":
    sys.exit(main())
