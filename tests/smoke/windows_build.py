#!/usr/bin/env python3
"""The Windows build under Wine, each build in its own Xvfb beside the Linux build.

The Windows program runs under a Japanese locale, as on a Japanese Windows. It first says
that this build keeps no times (the box is answered); then its window must show the
designed colours and places, and 開始 the three mirrors of 初級. The client areas of the
two builds before 開始 are compared pixel by pixel: the count of differing pixels is
printed, and both shots with a picture of where they differ go to --artifacts.

Usage: windows_build.py --linux PROGRAM --artifacts DIR -- WINDOWS-COMMAND...
Exit status 0 passes, 1 fails.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from main_window import CLIENT_HEIGHT, CLIENT_WIDTH, Game, check_design  # noqa: E402
from smoke import started  # noqa: E402
from xsession import Failed, Image, XServer, require  # noqa: E402

UNKEPT_CAPTION = "成績一覧"  # the box saying that no times are kept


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


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--linux", required=True, help="the Linux build's tavrelo")
    parser.add_argument("--artifacts", required=True)
    parser.add_argument("windows", nargs="+", help="the command that starts tavrelo.exe")
    args = parser.parse_args()
    os.makedirs(args.artifacts, exist_ok=True)
    try:
        with XServer() as server, Game(server, args.linux) as game:
            linux = client_area(game.shot())
        with XServer(locale="ja_JP.UTF-8") as server, \
                Game(server, *args.windows, timeout=90, answer_first=UNKEPT_CAPTION,
                     alone=True) as game:
            before = game.shot()
            require(check_design(before), before, args.artifacts, "windows_window.png")
            windows = client_area(before)
            after = started(game, args.artifacts)
            client_area(after).save_png(os.path.join(args.artifacts, "windows_started.png"))
    except (Failed, AssertionError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        return 1
    linux.save_png(os.path.join(args.artifacts, "linux_window.png"))
    windows.save_png(os.path.join(args.artifacts, "windows_window.png"))
    count, marks = differences(linux, windows)
    marks.save_png(os.path.join(args.artifacts, "window_differences.png"))
    print("PASS: the Windows window under Wine; %d of %d pixels of its client area differ from "
          "the Linux window's before 開始 (%s)" % (count, CLIENT_WIDTH * CLIENT_HEIGHT, args.artifacts))
    return 0


if __name__ == "__main__":
    sys.exit(main())
