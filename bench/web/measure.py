#!/usr/bin/env python3
"""The browser version's first visit against two peers built in the same run with the
same emscripten: the bytes it transfers (raw, gzip -9, brotli; the .wasm apart) and the
milliseconds from navigation to the first draw on a canvas, in headless Chromium.

    measure.py [--runs N] NAME=PAGE ...

Each PAGE (an .html file) is served from its folder on loopback as a static host would;
the first subject is the one the others are compared with, the last the one without a
toolkit that the first draw's budget is set against. Every run starts Chromium on
a fresh profile, so nothing is cached; the subjects alternate within each run, and a
first round is discarded. The bytes are those of every file the server was asked for
until a second passes with no request (the service worker's caching included). The
first draw is the first drawing call on any canvas (2D or WebGL), timed by the page's
own clock, whose zero is the navigation. Prints medians with the spread of the runs,
the ratios to each peer and the budgets; exits 1 when a budget is missed.
"""
import argparse
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

MB = 1_000_000
BUDGET_WASM_BROTLI = 4 * MB
BUDGET_WASM_GZIP = 5.3 * MB
BUDGET_FIRST_DRAW_RATIO = 6  # to the peer without a toolkit
FIRST_DRAW = """(function() {
  function mark() {
    if (globalThis.firstCanvasDraw === undefined) globalThis.firstCanvasDraw = performance.now();
  }
  function wrap(type, names) {
    if (typeof type !== "function") return;
    names.forEach(function(name) {
      var call = type.prototype[name];
      if (call) type.prototype[name] = function() { mark(); return call.apply(this, arguments); };
    });
  }
  var calls2d = ["fillRect", "drawImage", "putImageData", "fillText", "fill", "stroke"];
  wrap(globalThis.CanvasRenderingContext2D, calls2d);
  wrap(globalThis.WebGLRenderingContext, ["drawArrays", "drawElements"]);
  wrap(globalThis.WebGL2RenderingContext, ["drawArrays", "drawElements"]);
})();"""


def sizes(path):
    """Raw, gzip -9 and brotli (quality 11) bytes of a file."""
    data = open(path, "rb").read()
    brotli = subprocess.run(["brotli", "-c", "-q", "11", path], check=True, capture_output=True)
    return len(data), len(gzip.compress(data, 9, mtime=0)), len(brotli.stdout)


def visit(served, page):
    """One first visit on a fresh profile: (first draw in ms, the files fetched)."""
    served.asked.clear()
    browser = Browser()
    try:
        tab = browser.tab()
        tab.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        tab.send("Page.navigate", url=served.url + page)
        first_draw = tab.wait_for("globalThis.firstCanvasDraw", timeout=60, what="a canvas draw")
        end = time.monotonic() + 30
        while time.monotonic() - served.asked[-1][0] < 1.0 and time.monotonic() < end:
            tab.pump(0.1)
        if tab.problems:
            raise RuntimeError("%s: %s" % (page, tab.problems))
        return first_draw, sorted({path for _, path in served.asked})
    finally:
        browser.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("subjects", nargs="+", metavar="NAME=PAGE")
    args = parser.parse_args()
    subjects = []
    for subject in args.subjects:
        name, page = subject.split("=", 1)
        subjects.append((name, Site(os.path.dirname(os.path.abspath(page)), icon_optional=True), os.path.basename(page)))

    draws = {name: [] for name, _, _ in subjects}
    fetched = {}
    for run in range(args.runs + 1):
        order = subjects if run % 2 == 0 else subjects[::-1]
        for name, served, page in order:
            first_draw, files = visit(served, page)
            if run > 0:
                draws[name].append(first_draw)
            fetched[name] = files
    for _, served, _ in subjects:
        served.stop()

    rows = {}
    print("%-14s %20s %34s %30s" % ("", "first draw, ms", "first visit, bytes raw/gz/br", ".wasm raw/gz/br"))
    for name, served, _ in subjects:
        total = [0, 0, 0]
        wasm = [0, 0, 0]
        for path in fetched[name]:
            file = os.path.join(served.folder, path.lstrip("/"))
            if not os.path.isfile(file):
                continue
            measured = sizes(file)
            total = [a + b for a, b in zip(total, measured)]
            if path.endswith(".wasm"):
                wasm = [a + b for a, b in zip(wasm, measured)]
        runs = draws[name]
        rows[name] = (statistics.median(runs), total, wasm)
        print("%-14s %8.0f (%4.0f–%4.0f) %34s %30s" % (
            name, statistics.median(runs), min(runs), max(runs),
            "/".join("%d" % v for v in total), "/".join("%d" % v for v in wasm)))
        print("%-14s   files: %s" % ("", " ".join(fetched[name])))

    game, (draw, total, wasm) = subjects[0][0], rows[subjects[0][0]]
    for peer, _, _ in subjects[1:]:
        peer_draw, peer_total, peer_wasm = rows[peer]
        print("%s / %s: first draw %.1f×, first visit %.1f× raw %.1f× gzip %.1f× brotli, .wasm %.1f× brotli" % (
            game, peer, draw / peer_draw, total[0] / peer_total[0], total[1] / peer_total[1],
            total[2] / peer_total[2], wasm[2] / max(peer_wasm[2], 1)))
    missed = []
    if wasm[2] > BUDGET_WASM_BROTLI:
        missed.append(".wasm %d bytes after brotli > %d" % (wasm[2], BUDGET_WASM_BROTLI))
    if wasm[1] > BUDGET_WASM_GZIP:
        missed.append(".wasm %d bytes after gzip -9 > %d" % (wasm[1], BUDGET_WASM_GZIP))
    floor = rows[subjects[-1][0]][0]
    if draw > BUDGET_FIRST_DRAW_RATIO * floor:
        missed.append("first draw %.0f ms > %d × %s's %.0f ms" % (draw, BUDGET_FIRST_DRAW_RATIO, subjects[-1][0], floor))
    print("budgets: " + ("; ".join(missed) if missed else "all kept (.wasm ≤ 4 MB brotli, ≤ 5.3 MB gzip -9; first draw ≤ 6 × %s's)" % subjects[-1][0]))
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
