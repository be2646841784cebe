#!/usr/bin/python3
"""Reads a directory of battle reports into one CSV: collect.py REPORT_DIR OUT.csv

A report that is not a JSON object, lacks one of the fields every game writes, or holds a
value of the wrong type is refused with one line naming its file, and no CSV is written:
a damaged report means a damaged run, and a table that silently lost battles would bias
every rate drawn from it. The fields a newer game adds (upgrade, pilot, boss_fight_seconds,
coins_earned, tools_used) are optional: a report without them leaves their cells empty.
The tool stock a battle began with is not in the report: a chosen one (--tools N) is in the
name the runner gives the report (`...-tN.json`, see grid.py), and the `tools` cell is empty
for a battle flown with the first run's stock.
"""

import csv
import glob
import json
import os
import re
import sys

NUMBER = (int, float)
WHOLE = (int,)
NULL_OR_WHOLE = (int, type(None))
NULL_OR_NUMBER = (int, float, type(None))

REQUIRED = {
    "seed": WHOLE, "series": WHOLE, "level": WHOLE, "craft": WHOLE, "frames": WHOLE,
    "score": WHOLE, "kills": WHOLE, "lives_left": WHOLE, "health": NUMBER,
    "boss_reached": (bool,), "boss_reached_frame": NULL_OR_WHOLE,
    "boss_destroyed": (bool,), "boss_destroyed_frame": NULL_OR_WHOLE, "ending": (str,),
}
OPTIONAL = {
    "upgrade": WHOLE, "pilot": (str,), "boss_fight_seconds": NULL_OR_NUMBER,
    "coins_earned": WHOLE, "tools_used": (int, dict),
}
ENDINGS = ("level_passed", "game_over", "frames")
COLUMNS = ["report"] + list(REQUIRED) + list(OPTIONAL) + ["tools"]
CHOSEN_TOOLS = re.compile(r"-t(\d)\.json$")


class ReportError(ValueError):
    pass


def _type_name(types):
    names = {int: "a whole number", float: "a number", bool: "true or false", str: "a string",
             dict: "an object", type(None): "null"}
    return " or ".join(dict.fromkeys(names[t] for t in types))


def _check(name, value, types):
    # JSON's true is a Python int too: a flag is never a number, nor a number a flag.
    if not isinstance(value, types) or isinstance(value, bool) != (bool in types):
        raise ReportError("%s is %s, not %s" % (name, json.dumps(value), _type_name(types)))


def read_report(path):
    """The report's row for the CSV; raises ReportError with the reason."""
    try:
        with open(path, encoding="utf-8") as file:
            report = json.load(file)
    except (OSError, UnicodeDecodeError) as error:
        raise ReportError("cannot be read (%s)" % error) from None
    except json.JSONDecodeError as error:
        raise ReportError("is not JSON (%s)" % error) from None
    if not isinstance(report, dict):
        raise ReportError("is not a JSON object")
    row = {"report": os.path.basename(path)}
    for name, types in REQUIRED.items():
        if name not in report:
            raise ReportError("has no %s" % name)
        _check(name, report[name], types)
        row[name] = report[name]
    if row["ending"] not in ENDINGS:
        raise ReportError("ending %s is none of %s" % (json.dumps(row["ending"]), ", ".join(ENDINGS)))
    for name, types in OPTIONAL.items():
        value = report.get(name)
        if value is not None:
            _check(name, value, types)
        if isinstance(value, dict):
            value = sum(v for v in value.values() if isinstance(v, int))
        row[name] = value
    chosen = CHOSEN_TOOLS.search(row["report"])
    row["tools"] = int(chosen.group(1)) if chosen else None
    return row


def _cell(value):
    if value is None:
        return ""
    if isinstance(value, bool):
        return "1" if value else "0"
    return value


def collect(report_dir, out_path):
    """Writes the CSV; returns the lines of the refused reports (nothing written then)."""
    rows, refused = [], []
    for path in sorted(glob.glob(os.path.join(report_dir, "*.json"))):
        try:
            rows.append(read_report(path))
        except ReportError as error:
            refused.append("collect: %s %s" % (path, error))
    if refused:
        return refused
    if not rows:
        return ["collect: %s holds no reports" % report_dir]
    with open(out_path, "w", newline="", encoding="utf-8") as out:
        writer = csv.DictWriter(out, COLUMNS)
        writer.writeheader()
        for row in rows:
            writer.writerow({name: _cell(value) for name, value in row.items()})
    return []


def main(argv):
    if len(argv) != 2:
        print("usage: collect.py REPORT_DIR OUT.csv", file=sys.stderr)
        return 2
    refused = collect(argv[0], argv[1])
    for line in refused:
        print(line, file=sys.stderr)
    return 1 if refused else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
