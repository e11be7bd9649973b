#!/usr/bin/env python3
"""scripts/check-format.sh on small trees of its own, its set-up step stood in for: it
fails, saying why, where it cannot list the sources (no git checkout) or git lists none,
fails naming a source clang-format would change, and passes a formatted one.
Usage: check_format_test.py SCRIPT CLANG_FORMAT_FILE
"""

import os
import shutil
import subprocess
import sys
import tempfile

FORMATTED = "int main() { return 0; }\n"
UNFORMATTED = "int  main( ){return 0;}\n"


def run(script, style, git, sources):
    """(exit status, output) of the script in a new tree holding `sources` (name: text),
    made a git checkout with them added when `git` is set."""
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "scripts"))
        shutil.copy(script, os.path.join(tree, "scripts", "check-format.sh"))
        shutil.copy(style, os.path.join(tree, ".clang-format"))
        with open(os.path.join(tree, "scripts", "install-deps.sh"), "w") as out:
            out.write("#!/bin/sh\n")
        os.chmod(os.path.join(tree, "scripts", "install-deps.sh"), 0o755)
        for name, text in sources.items():
            with open(os.path.join(tree, name), "w") as out:
                out.write(text)
        if git:
            subprocess.run(["git", "init", "-q", tree], check=True, timeout=30)
            subprocess.run(["git", "-C", tree, "add", "-A"], check=True, timeout=30)
        done = subprocess.run(["bash", os.path.join(tree, "scripts", "check-format.sh")], capture_output=True,
                              text=True, timeout=60)
        return done.returncode, done.stdout + done.stderr


def main(script, style):
    failures = []
    # (case, a git checkout, its sources, passes, a word the output must hold)
    cases = [
        ("no git checkout", False, {"a.cpp": FORMATTED}, False, "cannot list"),
        ("a checkout without sources", True, {"notes.txt": "x\n"}, False, "no C++ sources"),
        ("an unformatted source", True, {"a.cpp": FORMATTED, "b.h": UNFORMATTED}, False, "b.h"),
        ("formatted sources", True, {"a.cpp": FORMATTED, "b.h": FORMATTED}, True, "2 files"),
    ]
    for case, git, sources, passes, word in cases:
        status, output = run(script, style, git, sources)
        if (status == 0) != passes or word not in output:
            failures.append("%s: exit %s, output %r" % (case, status, output))
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
