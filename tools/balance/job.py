#!/usr/bin/python3
"""One battle of a balance grid: job.py ZEPHRAK OUT_DIR "series level craft upgrade pilot seed".

Plays it headless on the autopilot in a fresh data directory of its own (so every battle
starts from a first-run profile), offline, for at most 40,000 frames, and leaves the report
as OUT_DIR/<job>.json. Exits 1 with one line naming the job when the game fails.
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import grid  # noqa: E402

FRAME_LIMIT = 40000
# A battle at its frame limit takes well under a minute headless; ten is a hung game.
TIMEOUT_SECONDS = 600


def command(zephrak, job, report, data_dir):
    return [zephrak, "--headless", "--autoplay", "--offline", "--series", str(job.series),
            "--level", str(job.level), "--seed", str(job.seed), "--report", report,
            "--data-dir", data_dir, "--frames", str(FRAME_LIMIT)] + job.game_flags()


def main(argv):
    if len(argv) != 3:
        print("usage: job.py ZEPHRAK OUT_DIR 'series level craft upgrade pilot seed'",
              file=sys.stderr)
        return 2
    zephrak, out_dir, line = argv
    try:
        job = grid.parse_line(line, "job")
    except grid.GridError as error:
        print("job: %s" % error, file=sys.stderr)
        return 1
    if job is None:
        return 0
    report = os.path.join(os.path.abspath(out_dir), job.report_name())
    data_dir = tempfile.mkdtemp(prefix="zephrak-balance-")
    try:
        run = subprocess.run(command(zephrak, job, report, data_dir), capture_output=True,
                             text=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        print("job %s: no end after %d s" % (line.strip(), TIMEOUT_SECONDS), file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    if run.returncode != 0 or not os.path.exists(report):
        why = (run.stderr.strip().splitlines() or ["no report written"])[-1]
        print("job %s: zephrak exited %d: %s" % (line.strip(), run.returncode, why),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
