#!/usr/bin/python3
"""The balance lab's analysis: analyse.py BATTLES.csv CONTENT_DIR OUT_DIR [--note TEXT]

Writes OUT_DIR/BALANCE.md and its charts beside it (win_rate.png, boss_fight.png,
coins.png, career.png) from the collector's CSV and the prices in content/.
A report from a game without the newer fields is read with the game's defaults for them
(pilot perfect, upgrade 0); its coins are then the battle's score / 100 (what a battle
pays, before medals) and its boss fight runs from the boss's arrival to the end.
"""

import argparse
import csv
import os
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import career  # noqa: E402
import content  # noqa: E402
from grid import DEFAULT_PILOT, DEFAULT_UPGRADE, PILOTS  # noqa: E402



def pyplot():
    """matplotlib, drawing to files: loaded only for the charts, so the tables work without."""
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot

    return matplotlib.pyplot

FPS = 60
BOSS_BAND = (30, 90)  # the boss fight we aim for, in seconds
STARTER = (0, 0)
# The first run's purse (QoUserAppInfo::startFirstRun): not a table, so given here.
START_COINS, START_LIVES, START_GEMS = 2000, 3, 20
CAREERS = 200
MAX_BATTLES = 400
# The model the targets speak of, unless a target names another.
TARGET_PILOT = "average"


def read_battles(path, levels_per_series):
    battles = []
    estimated = {"coins": 0, "boss": 0}
    with open(path, newline="", encoding="utf-8") as file:
        for row in csv.DictReader(file):
            b = {
                "level": int(row["series"]) * levels_per_series + int(row["level"]),
                "craft": int(row["craft"]),
                "upgrade": int(row["upgrade"]) if row["upgrade"] else DEFAULT_UPGRADE,
                "pilot": row["pilot"] or DEFAULT_PILOT,
                "won": row["ending"] == "level_passed",
                "lives_left": int(row["lives_left"]),
                # An empty cell (or a CSV from before the column): the first run's stock.
                "tools": int(row["tools"]) if row.get("tools") else career.FIRST_RUN_TOOLS,
                "tools_used": int(row["tools_used"]) if row.get("tools_used") else 0,
            }
            if row["coins_earned"]:
                b["coins"] = int(row["coins_earned"])
            else:
                b["coins"] = int(row["score"]) // 100
                estimated["coins"] += 1
            b["boss_seconds"] = None
            if row["boss_fight_seconds"]:
                b["boss_seconds"] = float(row["boss_fight_seconds"])
            elif row["boss_reached"] == "1":
                end = int(row["boss_destroyed_frame"] or row["frames"])
                b["boss_seconds"] = (end - int(row["boss_reached_frame"])) / FPS
                estimated["boss"] += 1
            b["boss_won"] = row["boss_destroyed"] == "1"
            battles.append(b)
    return battles, estimated


def level_name(index, per_series):
    return "%d-%d" % (index // per_series + 1, index % per_series + 1)


def win_rate(battles):
    return sum(b["won"] for b in battles) / len(battles) if battles else None


def percent(value):
    return "-" if value is None else "%.0f%%" % (100 * value)


def quantiles(values):
    if not values:
        return None
    values = sorted(values)
    pick = lambda q: values[min(len(values) - 1, int(q * len(values)))]  # noqa: E731
    return pick(0.1), statistics.median(values), pick(0.9)


class Lab:
    def __init__(self, battles, prices):
        self.battles = battles
        self.prices = prices
        self.levels = prices.series * prices.levels_per_series
        # The pilot models in their usual order, any the game added after them.
        flown = {b["pilot"] for b in battles}
        self.pilots = [p for p in PILOTS if p in flown] + sorted(flown - set(PILOTS))
        self.measured = career.Measured(
            ((b["level"], b["craft"], b["upgrade"], b["pilot"], b["tools"]),
             career.Battle(b["won"], b["coins"], b["lives_left"],
                           b["boss_seconds"] if b["boss_won"] else None, b["tools_used"]))
            for b in battles)

    def where(self, level, pilot, craft_upgrade=STARTER, tools=career.FIRST_RUN_TOOLS):
        return [b for b in self.battles if b["level"] == level and b["pilot"] == pilot
                and (b["craft"], b["upgrade"]) == craft_upgrade and b["tools"] == tools]

    def careers(self):
        self.results = {}
        for number, pilot in enumerate(self.pilots):
            self.results[pilot] = career.simulate_many(
                self.measured, self.prices, pilot, CAREERS, 1000 + number, START_COINS,
                START_LIVES, MAX_BATTLES, START_GEMS)

    def career_craft(self, pilot, level):
        """The (craft, upgrade) careers most often fly on their first try of the level."""
        tries = [c.first_try[level] for c in self.results[pilot] if level in c.first_try]
        return statistics.mode(tries) if tries else None

    def career_tools(self, pilot, level):
        """The tool stock careers most often hold on their first try of the level."""
        stocks = [c.first_try_tools[level] for c in self.results[pilot]
                  if level in c.first_try_tools]
        return statistics.mode(stocks) if stocks else career.FIRST_RUN_TOOLS

    def career_win_rate(self, pilot, level):
        craft = self.career_craft(pilot, level)
        if craft is None:
            return None, None, False
        battles, exact = self.measured.nearest(level, craft[0], craft[1], pilot,
                                               self.career_tools(pilot, level))
        rate = sum(b.won for b in battles) / len(battles) if battles else None
        return craft, rate, exact

    def career_boss_fights(self, pilot, level):
        """The boss fights (s) won by the craft careers fly on their first try of the level."""
        craft = self.career_craft(pilot, level)
        if craft is None:
            return []
        battles, _ = self.measured.nearest(level, craft[0], craft[1], pilot,
                                           self.career_tools(pilot, level))
        return [b.boss_seconds for b in battles or [] if b.boss_seconds]


def _career_median(times):
    return statistics.median(times) if times else None


def targets(lab):
    """Every balance target as (what it asks, the measured figure, held: True/False)."""
    pilot = TARGET_PILOT
    rows = _curve_targets(lab, pilot) + _boss_targets(lab, pilot) + _career_targets(lab, pilot)
    perfect = lab.where(0, "perfect")
    rows.append(("1-1 with the starting craft: perfect wins every seed",
                 "%d of %d" % (sum(b["won"] for b in perfect), len(perfect)),
                 bool(perfect) and all(b["won"] for b in perfect)))
    return rows


def _curve_targets(lab, pilot):
    """The first level with the starter, and the win rates along the career's levels."""
    per = lab.prices.levels_per_series
    rows = []
    starter = win_rate(lab.where(0, pilot))
    rows.append(("1-1 with the starting craft (%s): at least 90%% won" % pilot,
                 percent(starter), starter is not None and starter >= 0.9))

    flown = [lab.career_win_rate(pilot, level)[1] if pilot in lab.results else None
             for level in range(lab.levels)]
    jumps = [(flown[n] - flown[n - 1], n) for n in range(1, lab.levels)
             if flown[n] is not None and flown[n - 1] is not None]
    measured_all = None not in flown
    worst = max(jumps) if jumps else None
    rows.append(("Career's craft (%s): no level more than 25 points easier than the one before"
                 % pilot,
                 "-" if worst is None else "largest step up %+.0f points (%s after %s)" % (
                     100 * worst[0], level_name(worst[1], per), level_name(worst[1] - 1, per)),
                 measured_all and worst is not None and worst[0] <= 0.25))
    for series in range(lab.prices.series):
        last = series * per + per - 1
        rows.append(("Career's craft (%s): last level of series %d (%s) won 30-60%%"
                     % (pilot, series, level_name(last, per)),
                     percent(flown[last]), flown[last] is not None and 0.3 <= flown[last] <= 0.6))
    return rows


def _boss_targets(lab, pilot):
    """The career's boss fights, and the best craft's on the last series."""
    per = lab.prices.levels_per_series
    rows = []
    medians = []
    for level in range(lab.levels):
        fights = lab.career_boss_fights(pilot, level) if pilot in lab.results else []
        medians.append(statistics.median(fights) if fights else None)
    known = [m for m in medians if m is not None]
    rows.append(("Career's craft (%s): boss fight median 30-90 s on every level" % pilot,
                 "-" if not known else "%.0f-%.0f s, %d of %d levels inside" % (
                     min(known), max(known),
                     sum(BOSS_BAND[0] <= m <= BOSS_BAND[1] for m in known), lab.levels),
                 len(known) == lab.levels and all(BOSS_BAND[0] <= m <= BOSS_BAND[1]
                                                  for m in known)))
    best = []
    best_craft = (lab.prices.crafts - 1, lab.prices.top_upgrade)
    for level in range((lab.prices.series - 1) * per, lab.levels):
        # With the tool stock the career holds there, when that was measured.
        stock = lab.career_tools(pilot, level) if pilot in lab.results else None
        flown = lab.where(level, pilot, best_craft, stock) or lab.where(level, pilot, best_craft)
        fights = [b["boss_seconds"] for b in flown if b["boss_won"] and b["boss_seconds"]]
        best.append(statistics.median(fights) if fights else None)
    rows.append(("Craft %d at upgrade %d (%s): boss fight median at least 15 s on every level "
                 "of the last series" % (best_craft + (pilot,)),
                 "not measured" if None in best else "shortest median %.0f s" % min(best),
                 None not in best and min(best) >= 15))
    return rows


def _career_targets(lab, pilot):
    """When the career buys the last craft, beats the campaign, where it spends its battles
    and what they pay."""
    per = lab.prices.levels_per_series
    rows = []
    results = lab.results.get(pilot, [])
    last_craft = lab.prices.crafts - 1
    bought = _career_median([c.unlocked_at[last_craft] for c in results
                             if last_craft in c.unlocked_at])
    got_all = sum(last_craft in c.unlocked_at for c in results)
    rows.append(("Career (%s): the last craft bought within 100-200 battles (median)" % pilot,
                 "never" if bought is None else "battle %d, %d of %d careers" % (
                     bought, got_all, len(results)),
                 bought is not None and 100 <= bought <= 200 and 2 * got_all >= len(results)))
    beaten = sum(c.beaten_at is not None for c in results)
    rows.append(("Career (%s): the campaign beaten (at least 90%% of careers)" % pilot,
                 "%d of %d careers" % (beaten, len(results)),
                 bool(results) and beaten >= 0.9 * len(results)))
    shares = sorted(max(c.levels_played.count(level) for level in set(c.levels_played))
                    / len(c.levels_played) for c in results if c.levels_played)
    share = statistics.median(shares) if shares else None
    rows.append(("Career (%s): no level takes more than 40%% of a career's battles (median "
                 "career)" % pilot,
                 "-" if share is None else "the busiest level takes %s (90%% of careers: "
                 "%s or less)" % (percent(share), percent(shares[int(0.9 * (len(shares) - 1))])),
                 share is not None and share <= 0.4))
    paid = []
    for series in range(lab.prices.series):
        coins = [paid_ for c in results for level, paid_ in zip(c.levels_played, c.coins_played)
                 if level // per == series]
        paid.append(statistics.mean(coins) if coins else None)
    rows.append(("Career (%s): coins per battle never fall from one series to the next" % pilot,
                 ", ".join("S%d %s" % (n, "-" if p is None else "%.0f" % p)
                           for n, p in enumerate(paid)),
                 None not in paid and all(a <= b for a, b in zip(paid, paid[1:]))))
    return rows


def chart_win_rate(lab, path):
    plt = pyplot()
    fig, ax = plt.subplots(figsize=(9, 4.5))
    xs = list(range(lab.levels))
    for pilot in lab.pilots:
        starter = [win_rate(lab.where(level, pilot)) for level in xs]
        line, = ax.plot(xs, [r if r is not None else float("nan") for r in starter], "o-",
                        label="%s, starting craft" % pilot)
        flown = [lab.career_win_rate(pilot, level) for level in xs]
        rates = [f[1] if f[1] is not None else float("nan") for f in flown]
        ax.plot(xs, rates, "--", color=line.get_color(), label="%s, craft of the career" % pilot)
        # Hollow where the career's craft was not measured and the nearest one stood in.
        for exact in (True, False):
            points = [(x, rate) for x, rate, f in zip(xs, rates, flown) if f[2] == exact]
            if points:
                ax.plot(*zip(*points), "s", ms=10, color=line.get_color(),
                        mfc=line.get_color() if exact else "none")
    ax.set_xticks(xs, [level_name(x, lab.prices.levels_per_series) for x in xs])
    ax.set_ylim(-0.05, 1.05)
    ax.set_xlabel("level (campaign-level)")
    ax.set_ylabel("win rate (career squares hollow: nearest measured craft)")
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7, ncol=2)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def chart_boss_fight(lab, path):
    plt = pyplot()
    fig, ax = plt.subplots(figsize=(9, 4.5))
    ax.axhspan(*BOSS_BAND, color="green", alpha=0.12, label="target %d-%d s" % BOSS_BAND)
    width = 0.8 / max(1, len(lab.pilots))
    for n, pilot in enumerate(lab.pilots):
        # Fights the boss won (the battle ended on it) drawn hollow beside those it lost.
        for destroyed in (True, False):
            points = [(b["level"] - 0.4 + width * (n + 0.5), b["boss_seconds"])
                      for b in lab.battles if b["pilot"] == pilot and b["boss_won"] == destroyed
                      and b["boss_seconds"] and b["boss_seconds"] > 0]
            if not points:
                continue
            xs, ys = zip(*points)
            ax.scatter(xs, ys, s=10, alpha=0.5, color="C%d" % n,
                       facecolors="C%d" % n if destroyed else "none",
                       label="%s, boss %s" % (pilot, "destroyed" if destroyed else "not destroyed"))
    ax.set_yscale("log")
    xs = list(range(lab.levels))
    ax.set_xticks(xs, [level_name(x, lab.prices.levels_per_series) for x in xs])
    ax.set_xlabel("level (campaign-level)")
    ax.set_ylabel("boss fight, s (log)")
    ax.grid(alpha=0.3, which="both")
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def chart_coins(lab, path):
    plt = pyplot()
    fig, ax = plt.subplots(figsize=(9, 4.5))
    xs = list(range(lab.levels))
    width = 0.8 / max(1, len(lab.pilots))
    for n, pilot in enumerate(lab.pilots):
        means = []
        for level in xs:
            coins = [b["coins"] for b in lab.where(level, pilot)]
            means.append(statistics.mean(coins) if coins else 0)
        ax.bar([x - 0.4 + width * (n + 0.5) for x in xs], means, width, label=pilot)
    ax.set_xticks(xs, [level_name(x, lab.prices.levels_per_series) for x in xs])
    ax.set_xlabel("level (campaign-level), starting craft")
    ax.set_ylabel("coins per battle (mean)")
    ax.grid(alpha=0.3, axis="y")
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def chart_career(lab, path):
    plt = pyplot()
    fig, ax = plt.subplots(figsize=(9, 4.5))
    for n, pilot in enumerate(lab.pilots):
        crafts, medians, low, high = [], [], [], []
        for craft in range(lab.prices.crafts):
            q = quantiles([c.unlocked_at[craft] for c in lab.results[pilot]
                           if craft in c.unlocked_at])
            if q:
                crafts.append(craft + n * 0.08)
                low.append(q[1] - q[0])
                medians.append(q[1])
                high.append(q[2] - q[1])
        ax.errorbar(medians, crafts, xerr=[low, high], fmt="o-", color="C%d" % n,
                    capsize=2, label="%s: craft bought" % pilot)
        beaten = quantiles([c.beaten_at for c in lab.results[pilot] if c.beaten_at])
        if beaten:
            ax.axvline(beaten[1], color="C%d" % n, ls=":",
                       label="%s: campaign beaten (median)" % pilot)
    ax.set_xlabel("battles played (median, 10-90%% bars, %d careers)" % CAREERS)
    ax.set_ylabel("craft")
    ax.set_yticks(range(lab.prices.crafts))
    ax.grid(alpha=0.3)
    ax.legend(fontsize=7)
    fig.tight_layout()
    fig.savefig(path, dpi=100)
    plt.close(fig)


def write_markdown(lab, estimated, path, note):
    per = lab.prices.levels_per_series
    out = ["# Balance lab", "",
           "Written by `make balance` (tools/balance: see its README for how to run it).", ""]
    if note:
        out += [note, ""]
    combos = sorted({(b["craft"], b["upgrade"]) for b in lab.battles})
    stocks = sorted({b["tools"] for b in lab.battles})
    out += ["## The grid", "",
            "%d battles; pilots: %s; crafts flown (craft/upgrade): %s; tool stocks (of each "
            "tool): %s." % (len(lab.battles), ", ".join(lab.pilots),
                            ", ".join("%d/%d" % c for c in combos),
                            ", ".join(str(t) for t in stocks)), ""]
    if estimated["coins"]:
        out += ["%d reports had no `coins_earned`: their coins are score / 100." %
                estimated["coins"], ""]
    if estimated["boss"]:
        out += ["%d reports had no `boss_fight_seconds`: their boss fight runs from the boss's "
                "arrival to the end of the battle." % estimated["boss"], ""]

    out += ["## Targets", "",
            "For the `%s` model unless a row names another; the career's craft is the "
            "craft and upgrade careers most often fly on their first try of a level." %
            TARGET_PILOT, "",
            "| target | measured | |", "|---|---|---|"]
    for wanted, figure, held in targets(lab):
        out.append("| %s | %s | %s |" % (wanted, figure, "held" if held else "**missed**"))
    out.append("")

    out += ["## Win rate", "", "![win rate](win_rate.png)", "",
            "Starting craft (0 at upgrade 0, a first run's three of each tool); in brackets "
            "the craft/upgrade a career flies on its first try of the level, the tool stock "
            "it holds then (`tN`: N of each) and its win rate (`~` where that craft or stock "
            "was not measured and the nearest measured one stood in).", ""]
    out += ["| level | " + " | ".join(lab.pilots) + " |",
            "|---|" + "---|" * len(lab.pilots)]
    for level in range(lab.levels):
        cells = []
        for pilot in lab.pilots:
            craft, rate, exact = lab.career_win_rate(pilot, level)
            flown = "-" if craft is None else "%d/%d t%d %s%s" % (
                craft[0], craft[1], lab.career_tools(pilot, level), "" if exact else "~",
                percent(rate))
            cells.append("%s (%s)" % (percent(win_rate(lab.where(level, pilot))), flown))
        out.append("| %s | %s |" % (level_name(level, per), " | ".join(cells)))

    out += ["", "## Boss fight", "", "![boss fight](boss_fight.png)", "",
            "Seconds from the boss's arrival to its fall, battles it was destroyed in, "
            "all crafts: median (10%%-90%%), and the share inside %d-%d s." % BOSS_BAND, ""]
    out += ["| level | " + " | ".join(lab.pilots) + " |",
            "|---|" + "---|" * len(lab.pilots)]
    for level in range(lab.levels):
        cells = []
        for pilot in lab.pilots:
            fights = [b["boss_seconds"] for b in lab.battles if b["level"] == level
                      and b["pilot"] == pilot and b["boss_won"] and b["boss_seconds"]]
            q = quantiles(fights)
            inside = sum(BOSS_BAND[0] <= s <= BOSS_BAND[1] for s in fights)
            cells.append("-" if not q else "%.0f (%.0f-%.0f), %s in band" % (
                q[1], q[0], q[2], percent(inside / len(fights))))
        out.append("| %s | %s |" % (level_name(level, per), " | ".join(cells)))

    out += ["", "## Coins per battle", "", "![coins](coins.png)", "",
            "Starting craft, mean (min-max).", ""]
    out += ["| level | " + " | ".join(lab.pilots) + " |",
            "|---|" + "---|" * len(lab.pilots)]
    for level in range(lab.levels):
        cells = []
        for pilot in lab.pilots:
            coins = [b["coins"] for b in lab.where(level, pilot)]
            cells.append("-" if not coins else "%.0f (%d-%d)" % (
                statistics.mean(coins), min(coins), max(coins)))
        out.append("| %s | %s |" % (level_name(level, per), " | ".join(cells)))

    out += ["", "## Career", "", "![career](career.png)", "",
            "%d careers per pilot over the measured battles, from the first run's %d coins, "
            "%d lives and %d gems, at most %d battles each. The policy: play the next unbeaten "
            "level; after two losses in a row replay the best-paying beaten one; below three "
            "lives buy lives back to three; out of lives and coins trade gems for coins, then "
            "wait for the coin counter's top-up; upgrade the flown craft to %d, then save for "
            "the next craft (the last one climbs to the top); buy no tools: start with three "
            "of each, spend what the measured battle spent and, the report not giving them, "
            "count no tools picked up (the stock only falls). Prices from content/crafts.csv, "
            "upgrades.csv, store.csv and coins.csv. Battle at which each craft is bought and "
            "the campaign is beaten: median (10%%-90%%), and how many careers got there." % (
                CAREERS, START_COINS, START_LIVES, START_GEMS, MAX_BATTLES,
                career.UPGRADE_BEFORE_SAVING), ""]
    out += ["| | " + " | ".join(lab.pilots) + " |", "|---|" + "---|" * len(lab.pilots)]
    rows = [("craft %d" % craft, lambda c, craft=craft: c.unlocked_at.get(craft))
            for craft in range(1, lab.prices.crafts)]
    rows.append(("campaign beaten (all %d levels)" % lab.levels, lambda c: c.beaten_at))
    for name, when in rows:
        cells = []
        for pilot in lab.pilots:
            results = lab.results[pilot]
            times = [when(c) for c in results if when(c) is not None]
            q = quantiles(times)
            cells.append("never" if not q else "%d (%d-%d), %d/%d" % (
                q[1], q[0], q[2], len(times), len(results)))
        out.append("| %s | %s |" % (name, " | ".join(cells)))
    inexact = {p: sum(c.inexact for c in lab.results[p]) for p in lab.pilots}
    drawn = {p: sum(c.battles for c in lab.results[p]) for p in lab.pilots}
    stuck = {p: sum(c.stuck for c in lab.results[p]) for p in lab.pilots}
    waited = {p: [c.seconds_waited / 60 for c in lab.results[p]] for p in lab.pilots}
    traded = {p: sum(c.gems_traded > 0 for c in lab.results[p]) for p in lab.pilots}
    out += ["", "Battles drawn from the nearest measured craft, upgrade or tool stock instead of "
            "the one flown: " + ", ".join("%s %d of %d" % (p, inexact[p], drawn[p]) for p in lab.pilots)
            + ". Careers that traded gems for coins: "
            + ", ".join("%s %d" % (p, traded[p]) for p in lab.pilots)
            + ". Minutes waited for the coin top-up, out of lives and coins (median, most): "
            + ", ".join("%s %.0f, %.0f" % (p, statistics.median(waited[p]), max(waited[p]))
                        for p in lab.pilots)
            + ". Careers stuck (out of lives for good): "
            + ", ".join("%s %d" % (p, stuck[p]) for p in lab.pilots) + ".", ""]
    with open(path, "w", encoding="utf-8") as file:
        file.write("\n".join(out))


def main(argv):
    parser = argparse.ArgumentParser(description="analyse a balance run")
    parser.add_argument("battles")
    parser.add_argument("content")
    parser.add_argument("out")
    parser.add_argument("--note", default="")
    args = parser.parse_args(argv)
    prices = content.Prices(args.content)
    battles, estimated = read_battles(args.battles, prices.levels_per_series)
    if not battles:
        print("analyse: %s holds no battles" % args.battles, file=sys.stderr)
        return 1
    lab = Lab(battles, prices)
    lab.careers()
    os.makedirs(args.out, exist_ok=True)
    chart_win_rate(lab, os.path.join(args.out, "win_rate.png"))
    chart_boss_fight(lab, os.path.join(args.out, "boss_fight.png"))
    chart_coins(lab, os.path.join(args.out, "coins.png"))
    chart_career(lab, os.path.join(args.out, "career.png"))
    write_markdown(lab, estimated, os.path.join(args.out, "BALANCE.md"), args.note)
    print("analyse: %d battles -> %s" % (len(battles), os.path.join(args.out, "BALANCE.md")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
