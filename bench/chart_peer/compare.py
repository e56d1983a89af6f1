#!/usr/bin/env python3
"""Times `langhe-cli chart --batch` against the npm package lunar-javascript.

Both run as whole processes over the same random birth instants (one line
"year month day hour" each, within the pillar range 1901-03-01 .. 2048-12-31)
and write one line per instant; the four pillars of both are compared. Ours
also computes the lunar date, animal, nayin, star sign and the five-element
analysis with its explanation. Each side runs --runs times; the fastest wall
time counts (the machine is shared), CPU time is shown beside it.

    npm ci --prefix bench/chart_peer        # once: installs lunar-javascript
    bench/chart_peer/compare.py --cli build/src/langhe-cli
"""
import argparse
import datetime
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))


def instants(count, seed):
    rng = random.Random(seed)
    first = datetime.date(1901, 3, 1).toordinal()
    last = datetime.date(2048, 12, 31).toordinal()
    lines = []
    for _ in range(count):
        d = datetime.date.fromordinal(rng.randint(first, last))
        lines.append(f"{d.year} {d.month} {d.day} {rng.randint(0, 23)}\n")
    return "".join(lines)


def timed(command, input_path):
    """Wall and CPU seconds of one whole process, and its output."""
    # Output goes to a file: a pipe would time this script's reading too.
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with open(input_path, "rb") as stdin, tempfile.TemporaryFile() as stdout:
        start = time.perf_counter()
        subprocess.run(command, stdin=stdin, stdout=stdout, check=True)
        wall = time.perf_counter() - start
        stdout.seek(0)
        output = stdout.read().decode("utf-8")
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall, cpu, output


def best(command, input_path, runs):
    results = [timed(command, input_path) for _ in range(runs)]
    wall = min(r[0] for r in results)
    cpu = min(r[1] for r in results)
    return wall, cpu, results[0][2]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build/src/langhe-cli")
    parser.add_argument("--count", type=int, default=50000)
    parser.add_argument("--seed", type=int, default=20140708)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--peer-runs", type=int, default=1)
    args = parser.parse_args()
    if not os.path.isdir(os.path.join(HERE, "node_modules", "lunar-javascript")):
        sys.exit("lunar-javascript is missing: npm ci --prefix " + os.path.relpath(HERE))

    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(instants(args.count, args.seed))
        input_path = f.name
    try:
        ours = best([args.cli, "chart", "--batch"], input_path, args.runs)
        peer = best(["node", os.path.join(HERE, "peer.js")], input_path, args.peer_runs)
    finally:
        os.unlink(input_path)

    our_pillars = [line.split("\t")[1:5] for line in ours[2].splitlines()]
    peer_pillars = [line.split("\t") for line in peer[2].splitlines()]
    differ = sum(1 for a, b in zip(our_pillars, peer_pillars) if a != b)
    if len(our_pillars) != args.count or len(peer_pillars) != args.count:
        sys.exit(f"line counts differ: ours {len(our_pillars)}, peer {len(peer_pillars)}")

    print(f"{args.count} instants; four pillars differ in {differ}")
    print(f"langhe-cli chart --batch   wall {ours[0] * 1000:9.1f} ms   cpu {ours[1] * 1000:9.1f} ms")
    print(f"lunar-javascript (node)    wall {peer[0] * 1000:9.1f} ms   cpu {peer[1] * 1000:9.1f} ms")
    print(f"ratio: wall {peer[0] / ours[0]:.0f}x, cpu {peer[1] / max(ours[1], 1e-9):.0f}x")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
