#!/usr/bin/env python3
"""The Windows build under Wine, each build in its own Xvfb beside the Linux build.

The Windows program runs under a Japanese locale, as on a Japanese Windows. Its window
must show the designed colours and places, and 開始 the three mirrors of 初級. The client
areas of the two builds before 開始 are compared pixel by pixel: the count of differing
pixels is printed, and both shots with a picture of where they differ go to --artifacts.
Each build then runs from a copy of its own in a private folder, opens 一覧 and answers
初期化 with OK: each must keep its 360-byte zevko.rnk beside itself, and the two files
must hold the same bytes. Asked on the command line with its output redirected, the
Windows program answers as the Linux one does; started with no output to write to (as
from Explorer), it answers in a box, with the same exit status.

Usage: windows_build.py --linux PROGRAM --artifacts DIR -- WINDOWS-COMMAND...
Exit status 0 passes, 1 fails.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from main_window import (CLIENT_HEIGHT, CLIENT_WIDTH, ITIRAN, RESULTS_CAPTION, Game,  # noqa: E402
                         centre, check_design)
from smoke import started  # noqa: E402
from xsession import Failed, Image, XServer, require, wait_until  # noqa: E402

SHOKIKA = ((3240 + 366) / 15, (120 + 186) / 15)  # 初期化 in 結果一覧, 3240, 120, 732 × 372 twips
CONFIRM_CAPTION = "確認"
RANKING_BYTES = 360


def client_area(shot):
    return shot.image.crop(shot.left, shot.top, CLIENT_WIDTH, CLIENT_HEIGHT)


def differences(a, b):
    """The count of differing pixels, and a picture of them (white where they differ)."""
    marks = bytearray()
    count = 0
    for y in range(a.height):
        for x in range(a.width):
            differs = a.pixel(x, y) != b.pixel(x, y)
            count += differs
            marks += b"\xff\xff\xff" if differs else b"\x00\x00\x00"
    return count, Image(a.width, a.height, bytes(marks))


def results_client(server, window, width, height):
    """The results window's client origin in its X window: Wine draws the frame itself
    where no window manager runs."""
    left, top, outer_width, outer_height = server.geometry(window)
    border = (outer_width - width) // 2
    return border, outer_height - height - border


def blanked_ranking(server, game, folder, client_size):
    """Opens 一覧, answers 初期化 with OK, and gives the file the program kept in `folder`,
    and the results window's client size."""
    game.click(*centre(ITIRAN))
    results = server.window_named(game.pid, RESULTS_CAPTION, 30)
    if results is None:
        raise AssertionError("no window %r within 30 s of clicking 一覧" % RESULTS_CAPTION)
    size = client_size or server.geometry(results)[2:]
    left, top = results_client(server, results, *size)
    server.click(results, left + SHOKIKA[0], top + SHOKIKA[1])
    confirm = server.window_named(game.pid, CONFIRM_CAPTION, 30)
    if confirm is None:
        raise AssertionError("no box %r within 30 s of 初期化" % CONFIRM_CAPTION)
    # Cancel is the default: OK is the button before it.
    server.key(confirm, "shift+Tab")
    server.key(confirm, "space")
    path = os.path.join(folder, "zevko.rnk")
    if not wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == RANKING_BYTES,
                      30, 0.2):
        raise AssertionError("no %d-byte %s within 30 s of 初期化 (%s)" % (
            RANKING_BYTES, path, os.path.getsize(path) if os.path.exists(path) else "none"))
    if not server.window_gone(game.pid, results, 30):
        raise AssertionError("結果一覧 is still open 30 s after 初期化")
    with open(path, "rb") as ranking:
        return ranking.read(), size


def command_line_answers(program, windows):
    """The failures of the Windows program's answers to --version, --help and an unknown
    option, each against the Linux program's."""
    failures = []
    for args in (["--version"], ["--help"], ["--bogus"]):
        answers = []
        for command in ([program], windows):
            done = subprocess.run(command + args, capture_output=True, timeout=120)
            # The help's usage line names the program as it was started.
            out = re.sub(rb"^Usage: \S+", b"Usage: PROGRAM", done.stdout.replace(b"\r\n", b"\n"))
            answers.append((done.returncode, out, done.stderr.replace(b"\r\n", b"\n")))
        if answers[0] != answers[1]:
            failures.append("%s: the Windows program answers %r, the Linux one %r"
                            % (" ".join(args), answers[1], answers[0]))
    return failures


def command_line_boxes(server, windows):
    """The failures of the Windows program's answers in a box, started the way Explorer
    starts it: with no standard handles."""
    failures = []
    for arg, status in (("--version", 0), ("--bogus", 2)):
        with server.start(*windows[:-1], "start", "/wait", "/unix", windows[-1], arg) as program:
            box = server.window_named(None, "Tavrelo", 60)
            if box is None:
                failures.append("%s: no box within 60 s" % arg)
            else:
                server.key(box, "Return")
            ended = wait_until(lambda: not program.running(), 30, 0.1)
            if not ended or program.process.returncode != status:
                failures.append("%s: exit status %s, not %d"
                                % (arg, program.process.returncode, status))
    return failures


def copied(program, into, whole_folder):
    """A copy of the program (with its folder's files when whole_folder) in `into`."""
    if whole_folder:
        folder = os.path.join(into, "Tavrelo")
        shutil.copytree(os.path.dirname(program), folder)
        return os.path.join(folder, os.path.basename(program))
    return shutil.copy(program, into)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linux", required=True, help="the Linux build's tavrelo")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("windows", nargs="+", help="the command that starts tavrelo.exe")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    failures = command_line_answers(args.linux, args.windows)
    with XServer(locale="ja_JP.UTF-8") as server:
        failures += command_line_boxes(server, args.windows)
    if failures:
        for failure in failures:
            print("FAIL:", failure, file=sys.stderr)
        return 1
    try:
        with XServer() as server, Game(server, args.linux) as game:
            linux = client_area(game.shot())
        with XServer(locale="ja_JP.UTF-8") as server, \
                Game(server, *args.windows, timeout=90, alone=True) as game:
            before = game.shot()
            require(check_design(before), before, args.artifacts, "windows_window.png")
            windows = client_area(before)
            after = started(game, args.artifacts)
            client_area(after).save_png(os.path.join(args.artifacts, "windows_started.png"))
        with tempfile.TemporaryDirectory(prefix="tavrelo-linux-") as folder, XServer() as server, \
                Game(server, copied(args.linux, folder, False)) as game:
            linux_file, size = blanked_ranking(server, game, folder, None)
        with tempfile.TemporaryDirectory(prefix="tavrelo-windows-") as folder, \
                XServer(locale="ja_JP.UTF-8") as server, \
                Game(server, *args.windows[:-1], copied(args.windows[-1], folder, True), timeout=90,
                     alone=True) as game:
            windows_file, _ = blanked_ranking(server, game, os.path.join(folder, "Tavrelo"), size)
        if windows_file != linux_file:
            raise AssertionError("the Windows build's zevko.rnk differs from the Linux build's: %s"
                                 % windows_file.hex(" "))
    except (Failed, AssertionError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    linux.save_png(os.path.join(args.artifacts, "linux_window.png"))
    windows.save_png(os.path.join(args.artifacts, "windows_window.png"))
    count, marks = differences(linux, windows)
    marks.save_png(os.path.join(args.artifacts, "window_differences.png"))
    print("PASS: the Windows window under Wine; %d of %d pixels of its client area differ from "
          "the Linux window's before 開始 (%s); after 初期化 each keeps a %d-byte zevko.rnk beside "
          "itself, the same bytes in both (record 1: %s)"
          % (count, CLIENT_WIDTH * CLIENT_HEIGHT, args.artifacts, len(windows_file),
             windows_file[:12].hex(" ")))
    return 0


if __name__ == "__main__":
    sys.exit(main())
