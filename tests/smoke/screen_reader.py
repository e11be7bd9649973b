#!/usr/bin/env python3
"""A short game from start to 正解 with keys alone, heard through the Orca screen reader,
in Japanese and in English.

Orca runs in a private Xvfb, D-Bus session and accessibility bus, with its speech written
to its debug log (speech-dispatcher's audio goes to ALSA's null device); what it says is
read back from that log. A puzzle is laid out by keys in creation mode, handed over and
solved; a table gives, for each key, what Orca must say then in each language: the
person chosen and put, the reason a key changes nothing, a side of the border read at
once, the keypad's prompt, value and row, the clock, the verdict, the results window,
the help window's text and keys, the menus. Exits 77 (skipped) where Orca or
speech-dispatcher cannot start. --games N plays N games per language and counts those
whose results window Orca presented by itself.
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
        """Everything Orca has said so far, one utterance an item, each run of blanks one
        blank; an apostrophe inside one ("Ａ's") is kept."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            text = f.read()
        said = []
        for m in re.finditer(r"SPEECH OUTPUT: (.*?)(?=\n\d\d:\d\d:\d\d\.\d+ - |\Z)", text, re.S):
            utterance = re.sub(r"\s*\[?\{.*?\}\]?\s*$", "", m.group(1).rstrip(), flags=re.S)
            if len(utterance) >= 2 and utterance[0] == utterance[-1] and utterance[0] in "'\"":
                utterance = utterance[1:-1]
            said.append(re.sub(r"[ \t\n]+", " ", utterance))
        return said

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



# What Orca must say, in each language: a key's words by name, filled in with str.format.
WORDS = {
    "ja": dict(
        locale="C.UTF-8", caption=CAPTION, start="開始", new="新しい問題が始まりました。",
        ok="OK push button", key="1 push button", create="作成", test="評価", row_empty="Ａ の座標が未入力です",
        cell="{x}, {y} {what}", empty="空き", chosen="{person} を選択",
        no_mirror="消せる鏡がありません", handed="[OK]をクリックして，誰かに解かせましょう。",
        prompt="{person}の座標を入力しなさい。", box="{person} の x 座標", ybox="{person} の y 座標",
        value="{person} の x 座標 {value}", row="{person} の座標 {x}, {y}",
        side="左: 1 Ａ, 2 なし, 3 なし, 4 なし, 5 なし, 6 なし, 7 なし, 8 なし",
        border="左 1 から Ａ", erases="消せるのは作成中だけです", clock="経過時間 0:",
        solved="おめでとう！\u3000正解です。", request="1番です。名前を入力して下さい。",
        back="戻る push button", again="もう解けています",
        help="水色の８×８ますの鏡の国です。", help_keys="キー操作: Tab で盤へ。",
        menu="ゲーム", new_game="開始 Ctrl+N", numbering="1～8 push button",
        numbering_note="新しい問題が始まりました。 初級，座標 -4～3"),
    "en": dict(
        locale="en_US.UTF-8", caption="Tavrelo", start="Start", new="A new puzzle has begun.",
        ok="OK push button", key="1 push button", create="Build", test="Test", row_empty="Ａ's coordinates are not entered",
        cell="{x}, {y} {what}", empty="empty", chosen="{person} chosen",
        no_mirror="no mirror to erase", handed="Click OK, then let someone else solve it.",
        prompt="Enter {person}'s coordinates.", box="{person}'s x coordinate",
        ybox="{person}'s y coordinate",
        value="{person}'s x coordinate {value}", row="{person}'s coordinates: {x}, {y}",
        side="left: 1 Ａ, 2 nobody, 3 nobody, 4 nobody, 5 nobody, 6 nobody, 7 nobody, 8 nobody",
        border="left 1 sees Ａ", erases="Delete erases only while building", clock="elapsed time 0:",
        solved="Congratulations! You solved it.", request="You're number 1! Enter your name:",
        back="Back push button", again="already solved",
        help="This is a land of mirrors", help_keys="Keys: Tab reaches the board.",
        menu="Game", new_game="New Game Ctrl+N", numbering="1～8 push button",
        numbering_note="A new puzzle has begun. Easy, numbering -4～3"),
}


def game(program, artifacts, language, games):
    """Plays `games` games; returns how many results windows Orca presented by itself."""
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
        words = WORDS[language]
        heard_alone = 0
        with XServer(locale=words["locale"]) as server, server.window_manager(), \
                Orca(server, home) as orca:
            # Orca's log is kept, what it said read there after a pass as after a failure.
            os.makedirs(artifacts, exist_ok=True)
            log = os.path.join(artifacts, "orca-%s.log" % language)
            for _ in range(games):
                with server.start(copy) as app:
                    try:
                        heard_alone += play(server, orca, app, words)
                    except Failed as failure:
                        state = "running" if app.running() else "ended: %s" % app.errors()[-1500:]
                        raise Failed("%s: %s\nthe program is %s\nOrca's log: %s"
                                     % (language, failure, state, log))
                    finally:
                        shutil.copy(orca.log, log)
                # Each game ranks its time anew.
                shutil.rmtree(os.path.join(home, ".local"), ignore_errors=True)
                for name in os.listdir(folder):
                    if name != os.path.basename(copy):
                        os.remove(os.path.join(folder, name))
        return heard_alone
    finally:
        shutil.rmtree(home, ignore_errors=True)


def play(server, orca, app, w):
    """One game by keys; returns 1 when Orca presented the results window by itself."""
    def say(keys, *phrases, timeout=20):
        """Presses the keys, then waits for the phrases, each formatted with the words."""
        if keys:
            server.run("xdotool", "key", "--delay", "60", *keys)
        return orca.heard(*(w[p[0]].format(**p[1]) if isinstance(p, tuple) else w[p]
                            for p in phrases), timeout=timeout)

    def cell(x, y, what):
        return ("cell", dict(x=x, y=y, what=what))

    say([], "start")  # the focus is on 開始 when the window opens
    say(["space"], "new")
    say(["Tab", "Tab"], "test")
    say(["space"], "row_empty")  # 評価 with Ａ's row empty changes nothing, and says so

    # Creation mode: Ａ to Ｅ on the first row, from the left; each box is answered once
    # its button has the focus, as a listener would.
    say(["Tab"] * 3 + ["space"], "ok")
    say(["Return"], "create")
    say(["Tab"] * 9, cell(1, 1, w["empty"]))
    say(["Delete"], "no_mirror")
    for i, person in enumerate("ＡＢＣＤＥ"):
        if i:
            say(["Right"], cell(i + 1, 1, w["empty"]))
        say(["abcde"[i]], ("chosen", dict(person=person)))
        say(["space"], cell(i + 1, 1, person))
    say(["shift+Tab", "space"], "handed", "ok")
    say(["Return"], "new")  # handed over: a new puzzle, the persons hidden

    # The left side, read at once from its first cell; at the edge a key says the cell again.
    say(["Left"] * 5, "border")
    say(["Return"], "side")
    say(["Left"], "border")
    say(["Right", "Delete"], "erases")
    say(["t"], "clock")

    # Solved: each person put back where it stood, its coordinates typed on the keypad,
    # Ａ's x by the keypad's own key; Enter goes on from x to y as 次へ, and from y presses
    # 終了.
    for i, person in enumerate("ＡＢＣＤＥ"):
        say((["Right"] if i else []) + ["abcde"[i]], ("chosen", dict(person=person)))
        say(["space"], cell(i + 1, 1, person))
        say(["space"], ("prompt", dict(person=person)), ("box", dict(person=person)))
        if i == 0:
            say(["Tab", "1", "Tab", "Tab"], "key")
            say(["space"], ("value", dict(person=person, value=1)))
            say(["Return"], ("ybox", dict(person=person)))
        else:
            say([str(i + 1), "Return", "1"], ("ybox", dict(person=person)))
        say(["Return"], ("row", dict(person=person, x=i + 1, y=1)))
    say(["Tab", "Tab", "Tab"], "test")
    say(["space"], "solved", "ok")
    server.run("xdotool", "key", "Return")
    # The name box is read with the request that labels it. Orca now and then presented
    # nothing of the window by itself: its where am I (keypad Enter) is the fallback here
    # only to tell that case apart.
    try:
        said = orca.heard(w["request"], timeout=8)
        alone = 1
    except Failed:
        print("Orca presented nothing as the results window opened; asking where am I")
        said = say(["KP_Enter"], "request")
        alone = 0
    if not re.search(re.escape(w["request"]) + " text", said[-1]):
        raise Failed("the request is not read as the name box's label: %s" % said)
    say(["Tab"], "back")
    say(["Return"], "caption")
    say(["space"], "again")  # 評価 after the solve

    # The help window reads its text and how to play by keys, and Escape leaves it.
    said = say(["F1"], "help")
    if w["help_keys"] not in said[-1]:
        raise Failed("the help window did not say how to play by keys: %s" % said[-1])
    say(["Escape"], "caption")

    # F10 opens the first menu, which reads the desktop's key for a new game; a change of
    # numbering names the level and numbering with the new puzzle.
    say(["F10"], "menu")
    say(["Down"], "new_game")
    say(["Escape", "Escape"], "test")
    say(["shift+Tab"], "numbering")
    say(["space"], "numbering_note")
    if not app.running():
        raise Failed("the program ended: %s" % app.errors()[-2000:])
    return alone


def private_session(games):
    """Runs this script again inside its own D-Bus session, so that the accessibility bus,
    Orca and speech-dispatcher are nobody else's."""
    with tempfile.TemporaryDirectory(prefix="tavrelo-orca-bus-") as runtime:
        os.chmod(runtime, 0o700)
        return rerun_in_dbus_session(dict(os.environ, XDG_RUNTIME_DIR=runtime, TAVRELO_ORCA_INNER="1"),
                                     60 + 120 * games)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True, help="the tavrelo executable")
    parser.add_argument("--artifacts", default=".", help="directory for Orca's log when a check fails")
    parser.add_argument("--games", type=int, default=1, help="games per language")
    parser.add_argument("--languages", default="ja,en", help="languages to play in, by commas")
    args = parser.parse_args()
    missing = [tool for tool in ("orca", "speech-dispatcher", "dbus-run-session", "openbox", "xdotool")
               if not shutil.which(tool)]
    if missing:
        print("SKIP: not installed: %s" % ", ".join(missing))
        return SKIP
    if not os.environ.get("TAVRELO_ORCA_INNER"):
        return private_session(args.games * len(args.languages.split(",")))
    started = time.monotonic()
    heard = []
    try:
        for language in args.languages.split(","):
            alone = game(args.program, args.artifacts, language, args.games)
            heard.append("%s %d of %d" % (language, alone, args.games))
    except Unavailable as reason:
        print("SKIP:", reason)
        return SKIP
    except Failed as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    print("PASS: games by keys, heard through Orca, in %.0f s; results window presented by Orca "
          "itself: %s" % (time.monotonic() - started, ", ".join(heard)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
