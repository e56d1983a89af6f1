#!/usr/bin/env python3
"""Audits the most common surnames for characters that are their own form.

Lists every surname of the ranking (site/content/surname_ranking.tsv) whose
first traditional candidate in OpenCC differs from itself although Unihan
lists the character itself among its traditional variants, or gives it no
traditional variant at all: a character that may be its own form in the
traditional script. Which of them are is a judgement, recorded with a reason
in overrides.txt and docs/chars.md. For
each it prints the count the tables give now (from the traditional form, or
the stroke-form override) and the count of the character itself, so that the
surname decisions of overrides.txt can be reviewed. Read-only.

Usage: surname_audit.py [--top N]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chars  # noqa: E402

ROOT = os.path.normpath(os.path.join(chars.HERE, "..", ".."))
RANKING = os.path.join(ROOT, "site", "content", "surname_ranking.tsv")


def ranking(top):
    out = []
    with open(RANKING, encoding="utf-8") as f:
        for line in f:
            if line.startswith("//") or not line.strip():
                continue
            rank, surname = line.split("\t")[:2]
            if int(rank) <= top:
                out.append((int(rank), surname))
    return out


def main():
    top = 300
    if "--top" in sys.argv:
        top = int(sys.argv[sys.argv.index("--top") + 1])
    surnames = ranking(top)
    U = chars.load_unihan()
    ov = chars.Overrides(os.path.join(chars.HERE, "overrides.txt"))
    singles = [s for _, s in surnames if len(s) == 1]
    facts = chars.npm_facts(singles)
    print(f"{len(surnames)} surnames ranked 1-{top}, {len(singles)} of one character")
    for rank, s in surnames:
        if len(s) != 1:
            continue
        trad = facts[s][0]
        variants = [chr(int(v[2:], 16)) for v in U["kTraditionalVariant"].get(s, "").split()]
        if trad == s or (variants and s not in variants):
            continue
        form = ov["stroke-form"].get(s) or trad
        now = chars.numerology_strokes(s, form, U)
        own = chars.numerology_strokes(s, s, U)
        mark = "kept as itself" if form == s else "counted as " + form
        others = "".join(v for v in variants if v != s) or trad
        print(f"{rank:4} {s} traditional {others}: {mark} {now}; as itself {own}")


if __name__ == "__main__":
    main()
