#!/usr/bin/python3
"""The balance lab's grid files: one battle a line, written and read back.

A line holds six or seven columns separated by blanks: series level craft upgrade pilot
seed [tools]. `#` starts a comment. The tools column is each of the four tools' stock for
the battle, 0-9, or `-` for a first run's (three of each), which a line without it means. The craft column is a number 0-9 or `-` for the craft the fresh
profile flies (the starter); the runner passes --craft, --upgrade and --pilot only when a
column differs from what the game does without them, so a grid of defaults runs on a game
that does not know those flags.

    grid.py make OUT --series 0,1,2 --levels 0-4 --pilots perfect,novice --seeds 20 \
        [--crafts=-:0,3:5] [--tools=-,0] [--first-seed 1]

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
# A fresh profile's tool stock (three of each): `-` needs no --tools flag.
PROFILE_TOOLS = "-"
FIRST_RUN_TOOLS = 3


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
    tools: str = PROFILE_TOOLS  # "-" or "0".."9"

    def tools_number(self):
        return FIRST_RUN_TOOLS if self.tools == PROFILE_TOOLS else int(self.tools)

    def craft_number(self):
        return 0 if self.craft == PROFILE_CRAFT else int(self.craft)

    def report_name(self):
        craft = "p" if self.craft == PROFILE_CRAFT else self.craft
        tools = "" if self.tools == PROFILE_TOOLS else "-t" + self.tools
        return "s%d-l%d-c%s-u%d-%s-%d%s.json" % (
            self.series, self.level, craft, self.upgrade, self.pilot, self.seed, tools)

    def game_flags(self):
        """The flags beyond the battle's own, only those that differ from the defaults."""
        flags = []
        if self.craft_number() != 0:
            flags += ["--craft", self.craft]
        if self.upgrade != DEFAULT_UPGRADE:
            flags += ["--upgrade", str(self.upgrade)]
        if self.pilot != DEFAULT_PILOT:
            flags += ["--pilot", self.pilot]
        if self.tools != PROFILE_TOOLS:
            flags += ["--tools", self.tools]
        return flags

    def line(self):
        text = "%d %d %s %d %s %d" % (
            self.series, self.level, self.craft, self.upgrade, self.pilot, self.seed)
        return text if self.tools == PROFILE_TOOLS else text + " " + self.tools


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
    if len(cells) not in (6, 7):
        raise GridError("%s: needs 6 or 7 columns (series level craft upgrade pilot seed "
                        "[tools]), has %d" % (where, len(cells)))
    series = _number(cells[0], 0, 2, "series", where)
    level = _number(cells[1], 0, 999, "level", where)
    craft = cells[2]
    if craft != PROFILE_CRAFT:
        craft = str(_number(craft, 0, 9, "craft", where))
    upgrade = _number(cells[3], 0, 9, "upgrade", where)
    if cells[4] not in PILOTS:
        raise GridError("%s: pilot %r is none of %s" % (where, cells[4], ", ".join(PILOTS)))
    seed = _number(cells[5], 0, 2**32 - 1, "seed", where)
    tools = cells[6] if len(cells) == 7 else PROFILE_TOOLS
    if tools != PROFILE_TOOLS:
        tools = str(_number(tools, 0, 9, "tools", where))
    return Job(series, level, craft, upgrade, cells[4], seed, tools)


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
        grid.write("# series level craft upgrade pilot seed [tools]\n")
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


def make_jobs(series, levels, pilots, seeds, crafts, first_seed=1, tools=(PROFILE_TOOLS,)):
    """Every combination, crafts as (craft, upgrade) pairs, tools as stocks ("-" the first
    run's); seeds first_seed.. on."""
    return [Job(s, level, craft, upgrade, pilot, first_seed + n, stock)
            for s in series for level in levels for pilot in pilots
            for craft, upgrade in crafts for stock in tools for n in range(seeds)]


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
    parser.add_argument("--tools", default=PROFILE_TOOLS,
                        help="tool stocks, comma separated (- is a first run's three of each)")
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
                         args.pilots.split(","), args.seeds, crafts, args.first_seed,
                         args.tools.split(","))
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
