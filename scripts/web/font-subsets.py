#!/usr/bin/python3
"""The browser's Japanese face, cut from IPA P Gothic: a small subset of every character
the program's own texts use, built into the program for the first frame, and a larger
one of every character code page 932 holds, fetched after it, so that a name shows any
character the ranking file can hold. Both are renamed, as the font's licence asks of a
changed copy, and written to OUT with the licence beside them.

    font-subsets.py --out OUT [--font ipagp.ttf] [--qt-texts qtbase_ja.qm] [--whole]

The texts are every character of src/ and translations/ (Japanese appears there only in
the program's texts and a few names) and of Qt's Japanese translation where given.
--whole writes the original font unchanged in place of each subset (the licence's way
back to the original: build with it).
"""
import argparse
import pathlib
import shutil
import subprocess
import sys
import unicodedata
from xml.etree import ElementTree

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = pathlib.Path(__file__).resolve().parents[2]
FAMILY = "Tavrelo P Gothic"
POSTSCRIPT = "TavreloPGothic"
TEXTS_FONT = "tavrelo-gothic-texts.ttf"
FULL_FONT = "tavrelo-gothic-cp932.ttf"
LICENCE = "tavrelo-gothic-licence.txt"
LICENCE_SOURCE = pathlib.Path("/usr/share/doc/fonts-ipafont-gothic/copyright")


def source_texts():
    files = [p for p in (ROOT / "src").rglob("*") if p.suffix in (".cpp", ".h")]
    files += sorted((ROOT / "translations").glob("*.ts"))
    return "".join(p.read_text(encoding="utf-8") for p in sorted(files))


# Qt's own texts the game can show: the boxes' buttons, a text field's menu, key names.
QT_CONTEXTS = {"QPlatformTheme", "QMessageBox", "QDialogButtonBox", "QLineEdit",
               "QWidgetTextControl", "QShortcut", "QKeySequenceEdit"}


def qt_texts(qm):
    """The translated texts of Qt's own windows the game shows, read through lconvert."""
    lconvert = shutil.which("lconvert", path="/usr/lib/qt6/bin") or shutil.which("lconvert")
    if not lconvert:
        sys.exit("font-subsets.py: lconvert is missing (Debian's qt6-l10n-tools)")
    ts = subprocess.run([lconvert, "-i", str(qm), "-of", "ts", "-o", "-"], check=True,
                        capture_output=True, text=True).stdout
    texts = []
    for context in ElementTree.fromstring(ts).iter("context"):
        if context.findtext("name") in QT_CONTEXTS:
            texts += ["".join(t.itertext()) for t in context.iter("translation")]
    if not texts:
        sys.exit(f"font-subsets.py: no texts of {sorted(QT_CONTEXTS)} in {qm}")
    return "".join(texts)


def shown(c):
    """A character with a glyph to draw: not a control, format or private-use one. Unlike
    str.isprintable this keeps the ideographic space."""
    return unicodedata.category(c)[0] != "C"


def code_page_932():
    """Every character code page 932 decodes to, its controls left out."""
    chars = set()
    for lead in range(256):
        tries = [bytes([lead])] + [bytes([lead, trail]) for trail in range(0x40, 0xFD)]
        for b in tries:
            try:
                text = b.decode("cp932")
            except UnicodeDecodeError:
                continue
            if len(text) == 1 and shown(text):
                chars.add(text)
    return "".join(sorted(chars))


def renamed(font):
    """The family, full and PostScript names changed; no name in another language."""
    name = font["name"]
    name.names = [n for n in name.names if n.langID in (0, 0x409) or n.platformID == 1]
    names = {1: FAMILY, 3: f"{POSTSCRIPT}-Regular", 4: FAMILY, 6: POSTSCRIPT}
    for record in list(name.names):
        if record.nameID in (16, 17, 18, 21, 22):
            name.names.remove(record)
    for name_id, value in names.items():
        name.setName(value, name_id, 3, 1, 0x409)
        name.setName(value, name_id, 1, 0, 0)


def write_subset(font_path, text, out):
    options = subset.Options()
    # Qt draws unhinted where no font configuration asks otherwise (the browser): the
    # glyphs' instructions, nearly half the bytes, would never run.
    options.hinting = False
    # The licence and its address are kept beside the copyright.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    font = TTFont(font_path)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    renamed(font)
    font.save(out)


def write_licence(font_path, out):
    header = f"""The game's Japanese face in the browser, {TEXTS_FONT} and {FULL_FONT}, is a
derived program of IPA P Gothic ({pathlib.Path(font_path).name}, Debian's fonts-ipafont-gothic,
from https://moji.or.jp/ipafont/): subsets of its characters, renamed "{FAMILY}" as
Article 3.1 (4) asks, licensed under the IPA Font License Agreement v1.0 below.
They are made by scripts/web/font-subsets.py in the game's source, which adds no other
file. To use the original program in their place, build the site with that script's
option --whole, which puts the original font unchanged where each subset would be.

"""
    out.write_text(header + LICENCE_SOURCE.read_text(encoding="utf-8"), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--font", default="/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf")
    parser.add_argument("--qt-texts", type=pathlib.Path, help="Qt's own translation (.qm)")
    parser.add_argument("--whole", action="store_true")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)

    printable_ascii = "".join(map(chr, range(0x20, 0x7F)))
    texts = printable_ascii + source_texts() + (qt_texts(args.qt_texts) if args.qt_texts else "")
    texts = "".join(sorted({c for c in texts if shown(c)}))
    for name, chars in ((TEXTS_FONT, texts), (FULL_FONT, code_page_932() + texts)):
        if args.whole:
            shutil.copyfile(args.font, args.out / name)
        else:
            write_subset(args.font, chars, args.out / name)
    write_licence(args.font, args.out / LICENCE)


if __name__ == "__main__":
    main()
