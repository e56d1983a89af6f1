#!/usr/bin/env python3
"""Checks site/names/generation-chars.txt, the characters clans use as
generation characters. The file quotes its clan poems in "# 来源：<clan> 字辈：<poem>"
lines; this recounts, for every listed character, how many of those poems use
it (once a poem) and exits non-zero when a count differs, when a character that
three or more poems use is missing, when the order is not by count, when a
fit (男/女/通) disagrees with the girls' lines (a clan marked 女班行), or when
the list holds fewer than 150 characters.

Usage: generation_chars.py [--list] [FILE]
  --list  print the listed characters in file order, one a line
  FILE    the list (default: site/names/generation-chars.txt of this checkout)
"""
import argparse
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DEFAULT = os.path.join(ROOT, "site", "names", "generation-chars.txt")
SOURCE = "# 来源："
POEM = "字辈："
GIRLS = "女班行"
FITS = ("男", "女", "通")
MIN_CHARS = 150
MIN_LISTED_COUNT = 3


def is_han(c):
    return "\u3400" <= c <= "\u9fff" or "\uf900" <= c <= "\ufaff"


def parse(lines):
    """(poems, entries, errors): poems as (clan, set of characters), entries as
    (line number, character, count, fit) in file order."""
    poems, entries, errors = [], [], []
    for n, raw in enumerate(lines, 1):
        line = raw.rstrip("\r\n")
        if line.startswith(SOURCE):
            clan, sep, poem = line[len(SOURCE):].partition(POEM)
            chars = {c for c in poem if is_han(c)}
            if not sep or not clan.strip() or not chars:
                errors.append(f"line {n}: a source is '{SOURCE}<clan> {POEM}<poem>': {line}")
            else:
                poems.append((clan.strip(), chars))
            continue
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if (len(words) != 3 or len(words[0]) != 1 or not is_han(words[0])
                or not words[1].isdigit() or words[2] not in FITS):
            errors.append(f"line {n}: an entry is '<character> <count> <男|女|通>': {line}")
            continue
        entries.append((n, words[0], int(words[1]), words[2]))
    return poems, entries, errors


def check(poems, entries):
    """The disagreements between the entries and the quoted poems."""
    errors = []
    if not poems:
        errors.append("no source poems")
    counts = {}
    for _, chars in poems:
        for c in chars:
            counts[c] = counts.get(c, 0) + 1
    girls = set().union(*(chars for clan, chars in poems if GIRLS in clan))
    seen = set()
    previous = None
    for n, c, count, fit in entries:
        if c in seen:
            errors.append(f"line {n}: {c} is listed twice")
        seen.add(c)
        actual = counts.get(c, 0)
        if actual == 0:
            errors.append(f"line {n}: {c} is in none of the quoted poems")
        elif count != actual:
            errors.append(f"line {n}: {c} is used by {actual} poems, the list says {count}")
        if previous is not None and count > previous:
            errors.append(f"line {n}: {c} ({count}) follows a smaller count ({previous})")
        previous = count
        if (fit == "女") != (c in girls):
            where = "is in" if c in girls else "is in no"
            errors.append(f"line {n}: {c} {where} girls' line ({GIRLS}) but its fit is {fit}")
    missing = sorted((c for c, k in counts.items() if k >= MIN_LISTED_COUNT and c not in seen),
                     key=lambda c: -counts[c])
    if missing:
        errors.append(f"used by {MIN_LISTED_COUNT} or more poems but not listed: "
                      + " ".join(f"{c}({counts[c]})" for c in missing))
    if len(seen) < MIN_CHARS:
        errors.append(f"{len(seen)} characters listed, at least {MIN_CHARS} wanted")
    return errors


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--list", action="store_true", help="print the characters in order")
    ap.add_argument("file", nargs="?", default=DEFAULT)
    a = ap.parse_args(argv)
    with open(a.file, encoding="utf-8") as f:
        poems, entries, errors = parse(f.readlines())
    errors += check(poems, entries)
    if a.list:
        for _, c, _, _ in entries:
            print(c)
    for e in errors:
        print(f"{a.file}: {e}", file=sys.stderr)
    if errors:
        return 1
    if not a.list:
        print(f"{len(poems)} poems, {len(entries)} characters: counts agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
