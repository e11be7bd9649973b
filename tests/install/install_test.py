#!/usr/bin/env python3
"""The program as installed by `cmake --install` into an empty prefix:

  files     exactly the expected files are installed, the icons at their sizes
  metadata  the desktop entry and the AppStream metainfo pass their validators and name
            the installed program, its icon and its version; the manual page formats
            without warnings and shows its paths unbroken
  per_user  the installed program, run by an ordinary user in a private Xvfb, solves a
            puzzle laid out in creation mode and keeps the record in the user's data
            place; the installation is left untouched
  owner     the same, run by the installation's owner, who may write in it (root for a
            package's /usr, the player for ~/.local): it still writes nothing there
  beside    a copy of the program in a directory the user may write keeps the record
            beside the executable, and nothing in the user's data place

The play checks also take an installation already made, such as the Debian package's:
  install_test.py --installed /usr --bindir games --version 1.0 per_user
  sudo install_test.py --installed /usr --bindir games --version 1.0 owner

Exit status 0 passes, 1 fails.
"""

import argparse
import os
import shutil
import stat
import struct
import subprocess
import sys
import time

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [os.path.join(here, "..", "smoke"), os.path.join(here, "..", "support")]

import player  # noqa: E402
from main_window import DIALOG_CAPTION, HYOUKA, OWARI, SAKUSEI, Game, centre, kigou  # noqa: E402
from xsession import Failed, XServer, wait_until  # noqa: E402

APP_ID = "org.tavrelo.Tavrelo"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
RANKING_FILE = "zevko.rnk"
RECORD_SIZE, RECORDS = 12, 30

# Client-area places of the main window's buttons (twips as designed / 15).
FINISH_TOOL = 7                     # 終, the last tool button

# Where the five persons are laid out, and then found: (x, y) inner cells, which the
# keypad types in the numbering 1 to 8.
PERSONS = [(2, 3), (5, 1), (7, 6), (3, 8), (6, 4)]
NAME = "Tester"


def expected_files(bindir, mark):
    files = {os.path.join(bindir, "tavrelo"), mark,
             "share/applications/%s.desktop" % APP_ID,
             "share/metainfo/%s.metainfo.xml" % APP_ID,
             "share/icons/hicolor/scalable/apps/%s.svg" % APP_ID,
             "share/man/man6/tavrelo.6"}
    files.update(icon_path(size) for size in ICON_SIZES)
    return files


def icon_path(size):
    return "share/icons/hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)


def install(args, prefix):
    subprocess.run([args.cmake, "--install", args.build, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL, timeout=60)


def listing(prefix):
    """Every file under prefix with its size and modification time."""
    found = {}
    for top, dirs, files in os.walk(prefix):
        for name in dirs + files:
            path = os.path.join(top, name)
            info = os.lstat(path)
            found[os.path.relpath(path, prefix)] = (stat.S_IFMT(info.st_mode), info.st_size, info.st_mtime_ns)
    return found


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


class Prefix:
    """An empty prefix that anybody may read, with the program installed into it; or, with
    --installed, an installation already made (a package's /usr). `root` is a scratch
    directory beside it. `watched` is what the program must leave alone: the whole new
    prefix, or the executable's directory of an installation already made."""

    def __init__(self, args):
        self.root = player.open_directory("tavrelo-install-")
        self.fresh = not args.installed
        self.path = os.path.join(self.root, "prefix") if self.fresh else args.installed
        self.watched = self.path if self.fresh else os.path.join(self.path, args.bindir)
        if self.fresh:
            install(args, self.path)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for top, dirs, _ in os.walk(self.root):  # undo any read-only marking
            for name in dirs:
                os.chmod(os.path.join(top, name), 0o755)
        shutil.rmtree(self.root)


def check_files(args):
    with Prefix(args) as prefix:
        found = {path for path, (kind, _, _) in listing(prefix.path).items() if kind != stat.S_IFDIR}
        expected = expected_files(args.bindir, args.mark)
        failures = ["not installed: %s" % p for p in sorted(expected - found)]
        failures += ["installed but not expected: %s" % p for p in sorted(found - expected)]
        program = os.path.join(prefix.path, args.bindir, "tavrelo")
        if os.path.exists(program) and not os.stat(program).st_mode & stat.S_IXOTH:
            failures.append("%s is not executable for everybody" % program)
        for size in ICON_SIZES:
            path = os.path.join(prefix.path, icon_path(size))
            if os.path.exists(path) and png_size(path) != (size, size):
                failures.append("%s is %s, not a %d × %d PNG" % (icon_path(size), png_size(path), size, size))
        return failures


def desktop_key(path, key):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith(key + "="):
                return line.rstrip("\n").split("=", 1)[1]
    return None


def check_metadata(args):
    failures = []
    with Prefix(args) as prefix:
        desktop = os.path.join(prefix.path, "share/applications/%s.desktop" % APP_ID)
        metainfo = os.path.join(prefix.path, "share/metainfo/%s.metainfo.xml" % APP_ID)
        manual = os.path.join(prefix.path, "share/man/man6/tavrelo.6")
        for command in (["desktop-file-validate", desktop], ["appstreamcli", "validate", "--pedantic", metainfo]):
            done = subprocess.run(command, capture_output=True, text=True, timeout=60)
            if done.returncode != 0 or (command[0] == "desktop-file-validate" and done.stdout.strip()):
                failures.append("%s:\n%s%s" % (" ".join(command[:-1]), done.stdout, done.stderr))
        # The check lintian makes: groff's warnings while the page is formatted.
        done = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", manual], capture_output=True,
                              text=True, timeout=60, env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80"))
        if done.returncode != 0 or done.stderr.strip():
            failures.append("the manual page gives warnings:\n%s" % done.stderr)
        # The paths it gives are copied from the page: none may be hyphenated across lines.
        shown = subprocess.run(["man", "-E", "UTF-8", "-l", manual], capture_output=True, text=True, timeout=60,
                               env=dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")).stdout
        words = set(shown.split())
        for path in filter(None, ("/usr/games/tavrelo", "~/.local/share/tavrelo/zevko.rnk", args.mark,
                                  "$XDG_DATA_HOME/tavrelo/zevko.rnk,", "zevko.rnk.new-XXXXXX")):
            if path not in words:
                failures.append("the manual page does not show %s whole:\n%s" % (path, shown))

        if desktop_key(desktop, "Exec") != "tavrelo":
            failures.append("the desktop entry starts %r, not the installed tavrelo" % desktop_key(desktop, "Exec"))
        if desktop_key(desktop, "Icon") != APP_ID:
            failures.append("the desktop entry's icon %r is not the installed %s" % (desktop_key(desktop, "Icon"), APP_ID))
        import xml.etree.ElementTree as ElementTree
        component = ElementTree.parse(metainfo).getroot()
        release = component.find("releases/release")
        if component.findtext("id") != APP_ID or release is None or release.get("version") != args.version:
            failures.append("the metainfo's id and newest release are %r, %r, not %s and %s"
                            % (component.findtext("id"), release is not None and release.get("version"),
                               APP_ID, args.version))
        if component.findtext("launchable") != APP_ID + ".desktop":
            failures.append("the metainfo launches %r" % component.findtext("launchable"))
    return failures


# Driving the real program ----------------------------------------------------------


def has_icon(server, window):
    return "Icon (" in server.run("xprop", "-id", str(window), "_NET_WM_ICON")


def answer(server, game, title, key="Return"):
    """Waits for the window of the given caption, gives it the keyboard and presses a key
    (Return takes a message box's default OK); returns once the window has gone."""
    window = server.window_named(game.app.pid, title, 10)
    if window is None:
        raise Failed("no window %r appeared" % title)
    server.key(window, key)
    if not server.window_gone(game.app.pid, window):
        raise Failed("the window %r did not close on %s" % (title, key))


def shows_person(game, cell, shown):
    return game.settled(lambda s: (cell in s.glyph_cells([cell])) == shown or None, 5)[0]


def lay_out(server, game):
    """Creation mode: the five persons on PERSONS, no mirror, handed over with 終."""
    game.click(*centre(SAKUSEI))
    answer(server, game, "作成")
    for k, cell in enumerate(PERSONS):
        game.click(*centre(kigou(k)))
        game.press_cell(cell, 7)
        if not shows_person(game, cell, True):
            raise Failed("creation mode put no person on %s" % (cell,))
    game.click(*centre(kigou(FINISH_TOOL)))
    answer(server, game, "作成")
    if not all(shows_person(game, cell, False) for cell in PERSONS):
        raise Failed("the persons still show after the puzzle was handed over")


def solve(server, game, failures):
    """Puts each person back where it was laid out and types its coordinates."""
    for k, cell in enumerate(PERSONS):
        game.click(*centre(kigou(k)))
        game.press_cell(cell, 7)
        if not shows_person(game, cell, True):
            raise Failed("a press on %s put nobody there" % (cell,))
        game.press_cell(cell, 17)  # apart from the first press: no double click
        dialog = server.window_named(game.app.pid, DIALOG_CAPTION, 10)
        if dialog is None:
            raise Failed("no keypad after pressing the person on %s" % (cell,))
        if k == 0 and not has_icon(server, dialog):
            failures.append("the keypad window has no icon")
        if not game.type_coordinates(dialog, cell):
            raise Failed("the keypad is still open after 終了")


def play_a_record(server, command, failures):
    """Starts the clock, lays out and solves a puzzle, stores NAME; returns the seconds the
    whole game took at most."""
    with Game(server, *command) as game:
        if not has_icon(server, game.window):
            failures.append("the main window has no icon")
        began = time.monotonic()
        if not game.start_game()[0]:  # the clock counts from here; creation mode leaves it running
            raise Failed("開始 shows no puzzle")
        time.sleep(1.2)  # at least one whole second on the clock
        lay_out(server, game)
        solve(server, game, failures)
        game.click(*centre(HYOUKA))
        answer(server, game, "正解")
        results = server.window_named(game.app.pid, "結果一覧", 10)
        if results is None:
            raise Failed("no results window after 正解")
        if not has_icon(server, results):
            failures.append("the results window has no icon")
        server.run("xdotool", "windowfocus", "--sync", str(results), "type", "--delay", "20", NAME)
        answer(server, game, "結果一覧")  # Enter in the name entry stores and closes
        seconds = time.monotonic() - began
        game.click(*centre(OWARI))
        if not wait_until(lambda: not game.app.running(), 10, 0.1):
            raise Failed("the program did not end on 終了")
        if game.app.process.returncode != 0:
            failures.append("the program ended with status %d: %s" % (game.app.process.returncode,
                                                                     game.app.errors()[-2000:]))
        return seconds


def record_failures(path, longest):
    """What is wrong with the ranking file at path after one record of NAME."""
    if not os.path.isfile(path):
        return ["no ranking file at %s" % path]
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != RECORD_SIZE * RECORDS:
        return ["%s is %d bytes, not %d" % (path, len(data), RECORD_SIZE * RECORDS)]
    records = [data[i:i + RECORD_SIZE] for i in range(0, len(data), RECORD_SIZE)]
    name, seconds = records[0][:10], struct.unpack("<h", records[0][10:])[0]
    failures = []
    if name != NAME.encode().ljust(10) or not 1 <= seconds <= longest + 1:
        failures.append("the first record holds %r, %d s, not %r and 1 to %d s" % (name, seconds, NAME, longest + 1))
    empty = b" " * 10 + struct.pack("<h", 3600)
    failures += ["record %d is %r, not an empty entry" % (i + 1, r) for i, r in enumerate(records) if i and r != empty]
    return failures


def check_play(args, beside, owner=False):
    """owner: the program runs as the user running this, who owns a fresh installation."""
    with Prefix(args) as prefix:
        program = os.path.join(prefix.path, args.bindir, "tavrelo")
        if prefix.fresh and not player.AS_ROOT and not owner:  # one its user cannot write, as under /usr
            for top, dirs, _ in os.walk(prefix.path):
                for name in dirs:
                    os.chmod(os.path.join(top, name), 0o555)
            os.chmod(prefix.path, 0o555)
        home = os.path.join(prefix.root, "home")
        runtime = os.path.join(home, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        for path in (home, runtime):
            if not owner:
                player.give(path)
        data = os.path.join(home, "data")  # not there yet: the program makes what it needs
        if beside:
            portable = os.path.join(prefix.root, "portable")
            os.mkdir(portable)
            shutil.copy2(program, portable)
            player.give(portable)
            program = os.path.join(portable, "tavrelo")
        kept, unused = (os.path.join(portable, RANKING_FILE), os.path.join(data, "tavrelo")) if beside else \
            (os.path.join(data, "tavrelo", RANKING_FILE), os.path.join(prefix.path, args.bindir, RANKING_FILE))
        installed = listing(prefix.watched)

        os.environ.update(HOME=home, XDG_DATA_HOME=data, XDG_RUNTIME_DIR=runtime)
        failures = []
        with XServer() as server:
            longest = play_a_record(server, [program] if owner else player.command([program]), failures)
        failures += record_failures(kept, longest)
        if os.path.exists(unused):
            failures.append("%s was made as well" % unused)
        if listing(prefix.watched) != installed:
            failures.append("the installation under %s changed" % prefix.watched)
        return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build", help="the build tree to install from")
    parser.add_argument("--installed", help="play checks only: the prefix of an installation already made")
    parser.add_argument("--bindir", required=True, help="the executable's directory under the prefix")
    parser.add_argument("--mark", help="files check: the mark of an installed copy under the prefix")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("check", choices=("files", "metadata", "per_user", "owner", "beside"))
    args = parser.parse_args()
    if not args.build and not (args.installed and args.check in ("per_user", "owner", "beside")):
        parser.error("--build is needed, or --installed with a play check")
    try:
        if args.check == "files":
            failures = check_files(args)
        elif args.check == "metadata":
            failures = check_metadata(args)
        else:
            failures = check_play(args, beside=args.check == "beside", owner=args.check == "owner")
    except Failed as failure:
        failures = [str(failure)]
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if not failures:
        print("PASS:", args.check)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
