#!/usr/bin/env python3
"""The X servers of the window checks take their display from TAVRELO_X_DISPLAYS
(FIRST-LAST) when it is set: the first free number of that range, passing one that is
taken, and an error rather than a number outside it when the range is full or malformed.
Usage: x_displays_test.py
"""

import os
import subprocess
import sys

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "smoke"))

from xsession import DISPLAY_RANGE, XServer  # noqa: E402


def main():
    failures = []
    with XServer() as taken:
        first = int(taken.display[1:])
        # (the range, the numbers it may give: none when it must fail)
        cases = [("%d-%d" % (first + 5, first + 25), range(first + 5, first + 26)),
                 ("%d-%d" % (first, first + 20), range(first + 1, first + 21)),
                 ("%d-%d" % (first, first), ()), ("%d" % first, ()), ("9-3", ())]
        for value, allowed in cases:
            os.environ[DISPLAY_RANGE] = value
            try:
                with XServer() as server:
                    got = int(server.display[1:])
                    drawn = subprocess.run(["xdpyinfo"], env=server.env(), capture_output=True,
                                           timeout=20).returncode == 0
            except RuntimeError as error:
                got, drawn = None, str(error)
            if (got in allowed and drawn is True) if allowed else got is None:
                continue
            failures.append("%s=%s: display %r (%s), not one of %s" % (
                DISPLAY_RANGE, value, got, drawn, list(allowed) or "none"))
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
