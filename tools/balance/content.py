"""The prices the career simulation spends, read from the game's content/ tables.

The tables' dialect: `#` starts a comment, blanks around cells are dropped, cells with
commas go in double quotes; the first row left is the header.
"""

import csv
import os


def _without_comment(line):
    quoted = False
    for at, char in enumerate(line):
        if char == '"':
            quoted = not quoted
        elif char == "#" and not quoted:
            return line[:at]
    return line


def read_table(path):
    with open(path, encoding="utf-8") as file:
        lines = [_without_comment(line) for line in file]
    rows = [[cell.strip() for cell in row]
            for row in csv.reader((line for line in lines if line.strip()), skipinitialspace=True)]
    header, body = rows[0], rows[1:]
    return [dict(zip(header, row)) for row in body]


class Prices:
    """Craft unlock prices, upgrade steps per craft, the life packs, the coin packs (coins for
    gems) and the levels per series."""

    def __init__(self, content_dir):
        crafts = read_table(os.path.join(content_dir, "crafts.csv"))
        self.craft_price = {int(row["craft"]): int(row["coins"]) for row in crafts}
        self.craft_gems = {int(row["craft"]): int(row["gems"]) for row in crafts}
        self.upgrade_price = {}
        for row in read_table(os.path.join(content_dir, "upgrades.csv")):
            self.upgrade_price[(int(row["craft"]), int(row["level"]))] = int(row["price"])
        self.crafts = len(self.craft_price)
        self.top_upgrade = max(level for _, level in self.upgrade_price)
        # Only the packs that sell nothing but lives: a player out of lives buys lives.
        self.life_packs = []
        for row in read_table(os.path.join(content_dir, "store.csv")):
            others = sum(int(row[name]) for name in ("magnet", "shield", "bomb", "weapon"))
            if int(row["life"]) > 0 and others == 0:
                self.life_packs.append((int(row["life"]), int(row["coins"])))
        self.coin_packs = [(int(row["coins"]), int(row["gems"]))
                           for row in read_table(os.path.join(content_dir, "coins.csv"))]
        levels = read_table(os.path.join(content_dir, "levels.csv"))
        per_series = {}
        for row in levels:
            per_series.setdefault(int(row["series"]), set()).add(int(row["level"]))
        self.series = len(per_series)
        self.levels_per_series = max(len(levels) for levels in per_series.values())
