#!/usr/bin/env python3
"""An ordinary user, the player, for tests about permissions: the tests' own user, or
nobody when they run as root, since root may write anywhere.

As a script: runs the program given (with its arguments) as the player, from a copy in a
directory of its own, since the build tree may lie under a home closed to others.
"""

import grp
import os
import pwd
import shutil
import subprocess
import sys
import tempfile

AS_ROOT = os.geteuid() == 0
# Longer than any test it runs takes; ctest's own limit may end it sooner.
TIMEOUT = 600


def command(args):
    """The command line that runs args as the player; it dies with the caller."""
    if not AS_ROOT:
        return list(args)
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--pdeathsig=KILL", "--"] + list(args)


def give(path):
    """Makes path the player's own."""
    if AS_ROOT:
        os.chown(path, pwd.getpwnam("nobody").pw_uid, grp.getgrnam("nogroup").gr_gid)


def open_directory(prefix):
    """A new temporary directory that anybody may enter and read, but only its maker write;
    the caller removes it."""
    path = tempfile.mkdtemp(prefix=prefix)
    os.chmod(path, 0o755)
    return path


def main(args):
    where = open_directory("tavrelo-player-")
    try:
        program = os.path.join(where, os.path.basename(args[0]))
        shutil.copy2(args[0], program)
        scratch = os.path.join(where, "tmp")
        os.mkdir(scratch)
        give(scratch)
        env = dict(os.environ, TMPDIR=scratch, HOME=scratch)
        try:
            return subprocess.run(command([program] + args[1:]), env=env, timeout=TIMEOUT).returncode
        except subprocess.TimeoutExpired:
            print("player.py: %s did not end within %d s; killed" % (args[0], TIMEOUT), file=sys.stderr)
            return 1
    finally:
        shutil.rmtree(where)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
