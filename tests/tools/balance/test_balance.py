"""The balance lab's tools: grid files, the collector, and a small grid played end to end."""

import json
import random
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from types import SimpleNamespace

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
TOOLS = os.path.join(ROOT, "tools", "balance")
sys.path.insert(0, TOOLS)
import analyse  # noqa: E402
import career  # noqa: E402
import collect  # noqa: E402
import grid  # noqa: E402

SKIP = 77
MISSING = object()
GOOD_REPORT = {
    "seed": 7, "series": 0, "level": 1, "craft": 0, "frames": 9000, "score": 5110, "kills": 25,
    "lives_left": 2, "health": 1.1, "boss_reached": True, "boss_reached_frame": 7000,
    "boss_destroyed": True, "boss_destroyed_frame": 9000, "ending": "level_passed",
}


class TempDir(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="balance-test-")
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)


class GridFileTest(TempDir):
    def test_a_written_grid_reads_back_the_same_jobs(self):
        jobs = grid.make_jobs([0, 2], [0, 4], ["perfect", "novice"], 3,
                              [("-", 0), ("7", 5)], first_seed=41, tools=["-", "0"])
        grid.write_grid(self.path("g.txt"), jobs, "two lines\nof comment")
        self.assertEqual(grid.read_grid(self.path("g.txt")), jobs)
        self.assertEqual(len(jobs), 2 * 2 * 2 * 3 * 2 * 2)
        self.assertEqual(len(set(job.report_name() for job in jobs)), len(jobs))

    def test_flags_only_where_a_column_leaves_the_defaults(self):
        cases = [
            ("0 3 - 0 perfect 9", []),
            ("0 3 0 0 perfect 9", []),
            ("1 0 4 0 perfect 9", ["--craft", "4"]),
            ("1 0 - 2 perfect 9", ["--upgrade", "2"]),
            ("2 4 9 9 skilled 9", ["--craft", "9", "--upgrade", "9", "--pilot", "skilled"]),
            ("0 3 - 0 perfect 9 -", []),
            ("0 3 - 0 perfect 9 0", ["--tools", "0"]),
            ("0 3 - 0 average 9 3", ["--pilot", "average", "--tools", "3"]),
        ]
        for line, flags in cases:
            with self.subTest(line=line):
                self.assertEqual(grid.parse_line(line).game_flags(), flags)

    def test_comments_and_blank_lines_are_no_jobs(self):
        with open(self.path("g.txt"), "w") as file:
            file.write("# a comment\n\n   \n0 1 - 0 average 5   # trailing\n")
        self.assertEqual(grid.read_grid(self.path("g.txt")),
                         [grid.Job(0, 1, "-", 0, "average", 5)])

    def test_a_bad_line_names_its_file_and_line(self):
        cases = ["0 1 - 0 perfect", "3 1 - 0 perfect 1", "0 1 10 0 perfect 1",
                 "0 1 - x perfect 1", "0 1 - 0 robot 1", "0 1 - 0 perfect -1",
                 "0 1 - 0 perfect 1 10", "0 1 - 0 perfect 1 x", "0 1 - 0 perfect 1 0 0"]
        for line in cases:
            with self.subTest(line=line):
                with open(self.path("g.txt"), "w") as file:
                    file.write("0 0 - 0 perfect 1\n" + line + "\n")
                with self.assertRaisesRegex(grid.GridError, r"g\.txt:2: "):
                    grid.read_grid(self.path("g.txt"))


class CollectorTest(TempDir):
    def write(self, name, report):
        with open(self.path(name), "w") as file:
            file.write(report if isinstance(report, str) else json.dumps(report))

    def test_malformed_reports_are_refused_with_one_line_naming_the_file(self):
        def changed(**fields):
            report = dict(GOOD_REPORT, **fields)
            return {name: value for name, value in report.items() if value is not MISSING}

        cases = [
            ("not JSON", '{"seed": 7,', "is not JSON"),
            ("empty file", "", "is not JSON"),
            ("an array", [GOOD_REPORT], "is not a JSON object"),
            ("no score", changed(score=MISSING), "has no score"),
            ("no ending", changed(ending=MISSING), "has no ending"),
            ("score as text", changed(score="5110"), "score is \"5110\""),
            ("frames fractional", changed(frames=90.5), "frames is 90.5"),
            ("flag as number", changed(boss_reached=1), "boss_reached is 1"),
            ("number as flag", changed(kills=True), "kills is true"),
            ("null seed", changed(seed=None), "seed is null"),
            ("unknown ending", changed(ending="won"), "ending \"won\""),
            ("pilot a number", changed(pilot=3), "pilot is 3"),
            ("upgrade as text", changed(upgrade="5"), "upgrade is \"5\""),
        ]
        for case, report, reason in cases:
            with self.subTest(case=case):
                for name in os.listdir(self.dir):
                    os.remove(self.path(name))
                self.write("good.json", GOOD_REPORT)
                self.write("bad.json", report)
                refused = collect.collect(self.dir, self.path("out.csv"))
                self.assertEqual(len(refused), 1)
                self.assertIn(self.path("bad.json"), refused[0])
                self.assertIn(reason, refused[0])
                self.assertNotIn("\n", refused[0])
                self.assertFalse(os.path.exists(self.path("out.csv")))

    def test_the_newer_fields_are_optional_and_kept_when_there(self):
        newer = dict(GOOD_REPORT, seed=8, upgrade=5, pilot="novice", boss_fight_seconds=33.5,
                     coins_earned=61, tools_used={"bomb": 2, "shield": 1})
        self.write("a.json", GOOD_REPORT)
        self.write("b.json", newer)
        os.mkdir(self.path("out"))
        self.assertEqual(collect.collect(self.dir, self.path("out/battles.csv")), [])
        import csv
        with open(self.path("out/battles.csv")) as file:
            old, new = list(csv.DictReader(file))
        self.assertEqual((old["pilot"], old["upgrade"], old["coins_earned"]), ("", "", ""))
        self.assertEqual((old["boss_reached"], old["score"]), ("1", "5110"))
        self.assertEqual((new["pilot"], new["upgrade"], new["boss_fight_seconds"],
                          new["coins_earned"], new["tools_used"]),
                         ("novice", "5", "33.5", "61", "3"))

    def test_a_chosen_tool_stock_comes_from_the_report_name(self):
        # The runner names a --tools battle's report ...-tN.json; others leave the cell empty,
        # which the analysis reads as a first run's three of each.
        chosen = grid.parse_line("0 1 - 0 average 7 0")
        plain = grid.parse_line("0 1 - 0 average 7")
        self.write(chosen.report_name(), GOOD_REPORT)
        self.write(plain.report_name(), GOOD_REPORT)
        self.assertNotEqual(chosen.report_name(), plain.report_name())
        os.mkdir(self.path("out"))
        self.assertEqual(collect.collect(self.dir, self.path("out/battles.csv")), [])
        import csv
        with open(self.path("out/battles.csv")) as file:
            tools = {row["report"]: row["tools"] for row in csv.DictReader(file)}
        self.assertEqual(tools, {chosen.report_name(): "0", plain.report_name(): ""})
        battles, _ = analyse.read_battles(self.path("out/battles.csv"), 5)
        self.assertEqual(sorted(b["tools"] for b in battles), [0, career.FIRST_RUN_TOOLS])

    def test_the_command_exits_1_and_prints_the_refusals(self):
        self.write("bad.json", "[]")
        run = subprocess.run([sys.executable, os.path.join(TOOLS, "collect.py"), self.dir,
                              self.path("out.csv")], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.strip(), "collect: %s is not a JSON object" % self.path("bad.json"))


class CareerTest(unittest.TestCase):
    """The player's policy on a tiny made-up price list: one series of three levels, two
    crafts, every upgrade step 10 coins, the second craft 300."""

    PRICES = SimpleNamespace(
        craft_price={0: 0, 1: 300}, craft_gems={0: 0, 1: 0}, crafts=2, top_upgrade=9,
        upgrade_price={(craft, level): 10 for craft in (0, 1) for level in range(1, 10)},
        life_packs=[(1, 40), (3, 100)], coin_packs=[(600, 5), (1300, 10)], series=1,
        levels_per_series=3)

    def play(self, outcomes, coins=0, lives=3, battles=50, gems=0):
        """outcomes: level -> Battle, the same for every craft and upgrade."""
        measured = career.Measured(((level, craft, upgrade, "perfect"), battle)
                                   for level, battle in outcomes.items()
                                   for craft in (0, 1) for upgrade in range(10))
        return career.simulate(measured, self.PRICES, "perfect", random.Random(1), coins,
                               lives, battles, gems)

    def test_winning_everything_upgrades_to_five_then_saves_for_the_next_craft(self):
        won = career.Battle(won=True, coins=100, lives_left=3)
        result = self.play({0: won, 1: won, 2: won})
        # 100 after the first battle buys five steps (50); 300 for the next craft comes after
        # the fourth (50 + 100 + 100 + 100), when the campaign already fell at the third.
        self.assertEqual(result.levels_played, [0, 1, 2, 0])
        self.assertEqual(result.beaten_at, 3)
        self.assertEqual(result.unlocked_at, {0: 0, 1: 4})
        self.assertEqual(result.first_try, {0: (0, 0), 1: (0, 5), 2: (0, 5)})
        self.assertEqual(result.inexact, 0)
        self.assertFalse(result.stuck)

    def test_two_losses_in_a_row_send_the_player_back_to_a_beaten_level(self):
        won = career.Battle(won=True, coins=10, lives_left=3)
        lost = career.Battle(won=False, coins=10, lives_left=2)
        result = self.play({0: won, 1: lost, 2: won}, coins=1000, battles=7)
        self.assertEqual(result.levels_played, [0, 1, 1, 0, 1, 1, 0])
        self.assertIsNone(result.beaten_at)

    def test_out_of_lives_the_player_buys_lives_then_trades_gems_then_waits(self):
        # Every battle lost with every life, and the lives restocked after each. Coins buy
        # the best-value pack (three for 100, or one for 40 when the purse holds less);
        # short of both, gems buy the smallest coin pack that pays; with neither, the coin
        # counter's top-up (a coin every 10 s) pays for three lives.
        lost = career.Battle(won=False, coins=0, lives_left=0)
        cases = [  # coins, gems, battles -> seconds waited, gems traded
            (0, 0, 1, 1000, 0),
            (0, 0, 3, 3000, 0),  # never stuck: every restock waited for
            (100, 0, 1, 0, 0),
            (40, 0, 1, 0, 0),  # one life: the next battle is a one-life battle, no wait
            (40, 0, 2, 1000, 0),  # ... lost, and out of coins: now the wait
            (0, 5, 1, 0, 5),
            (0, 20, 1, 0, 5),  # the smallest pack that pays, not the most gems can buy
            (0, 4, 1, 1000, 0),  # too few gems for any pack
        ]
        for coins, gems, battles, waited, traded in cases:
            with self.subTest(coins=coins, gems=gems, battles=battles):
                result = self.play({0: lost}, coins=coins, battles=battles, gems=gems)
                self.assertEqual(result.battles, battles)
                self.assertFalse(result.stuck)
                self.assertEqual((result.seconds_waited, result.gems_traded), (waited, traded))

    def test_below_three_lives_the_player_buys_back_to_three(self):
        # A scrape (won, one life left) counts as a win only in a three-life battle. With 80
        # coins the player buys two lives after the first scrape and the second scrape beats
        # level 1; without, level 1 is a one-life battle, lost, and played again.
        scraped = career.Battle(won=True, coins=0, lives_left=1)
        for coins, played in ((80, [0, 1, 2]), (0, [0, 1, 1])):
            with self.subTest(coins=coins):
                result = self.play({0: scraped, 1: scraped, 2: scraped}, coins=coins, battles=3)
                self.assertEqual(result.levels_played, played)

    def test_a_one_life_battle_is_won_only_without_a_life_lost(self):
        scraped = career.Battle(won=True, coins=0, lives_left=1)
        clean = career.Battle(won=True, coins=0, lives_left=3)
        for battle, played in ((scraped, [0, 0]), (clean, [0, 1])):
            with self.subTest(lives_left=battle.lives_left):
                result = self.play({0: battle, 1: battle, 2: battle}, coins=1000, lives=1,
                                   battles=2)
                self.assertEqual(result.levels_played, played)

    def test_the_tool_stock_falls_by_what_each_battle_spent(self):
        # Level 0 measured with three of each tool (won, eight tools spent: two of each) and
        # with none (lost), and with one of each (won, four spent). The career's first battle
        # holds three and loses, its second holds one and wins, and it meets level 1 (never
        # measured: the career stops there) with none.
        measured = career.Measured(
            [((0, craft, upgrade, "perfect", 3), career.Battle(False, 0, 3, tools_used=8))
             for craft in (0, 1) for upgrade in range(10)]
            + [((0, craft, upgrade, "perfect", 0), career.Battle(False, 0, 3, tools_used=0))
               for craft in (0, 1) for upgrade in range(10)]
            + [((0, craft, upgrade, "perfect", 1), career.Battle(True, 0, 3, tools_used=4))
               for craft in (0, 1) for upgrade in range(10)])
        result = career.simulate(measured, self.PRICES, "perfect", random.Random(1), 0, 3, 3)
        self.assertEqual(result.levels_played, [0, 0])
        self.assertEqual(result.first_try_tools, {0: 3, 1: 0})
        self.assertEqual(result.inexact, 0)
        self.assertTrue(result.stuck)

    def test_a_stock_never_flown_borrows_the_nearest_measured_one(self):
        measured = career.Measured([((0, 0, 0, "perfect"), "three"),
                                    ((0, 0, 0, "perfect", 0), "none")])
        cases = [(3, ["three"], True), (0, ["none"], True), (1, ["none"], False),
                 (2, ["three"], False), (9, ["three"], False)]
        for stock, battles, exact in cases:
            with self.subTest(stock=stock):
                self.assertEqual(measured.nearest(0, 0, 0, "perfect", stock), (battles, exact))

    def test_a_craft_never_flown_borrows_the_nearest_measured_one(self):
        measured = career.Measured([((0, 0, 0, "perfect"), "starter"),
                                    ((0, 3, 5, "perfect"), "craft 3"),
                                    ((0, 1, 5, "novice"), "other pilot")])
        cases = [((0, 0), ["starter"], True), ((3, 5), ["craft 3"], True),
                 ((1, 5), ["starter"], False), ((2, 5), ["craft 3"], False),
                 ((9, 9), ["craft 3"], False)]
        for (craft, upgrade), battles, exact in cases:
            with self.subTest(craft=craft, upgrade=upgrade):
                self.assertEqual(measured.nearest(0, craft, upgrade, "perfect"), (battles, exact))
        self.assertEqual(measured.nearest(1, 0, 0, "perfect"), (None, False))


class TargetsTest(TempDir):
    """The targets table over a made-up CSV: two series of two levels, two crafts. A career
    buys craft 1 and its whole ladder after its first battle, so it meets level 0 with the
    starter and every later level with craft 1 at upgrade 9."""

    PRICES = SimpleNamespace(
        craft_price={0: 0, 1: 100}, craft_gems={0: 0, 1: 0}, crafts=2, top_upgrade=9,
        upgrade_price={(craft, level): 10 for craft in (0, 1) for level in range(1, 10)},
        life_packs=[(1, 40), (3, 100)], coin_packs=[(600, 5)], series=2, levels_per_series=2)

    def battles(self, series, level, craft, upgrade, pilot, won, lost, coins, boss=40.0):
        rows = []
        for n in range(won + lost):
            victory = n < won
            rows.append({
                "report": "r", "seed": n, "series": series, "level": level, "craft": craft,
                "frames": 9000, "score": 100 * coins, "kills": 10,
                "lives_left": 3 if victory else 0, "health": 1.0, "boss_reached": 1,
                "boss_reached_frame": 6000, "boss_destroyed": int(victory),
                "boss_destroyed_frame": 9000 if victory else "", "ending":
                "level_passed" if victory else "game_over", "upgrade": upgrade, "pilot": pilot,
                "boss_fight_seconds": boss if victory else "", "coins_earned": coins,
                "tools_used": 0})
        return rows

    def verdicts(self, rows):
        import csv
        path = self.path("battles.csv")
        with open(path, "w", newline="") as file:
            writer = csv.DictWriter(file, collect.COLUMNS)
            writer.writeheader()
            writer.writerows(rows)
        battles, _ = analyse.read_battles(path, self.PRICES.levels_per_series)
        lab = analyse.Lab(battles, self.PRICES)
        lab.careers()
        return {wanted: (figure, held) for wanted, figure, held in analyse.targets(lab)}

    def held(self, verdicts, fragment):
        found = [verdict for wanted, verdict in verdicts.items() if fragment in wanted]
        self.assertEqual(len(found), 1, fragment)
        return found[0]

    def test_each_target_is_judged_on_its_own_figure(self):
        rows = (self.battles(0, 0, 0, 0, "average", 9, 1, 100)  # 90%: just held
                + self.battles(0, 0, 0, 0, "perfect", 1, 1, 100)  # one seed lost
                + self.battles(0, 1, 1, 9, "average", 5, 5, 100)  # 50%
                + self.battles(1, 0, 1, 9, "average", 15, 5, 50)  # 75%: 25 points up, held
                + self.battles(1, 1, 1, 9, "average", 2, 8, 50, boss=12.0))  # 20%
        verdicts = self.verdicts(rows)
        cases = [  # a fragment of the target, held, a fragment of the figure
            ("1-1 with the starting craft (average)", True, "90%"),
            ("more than 25 points easier", True, "+25 points (2-1 after 1-2)"),
            ("last level of series 0", True, "50%"),
            ("last level of series 1", False, "20%"),
            ("boss fight median 30-90 s", False, "3 of 4 levels inside"),
            ("at least 15 s", False, "shortest median 12 s"),
            ("last craft bought", False, "battle 1,"),
            ("coins per battle never fall", False, "S0 100, S1 50"),
            ("perfect wins every seed", False, "1 of 2"),
        ]
        for fragment, held, figure in cases:
            with self.subTest(target=fragment):
                measured, verdict = self.held(verdicts, fragment)
                self.assertEqual(verdict, held, measured)
                self.assertIn(figure, measured)

    def test_a_saw_tooth_and_unmeasured_cells_are_missed(self):
        rows = (self.battles(0, 0, 0, 0, "average", 8, 2, 100)
                + self.battles(0, 0, 0, 0, "perfect", 3, 0, 100)
                + self.battles(0, 1, 1, 9, "average", 2, 8, 100)  # 20%
                + self.battles(1, 0, 1, 5, "average", 9, 1, 150))  # 90%, no 1/9 there
        verdicts = self.verdicts(rows)
        cases = [
            ("1-1 with the starting craft (average)", False, "80%"),
            ("more than 25 points easier", False, "+70 points"),
            ("at least 15 s", False, "not measured"),
            ("coins per battle never fall", True, "S0 100, S1 150"),
            ("perfect wins every seed", True, "3 of 3"),
        ]
        for fragment, held, figure in cases:
            with self.subTest(target=fragment):
                measured, verdict = self.held(verdicts, fragment)
                self.assertEqual(verdict, held, measured)
                self.assertIn(figure, measured)


def end_to_end():
    """Plays the small grid with the built game and checks the CSV, BALANCE.md and charts."""
    zephrak = os.environ.get("ZEPHRAK_EXE")
    if not shutil.which("parallel"):
        print("skipped: GNU parallel is not installed (apt-get install parallel)")
        return SKIP
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("skipped: matplotlib is missing for %s (apt-get install python3-matplotlib)"
              % sys.executable)
        return SKIP
    if not zephrak or not os.access(zephrak, os.X_OK):
        print("FAILED: ZEPHRAK_EXE does not name the built game: %r" % zephrak)
        return 1
    jobs = grid.read_grid(os.path.join(TOOLS, "grids", "small.txt"))
    usage = subprocess.run([zephrak, "--help"], capture_output=True, text=True)
    if "--pilot" not in usage.stdout + usage.stderr:
        jobs = [job for job in jobs if job.pilot == grid.DEFAULT_PILOT]
        print("the game has no --pilot flag yet: the small grid is played by 'perfect' only")
    work = tempfile.mkdtemp(prefix="balance-e2e-")
    try:
        grid.write_grid(os.path.join(work, "grid.txt"), jobs)
        env = dict(os.environ, JOBS="2", PYTHON=sys.executable)
        run = subprocess.run([os.path.join(TOOLS, "balance"), zephrak,
                              os.path.join(work, "grid.txt"), os.path.join(work, "lab"),
                              os.path.join(work, "out")], env=env, capture_output=True, text=True)
        if run.returncode != 0:
            print("FAILED: the balance run exited %d:\n%s%s" % (run.returncode, run.stdout, run.stderr))
            return 1
        failures = []
        with open(os.path.join(work, "lab", "battles.csv")) as file:
            rows = file.read().splitlines()[1:]
        if len(rows) != len(jobs):
            failures.append("battles.csv has %d battles for %d jobs" % (len(rows), len(jobs)))
        with open(os.path.join(work, "out", "BALANCE.md")) as file:
            markdown = file.read()
        for needed in ["%d battles" % len(jobs), "## Career", "| 1-1 |", "| 1-2 |"]:
            if needed not in markdown:
                failures.append("BALANCE.md lacks %r" % needed)
        for chart in ("win_rate", "boss_fight", "coins", "career"):
            path = os.path.join(work, "out", chart + ".png")
            if not os.path.exists(path):
                failures.append("%s.png was not written" % chart)
                continue
            with open(path, "rb") as file:
                data = file.read()
            if not data.startswith(b"\x89PNG\r\n\x1a\n") or len(data) < 1000:
                failures.append("%s.png is no PNG with a picture (%d bytes)" % (chart, len(data)))
            if "(%s.png)" % chart not in markdown:
                failures.append("BALANCE.md does not show %s.png" % chart)
        for failure in failures:
            print("FAILED: " + failure)
        if not failures:
            print("small grid of %d battles played, collected and analysed" % len(jobs))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work)


if __name__ == "__main__":
    if sys.argv[1:] == ["--end-to-end"]:
        sys.exit(end_to_end())
    unittest.main(argv=[sys.argv[0]] + sys.argv[1:], verbosity=2)
