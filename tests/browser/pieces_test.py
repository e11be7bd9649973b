#!/usr/bin/env python3
"""The browser build's own parts in headless Chromium, on the page pieces_probe.cpp
makes: records kept by the browser through a reload, a browser restart and two tabs
saving at once, and a tab seeing another's save; a storage the browser refuses; the faces the program carries; names
through the program's code page 932 table. No page may report an exception or error
but the refusals asked for.

    pieces_test.py PROBE-DIR FONTS-DIR

PROBE-DIR holds pieces_probe.html and its files, FONTS-DIR the faces the build cut
(the site's fonts/ folder). Uses tests/web/browser.py.
"""
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web"))
from browser import Browser, Site  # noqa: E402

PROBE_DIR, FONTS_DIR = sys.argv[1:3]
# A page that hears nothing of other tabs' saves.
DEAF = "delete globalThis.BroadcastChannel"
EMPTY = " " * 10 + "|3600"  # a record never written: ten zero bytes, no time


def record(name, seconds):
    """A record as the list reads it: the name with the blanks that pad it to 10 bytes."""
    return "%s%s|%d" % (name, " " * (10 - len(name.encode("cp932"))), seconds)
# The kept value, as the page reads it back.
KEPT_HEX = """new Promise(function(resolve, reject) {
  var open = indexedDB.open("tavrelo", 1);
  open.onsuccess = function() {
    var get = open.result.transaction("files").objectStore("files").get("zevko.rnk");
    get.onsuccess = function() {
      resolve(Array.from(get.result || [], function(b) { return ("0" + b.toString(16)).slice(-2); }).join(""));
    };
    get.onerror = function() { reject(get.error); };
  };
  open.onerror = function() { reject(open.error); };
})"""


def setUpModule():
    global site_dir, site
    site_dir = tempfile.mkdtemp(prefix="tavrelo-pieces-")
    for name in os.listdir(PROBE_DIR):
        if name.startswith(("pieces_probe.", "qtloader", "qtlogo")):
            shutil.copy(os.path.join(PROBE_DIR, name), site_dir)
    open(os.path.join(site_dir, "favicon.ico"), "wb").close()  # asked for by every page
    os.mkdir(os.path.join(site_dir, "fonts"))
    shutil.copy(os.path.join(FONTS_DIR, "tavrelo-gothic-cp932.ttf"), os.path.join(site_dir, "fonts"))
    site = Site(site_dir)


def tearDownModule():
    site.stop()
    shutil.rmtree(site_dir, ignore_errors=True)


def page(browser, before=None):
    """The probe loaded and its start-up reading ended."""
    tab = browser.tab()
    if before:
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=before)
    tab.send("Page.navigate", url=site.url + "pieces_probe.html")
    tab.wait_for("globalThis.tavreloProbe && tavreloProbe.probeReady"
                 " && tavreloProbe.readState() !== 'reading'", what="the probe")
    return tab


def store(tab, category, seconds, name):
    tab.evaluate("tavreloProbe.store(%d, %d, %r)" % (category, seconds, name))


def outcome(tab):
    return tab.wait_for("tavreloProbe.outcome", what="the save's end")


class PiecesTest(unittest.TestCase):
    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="tavrelo-pieces-profile-")
        self.browser = Browser(self.profile)
        self.tabs = []

    def tearDown(self):
        self.browser.stop()
        shutil.rmtree(self.profile, ignore_errors=True)

    def open(self, before=None):
        tab = page(self.browser, before)
        self.tabs.append(tab)
        return tab

    def assertNoProblems(self):
        for tab in self.tabs:
            self.assertEqual(tab.problems, [])

    def test_a_record_stays_through_a_reload_and_a_browser_restart(self):
        tab = self.open()
        self.assertEqual(tab.evaluate("tavreloProbe.openList()"), [EMPTY] * 30)
        store(tab, 3, 42, "ＡＢ太郎")
        self.assertTrue(tab.evaluate("tavreloProbe.saving()"))  # under way until told
        self.assertEqual(outcome(tab), "saved")
        # The ranking file's own 360 bytes: the name in code page 932, space-padded,
        # the time as a little-endian 16-bit number; the others blank, as a save writes
        # them (3600 seconds).
        kept = tab.evaluate(KEPT_HEX, await_promise=True)
        self.assertEqual(len(kept), 720)
        self.assertEqual(kept[15 * 24:16 * 24], "8260826191be9859" + "20" * 2 + "2a00")
        self.assertEqual(kept[:24], "20" * 10 + "100e")
        tab.send("Page.reload")
        tab.wait_for("globalThis.tavreloProbe && tavreloProbe.probeReady"
                     " && tavreloProbe.readState() === 'read'")
        self.assertEqual(tab.evaluate("tavreloProbe.openList()")[15], record("ＡＢ太郎", 42))
        self.assertNoProblems()
        self.browser.stop(keep_profile=True)
        self.browser = Browser(self.profile)
        self.tabs = [page(self.browser)]
        self.assertEqual(self.tabs[0].evaluate("tavreloProbe.openList()")[15], record("ＡＢ太郎", 42))
        self.assertNoProblems()

    def test_two_tabs_saving_at_once_keep_each_others_records(self):
        # Deaf to each other's news, so that only each save's own reading under the lock
        # can keep what the other saved.
        first, second = self.open(before=DEAF), self.open(before=DEAF)
        for tab in (first, second):
            self.assertEqual(tab.evaluate("tavreloProbe.openList()")[5], EMPTY)
        store(first, 1, 60, "一番")
        store(second, 1, 50, "二番")
        self.assertEqual((outcome(first), outcome(second)), ("saved", "saved"))
        self.assertEqual(self.open().evaluate("tavreloProbe.openList()")[5:8],
                         [record("二番", 50), record("一番", 60), EMPTY])
        self.assertNoProblems()

    def test_a_tab_follows_another_tabs_save(self):
        first, second = self.open(), self.open()
        second.evaluate("tavreloProbe.openList()")
        store(second, 2, 70, "後")
        self.assertEqual(outcome(second), "saved")
        first.wait_for("tavreloProbe.openList()[10] === %r" % record("後", 70), timeout=10,
                       what="the other tab's record")
        self.assertNoProblems()

    def test_a_blanking_empties_what_another_tab_saved(self):
        first, second = self.open(), self.open()
        first.evaluate("tavreloProbe.openList()")
        second.evaluate("tavreloProbe.openList()")
        store(first, 0, 30, "a")
        self.assertEqual(outcome(first), "saved")
        second.evaluate("tavreloProbe.blank()")
        self.assertEqual(outcome(second), "saved")
        self.assertEqual(self.open().evaluate("tavreloProbe.openList()"), [EMPTY] * 30)
        self.assertNoProblems()

    def test_a_storage_the_browser_refuses_is_reported_and_nothing_else_stops(self):
        # No room at all for the page: the save fails with the browser's reason.
        tab = self.open()
        tab.send("Storage.overrideQuotaForOrigin", origin=site.url.rstrip("/"), quotaSize=1)
        tab.evaluate("tavreloProbe.openList()")
        store(tab, 0, 30, "a")
        self.assertRegex(outcome(tab), "^failed: .*Quota")
        # No IndexedDB at all: the list cannot be opened, with the reason.
        refused = self.open(before="Object.defineProperty(globalThis, 'indexedDB', {value: undefined})")
        self.assertRegex(refused.evaluate("tavreloProbe.readState()"), "^refused: .*IndexedDB")
        self.assertRegex(refused.evaluate("tavreloProbe.openList()"), "^not opened: .*IndexedDB")
        self.assertTrue(refused.evaluate("tavreloProbe.drawn('開始')"))  # the page goes on
        self.assertNoProblems()

    def test_the_faces_carried_and_the_whole_one_after_the_first(self):
        tab = self.open()
        self.assertIn("Tavrelo P Gothic", tab.evaluate("tavreloProbe.japaneseFaces()").split(","))
        self.assertTrue(tab.evaluate("tavreloProbe.drawn('開始評価一覧終了ＡＢＣＤＥ')"))
        self.assertFalse(tab.evaluate("tavreloProbe.drawn('鍈髙纊')"))
        tab.evaluate("tavreloProbe.loadWholeFace()")
        tab.wait_for("tavreloProbe.drawn('鍈髙纊')", what="the whole face")
        self.assertEqual(tab.evaluate("tavreloProbe.japaneseFaces()"), "Tavrelo P Gothic")
        self.assertNoProblems()

    def test_names_through_the_programs_table(self):
        tab = self.open()
        # Microsoft's mapping, IBM's extension where NEC's copy is also held, a
        # character code page 932 lacks, and the cut at 10 bytes.
        for name, hex_bytes in (("～－", "8160817c"), ("ⅰ", "fa40"), ("a€b", "613f62"),
                                ("ＡＢＣＤＥ", "82608261826282638264"), ("ＡＢＣＤ1ｱ", "826082618262826331b1")):
            self.assertEqual(tab.evaluate("tavreloProbe.encoded(%r)" % name), hex_bytes, name)
        self.assertNoProblems()


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
