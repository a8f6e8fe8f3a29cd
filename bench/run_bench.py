#!/usr/bin/env python3
"""Runs every benchmark of a Release build, prints one summary table and writes it as CSV.

    bench/run_bench.py BUILD_DIR

Each benchmark program appends its figures (tab-separated: figure, ours, peer name, peer,
ratio, target, met/MISSED) to a file named by --summary=PATH; start-up is measured here, since
it needs the peak memory of separate processes: the program against the main window's widgets
alone (its layout code, with no station) and against a bare QMainWindow. Exits non-zero when a
benchmark program fails; a missed target is shown in the table, not turned into a failure.
"""

import csv
import datetime
import os
import pathlib
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent
STARTUP_RUNS = 7


def run_program(args, summary):
    print(f"== {' '.join(str(a) for a in args)}", flush=True)
    result = subprocess.run([str(a) for a in args] + [f"--summary={summary}"], check=False,
                            stderr=subprocess.PIPE, text=True)
    # The stand-in mail server reports every message it files; keep the rest.
    for line in result.stderr.splitlines():
        if not line.startswith("smtp received"):
            print(line, file=sys.stderr)
    if result.returncode != 0:
        print(f"{args[0]} failed with exit code {result.returncode}", file=sys.stderr)
        return False
    return True


def start_once(args):
    """Wall seconds from start to the program's "ready" line, and its peak memory in KiB."""
    begin = time.perf_counter()
    child = subprocess.Popen([str(a) for a in args], stdout=subprocess.PIPE, text=True)
    ready = False
    for line in child.stdout:
        if line.strip() == "ready":
            ready = True
            break
    elapsed = time.perf_counter() - begin
    child.stdout.read()
    _, status, usage = os.wait4(child.pid, 0)
    child.returncode = os.waitstatus_to_exitcode(status)
    if not ready or child.returncode != 0:
        raise RuntimeError(f"{args[0]} did not start (exit code {child.returncode})")
    return elapsed, usage.ru_maxrss


def startup_rows(build):
    """Start-up against two floors: the main window's widgets as the layout code alone builds
    them (no station, no data, no logo), and a bare QMainWindow."""
    programs = {
        "ours": [build / "bench/app/bench_startup_window", ROOT / "demo"],
        "layout": [build / "bench/app/bench_layout_window"],
        "bare": [build / "bench/app/bench_bare_window"],
    }
    print(f"== start-up: {STARTUP_RUNS} runs each, alternating", flush=True)
    runs = {name: [] for name in programs}
    for program in programs.values():
        start_once(program)  # warms the file cache
    for _ in range(STARTUP_RUNS):
        for name, program in programs.items():
            runs[name].append(start_once(program))
    rows = []
    for floor, floor_name, targets in (("layout", "main window's widgets alone", (1.3, 1.1)),
                                       ("bare", "bare QMainWindow", (2.0, 1.3))):
        for index, figure, scale, target in (
                (0, "start-up to painted idle window (ms)", 1000.0, targets[0]),
                (1, "start-up peak memory (MiB)", 1 / 1024.0, targets[1])):
            mine = statistics.median(run[index] for run in runs["ours"]) * scale
            peer = statistics.median(run[index] for run in runs[floor]) * scale
            ratio = mine / peer
            rows.append([figure, mine, floor_name, peer, ratio, f"<= {target}",
                         "met" if ratio <= target else "MISSED"])
    return rows


def read_rows(path):
    rows = []
    if path.exists():
        for line in path.read_text().splitlines():
            figure, ours, peer_name, peer, ratio, target, met = line.split("\t")
            rows.append([figure, float(ours), peer_name, float(peer), float(ratio), target, met])
    return rows


def number(value):
    if value == 0:
        return "-"
    if abs(value) >= 100:
        return f"{value:.0f}"
    if abs(value) >= 10:
        return f"{value:.1f}"
    return f"{value:.3g}"


def print_table(rows):
    header = ["figure", "ours", "peer or floor", "", "ratio", "target", ""]
    cells = [[r[0], number(r[1]), r[2], number(r[3]) if r[2] else "", f"{r[4]:.2f}", r[5], r[6]]
             for r in rows]
    widths = [max(len(str(c[i])) for c in cells + [header]) for i in range(len(header))]
    right = {1, 3, 4}
    for line in [header] + cells:
        print("  ".join(str(c).rjust(w) if i in right else str(c).ljust(w)
                        for i, (c, w) in enumerate(zip(line, widths))).rstrip())


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    build = pathlib.Path(sys.argv[1]).resolve()
    ok = True
    with tempfile.TemporaryDirectory() as scratch:
        summary = pathlib.Path(scratch) / "summary.tsv"
        ok &= run_program([build / "bench/json/bench_json", "--benchmark_min_time=0.2",
                           "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"],
                          summary)
        ok &= run_program([build / "bench/app/bench_recalc"], summary)
        ok &= run_program([build / "bench/app/bench_endtoend", ROOT / "demo"], summary)
        ok &= run_program([build / "bench/app/bench_mail"], summary)
        ok &= run_program([build / "bench/app/bench_history"], summary)
        rows = read_rows(summary)
    try:
        rows += startup_rows(build)
    except RuntimeError as error:
        print(error, file=sys.stderr)
        ok = False

    print("\nSummary")
    print_table(rows)
    results = ROOT / "bench/results"
    results.mkdir(parents=True, exist_ok=True)
    stamp = datetime.datetime.now().strftime("%Y%m%d-%H%M%S")
    path = results / f"summary-{stamp}.csv"
    with path.open("w", newline="") as out:
        writer = csv.writer(out)
        writer.writerow(["figure", "ours", "peer_or_floor", "peer_value", "ratio", "target",
                         "status"])
        writer.writerows(rows)
    (results / "latest.csv").write_text(path.read_text())
    print(f"\nwritten to {path.relative_to(ROOT)}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
