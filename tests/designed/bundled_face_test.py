#!/usr/bin/python3
"""The browser's face as font-subsets.py cuts it from IPA P Gothic: renamed as the
font's licence asks, still listed as a Japanese face, the glyphs and advances of the
original, the first frame's subset a part of the whole one, and every part of code
page 932 in the whole one.

    bundled_face_test.py SCRIPT ORIGINAL QT-JAPANESE-QM
"""
import pathlib
import subprocess
import sys
import tempfile
import unittest

from fontTools.ttLib import TTFont

SCRIPT, ORIGINAL, QT_JAPANESE = sys.argv[1:4]
FAMILY = "Tavrelo P Gothic"
# Characters from each part of code page 932: ASCII, half-width katakana, the JIS rows
# (the ideographic space, symbols, kana, Greek, box drawing, both kanji levels), NEC's row 13, the IBM
# extensions and their NEC-selected copies.
CODE_PAGE_PARTS = "A~ｱﾟ\u3000～－■ぁヶΩ┼亜腕弌熙①㍻∮纊鍈髙ⅰ"
# The program's own texts and Qt's buttons, as the first frame and the boxes show them.
TEXTS = "開始評価一覧終了作成正解初級中級上級名前位ＡＢＣＤＥ（）。キャンセル"


class BundledFaceTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        out = pathlib.Path(cls.dir.name)
        subprocess.run([SCRIPT, "--out", str(out), "--font", ORIGINAL, "--qt-texts", QT_JAPANESE],
                       check=True)
        cls.files = {p.name for p in out.iterdir()}
        cls.texts = TTFont(out / "tavrelo-gothic-texts.ttf")
        cls.whole = TTFont(out / "tavrelo-gothic-cp932.ttf")
        cls.original = TTFont(ORIGINAL)
        cls.licence = (out / "tavrelo-gothic-licence.txt").read_text(encoding="utf-8")

    def test_renamed_with_the_licence_beside(self):
        for font in (self.texts, self.whole):
            names = {(n.nameID, str(n)) for n in font["name"].names}
            self.assertIn((1, FAMILY), names)
            for name_id, text in names:
                if name_id in (1, 3, 4, 6, 16, 17, 18, 21, 22):
                    self.assertNotIn("IPA", text.upper(), f"name {name_id}")
        for name in self.files:
            self.assertNotIn("ipa", name.lower())
        self.assertIn("IPA Font License Agreement v1.0", self.licence)
        self.assertIn("--whole", self.licence)

    def test_listed_as_japanese(self):
        # Qt's font database in the browser reads the code page bits, not the glyphs.
        for font in (self.texts, self.whole):
            self.assertTrue(font["OS/2"].ulCodePageRange1 & (1 << 17))

    def test_glyphs_and_advances_are_the_originals(self):
        original_cmap = self.original.getBestCmap()
        for font in (self.texts, self.whole):
            cmap = font.getBestCmap()
            for code, glyph in cmap.items():
                source = original_cmap[code]
                self.assertEqual(font["hmtx"][glyph], self.original["hmtx"][source], hex(code))
                mine = font["glyf"][glyph].getCoordinates(font["glyf"])
                theirs = self.original["glyf"][source].getCoordinates(self.original["glyf"])
                self.assertEqual(list(mine[0]), list(theirs[0]), hex(code))
                self.assertEqual(mine[1], theirs[1], hex(code))

    def test_the_whole_face_holds_the_first_frames_and_every_part_of_the_code_page(self):
        texts, whole = self.texts.getBestCmap(), self.whole.getBestCmap()
        self.assertLessEqual(texts.keys(), whole.keys())
        for c in TEXTS:
            self.assertIn(ord(c), texts, c)
        for c in CODE_PAGE_PARTS:
            self.assertIn(ord(c), whole, c)
        self.assertLess(len(texts), len(whole) // 4)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
