#!/usr/bin/env python3
"""Draws candidate two-character names for readers to keep or drop (the kept
ones go to site/names/pairs.txt; the protocol is docs/name-review.md).

Candidates pair the characters parents use most: the TOP characters seen
first and the TOP seen second in the hand-listed and reviewed names of each
sex (real-names.txt, pairs.txt), every first with every second, both suiting
the sex in chars.txt. Names the database already holds are left out, so a
round only shows new names. The batches are shuffled (seeded) and hold bare
given names, nothing about where they came from.

Usage: review_candidates.py --db-text FILE [--top N] [--skip-top N] [--batches N] [--seed N]
                             --out DIR
  --db-text   the database text written by `langhe-namedb ... --text FILE` (GBK)
  --skip-top  leave out pairs of two characters both within the first N (a
              round that read --top N already showed them)
"""
import argparse
import collections
import os
import random
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
NAMES = os.path.join(ROOT, "site", "names")
LISTS = {"男": "男双字名", "女": "女双字名"}


def sexed_lines(path):
    out = {"男": [], "女": []}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if words and words[0] in ("男:", "女:"):
                out[words[0][0]] += words[1:]
    return out


def leans(path):
    out = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if len(words) >= 4:
                out[words[0]] = words[1]
    return out


def database_lists(path):
    with open(path, "rb") as f:
        text = f.read().decode("gbk")
    found = {m.group(1).strip(): m.group(2) for m in re.finditer(r"([^\[\]]+)\[([^\]]*)\]", text)}
    return {sex: set(found.get(key, "").split("|")) for sex, key in LISTS.items()}


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--db-text", required=True)
    ap.add_argument("--top", type=int, default=60)
    ap.add_argument("--skip-top", type=int, default=0)
    ap.add_argument("--batches", type=int, default=3)
    ap.add_argument("--seed", type=int, default=99)
    ap.add_argument("--out", required=True)
    args = ap.parse_args()

    lean = leans(os.path.join(NAMES, "chars.txt"))
    listed = sexed_lines(os.path.join(NAMES, "real-names.txt"))
    reviewed = sexed_lines(os.path.join(NAMES, "pairs.txt"))
    have = database_lists(args.db_text)
    rng = random.Random(args.seed)
    os.makedirs(args.out, exist_ok=True)
    for sex, tag in (("男", "boys"), ("女", "girls")):
        def suits(c):
            return lean.get(c) in (sex, "偏" + sex, "中")

        names = [n for n in listed[sex] + reviewed[sex] if len(n) == 2]
        firsts = collections.Counter(n[0] for n in names if suits(n[0]))
        seconds = collections.Counter(n[1] for n in names if suits(n[1]))
        a = [c for c, _ in firsts.most_common(args.top)]
        b = [c for c, _ in seconds.most_common(args.top)]
        read = set(a[:args.skip_top]), set(b[:args.skip_top])
        candidates = [x + y for x in a for y in b
                      if x != y and x + y not in have[sex] and not (x in read[0] and y in read[1])]
        rng.shuffle(candidates)
        size = -(-len(candidates) // args.batches)
        for i in range(args.batches):
            part = candidates[i * size:(i + 1) * size]
            with open(os.path.join(args.out, f"{tag}-{i + 1}.txt"), "w", encoding="utf-8") as f:
                for j in range(0, len(part), 20):
                    f.write(" ".join(part[j:j + 20]) + "\n")
        print(f"{tag}: {len(candidates)} candidates in {args.batches} batches")


if __name__ == "__main__":
    main()
