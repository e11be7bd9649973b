#!/usr/bin/env python3
"""The Windows release as a player meets it, under Wine in a Wine prefix of its own.

The zip and the installed folder carry the licence texts, with the sums of Qt's source
beside the release; packing the folder again gives the same zip. Then the installer, run
silently after it is seen to speak Japanese under a Japanese locale and English
otherwise: install; the game run from there; the installer and the uninstaller both
refused while it runs, touching nothing; an upgrade in place (a file the last install
listed and this one does not ship goes, the player's own file stays, a folder given
elsewhere is not used); uninstall, which leaves no folder or key of ours and keeps the
player's records; and an install into a typed folder, whose parent goes with the
uninstall only when the install made it. The folder and the registry are checked after
each step; the install and uninstall times are printed.

Usage: windows_installer.py --build BUILD-DIR --artifacts DIR
Exit status 0 passes, 1 fails.
"""

import argparse
import calendar
import glob
import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree
import zipfile

sys.dont_write_bytecode = True  # keep the source tree clean of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import pe_resources  # noqa: E402
from main_window import Game  # noqa: E402
from xsession import Failed, XServer, wait_until  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrelo"
PROGRAM_FILES = r"C:\Program Files\Tavrelo"
# What the install adds to the shipped files.
INSTALL_ADDS = {"installed", "installed-files.txt", "uninstall.exe"}
ICON = os.path.join(ROOT, "packaging", "icons", "tavrelo.ico")
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
LICENCE_TEXTS = {
    "LICENSE.txt": "Permission is hereby granted",
    "COPYRIGHT.txt": "Where Qt's source is",
    "licenses/LGPL-3.0.txt": "GNU LESSER GENERAL PUBLIC LICENSE",
    "licenses/GPL-3.0.txt": "GNU GENERAL PUBLIC LICENSE",
    "licenses/gcc-mingw-w64-copyright.txt": "GCC RUNTIME LIBRARY EXCEPTION",
    "licenses/mingw-w64-copyright.txt": "winpthreads",
    "licenses/qt6-base-copyright.txt": "Files:",
}


class Wine:
    """A Wine prefix of its own; programs run in it by their Windows paths."""

    def __init__(self, prefix):
        self.prefix = prefix
        # Here, and for the game started on an X server from this process's environment.
        os.environ.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
        self.env = dict(os.environ)
        self.env.pop("DISPLAY", None)

    def run(self, *args, timeout=300):
        """Runs a Windows program to its end: its exit status and output."""
        done = subprocess.run(["wine"] + list(args), env=self.env, capture_output=True,
                              timeout=timeout)
        return done.returncode, done.stdout.decode("utf-8", "replace")

    def settle(self):
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=120)

    def unix(self, path):
        drive, rest = path.split(":", 1)
        return os.path.join(self.prefix, "drive_%s" % drive.lower(), *rest.strip("\\").split("\\"))

    def key(self, key=KEY):
        """The values of a registry key, or None when it is not there."""
        status, out = self.run("reg", "query", key)
        if status != 0:
            return None
        values = {}
        for line in out.splitlines():
            match = re.match(r"\s+(\S+)\s+(REG_\w+)\s*(.*)$", line)
            if match:
                values[match.group(1)] = match.group(3).strip()
        return values

    def roaming(self):
        folders = [f for f in glob.glob(os.path.join(self.prefix, "drive_c/users/*/AppData/Roaming"))
                   if "/Public/" not in f]
        return folders[0]


def files_under(folder):
    return {os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
            for top, _, names in os.walk(folder) for name in names}


def folders_under(folder):
    return {os.path.relpath(os.path.join(top, name), folder)
            for top, names, _ in os.walk(folder) for name in names}


def check_licences(where, files_of, read):
    """The licence texts are there, COPYRIGHT.txt names every DLL of the folder."""
    failures = []
    for name, words in LICENCE_TEXTS.items():
        if name not in files_of:
            failures.append("%s: no %s" % (where, name))
        elif words not in read(name):
            failures.append("%s: %s does not hold %r" % (where, name, words))
    if "COPYRIGHT.txt" in files_of:
        notice = read("COPYRIGHT.txt")
        named = " ".join(line for line in notice.splitlines() if line.startswith("Files:"))
        for dll in sorted(f for f in files_of if f.endswith(".dll")):
            if dll not in named.split():
                failures.append("%s: COPYRIGHT.txt names no licence for %s" % (where, dll))
    return failures


def check_icons(program):
    """The program shows the game's icon: its icon images are those of tavrelo.ico."""
    images = pe_resources.resources(program)
    icons = [d for (kind, _), data in images.items() if kind == pe_resources.RT_ICON for d in data]
    game = pe_resources.icon_images(ICON)
    if not icons or any(icon not in game for icon in icons):
        return ["%s does not carry the game's icon" % os.path.basename(program)]
    return []


def check_program(program):
    """tavrelo.exe's manifest and its version information in Japanese and English."""
    failures = []
    found = pe_resources.resources(program)
    manifests = found.get((pe_resources.RT_MANIFEST, 1))
    if not manifests:
        return ["tavrelo.exe has no manifest"]
    root = ElementTree.fromstring(manifests[0])

    def texts(tag):
        return [e.text.strip() if e.text else e.attrib for e in root.iter() if e.tag.endswith("}" + tag)]

    wanted = {
        "requestedExecutionLevel": lambda v: {"level": "asInvoker", "uiAccess": "false"} in v,
        "supportedOS": lambda v: {"Id": WINDOWS_10_AND_11} in v,
        "dpiAwareness": lambda v: v == ["PerMonitorV2"],
        "longPathAware": lambda v: v == ["true"],
    }
    for tag, good in wanted.items():
        if not good(texts(tag)):
            failures.append("tavrelo.exe's manifest: %s is %r" % (tag, texts(tag)))
    version = b"".join(found.get((pe_resources.RT_VERSION, 1), []))
    for block in ("041104B0", "040904B0"):
        if block.encode("utf-16-le") not in version:
            failures.append("tavrelo.exe's version information has no block %s" % block)
    if struct.pack("<HHHH", 0x0411, 1200, 0x0409, 1200) not in version:
        failures.append("tavrelo.exe's version information lists not both languages")
    return failures + check_icons(program)


def check_release(build, shipped):
    """The zip's licences, the source sums, and a second packing that gives the same bytes."""
    failures = []
    zips = glob.glob(os.path.join(build, "tavrelo-*-windows-x64.zip"))
    with zipfile.ZipFile(zips[0]) as archive:
        names = {n[len("Tavrelo/"):] for n in archive.namelist()}
        failures += check_licences("the zip", names,
                                   lambda n: archive.read("Tavrelo/" + n).decode("utf-8", "replace"))
        if names != shipped:
            failures.append("the zip holds %s, the folder %s" % (sorted(names ^ shipped), "otherwise"))
        extra = [i.filename for i in archive.infolist() if i.extra]
        if extra:
            failures.append("zip entries with extra fields: %s" % extra[:3])
    with open(os.path.join(build, "Tavrelo", "COPYRIGHT.txt"), encoding="utf-8") as notice:
        sums = re.findall(r"^ ([0-9a-f]{64})  (\S+)$", notice.read(), re.M)
    if len(sums) < 2:
        failures.append("COPYRIGHT.txt gives no SHA-256 sums of Qt's source")
    for digest, name in sums:
        path = os.path.join(build, "qt6-base-source", name)
        if not os.path.exists(path):
            failures.append("Qt's source file %s is not beside the release" % name)
            continue
        with open(path, "rb") as source:
            if hashlib.sha256(source.read()).hexdigest() != digest:
                failures.append("%s beside the release is not the one COPYRIGHT.txt names" % name)
    # Packed again from a copy with other times, in another order on the disk.
    with tempfile.TemporaryDirectory(prefix="tavrelo-zip-") as work:
        copy = os.path.join(work, "Tavrelo")
        shutil.copytree(os.path.join(build, "Tavrelo"), copy, copy_function=shutil.copy)
        os.utime(os.path.join(copy, "tavrelo.exe"), (1, 1))
        again = os.path.join(work, "again.zip")
        # Dated as the first packing was, whatever was committed since.
        with zipfile.ZipFile(zips[0]) as archive:
            epoch = calendar.timegm(archive.infolist()[0].date_time + (0, 0, 0))
        subprocess.run([os.path.join(ROOT, "scripts/windows/zip-folder.sh"), copy, again], check=True,
                       env=dict(os.environ, SOURCE_DATE_EPOCH=str(epoch)))
        with open(again, "rb") as a, open(zips[0], "rb") as b:
            if a.read() != b.read():
                failures.append("packing the same folder again gives another zip")
    return failures


class Installs:
    def __init__(self, wine, setup, shipped, artifacts):
        self.wine = wine
        self.setup = setup
        self.shipped = shipped
        self.artifacts = artifacts
        self.failures = []
        self.times = {}

    def fail(self, step, what):
        self.failures.append("%s: %s" % (step, what))

    def install(self, *args):
        start = time.monotonic()
        status, _ = self.wine.run(self.setup, "/S", *args)
        self.times.setdefault("install", time.monotonic() - start)
        return status

    def uninstall(self, folder=PROGRAM_FILES):
        """Runs the uninstaller as it runs itself, from a copy outside the folder, and
        waits for it: its exit status."""
        with tempfile.TemporaryDirectory(prefix="tavrelo-uninstall-") as work:
            copy = os.path.join(work, "Au_.exe")
            shutil.copy(os.path.join(self.wine.unix(folder), "uninstall.exe"), copy)
            start = time.monotonic()
            # "_?=" must end the command line unquoted, spaces and all: through cmd,
            # which passes its line on as it is.
            status, _ = self.wine.run("cmd", "/c", "Z:%s /S _?=%s" % (copy.replace("/", "\\"), folder))
            self.times.setdefault("uninstall", time.monotonic() - start)
            return status

    def expect_installed(self, step, folder=PROGRAM_FILES, also=()):
        where = self.wine.unix(folder)
        present = files_under(where) if os.path.isdir(where) else set()
        wanted = self.shipped | INSTALL_ADDS | set(also)
        if present != wanted:
            self.fail(step, "the folder differs from what is shipped: missing %s, more %s"
                      % (sorted(wanted - present)[:5], sorted(present - wanted)[:5]))
        self.failures += ["%s: %s" % (step, f) for f in check_licences(
            "the installed folder", present,
            lambda n: open(os.path.join(where, n), encoding="utf-8", errors="replace").read())]
        values = self.wine.key()
        if values is None:
            self.fail(step, "no key %s" % KEY)
            return
        expected = {"DisplayName": "Tavrelo", "InstallLocation": folder,
                    "DisplayIcon": folder + r"\tavrelo.exe,0",
                    "UninstallString": '"%s\\uninstall.exe"' % folder}
        for name, value in expected.items():
            if values.get(name) != value:
                self.fail(step, "%s is %r, not %r" % (name, values.get(name), value))
        size = int(values.get("EstimatedSize", "0"), 0)
        actual = sum(os.path.getsize(os.path.join(where, f)) for f in present) // 1024
        if not 0.9 * actual <= size <= 1.1 * actual:
            self.fail(step, "EstimatedSize %d KiB for %d KiB installed" % (size, actual))
        if "URLInfoAbout" in values:
            self.fail(step, "URLInfoAbout %r, though the game has no address" % values["URLInfoAbout"])
        link = self.wine.unix(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tavrelo.lnk")
        if not os.path.exists(link):
            self.fail(step, "no Start-menu entry")

    def expect_gone(self, step, folder=PROGRAM_FILES):
        if os.path.exists(self.wine.unix(folder)):
            self.fail(step, "%s is still there, holding %s" % (
                folder, sorted(files_under(self.wine.unix(folder)))[:5]))
        if self.wine.key() is not None:
            self.fail(step, "the key %s is still there" % KEY)
        link = self.wine.unix(r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Tavrelo.lnk")
        if os.path.exists(link):
            self.fail(step, "the Start-menu entry is still there")

    def snapshot(self, folder=PROGRAM_FILES):
        where = self.wine.unix(folder)
        return ({f: os.stat(os.path.join(where, f)).st_mtime_ns for f in files_under(where)},
                self.wine.key())

    def check_languages(self):
        """The installer speaks the language of the Windows it runs on."""
        for locale, caption in (("ja_JP.UTF-8", "Tavrelo セットアップ"), ("C.UTF-8", "Tavrelo Setup")):
            with XServer(locale=locale) as server, server.start("wine", self.setup):
                def shown():
                    names = []
                    for window in server.visible_windows(None):
                        try:
                            names.append(server.window_name(window).strip())
                        except subprocess.CalledProcessError:
                            pass
                    return caption in names or None
                if not wait_until(shown, 60, 0.2):
                    self.fail("the installer under %s" % locale, "no window %r within 60 s" % caption)
            subprocess.run(["wineserver", "-k"], env=self.wine.env, timeout=60)

    def run_all(self):
        self.check_languages()
        status = self.install()
        if status != 0:
            self.fail("install", "exit status %d" % status)
            return
        self.expect_installed("install")
        self.failures += check_icons(self.wine.unix(PROGRAM_FILES + r"\uninstall.exe"))

        with XServer(locale="ja_JP.UTF-8") as server, \
                Game(server, "wine", PROGRAM_FILES + r"\tavrelo.exe", timeout=90, alone=True):
            before = self.snapshot()
            status = self.install()
            if status != 2:
                self.fail("install over a running copy", "exit status %d, not 2" % status)
            if self.snapshot() != before:
                self.fail("install over a running copy", "the folder or the key changed")
            status = self.uninstall()
            if status != 2:
                self.fail("uninstall while running", "exit status %d, not 2" % status)
            if self.snapshot() != before:
                self.fail("uninstall while running", "the folder or the key changed")
        self.wine.settle()
        self.expect_installed("after the game ran")

        # As if the last install had shipped a plugin this one does not, beside a file
        # of the player's own.
        where = self.wine.unix(PROGRAM_FILES)
        os.makedirs(os.path.join(where, "plugins", "imageformats"))
        open(os.path.join(where, "plugins", "imageformats", "qold.dll"), "wb").close()
        open(os.path.join(where, "notes.txt"), "w").close()
        listed = os.path.join(where, "installed-files.txt")
        with open(listed, encoding="utf-16") as old:
            lines = old.read()
        with open(listed, "w", encoding="utf-16", newline="") as old:
            old.write(lines + "plugins\\imageformats\\qold.dll\r\n")
        status = self.install("/D=C:\\Elsewhere\\Tavrelo")
        if status != 0:
            self.fail("upgrade in place", "exit status %d" % status)
        self.expect_installed("upgrade in place", also={"notes.txt"})
        if os.path.exists(os.path.join(where, "plugins", "imageformats")):
            self.fail("upgrade in place", "the file no longer shipped, or its folder, is still there")
        if os.path.exists(self.wine.unix(r"C:\Elsewhere")):
            self.fail("upgrade in place", "a second install went to C:\\Elsewhere")
        os.remove(os.path.join(where, "notes.txt"))

        records = os.path.join(self.wine.roaming(), "Tavrelo")
        os.makedirs(records, exist_ok=True)
        with open(os.path.join(records, "zevko.rnk"), "wb") as ranking:
            ranking.write(b"\x01" * 360)
        status = self.uninstall()
        if status != 0:
            self.fail("uninstall", "exit status %d" % status)
        self.expect_gone("uninstall")
        if not os.path.exists(os.path.join(records, "zevko.rnk")):
            self.fail("uninstall", "the player's records went, though the box was not ticked")

        # A folder the player typed: its parent goes only when the install made it.
        os.makedirs(self.wine.unix(r"C:\Spiele"))
        for parent, existed in ((r"C:\Games", False), (r"C:\Spiele", True)):
            step = "install into %s\\Tavrelo" % parent
            folder = parent + r"\Tavrelo"
            status = self.install("/D=" + folder)
            if status != 0:
                self.fail(step, "exit status %d" % status)
                continue
            self.expect_installed(step, folder)
            status = self.uninstall(folder)
            if status != 0:
                self.fail(step, "uninstall: exit status %d" % status)
            self.expect_gone(step, folder)
            if os.path.exists(self.wine.unix(parent)) != existed:
                self.fail(step, "after the uninstall %s %s" % (
                    parent, "is gone, though it was there before" if existed else "is still there"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--artifacts", required=True)
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    shipped = files_under(os.path.join(build, "Tavrelo"))
    setup = glob.glob(os.path.join(build, "tavrelo-*-setup.exe"))[0]
    failures = check_release(build, shipped) + check_program(
        os.path.join(build, "Tavrelo", "tavrelo.exe")) + check_icons(setup)
    with tempfile.TemporaryDirectory(prefix="tavrelo-wine-") as prefix:
        wine = Wine(prefix)
        wine.run("cmd", "/c", "exit", "0")
        installs = Installs(wine, setup, shipped, args.artifacts)
        try:
            installs.run_all()
        except (Failed, AssertionError) as failure:
            installs.fail("running the installed game", failure)
        finally:
            wine.settle()
        failures += installs.failures
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        return 1
    print("PASS: the installer speaks Japanese and English; the zip and the installed folder "
          "carry the licence texts, the zip packs the same "
          "twice; install, install and uninstall refused while the game runs, upgrade in place, "
          "uninstall clean (records kept), a typed folder's parent removed only when made; "
          "installer %d bytes, zip %d bytes; install %.1f s, uninstall %.1f s under Wine"
          % (os.path.getsize(setup),
             os.path.getsize(glob.glob(os.path.join(build, "tavrelo-*-windows-x64.zip"))[0]),
             installs.times["install"], installs.times["uninstall"]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
