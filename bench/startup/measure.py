#!/usr/bin/env python3
"""Start-up cost of the game against the toolkit's floor, side by side in one Xvfb.

For each subject and run: milliseconds from just before the fork until its window is
mapped and until it is painted (window_wait), resident memory once it has settled
(VmRSS) and the CPU time spent until then (the subject killed there); in a second
start, once settled, 開始 is clicked (the same place on the floor's window) and the CPU used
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
TARGET_MEMORY_RATIO = 1.06
TARGET_SETTLE_CPU_RATIO = 1.08
TARGET_IDLE_CPU = 0.5  # percent


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return parsed_int(line.split()[1:2], "VmRSS of %d" % pid)
    raise RuntimeError("no VmRSS for %d" % pid)


def parsed_int(words, what):
    """The one integer in `words`, or an error naming `what` and what was read instead."""
    if len(words) != 1 or not words[0].lstrip("-").isdigit():
        raise RuntimeError("%s: expected a number, read %r" % (what, words))
    return int(words[0])


def cpu_seconds(pid):
    """(utime + stime of all threads, ended ones included, from /proc/PID/stat; the live
    threads' run time from schedstat, finer but blind to threads that have ended)."""
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[-1].split()
    # utime, stime: fields 14 and 15 of the line, 12 and 13 after the command's name
    ticks = sum(parsed_int(fields[i:i + 1], "field %d of /proc/%d/stat" % (i + 3, pid)) for i in (11, 12))
    nanoseconds = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as schedstat:
                nanoseconds += parsed_int(schedstat.read().split()[:1], "schedstat of task %s" % task)
        except FileNotFoundError:
            pass  # a thread that has just ended
    return ticks / CLOCK_TICKS, nanoseconds / 1e9


def window_report(line, command):
    """The fields of window_wait's line "pid=… window=… mapped_ms=… painted_ms=…"."""
    fields = dict(item.partition("=")[::2] for item in line.split())
    try:
        return (int(fields["pid"]), int(fields["window"]),
                {"mapped_ms": float(fields["mapped_ms"]), "painted_ms": float(fields["painted_ms"])})
    except (KeyError, ValueError):
        raise RuntimeError("%s: window_wait reported %r, not pid, window, mapped_ms and painted_ms"
                           % (command[0], line)) from None


def settled_rss(pid, window=1.0, timeout=8.0):
    """VmRSS once it has moved by at most 64 kB over `window` seconds of 100 ms samples."""
    samples = []

    def probe():
        samples.append(rss_kb(pid))
        recent = samples[-int(window / 0.1) - 1:]
        return len(recent) > window / 0.1 and max(recent) - min(recent) <= 64
    if not wait_until(probe, timeout, 0.1):
        raise RuntimeError("VmRSS of %d did not settle within %g s: %s kB" % (pid, timeout, samples[-10:]))
    return samples[-1]


def reported_line(process, command, seconds):
    """The next line window_wait writes, waited for at most `seconds`."""
    if not select.select([process.stdout], [], [], seconds)[0]:
        raise RuntimeError("%s: window_wait reported nothing within %g s" % (command[0], seconds))
    line = process.stdout.readline().decode()  # written whole and flushed at once
    if not line:
        raise RuntimeError("%s: window_wait ended with %s" % (command[0], process.wait(10)))
    return line


class Started:
    """One start of a subject under window_wait: its window's figures, its pid and window;
    killed on leaving the with block."""

    def __init__(self, server, helper, command):
        self.command = command
        self.process = subprocess.Popen([helper, "20000"] + command, env=server.env(), stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, preexec_fn=die_with_parent)

    def __enter__(self):
        try:
            self.pid, self.window, self.figures = window_report(reported_line(self.process, self.command, 30),
                                                                self.command)
        except BaseException:
            self.__exit__()
            raise
        return self

    def cpu_ms_at_kill(self):
        """Kills the subject at once (no teardown to count) and returns the CPU time of all
        its threads, as window_wait has it from the kernel."""
        os.kill(self.pid, signal.SIGKILL)
        line = reported_line(self.process, self.command, 10)
        key, _, value = line.strip().partition("=")
        try:
            if key == "cpu_ms":
                return float(value)
        except ValueError:
            pass
        raise RuntimeError("%s: window_wait reported %r, not cpu_ms" % (self.command[0], line))

    def __exit__(self, *exc):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)
        self.process.stdout.close()


def sample(server, helper, command, idle):
    # A first start for the window, the settled memory and the CPU spent until then, which
    # only the kernel's count at the subject's end has with the threads that ended early.
    with Started(server, helper, command) as started:
        result = started.figures
        result["rss_mb"] = settled_rss(started.pid) / 1024
        _, run = cpu_seconds(started.pid)
        result["cpu_settle_run_ms"] = 1000 * run
        result["cpu_settle_ms"] = started.cpu_ms_at_kill()

    # A second for the idle CPU with the clock running.
    with Started(server, helper, command) as started:
        pid = started.pid
        settled_rss(pid)
        client = wait_until(lambda: find_client(server.screenshot(started.window)), 10, 0.1)
        if client is None:
            raise RuntimeError("%s: no green client area" % command[0])
        x, y = centre(KAISI)
        server.click(started.window, client.left + x, client.top + y)
        time.sleep(1.0)  # let Start's work pass before idling
        wall, (ticks, run) = time.monotonic(), cpu_seconds(pid)
        time.sleep(idle)
        wall, (ticks_after, run_after) = time.monotonic() - wall, cpu_seconds(pid)
        result["cpu_pct"] = 100 * (ticks_after - ticks) / wall
        result["cpu_run_pct"] = 100 * (run_after - run) / wall
        result["rss_idle_mb"] = rss_kb(pid) / 1024
        return result


COLUMNS = [("mapped_ms", "window mapped, ms", "%.1f"),
           ("painted_ms", "window painted, ms", "%.1f"),
           ("rss_mb", "VmRSS settled, MB", "%.1f"),
           ("rss_idle_mb", "VmRSS after idle, MB", "%.1f"),
           ("cpu_settle_ms", "CPU to settle, ms (all threads)", "%.1f"),
           ("cpu_settle_run_ms", "CPU to settle, ms (live threads)", "%.1f"),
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
                ("CPU to a settled window", game["cpu_settle_ms"] <= TARGET_SETTLE_CPU_RATIO * floor["cpu_settle_ms"],
                 "%.1f ms ≤ %.2f × %.1f ms" % (game["cpu_settle_ms"], TARGET_SETTLE_CPU_RATIO,
                                               floor["cpu_settle_ms"])),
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
