#!/usr/bin/env python3
"""Builds bench/RESULTS.md, one table, from rows files, and says which goals were missed.

A rows file is tab-separated, one figure a line:

    figure <TAB> ours <TAB> unit <TAB> baseline <TAB> baseline_label <TAB> goal

`ours` is a number in `unit`; `baseline` is the number the same run measured beside it, in
the same unit, or `-` when a figure has none. The goal is one or more conditions joined by
`and`: `<= 8` or `>= 2000` or `= 0` on ours, or `ratio <= 1.5` on ours / baseline. `none`
says the figure has no goal, and then a note must say why. A first line whose first cell is
`figure` is a header and is skipped. A line starting with `#` is a note printed under the
table (`#` alone or `#!` lines are plain comments).

Usage: results_table.py --out RESULTS.md [--measured FILE...] [--committed FILE...]

Measured rows come from this run; committed rows from a run too long for `make bench`, kept
in the repository and shown with the date they were last committed. The table is written
whatever the goals say; the exit code is 1 when any goal was missed (each missed row named
on stderr) and 2 when a rows file cannot be read (one line naming the file, the line and why).
"""

import argparse
import datetime
import math
import os
import re
import subprocess
import sys

COLUMNS = ["figure", "ours", "unit", "baseline", "baseline_label", "goal"]
CONDITION = re.compile(r"^(ratio\s+)?(<=|>=|=)\s*([-+0-9.eE]+)$")
SIGNS = {"<=": "≤", ">=": "≥", "=": "="}


class RowsError(Exception):
    """A rows file line that cannot be read: its text is the one line the builder prints."""


def number(text):
    value = float(text)
    if not math.isfinite(value):
        raise ValueError(text)
    return value


def parse_goal(text):
    """The goal's conditions as (on_ratio, sign, limit) triples; [] for `none`."""
    text = text.strip()
    if text == "none":
        return []
    conditions = []
    for part in re.split(r"\s+and\s+", text):
        match = CONDITION.match(part.strip())
        if not match:
            raise ValueError(f"goal '{text}' is not like '<= 8', '>= 2000', '= 0', 'ratio <= 1.5' or 'none'")
        conditions.append((bool(match.group(1)), match.group(2), number(match.group(3))))
    return conditions


def read_rows(path, date=None):
    """Every row and note of one file; raises RowsError on the first line it cannot read."""
    rows, notes = [], []
    with open(path, encoding="utf-8") as f:
        for index, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            where = f"{path}:{index}"
            if not line.strip():
                continue
            if line.startswith("#"):
                if line.strip() != "#" and not line.startswith("#!"):
                    notes.append(line[1:].strip())
                continue
            cells = line.split("\t")
            if index == 1 and cells[0] == "figure":
                continue
            if len(cells) != len(COLUMNS):
                raise RowsError(f"{where}: {len(cells)} tab-separated cells, a row has {len(COLUMNS)}: "
                                + " ".join(COLUMNS))
            figure, ours, unit, baseline, label, goal = (cell.strip() for cell in cells)
            if not figure:
                raise RowsError(f"{where}: the figure has no name")
            try:
                ours_value = number(ours)
            except ValueError:
                raise RowsError(f"{where}: ours '{ours}' is not a number") from None
            try:
                baseline_value = None if baseline == "-" else number(baseline)
            except ValueError:
                raise RowsError(f"{where}: baseline '{baseline}' is not a number (or '-')") from None
            try:
                conditions = parse_goal(goal)
            except ValueError as error:
                raise RowsError(f"{where}: {error}") from None
            if any(on_ratio for on_ratio, _, _ in conditions) and not baseline_value:
                raise RowsError(f"{where}: a ratio goal needs a baseline other than 0")
            rows.append({"figure": figure, "ours": ours_value, "unit": unit, "baseline": baseline_value,
                         "label": label, "goal": goal, "conditions": conditions, "date": date})
    return rows, notes


def holds(value, sign, limit):
    if sign == "<=":
        return value <= limit
    if sign == ">=":
        return value >= limit
    return value == limit


def met(row):
    """True when every condition of the row's goal holds; None when it has no goal."""
    if not row["conditions"]:
        return None
    ratio = row["ours"] / row["baseline"] if row["baseline"] else None
    return all(holds(ratio if on_ratio else row["ours"], sign, limit)
               for on_ratio, sign, limit in row["conditions"])


def shown(value, unit):
    """A number as the table prints it: microseconds of a thousand and more in ms."""
    if unit == "µs" and abs(value) >= 1000:
        value, unit = value / 1000, "ms"
    if value == int(value) and abs(value) < 1e15:
        text = f"{int(value):,}"
    elif abs(value) < 0.1:
        text = f"{value:.4f}"
    elif abs(value) < 100:
        text = f"{value:.2f}"
    else:
        text = f"{value:,.1f}"
    return f"{text} {unit}".strip()


def goal_text(row):
    if not row["conditions"]:
        return "none (see the notes)"
    parts = []
    for on_ratio, sign, limit in row["conditions"]:
        parts.append(("ratio " if on_ratio else "ours ") + SIGNS[sign] + " " +
                     (f"{limit:g}" if on_ratio else shown(limit, row["unit"])))
    return ", ".join(parts)


def table(rows, notes, date):
    lines = [
        "# Benchmark results",
        "",
        f"Written by `make bench` on {date}. Each figure is set against a baseline measured in the same",
        "run where it has one (the median of the repetitions `make bench` asks for); ratio = ours /",
        "baseline. A row's goal is met or missed as this run measured it, and `make bench` fails when",
        "one is missed. Rows marked with a date were measured by a longer run and committed then.",
        "",
        "| figure | ours | baseline (same run) | ratio | goal | result |",
        "|---|---|---|---|---|---|",
    ]
    for row in rows:
        figure = row["figure"] + (f" (measured {row['date']})" if row["date"] else "")
        baseline = "—" if row["baseline"] is None else f"{row['label']} {shown(row['baseline'], row['unit'])}"
        ratio = f"{row['ours'] / row['baseline']:.2f}" if row["baseline"] else "—"
        outcome = {True: "met", False: "**missed**", None: "—"}[met(row)]
        lines.append(f"| {figure} | {shown(row['ours'], row['unit'])} | {baseline} | {ratio} | "
                     f"{goal_text(row)} | {outcome} |")
    if notes:
        lines.append("")
        lines.extend(f"- {note}" for note in notes)
    return "\n".join(lines) + "\n"


def committed_date(path):
    """When a committed rows file was last committed, else when it was last written."""
    try:
        out = subprocess.run(["git", "log", "-1", "--format=%cs", "--", os.path.basename(path)],
                             cwd=os.path.dirname(os.path.abspath(path)), capture_output=True, text=True,
                             check=False).stdout.strip()
    except OSError:
        out = ""
    if out:
        return out
    return datetime.date.fromtimestamp(os.path.getmtime(path)).isoformat()


def main(argv):
    parser = argparse.ArgumentParser(description="Builds the one benchmark table from rows files.")
    parser.add_argument("--out", required=True)
    parser.add_argument("--measured", nargs="*", default=[])
    parser.add_argument("--committed", nargs="*", default=[])
    parser.add_argument("--date", default=datetime.datetime.now(datetime.timezone.utc).date().isoformat())
    args = parser.parse_args(argv)
    rows, notes = [], []
    try:
        for path in args.measured:
            more, said = read_rows(path)
            rows += more
            notes += said
        for path in args.committed:
            more, said = read_rows(path, committed_date(path))
            rows += more
            notes += said
    except (RowsError, OSError) as error:
        print(f"results_table: {error}", file=sys.stderr)
        return 2
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(table(rows, notes, args.date))
    missed = [row["figure"] for row in rows if met(row) is False]
    for figure in missed:
        print(f"missed goal: {figure}", file=sys.stderr)
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
