#!/usr/bin/env python3
"""scripts/install-deps.sh against stand-ins for dpkg-query, id, sudo and apt-get, so
that nothing is installed: it asks apt for the missing packages alone, without the ones
they recommend, through sudo only when not root, waiting a bounded time for apt's locks;
with neither root nor sudo, or when apt fails, it says in one line what to do and fails.
The package build's set holds what dpkg-buildpackage checks for on a bare system.
Usage: install_deps_test.py SCRIPT
"""

import os
import shutil
import subprocess
import sys
import tempfile

# Each stand-in appends its name and arguments to $CALLS; dpkg-query reports the
# packages in $INSTALLED as installed, id -u prints $UID_SHOWN.
STAND_INS = {
    "dpkg-query": 'for p in $INSTALLED; do printf "ii %s\\n" "$p"; done',
    "id": 'echo "$UID_SHOWN"',
    # The first $LOCKED calls find the lock held, as apt reports it.
    "apt-get": 'echo "apt-get $*" >> "$CALLS"\n'
               'if [ "$(grep -c . "$CALLS")" -le "${LOCKED:-0}" ]; then\n'
               '  echo "E: Could not get lock /var/lib/apt/lists/lock" >&2; exit 100\nfi\n'
               'exit "${APT_STATUS:-0}"',
    "sudo": 'echo "sudo" >> "$CALLS"; exec "$@"',
}
TOOLS = ("sed", "env", "cat", "grep", "mktemp", "rm", "sleep")  # the real ones the script uses besides bash
LOCK_WAIT = "DPkg::Lock::Timeout="


def run(script, uid, sudo, installed, task="run", apt_status=0, locked=0, lock_wait=None):
    """(exit status, stderr, calls) of one run."""
    with tempfile.TemporaryDirectory() as bin_dir:
        for name, body in STAND_INS.items():
            if name == "sudo" and not sudo:
                continue
            with open(os.path.join(bin_dir, name), "w") as out:
                out.write("#!/bin/bash\n" + body + "\n")
            os.chmod(os.path.join(bin_dir, name), 0o755)
        for tool in TOOLS:
            os.symlink(shutil.which(tool), os.path.join(bin_dir, tool))
        calls = os.path.join(bin_dir, "calls")
        open(calls, "w").close()
        env = {"PATH": bin_dir, "CALLS": calls, "UID_SHOWN": str(uid), "INSTALLED": " ".join(installed),
               "APT_STATUS": str(apt_status), "LOCKED": str(locked)}
        if lock_wait is not None:
            env["TAVRELO_APT_LOCK_WAIT"] = str(lock_wait)
        done = subprocess.run(["/bin/bash", script, task], env=env, capture_output=True, timeout=20)
        with open(calls) as recorded:
            # Each apt-get call with its lock wait taken out, checked here once for all.
            lines = recorded.read().splitlines()
            apt = [line for line in lines if line.startswith("apt-get")]
            unbounded = [line for line in apt if not line.startswith("apt-get -o " + LOCK_WAIT)]
            if unbounded:
                raise AssertionError("apt-get called without a bound on its lock wait: %r" % unbounded)
            return done.returncode, done.stderr.decode(), [
                " ".join(w for i, w in enumerate(line.split()) if i not in (1, 2)) if line in apt else line
                for line in lines]


def main(script):
    failures = []
    # g++ and cmake stand installed: only the rest of the list is asked for.
    have = ["g++", "cmake"]
    asked = []
    status, err, calls = run(script, 0, True, have)
    install = [c for c in calls if c.startswith("apt-get install")]
    if status != 0 or calls[:1] != ["apt-get update"] or len(install) != 1:
        failures.append("as root: exit %s, calls %s, %s" % (status, calls, err))
    else:
        asked = install[0].split()[2:]
        for word in ("-y", "--no-install-recommends", "ninja-build", "qt6-base-dev"):
            if word not in asked:
                failures.append("as root, %r is not in %r" % (word, install[0]))
        if set(have) & set(asked):
            failures.append("as root, installed packages asked for again: %r" % install[0])
        if "sudo" in calls:
            failures.append("as root, sudo was used")

    status, err, calls = run(script, 1000, True, have)
    if status != 0 or calls.count("sudo") != 2 or calls[1:2] != ["apt-get update"]:
        failures.append("as a user with sudo: exit %s, calls %s, %s" % (status, calls, err))

    status, err, calls = run(script, 1000, False, have)
    lines = err.strip().splitlines()
    if status == 0 or calls or len(lines) != 1:
        failures.append("without root or sudo: exit %s, calls %s, stderr %r" % (status, calls, err))
    elif not all(word in lines[0] for word in ("root", "sudo", "--no-install-recommends", "ninja-build")) \
            or "g++" in lines[0]:
        failures.append("without root or sudo, the line does not say what to install how: %r" % lines[0])

    status, err, calls = run(script, 1000, False, have + asked)
    if (status, calls) != (0, []):
        failures.append("with everything installed: exit %s, calls %s, %s" % (status, calls, err))

    # apt failing (its lock held past the wait, say): the script fails with apt's status
    # and says what to do in one line.
    status, err, calls = run(script, 0, True, have, apt_status=100)
    lines = err.strip().splitlines()
    if status != 100 or calls != ["apt-get update"] or len(lines) != 1 or "lock" not in lines[0]:
        failures.append("apt failing: exit %s, calls %s, stderr %r" % (status, calls, err))

    # The lists' lock held at first (another apt-get update): tried again until free, and
    # within the wait only.
    status, err, calls = run(script, 0, True, have, locked=2, lock_wait=30)
    if status != 0 or calls[:3] != ["apt-get update"] * 3 or len(calls) != 4:
        failures.append("lock held twice: exit %s, calls %s, %s" % (status, calls, err))
    status, err, calls = run(script, 0, True, have, locked=99, lock_wait=0)
    if status != 100 or calls != ["apt-get update"] or "TAVRELO_APT_LOCK_WAIT" not in err:
        failures.append("lock held past the wait: exit %s, calls %s, %s" % (status, calls, err))

    # What a bare Debian lacks for each task's own tools.
    for task, needed in (("test", {"git", "clang-format"}),
                         ("package", {"build-essential", "git", "debhelper", "lintian"})):
        status, err, calls = run(script, 0, True, [], task)
        asked = set(" ".join(c for c in calls if c.startswith("apt-get install")).split())
        if status != 0 or not needed <= asked:
            failures.append("%s: exit %s, %s not asked for in %s" % (task, status, needed - asked, calls))

    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
