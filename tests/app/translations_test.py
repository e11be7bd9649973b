#!/usr/bin/env python3
"""Every text the sources mark for translation has a finished translation in every .ts
file, and no .ts file keeps a translation whose text the sources no longer have.
lupdate is run on a copy of each file, so the tree is left as it is.
Usage: translations_test.py LUPDATE SOURCES TS... -- LUPDATE-OPTIONS...
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def problems(ts):
    found = []
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            source = "".join(message.find("source").itertext())
            translation = message.find("translation")
            kind = translation.get("type")
            texts = [form for form in translation.iter("numerusform")] or [translation]
            if kind in ("unfinished", "vanished", "obsolete"):
                found.append("%s %r: %s" % (name, source, kind))
            elif any(not "".join(t.itertext()).strip() for t in texts):
                found.append("%s %r: empty translation" % (name, source))
    return found


def main(argv):
    split = argv.index("--")
    lupdate, sources, ts_files, options = argv[0], argv[1], argv[2:split], argv[split + 1:]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        for ts in ts_files:
            copy = os.path.join(scratch, os.path.basename(ts))
            shutil.copyfile(ts, copy)
            subprocess.run([lupdate] + options + [sources, "-ts", copy], check=True)
            failures += ["%s: %s" % (os.path.basename(ts), p) for p in problems(copy)]
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    if failures:
        print("Run `cmake --build build --target update_translations`, then translate.", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
