#!/usr/bin/env python3
"""Distribution of the strength tally over random birth instants.

Draws --count instants uniformly over 1901-02-19 00:00 .. 2048-12-31 23:59
(seeded), charts them with `langhe-cli chart --batch --json` and prints the
distribution of the support points (0-100), its median and mean, the shares
at the special-structure bounds (15, 85) and the shares of 偏强, 中和 and 偏弱
as the program reads them; with --band LOW HIGH
also the shares a band of 中和 from LOW to HIGH (both included) would give.

    tools/calendar/verdict_shares.py --cli build/src/langhe-cli
"""
import argparse
import collections
import datetime
import json
import random
import subprocess


def instants(count, seed):
    rng = random.Random(seed)
    first = datetime.datetime(1901, 2, 19)
    span = int((datetime.datetime(2049, 1, 1) - first).total_seconds())
    lines = []
    for _ in range(count):
        t = first + datetime.timedelta(seconds=rng.randrange(span))
        lines.append(f"{t.year} {t.month} {t.day} {t.hour}\n")
    return "".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/src/langhe-cli")
    parser.add_argument("--count", type=int, default=60000)
    parser.add_argument("--seed", type=int, default=19010219)
    parser.add_argument("--band", type=int, nargs=2, metavar=("LOW", "HIGH"))
    parser.add_argument("--histogram", action="store_true")
    args = parser.parse_args()

    result = subprocess.run([args.cli, "chart", "--batch", "--json"],
                            input=instants(args.count, args.seed).encode(),
                            capture_output=True, check=True)
    support = []
    verdicts = collections.Counter()
    for line in result.stdout.decode("utf-8").splitlines():
        analysis = json.loads(line)["analysis"]
        support.append(analysis["support"])
        verdicts[analysis["strength"]] += 1
    n = len(support)
    ordered = sorted(support)
    print(f"charts {n}, median {ordered[n // 2]}, mean {sum(support) / n:.1f}; "
          f"at most 45: {100 * sum(s <= 45 for s in support) / n:.1f} %, "
          f"at most 15: {100 * sum(s <= 15 for s in support) / n:.1f} %, "
          f"at least 85: {100 * sum(s >= 85 for s in support) / n:.1f} %")
    print("program: " + ", ".join(
        f"{v} {100 * verdicts[v] / n:.1f} %" for v in ("偏强", "中和", "偏弱")))
    if args.band:
        low, high = args.band
        strong = sum(s > high for s in support)
        weak = sum(s < low for s in support)
        print(f"band {low}-{high}: 偏强 {100 * strong / n:.1f} %, "
              f"中和 {100 * (n - strong - weak) / n:.1f} %, 偏弱 {100 * weak / n:.1f} %")
    if args.histogram:
        counts = collections.Counter(support)
        below = 0
        for s in range(101):
            if counts[s]:
                below += counts[s]
                print(f"{s:3d} {counts[s]:6d} {100 * below / n:5.1f} %")


if __name__ == "__main__":
    main()
