#!/usr/bin/env python3
"""How many names high-score mode keeps when a parent names by the birth chart
("按八字喜用神"), over random birth charts: the figure to re-run whenever the
name lists grow.

Each chart is a random Gregorian date of 2024-2027 and hour (a fixed seed, so
runs compare). Chart i goes with surname i // 2 mod 20 of the most common
surnames and with a boy for even i, a girl for odd i: 120 charts give each
surname three boys and three girls. For each chart the script counts the
two-character given names (or --length 1) that `langhe-cli generate
--high-score --chart` keeps, with no limit, from the name database beside
langhe-cli.

Besides the rule the program follows (a name suits the chart when at least one
given-name character has a favourable element and none an unfavourable one),
--old also counts the earlier rule, every given-name character of a favourable
element, through --elements2/--elements3, for comparison.

Usage: chart_counts.py [--cli PATH] [--seed N] [--charts N] [--length 1|2]
                       [--old] [--list]
"""
import argparse
import datetime
import json
import os
import random
import statistics
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The most common surnames of the national name reports.
SURNAMES = "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 林 高 罗".split()
FIRST_DAY = datetime.date(2024, 1, 1)
DAYS = (datetime.date(2027, 12, 31) - FIRST_DAY).days + 1
TARGET = 60  # names a chart should leave at least


def run(cli, args):
    return subprocess.run([cli] + args, check=True, capture_output=True, text=True).stdout


def favourable(cli, chart):
    """The chart's favourable letters, from `chart --json`."""
    analysis = json.loads(run(cli, ["chart"] + chart + ["--json"]))["analysis"]
    letters = analysis["favourable"]
    return "".join(letters) if isinstance(letters, list) else letters


def count(cli, surname, sex, length, chart, elements=None):
    args = ["generate", "--surname", surname, "--sex", str(sex), "--length", str(length),
            "--high-score", "--limit", "1000000", "--seed", "1"]
    if elements is None:
        args += ["--chart"] + chart
    else:
        args += ["--elements2", elements] + (["--elements3", elements] if length == 2 else [])
    return sum(1 for line in run(cli, args).splitlines() if line.strip())


def summary(label, counts):
    n = len(counts)
    below = sum(1 for c in counts if c < TARGET)
    print(f"{label}: median {statistics.median(counts):g}, "
          f"minimum {min(counts)}, maximum {max(counts)}; "
          f"{below} of {n} charts under {TARGET} ({100 * (n - below) / n:.1f} % reach it), "
          f"{sum(1 for c in counts if c < 30)} under 30, "
          f"{sum(1 for c in counts if c == 0)} with none")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", default=os.path.join(ROOT, "build", "src", "langhe-cli"))
    ap.add_argument("--seed", type=int, default=2024)
    ap.add_argument("--charts", type=int, default=120)
    ap.add_argument("--length", type=int, choices=(1, 2), default=2)
    ap.add_argument("--old", action="store_true", help="also count the earlier rule")
    ap.add_argument("--list", action="store_true", help="print every chart's counts")
    a = ap.parse_args()
    if not os.access(a.cli, os.X_OK):
        sys.exit(f"chart_counts.py: no langhe-cli at {a.cli} (build it, or pass --cli)")

    rng = random.Random(a.seed)
    charts = []
    for i in range(a.charts):
        day = FIRST_DAY + datetime.timedelta(days=rng.randrange(DAYS))
        hour = rng.randrange(24)
        charts.append((SURNAMES[(i // 2) % len(SURNAMES)], 1 + i % 2,
                       [str(day.year), str(day.month), str(day.day), str(hour)]))

    def measure(c):
        surname, sex, chart = c
        now = count(a.cli, surname, sex, a.length, chart)
        old = count(a.cli, surname, sex, a.length, chart, favourable(a.cli, chart)) if a.old else None
        return now, old

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
        results = list(pool.map(measure, charts))
    if a.list:
        for (surname, sex, chart), (now, old) in zip(charts, results):
            print(f"{'-'.join(chart[:3])} {chart[3]:>2}时 {surname} {'男女'[sex - 1]} {now:5d}"
                  + (f" {old:5d}" if old is not None else ""))
    print(f"high-score mode, {'two' if a.length == 2 else 'one'}-character given names, "
          f"{a.charts} random charts of 2024-2027 (seed {a.seed}), {len(SURNAMES)} surnames")
    summary("a favourable character and no unfavourable one", [r[0] for r in results])
    if a.old:
        summary("every character favourable (earlier rule)", [r[1] for r in results])


if __name__ == "__main__":
    main()
