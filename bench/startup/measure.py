#!/usr/bin/env python3
"""Start-up cost of the game against the toolkit's floor, side by side in one Xvfb.

For each subject and run: milliseconds from just before the fork until its window is
mapped and until it is painted (window_wait), resident memory once it has settled
(VmRSS), then 開始 is clicked (the same place on the floor's window) and the CPU used
over the idle seconds that follow, the game's clock running. Subjects alternate within
each run; a first, discarded round warms the caches. Medians are printed with the spread
of the runs (min–max), the ratios to the floor and the targets. On a machine with other
X servers, --display chooses the display number instead of the lowest free one.
"""

import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import time

sys.dont_write_bytecode = True
# The X session and the main window's design live with the smoke tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "smoke"))

from main_window import KAISI, centre, find_client  # noqa: E402
from xsession import XServer, die_with_parent, wait_until  # noqa: E402

CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
TARGET_RATIO = 1.15
TARGET_MEMORY_RATIO = 1.10
TARGET_IDLE_CPU = 0.5  # percent


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for %d" % pid)


def cpu_seconds(pid):
    """(utime + stime of all threads from /proc/PID/stat, the threads' run time from schedstat)."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])  # utime, stime: fields 14 and 15
    nanoseconds = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as schedstat:
                nanoseconds += int(schedstat.read().split()[0])
        except FileNotFoundError:
            pass  # a thread that has just ended
    return ticks / CLOCK_TICKS, nanoseconds / 1e9


def settled_rss(pid, window=1.0, timeout=8.0):
    """VmRSS once it has moved by at most 64 kB over `window` seconds of 100 ms samples."""
    samples = []

    def probe():
        samples.append(rss_kb(pid))
        recent = samples[-int(window / 0.1) - 1:]
        return len(recent) > window / 0.1 and max(recent) - min(recent) <= 64
    wait_until(probe, timeout, 0.1)
    return samples[-1]


def sample(server, helper, command, idle):
    process = subprocess.Popen([helper, "20000"] + command, env=server.env(), stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)
    try:
        if not select.select([process.stdout], [], [], 30)[0]:
            raise RuntimeError("%s: no window reported" % command[0])
        line = process.stdout.readline().decode()
        if not line:
            raise RuntimeError("%s: window_wait ended with %s" % (command[0], process.wait()))
        fields = dict(item.split("=") for item in line.split())
        pid, window = int(fields["pid"]), int(fields["window"])
        result = {"mapped_ms": float(fields["mapped_ms"]), "painted_ms": float(fields["painted_ms"])}
        result["rss_mb"] = settled_rss(pid) / 1024

        client = wait_until(lambda: find_client(server.screenshot(window)), 10, 0.1)
        if client is None:
            raise RuntimeError("%s: no green client area" % command[0])
        x, y = centre(KAISI)
        server.click(window, client.left + x, client.top + y)
        time.sleep(1.0)  # let Start's work pass before idling
        wall, (ticks, run) = time.monotonic(), cpu_seconds(pid)
        time.sleep(idle)
        wall, (ticks_after, run_after) = time.monotonic() - wall, cpu_seconds(pid)
        result["cpu_pct"] = 100 * (ticks_after - ticks) / wall
        result["cpu_run_pct"] = 100 * (run_after - run) / wall
        result["rss_idle_mb"] = rss_kb(pid) / 1024
        os.kill(pid, signal.SIGTERM)
        process.wait(10)
        return result
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


COLUMNS = [("mapped_ms", "window mapped, ms", "%.1f"),
           ("painted_ms", "window painted, ms", "%.1f"),
           ("rss_mb", "VmRSS settled, MB", "%.1f"),
           ("rss_idle_mb", "VmRSS after idle, MB", "%.1f"),
           ("cpu_pct", "CPU idle, % (utime+stime)", "%.2f"),
           ("cpu_run_pct", "CPU idle, % (schedstat)", "%.3f")]


def report(results, names, runs, idle):
    """Prints each figure's median and spread per subject; returns whether the targets are met."""
    medians = {n: {key: statistics.median(r[key] for r in results[n]) for key, _, _ in COLUMNS}
               for n in names}

    def cell(name, key, fmt):
        values = [r[key] for r in results[name]]
        return "%s (%s–%s)" % (fmt % medians[name][key], fmt % min(values), fmt % max(values))

    width = max(len(label) for _, label, _ in COLUMNS)
    cells = {(n, key): cell(n, key, fmt) for n in names for key, _, fmt in COLUMNS}
    column = max(len(text) for text in cells.values())
    print("\nmedians (min–max) of %d runs, idle %g s after 開始" % (runs, idle))
    print("%-*s  %s" % (width, "", "  ".join("%*s" % (column, n) for n in names) + "  game/floor"))
    for key, label, _ in COLUMNS:
        row = ["%*s" % (column, cells[(n, key)]) for n in names]
        ratio = medians["game"][key] / medians["floor"][key] if medians["floor"][key] else float("nan")
        print("%-*s  %s  %10.3f" % (width, label, "  ".join(row), ratio))
    game, floor = medians["game"], medians["floor"]
    verdicts = [("window painted", game["painted_ms"] <= TARGET_RATIO * floor["painted_ms"],
                 "%.1f ms ≤ %.2f × %.1f ms" % (game["painted_ms"], TARGET_RATIO, floor["painted_ms"])),
                ("memory", game["rss_mb"] <= TARGET_MEMORY_RATIO * floor["rss_mb"],
                 "%.1f MB ≤ %.2f × %.1f MB" % (game["rss_mb"], TARGET_MEMORY_RATIO, floor["rss_mb"])),
                ("idle CPU, clock running", game["cpu_pct"] <= TARGET_IDLE_CPU,
                 "%.2f %% ≤ %.1f %%" % (game["cpu_pct"], TARGET_IDLE_CPU))]
    print()
    for name, met, text in verdicts:
        print("%-26s %-4s %s" % (name, "met" if met else "MISSED", text))
    return all(met for _, met, _ in verdicts)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--bare", required=True, help="the bare_window floor")
    parser.add_argument("--helper", required=True, help="window_wait")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0, help="idle seconds for the CPU figure")
    parser.add_argument("--display", type=int, help="the X display number (default: the lowest free)")
    args = parser.parse_args()

    subjects = {"game": [args.program], "floor": [args.bare], "plain": [args.bare, "--plain"]}
    names = list(subjects)
    results = {n: [] for n in names}
    with XServer(number=args.display) as server:
        for run in range(args.runs + 1):
            order = names[run % len(names):] + names[:run % len(names)]
            for name in order:
                figures = sample(server, args.helper, subjects[name], args.idle if run else 1.0)
                if run:
                    results[name].append(figures)
                print("run %d %-5s " % (run, name) + " ".join(
                    "%s=%s" % (key, fmt % figures[key]) for key, _, fmt in COLUMNS)
                    + ("  (warm-up, discarded)" if not run else ""), flush=True)
    # The fastest start of each is the least disturbed by the rest of the machine.
    best = {n: min(r["painted_ms"] for r in results[n]) for n in names}
    print("\nfastest painted window: " + ", ".join("%s %.1f ms" % (n, best[n]) for n in names)
          + ", game/floor %.3f" % (best["game"] / best["floor"]))
    print("\nfloor = bare Qt main window, menu bar with the five titles over a 447 × 351 client;"
          "\nplain = the 447 × 351 client alone, no menu bar (for reference)")
    return 0 if report(results, names, args.runs, args.idle) else 1


if __name__ == "__main__":
    sys.exit(main())
