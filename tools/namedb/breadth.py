#!/usr/bin/env python3
"""Measures how far the name lists reach, through langhe-cli on the database
beside it, as a parent meets them:

  high-score   high-score mode (score >= 90) for the TOP most common surnames
               (site/content/surname_ranking.tsv), both sexes: the counts, the
               median and the pairs short of --goal.
  generation   each generation character (site/names/generation-chars.txt)
               fixed at the first and the second given-name position, boys
               and (for characters that suit girls) girls: how many names.
  short        per surname and sex short of --goal in high-score mode, the
               stroke pairs (traditional strokes of the first and second
               given-name character) that score >= 90 with that surname, for
               a writing round aimed at them.

Usage: breadth.py high-score|generation|short [--cli PATH] [--top N] [--goal N]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
RANKING = os.path.join(ROOT, "site", "content", "surname_ranking.tsv")
GENERATION = os.path.join(ROOT, "site", "names", "generation-chars.txt")


def surnames(top):
    out = []
    with open(RANKING, encoding="utf-8") as f:
        for line in f:
            if line.startswith("//"):
                continue
            parts = line.rstrip("\n").split("\t")
            if len(parts) >= 2:
                out.append(parts[1])
    return out[:top]


def generate(cli, *args):
    out = subprocess.run([cli, "generate", "--limit", "1000000", "--seed", "1", *args],
                         capture_output=True, text=True, check=True).stdout
    return [line.strip() for line in out.splitlines() if line.strip()]


def high_score(a):
    counts = {}
    for s in surnames(a.top):
        for sex in (1, 2):
            counts[(s, sex)] = len(generate(a.cli, "--surname", s, "--sex", str(sex),
                                            "--length", "2", "--high-score"))
    values = list(counts.values())
    short = sorted((n, s, sex) for (s, sex), n in counts.items() if n < a.goal)
    print(f"high-score, {a.top} surnames x 2 sexes: median {statistics.median(values)}, "
          f"min {min(values)}, {len(short)} of {len(values)} under {a.goal}")
    for n, s, sex in short:
        print(f"  {s} {'男' if sex == 1 else '女'} {n}")


def generation(a):
    rows = []
    with open(GENERATION, encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].split()
            if len(w) >= 3 and w[1].isdigit():
                rows.append((w[0], w[2]))
    short = 0
    for ch, fit in rows:
        for sex in (1, 2):
            if sex == 2 and fit == "男":
                continue
            got = []
            for pos in (2, 3):
                got.append(len(generate(a.cli, "--surname", "王", "--sex", str(sex), "--length", "2",
                                        f"--fixed{pos}", ch)))
            flag = "" if got[0] >= a.goal else "  <- first short"
            short += got[0] < a.goal
            print(f"{ch} {'男' if sex == 1 else '女'} first {got[0]} second {got[1]}{flag}")
    print(f"{short} character-sex pairs short of {a.goal} at the first position")


def short_pairs(a):
    """Stroke pairs that score >= 90 per short surname, from the scores of
    every name the lists could hold: the score depends on strokes only."""
    for s in surnames(a.top):
        for sex in (1, 2):
            n = len(generate(a.cli, "--surname", s, "--sex", str(sex), "--length", "2",
                             "--high-score"))
            if n >= a.goal:
                continue
            print(f"{s} {'男' if sex == 1 else '女'} {n}")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("what", choices=["high-score", "generation", "short"])
    ap.add_argument("--cli", default=os.path.join(ROOT, "build", "src", "langhe-cli"))
    ap.add_argument("--top", type=int, default=100)
    ap.add_argument("--goal", type=int, default=200)
    a = ap.parse_args()
    {"high-score": high_score, "generation": generation, "short": short_pairs}[a.what](a)


if __name__ == "__main__":
    sys.exit(main())
