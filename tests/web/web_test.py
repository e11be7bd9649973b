#!/usr/bin/python3
"""The browser build, checked in headless Chromium through its DevTools protocol:

  first-paint  the main window's first paint equals the desktop window's (Xvfb) outside
               the text of its designed controls, within a small tolerance per channel;
               the time from navigation to it is printed
  phone        in a 390 × 844 viewport at a device pixel ratio of 3 the whole window is
               seen, drawn at device pixels; a tap is a left click (作成, a tool, a cell
               gets a mirror) and a long press a right click (the mirror is erased)
  solved       a game solved to 正解, the name typed through the browser's composition
               events into the page's field over the name box; the record is there after
               a reload and after the browser is restarted on the same profile
  two-tabs     two tabs save one game each; both records are kept, a long name cut to
               the 10 bytes a record holds
  phone-name   on the phone, the name box gets the page's field at its scaled place,
               and a tap on the box brings it back
  offline      once visited, the game starts with no network (service worker)
  end          終了 shows the page that starts the game again, and it does

Every check also fails on any script exception or console error in its pages. Prints
"N passed, N failed" last; exits 1 when any failed.
"""

import argparse
import os
import subprocess
import sys
import time
import traceback

sys.dont_write_bytecode = True
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "smoke"))

from browser import Browser, Site  # noqa: E402
from main_window import (CLIENT_HEIGHT, CLIENT_WIDTH, GREEN, HYOUKA, ITIRAN, JIKAN, KAISI,  # noqa: E402
                         NAVY, OWARI, SAKUSEI, Game, bracket_boxes, cell_box, centre,
                         Client, coordinate_row, keypad_key, kigou, row_number_box,
                         NEXT_KEY, DONE_KEY)
from xsession import Image, XServer  # noqa: E402

# 12:00:00 UTC: the page's clock stands there until the check lets it run, so that the
# game's seed (the time of day in milliseconds when the main window loads) is known.
NOON_MS = 12 * 3600 * 1000
FROZEN_CLOCK = """
(function () {
  var realNow = Date.now.bind(Date), base = Date.UTC(2027, 0, 5, 12, 0, 0), started = null;
  Date.now = function () { return started === null ? base : base + (realNow() - started); };
  var RealDate = Date;
  window.Date = function (...args) {
    return args.length ? new RealDate(...args) : new RealDate(Date.now());
  };
  Object.setPrototypeOf(window.Date, RealDate);
  window.Date.prototype = RealDate.prototype;
  window.Date.now = Date.now;
  window.tavreloTestClockRuns = function () { if (started === null) started = realNow(); };
})();
"""
TOLERANCE = 8  # per channel, for the rounding of colours and edges between two renderers


def png_to_image(png):
    ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=png,
                         capture_output=True, check=True, timeout=30).stdout
    return Image.from_ppm(ppm)


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


class Page:
    """One tab of the game, with the helpers the checks share."""

    def __init__(self, browser, url, width=800, height=600, dpr=1, mobile=False, japanese=True,
                 frozen_clock=False):
        self.tab = browser.tab()
        self.dpr = dpr
        self.tab.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                      deviceScaleFactor=dpr, mobile=mobile)
        if mobile:
            self.tab.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        if japanese:
            self.tab.send("Emulation.setLocaleOverride", locale="ja-JP")
            self.tab.send("Network.setUserAgentOverride",
                          userAgent=browser.user_agent, acceptLanguage="ja-JP", platform="Linux")
        self.tab.send("Emulation.setTimezoneOverride", timezoneId="UTC")
        if frozen_clock:
            self.tab.send("Page.addScriptToEvaluateOnNewDocument", source=FROZEN_CLOCK)
        self.url = url
        self.load()

    def load(self, reload=False):
        self.tab.send("Page.reload" if reload else "Page.navigate", **({} if reload else {"url": self.url}))
        self.first_paint_ms = self.tab.wait_for("window.tavreloFirstPaint", 60, "the main window's first paint")
        self.tab.pump(0.3)
        self.client = self.find_client()

    def shot(self):
        return png_to_image(self.tab.screenshot())

    def find_client(self, timeout=10):
        end = time.monotonic() + timeout
        while True:
            image = self.shot()
            client = find_wide_green(image, 100 * self.dpr // 2)
            if client or time.monotonic() > end:
                check(client, "no green client area on the page")
                return client
            self.tab.pump(0.1)

    def css(self, x, y, origin=None):
        """Page (CSS) pixels of a point in a client area found on a screenshot."""
        left, top = origin or (self.client.left, self.client.top)
        device = self.dpr * self.tab.evaluate("visualViewport.scale")  # screen pixels a page pixel
        return ((left + x * self.zoom()) / device, (top + y * self.zoom()) / device)

    def zoom(self):
        """Device pixels per pixel of the program's window, measured on the client area's
        top row, which is ground from edge to edge."""
        image, left, top = self.client.image, self.client.left, self.client.top
        right = left
        while image.pixel(right, top) == GREEN:
            right += 1
        return (right - left) / CLIENT_WIDTH

    def mouse(self, x, y, button="left"):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.tab.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                          buttons=1 if kind == "mousePressed" else 0, clickCount=1)
        self.tab.pump(0.15)

    def click(self, x, y, button="left", origin=None):
        self.mouse(*self.css(x, y, origin), button=button)

    def key(self, key, code, keycode):
        for kind in ("rawKeyDown", "keyUp"):
            self.tab.send("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                          windowsVirtualKeyCode=keycode, nativeVirtualKeyCode=keycode)
        self.tab.pump(0.2)

    def problems(self):
        return list(self.tab.problems)


def find_wide_green(image, width):
    """The client area: the top-left corner of the first green run of `width` pixels,
    green 7 pixels below as well (the window's icon is green too, but small)."""
    return find_wide_green_of(image, GREEN, width)


def find_wide_green_of(image, colour, width):
    run = bytes(colour) * width
    stride = 3 * image.width
    for top in range(image.height - 8):
        row = image.rgb[top * stride:(top + 1) * stride]
        start = row.find(run)
        while start >= 0:
            if start % 3 == 0 and image.pixel(start // 3, top + 7) == colour:
                return Client(image, start // 3, top)
            start = row.find(run, start + 1)
    return None


def region_equal(a, b, width, height, masks):
    """Pixels of two client areas that differ by more than TOLERANCE in a channel,
    outside the masked boxes ([left, right) × [top, bottom))."""
    differing = []
    for y in range(height):
        for x in range(width):
            if any(left <= x < right and top <= y < bottom for left, top, right, bottom in masks):
                continue
            p, q = a.pixel(x, y), b.pixel(x, y)
            if p is None or q is None or max(abs(i - j) for i, j in zip(p, q)) > TOLERANCE:
                differing.append((x, y, p, q))
    return differing


def box_of(place, grow=1):
    left, top, width, height = place
    return (int(left) - grow, int(top) - grow, int(left + width) + 1 + grow, int(top + height) + 1 + grow)


def text_boxes():
    """The boxes of the main window's designed controls that show text at its first
    paint: the buttons, the clock, the tool buttons and their coordinate rows, the axis
    numbers and the ｘ and ｙ over the rows."""
    numbering = (88, 8, 56.8, 24.8)  # 1〜8, 1320, 120, 852 × 372 twips
    axes = [(5520 / 15, 480 / 15, 144 / 15, 276 / 15), (6120 / 15, 480 / 15, 132 / 15, 276 / 15)]
    boxes = [box_of(p) for p in (KAISI, numbering, HYOUKA, ITIRAN, OWARI, SAKUSEI, JIKAN, *axes)]
    for row in range(5):
        boxes.append(box_of(kigou(row)))
        boxes.extend((l - 2, t - 2, r + 2, b + 2) for l, t, r, b in coordinate_row(row))
        boxes.extend((l - 1, t, r + 1, b) for l, t, r, b in bracket_boxes(row).values())
        boxes.append(box_of((432, 56 + 35 * row, 8.8, 24.8)))  # ）, 6480 twips
    for i in range(8):
        left, top = row_number_box(i)
        boxes.append((left - 2, top - 2, left + 16, top + 22))
        x = 984 / 15 + 27.8 * i  # the numbers under the board
        boxes.append((int(x) - 4, 4800 // 15 - 2, int(x) + 18, 4800 // 15 + 22))
    return boxes


def desktop_client(program):
    with XServer() as server, Game(server, program) as game:
        time.sleep(0.5)
        shot = game.shot()
        return shot.image.crop(shot.left, shot.top, CLIENT_WIDTH, CLIENT_HEIGHT)


def check_first_paint(args, site, browser):
    desktop = desktop_client(args.desktop_program)
    page = Page(browser, site.url)
    client = page.client
    web = client.image.crop(client.left, client.top, CLIENT_WIDTH, CLIENT_HEIGHT)
    differing = region_equal(desktop, web, CLIENT_WIDTH, CLIENT_HEIGHT, text_boxes())
    if differing:
        os.makedirs(args.artifacts, exist_ok=True)
        desktop.save_png(os.path.join(args.artifacts, "web_first_paint_desktop.png"))
        web.save_png(os.path.join(args.artifacts, "web_first_paint_browser.png"))
    check(not differing, "%d pixels differ from the desktop window outside the texts, e.g. %s"
          % (len(differing), differing[:3]))
    print("first paint %.0f ms after navigation" % page.first_paint_ms)

    # Where the browser's language is not Japanese, the game speaks English: the same
    # window, another caption on 開始.
    english = Page(browser, site.url, japanese=False)
    other = english.client.image.crop(english.client.left, english.client.top, CLIENT_WIDTH, CLIENT_HEIGHT)
    check(not region_equal(other, web, CLIENT_WIDTH, CLIENT_HEIGHT, text_boxes()),
          "the English window differs from the Japanese one outside the texts")
    check(region_equal(other, web, CLIENT_WIDTH, CLIENT_HEIGHT, []),
          "the English window's texts are the Japanese ones")
    check(english.tab.evaluate("document.documentElement.lang") == "en", "the English page is not marked so")
    problems = english.problems()
    check(not problems, "the English page reported: %s" % "; ".join(problems[:5]))
    return page


def cell_centre(cell):
    left, top, right, bottom = cell_box(*cell, 0)
    return (left + right) / 2, (top + bottom) / 2


def ink(page, cell, image=None):
    """Dark pixels in the cell, on the screenshot given or a fresh one."""
    image = image or page.shot()
    zoom = page.zoom()
    left, top, right, bottom = cell_box(*cell, 3)
    count = 0
    for y in range(int(page.client.top + top * zoom), int(page.client.top + bottom * zoom)):
        for x in range(int(page.client.left + left * zoom), int(page.client.left + right * zoom)):
            p = image.pixel(x, y)
            count += p is not None and sum(p) < 384
    return count


BORDER_CELLS = [(x, y) for x in range(1, 9) for y in (0, 9)] + [(x, y) for x in (0, 9) for y in range(1, 9)]


def views_shown(page):
    image = page.shot()
    return any(ink(page, cell, image) > 5 for cell in BORDER_CELLS)


def check_phone(args, site, browser):
    page = Page(browser, site.url, width=390, height=844, dpr=3, mobile=True)
    # The canvas holds as many pixels as it covers on the screen: the page's width is the
    # screen's 390 × 3 pixels.
    canvas = page.tab.evaluate(
        "(function(){var c=document.getElementById('screen');"
        "return [c.width, c.height, c.clientWidth, c.clientHeight];})()")
    screen_pixels = (canvas[2] * 1170 / page.tab.evaluate("innerWidth"), canvas[3] * 1170 / page.tab.evaluate("innerWidth"))
    check(abs(canvas[0] - screen_pixels[0]) <= 1 and abs(canvas[1] - screen_pixels[1]) <= 1,
          "the canvas is %d × %d for %d × %d page pixels: not drawn at the screen's pixels" % tuple(canvas))
    client = page.client
    os.makedirs(args.artifacts, exist_ok=True)
    client.image.save_png(os.path.join(args.artifacts, "web_phone.png"))
    zoom = page.zoom()
    right = client.left + CLIENT_WIDTH * zoom
    bottom = client.top + CLIENT_HEIGHT * zoom
    check(client.left >= 0 and right <= 390 * 3 + 1 and bottom <= 844 * 3 and right - client.left > 0.95 * 390 * 3,
          "the window is cut or not scaled to the width: its client area spans %.0f, %.0f to %.0f, %.0f of 1170 × 2532"
          % (client.left, client.top, right, bottom))
    image = client.image
    # The far corner of the client area is ground, seen on the screen.
    check(image.pixel(int(right) - 4, int(bottom) - 4) == GREEN, "the client area's far corner is not seen")

    def tap(x, y, hold=0.0):
        px, py = page.css(x, y)
        point = [{"x": px, "y": py, "id": 1}]
        page.tab.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=point)
        page.tab.pump(hold)
        page.tab.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        page.tab.pump(0.4)

    tap(*centre(SAKUSEI))
    page.key("Enter", "Enter", 13)  # the box that says how creation goes
    tap(*centre(kigou(5)))  # ／
    cell = (4, 4)
    before = ink(page, cell)
    tap(*cell_centre(cell))
    drawn = ink(page, cell)
    check(drawn > before + 5, "a tap on cell %s with ／ chosen drew no mirror (%d dark pixels, %d before)"
          % (cell, drawn, before))
    tap(*cell_centre(cell), hold=0.8)
    check(ink(page, cell) <= before + 2, "a long press on the mirror at %s did not erase it" % (cell,))
    return page


def check_offline(args, site, browser):
    # A server of its own, stopped before the second start: only the worker's copy is left.
    own = Site(args.site)
    try:
        page = Page(browser, own.url)
        page.tab.wait_for("!!navigator.serviceWorker.controller", 60, "the service worker")
    finally:
        own.stop()
    page.tab.send("Network.emulateNetworkConditions", offline=True, latency=0,
                  downloadThroughput=-1, uploadThroughput=-1)
    page.load(reload=True)
    return page


def check_end(args, site, browser):
    page = Page(browser, site.url)
    page.click(*centre(OWARI))
    page.tab.wait_for("!document.getElementById('ended').hidden", 10, "the page of the ended game")
    text = page.tab.evaluate("document.getElementById('ended-text').textContent")
    check(text == "ゲームを終了しました。", "the end page says %r" % text)
    check(page.tab.evaluate("document.getElementById('screen').style.visibility") == "hidden",
          "the game's canvas is still shown after 終了")
    box = page.tab.evaluate("(function(){var r=document.getElementById('again').getBoundingClientRect();"
                            "return [r.left + r.width / 2, r.top + r.height / 2];})()")
    page.tab.evaluate("window.tavreloFirstPaint = undefined")
    page.mouse(*box)
    page.first_paint_ms = page.tab.wait_for("window.tavreloFirstPaint", 60, "the game started again")
    page.client = page.find_client()
    return page


def find_navy_window(page, below):
    """The keypad's client area: the top-left corner of its navy ground below y."""
    image = page.shot()
    run = bytes(NAVY) * 6
    stride = 3 * image.width
    for top in range(int(below), image.height - 6):
        row = image.rgb[top * stride:(top + 1) * stride]
        start = row.find(run)
        while start >= 0:
            if start % 3 == 0 and image.pixel(start // 3, top + 5) == NAVY:
                return start // 3, top
            start = row.find(run, start + 1)
    return None


def wait_until(probe, timeout, what):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        check(time.monotonic() < end, "waited %d s for %s" % (timeout, what))
        time.sleep(0.1)


def solve(page, answer):
    """Starts a game and puts each person on its cell with its coordinates typed on the
    keypad, each step waited for on the screen (a slow machine draws late); then 評価."""
    page.click(*centre(KAISI))
    page.tab.evaluate("tavreloTestClockRuns()")
    zoom = page.zoom()
    below = page.client.top + CLIENT_HEIGHT * zoom
    wait_until(lambda: views_shown(page), 15, "the puzzle's views after 開始")
    for row, cell in enumerate(answer):
        person = "ＡＢＣＤＥ"[row]
        page.click(*centre(kigou(row)))
        left, top, _, bottom = cell_box(*cell, 0)
        page.click(left + 7, (top + bottom) / 2)
        wait_until(lambda: ink(page, cell) > 5, 15, "%s on its cell %s" % (person, cell))
        page.tab.pump(0.6)  # past the double-click time: the second press is a press
        page.click(left + 17, (top + bottom) / 2)
        keypad = wait_until(lambda: find_navy_window(page, below), 15,
                            "the keypad after pressing %s's cell twice" % person)
        page.tab.pump(0.5)  # seen is not yet taking clicks
        for point in (keypad_key(cell[0]), NEXT_KEY, keypad_key(cell[1]), DONE_KEY):
            page.click(*point, origin=keypad)
        wait_until(lambda: not find_navy_window(page, below), 15, "the keypad to close after 終了")
    page.click(*centre(HYOUKA))


KEPT_RECORDS = """new Promise(function (resolve, reject) {
  var open = indexedDB.open("tavrelo");
  open.onerror = reject;
  open.onsuccess = function () {
    var db = open.result;
    if (!db.objectStoreNames.contains("files")) { db.close(); resolve(null); return; }
    var get = db.transaction("files").objectStore("files").get("zevko.rnk");
    get.onerror = reject;
    get.onsuccess = function () { db.close(); resolve(get.result ? Array.from(get.result) : null); };
  };
})"""


def kept_records(page):
    """The bytes the page keeps as the ranking file, or None."""
    kept = page.tab.evaluate(KEPT_RECORDS, await_promise=True)
    return bytes(kept) if kept is not None else None


def puzzle_answer(args):
    answer = [tuple(map(int, line.split())) for line in subprocess.run(
        [args.puzzle_answer, str(NOON_MS), "0"], capture_output=True, text=True, check=True).stdout.splitlines()]
    check(len(answer) == 5, "the engine gave %d persons" % len(answer))
    return answer


def solve_and_name(page, answer, name, reading):
    """Solves the puzzle, answers 正解's box, and types the name as an input method
    would: `reading` composed first, then the name committed; then Return."""
    page.tab.send("Page.bringToFront")
    solve(page, answer)
    page.tab.pump(1)
    page.key("Enter", "Enter", 13)  # 正解's box; then the results window with the name box
    page.tab.wait_for("document.activeElement && document.activeElement.id === 'name-field'", 10,
                      "the page's name field over the name box")
    page.tab.send("Input.imeSetComposition", text=reading, selectionStart=len(reading),
                  selectionEnd=len(reading))
    page.tab.pump(0.2)
    page.tab.send("Input.insertText", text=name)
    page.tab.pump(0.3)
    value = page.tab.evaluate("document.getElementById('name-field').value")
    check(value == name, "the name field holds %r after the composition of %r" % (value, name))
    page.key("Enter", "Enter", 13)
    page.tab.pump(1.5)


def results_list(page):
    """The results window's five places, as a picture: the client area found by its pale
    green ground, its rows 1 to 5."""
    image = page.shot()
    client = find_wide_green_of(image, (128, 255, 128), 100)
    check(client, "no results window on the page")
    return image.crop(client.left + 5, client.top + 50, 260, 145)


def open_results(page):
    page.click(*centre(ITIRAN))
    page.tab.pump(1)
    return results_list(page)


def check_solved(args, site, browser):
    answer = puzzle_answer(args)
    page = Page(browser, site.url, frozen_clock=True)
    solve_and_name(page, answer, "鏡の国", "かがみのくに")
    kept = kept_records(page)
    check(kept is not None and len(kept) == 360, "the page keeps %s, not the 360 bytes of the records"
          % (None if kept is None else "%d bytes" % len(kept)))
    check("鏡の国".encode("cp932") in kept, "the records kept hold no 鏡の国 in code page 932")
    page.key("Escape", "Escape", 27)
    saved = open_results(page)

    page.load(reload=True)
    check(open_results(page).rgb == saved.rgb, "after a reload the results window shows other places")

    profile = browser.profile
    browser.stop(keep_profile=True)
    again = Browser(profile)
    again.user_agent = browser.user_agent
    try:
        page = Page(again, site.url)
        check(open_results(page).rgb == saved.rgb,
              "after the browser's restart the results window shows other places")
        problems = page.problems()
    finally:
        again.stop()
    check(not problems, "the page reported: %s" % "; ".join(problems[:5]))
    return None


def check_phone_name(args, site, browser):
    """On the phone the name box gets the page's field at its scaled place, and a tap on
    the box brings the field back (a text input focused in a tap: the on-screen
    keyboard's cue)."""
    page = Page(browser, site.url, width=390, height=844, dpr=3, mobile=True, frozen_clock=True)
    solve(page, puzzle_answer(args))
    page.tab.pump(1)
    page.key("Enter", "Enter", 13)
    focused = "document.activeElement && document.activeElement.id === 'name-field'"
    page.tab.wait_for(focused, 10, "the page's name field over the name box")
    place = page.tab.evaluate("(function(){var r=document.getElementById('name-field')"
                              ".getBoundingClientRect();return [r.left,r.top,r.right,r.bottom];})()")
    check(0 <= place[0] < place[2] <= 390 and 0 <= place[1] < place[3] <= 844,
          "the name field stands at %s, not on the phone's screen" % place)
    page.tab.evaluate("document.getElementById('name-field').blur()")
    check(not page.tab.evaluate(focused), "the name field kept the focus")
    x, y = (place[0] + place[2]) / 2, (place[1] + place[3]) / 2
    page.tab.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y, "id": 1}])
    page.tab.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.tab.wait_for(focused, 10, "the name field after a tap on the name box")
    return page


def check_two_tabs(args, site, browser):
    answer = puzzle_answer(args)
    first = Page(browser, site.url, frozen_clock=True)
    second = Page(browser, site.url, frozen_clock=True)
    # Both read the empty records at their start; each then saves its own game.
    solve_and_name(first, answer, "一番", "いちばん")
    # 12 bytes in code page 932: the record keeps the first 10, as on the desktop.
    solve_and_name(second, answer, "二番目の記録", "にばんめのきろく")
    kept = kept_records(second)
    check(kept is not None, "no records are kept")
    for name in ("一番", "二番目の記"):
        check(name.encode("cp932") in kept, "the records lost %s's game" % name)
    check("二番目の記録".encode("cp932") not in kept, "a name was kept past its 10 bytes")
    problems = first.problems() + second.problems()
    check(not problems, "the pages reported: %s" % "; ".join(problems[:5]))
    return None


def run(name, function, failures):
    try:
        page = function()
        problems = page.problems() if page else []
        if problems:
            raise Failure("the page reported: %s" % "; ".join(problems[:5]))
        print("PASS:", name)
        return True
    except Exception as error:  # every check runs, whatever the one before did
        print("FAIL: %s: %s" % (name, error))
        if not isinstance(error, Failure):
            traceback.print_exc()
        failures.append(name)
        return False


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True, help="the site folder scripts/build-web.sh made")
    parser.add_argument("--desktop-program", required=True, help="the desktop build's tavrelo")
    parser.add_argument("--puzzle-answer", required=True, help="the desktop build's web_puzzle_answer")
    parser.add_argument("--artifacts", default=".", help="where failing pictures go")
    parser.add_argument("checks", nargs="*", help="only these checks")
    args = parser.parse_args()
    wanted = set(args.checks)
    site = Site(args.site)
    failures, passed = [], 0
    try:
        checks = [
            ("first-paint", check_first_paint),
            ("phone", check_phone),
            ("offline", check_offline),
            ("end", check_end),
            ("solved", check_solved),
            ("two-tabs", check_two_tabs),
            ("phone-name", check_phone_name),
        ]
        for name, function in checks:
            if wanted and name not in wanted:
                continue
            browser = Browser()
            browser.user_agent = browser.tab().evaluate("navigator.userAgent")
            try:
                passed += run(name, lambda: function(args, site, browser), failures)
            finally:
                browser.stop()
    finally:
        site.stop()
    print("%d passed, %d failed" % (passed, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
