#!/usr/bin/env python3
"""The benchmark table's builder: goals met and missed either way, rows folded from several
files, and a rows file it cannot read refused with one line."""

import os
import subprocess
import sys
import tempfile
import unittest

BUILDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "bench", "results_table.py")
HEADER = "figure\tours\tunit\tbaseline\tbaseline_label\tgoal\n"


class Builder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.dir.name, "RESULTS.md")

    def tearDown(self):
        self.dir.cleanup()

    def rows(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def build(self, measured=(), committed=()):
        args = [sys.executable, BUILDER, "--out", self.out, "--date", "2027-01-02"]
        if measured:
            args += ["--measured", *measured]
        if committed:
            args += ["--committed", *committed]
        return subprocess.run(args, capture_output=True, text=True, check=False)

    def table_row(self, figure):
        with open(self.out, encoding="utf-8") as f:
            for line in f:
                if line.startswith(f"| {figure}"):
                    return [cell.strip() for cell in line.strip().strip("|").split("|")]
        self.fail(f"no row for {figure}")

    def test_each_kind_of_goal_is_met_or_missed_on_the_right_side(self):
        # (goal, ours, baseline, met): both directions, the boundary itself, the ratio and a pair.
        cases = [
            ("<= 8", 8, 1, True),
            ("<= 8", 8.01, 1, False),
            (">= 2000", 2000, 1, True),
            (">= 2000", 1999.9, 1, False),
            ("= 0", 0, 3, True),
            ("= 0", 0.0001, 3, False),
            ("ratio <= 1.5", 3, 2, True),
            ("ratio <= 1.5", 3.1, 2, False),
            ("<= 100 and ratio <= 1.5", 90, 50, False),
            ("<= 100 and ratio <= 1.5", 70, 50, True),
        ]
        for goal, ours, baseline, met in cases:
            with self.subTest(goal=goal, ours=ours):
                path = self.rows("one.tsv", HEADER + f"fight\t{ours}\tx\t{baseline}\tthe other\t{goal}\n")
                result = self.build([path])
                self.assertEqual(result.returncode, 0 if met else 1, result.stderr)
                self.assertEqual(self.table_row("fight")[5], "met" if met else "**missed**")
                self.assertEqual("missed goal: fight" in result.stderr, not met)

    def test_the_missed_rows_of_every_file_are_named_and_the_table_is_still_written(self):
        engine = self.rows("engine.tsv", HEADER + "boss fight\t240\t× real time\t900\tgame alone\t>= 2000\n"
                           "drawing\t1.2\tms\t1\thand-written\tratio <= 1.5\n"
                           "# What the boss fight measures.\n")
        window = self.rows("window.tsv", "frame p99\t9.5\tms\t4\tan empty window\t<= 8\n")
        result = self.build([engine], [window])
        self.assertEqual(result.returncode, 1)
        self.assertEqual(sorted(result.stderr.splitlines()), ["missed goal: boss fight", "missed goal: frame p99"])
        self.assertEqual(self.table_row("drawing")[5], "met")
        self.assertEqual(self.table_row("boss fight")[1:5], ["240 × real time", "game alone 900 × real time",
                                                             "0.27", "ours ≥ 2,000 × real time"])
        # A committed row says when it was measured.
        self.assertRegex(self.table_row("frame p99")[0], r"^frame p99 \(measured \d{4}-\d\d-\d\d\)$")
        with open(self.out, encoding="utf-8") as f:
            self.assertIn("- What the boss fight measures.", f.read())

    def test_a_row_without_a_goal_is_neither_met_nor_missed(self):
        path = self.rows("one.tsv", "draw calls\t574\tcalls\t-\t\tnone\n# Calls have no goal: why.\n")
        result = self.build([path])
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertEqual(self.table_row("draw calls")[2:], ["—", "—", "none (see the notes)", "—"])

    def test_a_malformed_line_is_refused_with_one_line_naming_it(self):
        cases = [
            ("fight\t240\t×\t900\tlabel\n", "5 tab-separated cells"),
            ("fight\tfast\t×\t900\tlabel\t>= 2000\n", "ours 'fast' is not a number"),
            ("fight\t240\t×\tnan\tlabel\t>= 2000\n", "baseline 'nan' is not a number"),
            ("fight\t240\t×\t900\tlabel\tat least 2000\n", "goal 'at least 2000'"),
            ("fight\t240\t×\t-\tlabel\tratio <= 2\n", "a ratio goal needs a baseline"),
        ]
        for line, why in cases:
            with self.subTest(why=why):
                if os.path.exists(self.out):
                    os.remove(self.out)
                path = self.rows("bad.tsv", HEADER + "good\t1\tms\t1\tlabel\t<= 2\n" + line)
                result = self.build([path])
                self.assertEqual(result.returncode, 2)
                self.assertEqual(len(result.stderr.splitlines()), 1, result.stderr)
                self.assertIn(f"{path}:3: {why}", result.stderr)
                self.assertFalse(os.path.exists(self.out), "a table was written from a file it refused")


if __name__ == "__main__":
    unittest.main()
