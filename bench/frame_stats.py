#!/usr/bin/env python3
"""Figures from --frame-times files, as benchmark rows:
figure, ours, unit, baseline, baseline_label, goal (tab-separated).

  frame_stats.py percentiles FILE NAME GOAL_P95 [BASELINE_FILE BASELINE_LABEL]
      p50, p95 and p99 of the frames in FILE by the clock, and p50 and p95 of their processor
      time (a --frame-times file: a frame a line, clock ms then processor ms)
  frame_stats.py worst FILE FIRST LAST NAME GOAL [BASELINE_FILE BASELINE_LABEL]
      the longest frame by the clock from line FIRST to LAST (counted from 1)
"""
import sys


def read(path, column=0):
    # A file of an older build may hold the clock's column only.
    with open(path) as f:
        rows = [line.split() for line in f if line.strip()]
    return [float(r[column]) for r in rows if len(r) > column]


def percentile(values, p):
    # Nearest rank: the smallest value with at least p % of the frames at or below it.
    ordered = sorted(values)
    rank = max(1, -(-len(ordered) * p // 100))
    return ordered[int(rank) - 1]


def row(figure, ours, baseline, label, goal):
    base = f"{baseline:.2f}" if baseline is not None else ""
    print(f"{figure}\t{ours:.2f}\tms\t{base}\t{label}\t{goal}")


def main(argv):
    if len(argv) >= 5 and argv[1] == "percentiles":
        _, _, path, name, goal_p95, *rest = argv
        ours = read(path)
        base = read(rest[0]) if rest else None
        label = rest[1] if len(rest) > 1 else ""
        for p in (50, 95, 99):
            row(f"{name} p{p}", percentile(ours, p), percentile(base, p) if base else None, label,
                f"<= {goal_p95}" if p == 95 else "")
        ours_cpu = read(path, 1)
        base_cpu = read(rest[0], 1) if rest else []
        for p in (50, 95):
            if ours_cpu:
                row(f"{name} processor time p{p}", percentile(ours_cpu, p),
                    percentile(base_cpu, p) if base_cpu else None, label if base_cpu else "", "")
        return 0
    if len(argv) >= 7 and argv[1] == "worst":
        _, _, path, first, last, name, goal, *rest = argv
        first, last = int(first), int(last)
        ours = read(path)[first - 1:last]
        base = read(rest[0])[first - 1:last] if rest else None
        label = rest[1] if len(rest) > 1 else ""
        row(name, max(ours), max(base) if base else None, label, goal)
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
