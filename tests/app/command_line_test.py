#!/usr/bin/env python3
"""The command line of the real program, with no display at all: --help and --version
answer on stdout and exit 0; anything else gets a short usage on stderr and exit 2.
Usage: command_line_test.py PROGRAM VERSION
"""

import os
import subprocess
import sys

USAGE = "Usage: tavrelo [--help | --version]"
REFUSED = [["--bogus"], ["extra"], ["-platform", "offscreen"], ["-display", ":0"], ["--help-all"],
           ["--version", "extra"], ["--version=2"], ["--"], [""]]


def run(program, args):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    try:
        done = subprocess.run([program] + args, env=env, capture_output=True, timeout=20)
    except subprocess.TimeoutExpired:
        return None, "", "did not end within 20 s", b""
    return done.returncode, done.stdout.decode("ascii", "replace"), done.stderr.decode("ascii", "replace"), \
        done.stdout + done.stderr


def main(program, version):
    failures = []

    def expect(args, condition, what):
        if not condition:
            failures.append("%r: %s" % (args, what))

    help_texts = set()
    for args in (["--help"], ["-h"], ["-help"]):
        status, out, err, raw = run(program, args)
        expect(args, status == 0, "exit status %s, not 0: %s" % (status, err))
        expect(args, out.startswith("Usage: ") and "-h, --help" in out and "-v, --version" in out,
               "no help text: %r" % out)
        expect(args, err == "", "writes to stderr: %r" % err)
        expect(args, raw.isascii(), "writes more than ASCII")
        help_texts.add(out)
    expect(["--help", "-h", "-help"], len(help_texts) == 1, "the help texts differ")

    for args in (["--version"], ["-v"]):
        status, out, err, raw = run(program, args)
        expect(args, (status, out, err) == (0, "tavrelo %s\n" % version, ""),
               "gives %r, not exit 0 and 'tavrelo %s'" % ((status, out, err), version))

    for args in REFUSED:
        status, out, err, raw = run(program, args)
        lines = err.splitlines()
        expect(args, status == 2, "exit status %s, not 2: %s" % (status, err))
        expect(args, out == "", "writes to stdout: %r" % out)
        expect(args, len(lines) == 2 and lines[0].startswith("tavrelo: ") and lines[1] == USAGE,
               "stderr is not the reason and the usage: %r" % err)

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:3]))
