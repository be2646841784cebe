#!/usr/bin/python3
"""The balance lab's grid files: one battle a line, written and read back.

A line holds six columns separated by blanks: series level craft upgrade pilot seed.
`#` starts a comment. The craft column is a number 0-9 or `-` for the craft the fresh
profile flies (the starter); the runner passes --craft, --upgrade and --pilot only when a
column differs from what the game does without them, so a grid of defaults runs on a game
that does not know those flags.

    grid.py make OUT --series 0,1,2 --levels 0-4 --pilots perfect,novice --seeds 20 \
        [--crafts=-:0,3:5] [--first-seed 1]

(--crafts takes its list after "=": a list that opens with "-" would read as an option.)
"""

import argparse
import sys
from dataclasses import dataclass

PILOTS = ("perfect", "novice", "average", "skilled")
DEFAULT_PILOT = "perfect"
DEFAULT_UPGRADE = 0
# A fresh data directory's profile flies craft 0, so `-` and 0 both need no flag.
PROFILE_CRAFT = "-"


class GridError(ValueError):
    pass


@dataclass(frozen=True)
class Job:
    series: int
    level: int
    craft: str  # "-" or "0".."9"
    upgrade: int
    pilot: str
    seed: int

    def craft_number(self):
        return 0 if self.craft == PROFILE_CRAFT else int(self.craft)

    def report_name(self):
        craft = "p" if self.craft == PROFILE_CRAFT else self.craft
        return "s%d-l%d-c%s-u%d-%s-%d.json" % (
            self.series, self.level, craft, self.upgrade, self.pilot, self.seed)

    def game_flags(self):
        """The flags beyond the battle's own, only those that differ from the defaults."""
        flags = []
        if self.craft_number() != 0:
            flags += ["--craft", self.craft]
        if self.upgrade != DEFAULT_UPGRADE:
            flags += ["--upgrade", str(self.upgrade)]
        if self.pilot != DEFAULT_PILOT:
            flags += ["--pilot", self.pilot]
        return flags

    def line(self):
        return "%d %d %s %d %s %d" % (
            self.series, self.level, self.craft, self.upgrade, self.pilot, self.seed)


def _number(text, low, high, what, where):
    try:
        value = int(text)
    except ValueError:
        raise GridError("%s: %s %r is not a whole number" % (where, what, text)) from None
    if not low <= value <= high:
        raise GridError("%s: %s %d is outside %d..%d" % (where, what, value, low, high))
    return value


def parse_line(text, where="grid"):
    """The job on one line, or None for a blank or comment line."""
    cells = text.split("#", 1)[0].split()
    if not cells:
        return None
    if len(cells) != 6:
        raise GridError("%s: needs 6 columns (series level craft upgrade pilot seed), has %d"
                        % (where, len(cells)))
    series = _number(cells[0], 0, 2, "series", where)
    level = _number(cells[1], 0, 999, "level", where)
    craft = cells[2]
    if craft != PROFILE_CRAFT:
        craft = str(_number(craft, 0, 9, "craft", where))
    upgrade = _number(cells[3], 0, 9, "upgrade", where)
    if cells[4] not in PILOTS:
        raise GridError("%s: pilot %r is none of %s" % (where, cells[4], ", ".join(PILOTS)))
    seed = _number(cells[5], 0, 2**32 - 1, "seed", where)
    return Job(series, level, craft, upgrade, cells[4], seed)


def read_grid(path):
    jobs = []
    with open(path, encoding="utf-8") as grid:
        for number, text in enumerate(grid, 1):
            job = parse_line(text, "%s:%d" % (path, number))
            if job:
                jobs.append(job)
    return jobs


def write_grid(path, jobs, comment=""):
    with open(path, "w", encoding="utf-8") as grid:
        for line in comment.splitlines():
            grid.write("# %s\n" % line)
        grid.write("# series level craft upgrade pilot seed\n")
        for job in jobs:
            grid.write(job.line() + "\n")


def _range_list(text):
    """'0-4' or '0,2,3' as a list of numbers."""
    values = []
    for part in text.split(","):
        if "-" in part:
            low, high = part.split("-")
            values += range(int(low), int(high) + 1)
        else:
            values.append(int(part))
    return values


def make_jobs(series, levels, pilots, seeds, crafts, first_seed=1):
    """Every combination, crafts as (craft, upgrade) pairs; seeds first_seed.. on."""
    return [Job(s, level, craft, upgrade, pilot, first_seed + n)
            for s in series for level in levels for pilot in pilots
            for craft, upgrade in crafts for n in range(seeds)]


def main(argv):
    parser = argparse.ArgumentParser(description="write a balance grid")
    parser.add_argument("command", choices=["make", "check"])
    parser.add_argument("path")
    parser.add_argument("--series", default="0-2")
    parser.add_argument("--levels", default="0-4")
    parser.add_argument("--pilots", default=",".join(PILOTS))
    parser.add_argument("--seeds", type=int, default=20)
    parser.add_argument("--first-seed", type=int, default=1)
    parser.add_argument("--crafts", default="-:0",
                        help="craft:upgrade pairs, comma separated (- is the profile's craft)")
    args = parser.parse_args(argv)
    try:
        if args.command == "check":
            print("%s: %d battles" % (args.path, len(read_grid(args.path))))
            return 0
        crafts = []
        for pair in args.crafts.split(","):
            craft, upgrade = pair.split(":")
            crafts.append((craft, int(upgrade)))
        jobs = make_jobs(_range_list(args.series), _range_list(args.levels),
                         args.pilots.split(","), args.seeds, crafts, args.first_seed)
        # Read back through the same checks a run makes, so a bad column stops here.
        for job in jobs:
            parse_line(job.line(), "generated")
        write_grid(args.path, jobs, "grid.py make " + " ".join(argv[2:]))
        print("%s: %d battles" % (args.path, len(jobs)))
        return 0
    except (GridError, OSError, ValueError) as error:
        print("grid: %s" % error, file=sys.stderr)
        return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
