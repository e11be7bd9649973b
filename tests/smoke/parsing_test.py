#!/usr/bin/env python3
"""The helpers that read other programs' output (ImageMagick's pictures, xwininfo's and
window_wait's lines) fail at once, saying what they read, on empty, cut-off or foreign
input, and read well-formed input right. Run under a time limit: a parser that loops
fails it.
"""

import os
import sys

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "..", "bench", "startup"))

from measure import window_report  # noqa: E402
from xsession import Image, XServer  # noqa: E402


class Replies(XServer):
    """An X server whose clients answer with `out` and start nothing."""

    def __init__(self, out):
        super().__init__()
        self.out = out

    def run(self, *args, timeout=10):
        return self.out


def error_of(call):
    """The message of the error call() raises, or None when it returns."""
    try:
        call()
    except (ValueError, RuntimeError) as error:
        return str(error)
    return None


def main():
    failures = []
    # (what, the call, a word its error message must hold)
    broken = [
        ("an empty picture", lambda: Image.from_ppm(b""), "0 bytes"),
        ("a header alone", lambda: Image.from_ppm(b"P6 2 2 255"), "P6 2 2 255"),
        ("a cut-off picture", lambda: Image.from_ppm(b"P6 2 2 255\n" + bytes(5)), "5 of its 12"),
        ("a 16-bit picture", lambda: Image.from_ppm(b"P6 1 1 65535\n" + bytes(6)), "65535"),
        ("a text picture", lambda: Image.from_ppm(b"P3 1 1 255\n0 0 0\n"), "P3"),
        ("an empty window line", lambda: window_report("", ["game"]), "window_wait reported"),
        ("a window line without times", lambda: window_report("pid=5 window=7\n", ["game"]), "pid=5 window=7"),
        ("a window line with a word", lambda: window_report("pid=5 window=7 mapped_ms=x painted_ms=2", ["game"]),
         "mapped_ms=x"),
        ("empty xwininfo output", lambda: Replies("").geometry(7), "window 7"),
    ]
    for what, call, word in broken:
        message = error_of(call)
        if message is None or word not in message:
            failures.append("%s: error %r, not one that names %r" % (what, message, word))

    picture = Image.from_ppm(b"P6\n2 1\n255\n" + bytes(range(6)))
    if (picture.width, picture.height, picture.pixel(1, 0)) != (2, 1, (3, 4, 5)):
        failures.append("a 2 × 1 picture reads as %d × %d, pixel (1, 0) %s"
                        % (picture.width, picture.height, picture.pixel(1, 0)))
    report = window_report("pid=5 window=7 mapped_ms=1.5 painted_ms=2.5\n", ["game"])
    if report != (5, 7, {"mapped_ms": 1.5, "painted_ms": 2.5}):
        failures.append("window_wait's line reads as %r" % (report,))
    shown = "Absolute upper-left X:  10\nAbsolute upper-left Y:  20\nWidth: 30\nHeight: 40\n"
    if Replies(shown).geometry(7) != (10, 20, 30, 40):
        failures.append("xwininfo's lines read as %r" % (Replies(shown).geometry(7),))

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
