#!/usr/bin/env python3
"""Which language the windows speak under each locale environment: Japanese under C and
POSIX and for Japanese, English for English and for a language the game has no
translation of, the first language it speaks in a LANGUAGE list.
Usage: language_test.py PROBE
"""

import os
import subprocess
import sys

JAPANESE = ["ja", "ポルテカ2", "戻る", "キャンセル"]
ENGLISH = ["en", "Tavrelo: How to Play", "Back", "Cancel"]

CASES = [
    ({}, JAPANESE),
    ({"LANG": "C"}, JAPANESE),
    ({"LANG": "C.UTF-8"}, JAPANESE),
    ({"LANG": "POSIX"}, JAPANESE),
    ({"LANG": "ja_JP.UTF-8"}, JAPANESE),
    ({"LANG": "en_US.UTF-8"}, ENGLISH),
    ({"LANG": "en_GB.UTF-8"}, ENGLISH),
    ({"LANG": "ja_JP.UTF-8", "LANGUAGE": "en"}, ENGLISH),
    ({"LANG": "en_US.UTF-8", "LANGUAGE": "ja"}, JAPANESE),
    ({"LANG": "ja_JP.UTF-8", "LC_MESSAGES": "en_US.UTF-8"}, ENGLISH),
    ({"LANG": "en_US.UTF-8", "LC_ALL": "ja_JP.UTF-8"}, JAPANESE),
    # No translation of their own: English, unless a later language is Japanese.
    ({"LANG": "fr_FR.UTF-8"}, ENGLISH),
    ({"LANG": "de_DE.UTF-8", "LANGUAGE": "fr:ja"}, JAPANESE),
    # LANGUAGE has no say under exactly C, as Qt reads it; it has under C.UTF-8.
    ({"LANG": "C", "LANGUAGE": "en"}, JAPANESE),
    ({"LANG": "C.UTF-8", "LANGUAGE": "en"}, ENGLISH),
    ({"LANG": "C", "LC_MESSAGES": "en_US.UTF-8"}, ENGLISH),
]

LOCALE_VARIABLES = ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")


def main(probe):
    failures = []
    for variables, expected in CASES:
        env = {k: v for k, v in os.environ.items() if k not in LOCALE_VARIABLES}
        env.update(variables)
        done = subprocess.run([probe], env=env, capture_output=True, timeout=30)
        shown = done.stdout.decode("utf-8", "replace").splitlines()
        if done.returncode != 0 or shown != expected:
            failures.append("%s: shows %r, not %r %s" % (
                variables, shown, expected, done.stderr.decode("utf-8", "replace").strip()))
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
