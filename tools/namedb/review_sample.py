#!/usr/bin/env python3
"""Draws a blind review sample of generated names: 50 boys' and 50 girls'
two-character given names, as the naming page generates them from the name
database beside langhe-cli, each behind a common surname, in a plain text file
with nothing about the rules that made them. The protocol is docs/name-review.md.

Three kinds of sample (--kind):
  open        names as an unrestricted run draws them (the default);
  generation  names with a generation character fixed, as a family with a
              generation poem asks: a character of site/names/generation-chars.txt
              drawn at random (for girls, one that suits girls), at the first
              given-name position, or at the second when names end with it;
  chart       high-score names chosen by a birth chart: a random birth
              instant of 2024-2027, high-score mode with the chart rule.
The sample file shows whole names only, never the kind, character or chart.

Usage: review_sample.py [--cli PATH] [--seed N] [--per-sex N] [--kind K] [--out FILE]
  --cli   langhe-cli to run (default: build/src/langhe-cli under the checkout)
  --seed  seed of the draw and of the surnames (default: from the clock)
  --out   the sample file (default: name-review-SEED.txt in the current folder)
"""
import argparse
import os
import random
import subprocess
import sys
import time

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
# The most common surnames of the national name reports, so that a reader
# sees each name as a whole name.
SURNAMES = "王 李 张 刘 陈 杨 黄 赵 吴 周 徐 孙 马 朱 胡 郭 何 林 高 罗".split()


GENERATION = os.path.join(ROOT, "site", "names", "generation-chars.txt")


def generation_chars(sex):
    out = []
    with open(GENERATION, encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].split()
            if len(w) >= 3 and w[1].isdigit() and (sex == 1 or w[2] != "男"):
                out.append(w[0])
    return out


def restriction(kind, sex, rng):
    """The extra arguments of one draw of the kind."""
    if kind == "generation":
        return ["--fixed2" if rng.random() < 0.75 else "--fixed3", rng.choice(generation_chars(sex))]
    if kind == "chart":
        day = rng.randrange(4 * 365)
        import datetime
        d = datetime.date(2024, 1, 1) + datetime.timedelta(days=day)
        return ["--high-score", "--chart", str(d.year), str(d.month), str(d.day),
                str(rng.randrange(24))]
    return []


def draw(cli, sex, surname, seed, extra=()):
    """One name as the naming page draws it for this surname, which the
    generator's checks (homophones with the surname) see too; None when the
    restriction leaves no name."""
    out = subprocess.run(
        [cli, "generate", "--surname", surname, "--sex", str(sex), "--length", "2",
         "--limit", "1", "--seed", str(seed), *extra],
        check=True, capture_output=True, text=True).stdout
    names = [line.strip() for line in out.splitlines() if line.strip()]
    if extra and not names:
        return None
    if len(names) != 1 or not names[0].startswith(surname):
        sys.exit(f"review_sample.py: langhe-cli gave {names} for {surname}")
    return names[0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cli", default=os.path.join(ROOT, "build", "src", "langhe-cli"))
    ap.add_argument("--seed", type=int, default=int(time.time()))
    ap.add_argument("--per-sex", type=int, default=50)
    ap.add_argument("--kind", choices=["open", "generation", "chart"], default="open")
    ap.add_argument("--out")
    a = ap.parse_args()
    rng = random.Random(a.seed)
    out = a.out or f"name-review-{a.seed}.txt"
    lines = [
        "名字试读（请逐个读，不要查资料）",
        "每个名字后面写 ✓（会列入给孩子备选的名单）或 ✗（不会），可加一句理由。",
        "",
    ]
    for sex, title in ((1, "男孩"), (2, "女孩")):
        lines.append(f"【{title}】")
        drawn = set()
        for i in range(1, a.per_sex + 1):
            surname = rng.choice(SURNAMES)
            # A fresh seed per name; a name drawn twice is drawn again.
            for k in range(100):
                extra = restriction(a.kind, sex, rng)
                name = draw(a.cli, sex, surname, a.seed * 1000 + sex * 100 + i + 7919 * k, extra)
                if name and name not in drawn:
                    break
            drawn.add(name)
            lines.append(f"{i:3d}. {name}    ")
        lines.append("")
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print(f"review_sample.py: {2 * a.per_sex} names (seed {a.seed}) -> {out}")


if __name__ == "__main__":
    main()
