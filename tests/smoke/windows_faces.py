#!/usr/bin/env python3
"""The Japanese face the designed texts take on Windows, under Wine.

A Japanese Windows has Yu Gothic UI, Meiryo UI and MS UI Gothic, none of them free: a
free face is registered under each of those names in turn (Wine's font replacements),
and the probe, run from a copy of the packaged folder, must name and draw that face;
with two of them the one listed first; with the designed face's English name, that one;
with none, the free faces of this machine as on Linux.

Usage: windows_faces.py FOLDER PROBE.exe
Exit status 0 passes, 1 fails.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from xsession import XServer  # noqa: E402

FREE_FACE = "IPAPGothic"
# Its names: Wine lists it by its Japanese one under a Japanese locale.
FREE_FACE_NAMES = (FREE_FACE, "IPA Pゴシック")
REPLACEMENTS = r"HKCU\Software\Wine\Fonts\Replacements"
# (the names registered, the face expected)
CASES = [
    ((), FREE_FACE_NAMES),
    (("Yu Gothic UI",), "Yu Gothic UI"),
    (("Meiryo UI",), "Meiryo UI"),
    (("MS UI Gothic",), "MS UI Gothic"),
    (("MS UI Gothic", "Meiryo UI"), "Meiryo UI"),
    (("Meiryo UI", "Yu Gothic UI"), "Yu Gothic UI"),
    (("Yu Gothic UI", "MS PGothic"), "MS PGothic"),
]


def main(folder, probe):
    failures = []
    with tempfile.TemporaryDirectory(prefix="tavrelo-faces-") as work, \
            XServer(locale="ja_JP.UTF-8") as server:
        env = dict(server.env(), WINEPREFIX=os.path.join(work, "wine"), WINEDEBUG="-all",
                   WINEDLLOVERRIDES="mscoree,mshtml=")
        copy = os.path.join(work, "Tavrelo")
        shutil.copytree(folder, copy)
        shutil.copy(probe, copy)

        def wine(*args):
            return subprocess.run(["wine"] + list(args), env=env, capture_output=True, timeout=300)

        for names, expected in CASES:
            wine("reg", "delete", REPLACEMENTS, "/f")
            for name in names:
                wine("reg", "add", REPLACEMENTS, "/v", name, "/d", FREE_FACE, "/f")
            done = wine(os.path.join(copy, os.path.basename(probe)))
            answer = done.stdout.decode("utf-8", "replace").strip()
            faces = expected if isinstance(expected, tuple) else (expected,)
            if done.returncode != 0 or answer not in ["%s|%s" % (f, f) for f in faces]:
                failures.append("with %s registered: %r (exit %d), not %s named and drawn"
                                % (" and ".join(names) or "none", answer, done.returncode,
                                   " or ".join(faces)))
        subprocess.run(["wineserver", "-k"], env=env, timeout=60)
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print("PASS: the designed texts take Yu Gothic UI, Meiryo UI, MS UI Gothic in that order "
          "after the designed face, each registered under Wine in turn")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
