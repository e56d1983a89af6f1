#!/usr/bin/env python3
"""The writing-and-reading rounds that widen the two-character name lists
(protocol: docs/name-review.md, "Rounds at scale").

  widen.py targets  --db-text FILE [--gen FILE] --out DIR
      Which character at which position is short of a screenful, per sex:
      DIR/targets-男.tsv and DIR/targets-女.tsv (char, position 1|2, names
      today, names wanted, list: main or tier).
  widen.py tasks    --db-text FILE --targets DIR --per-task N --out DIR
      Writer task files: each a group of targets with the names already there
      and the characters a name of that sex may pair them with.
  widen.py batches  --db-text FILE --written GLOB... --size N --seed S --out DIR
      Checks what the writers wrote (both characters allowed, not listed yet,
      not twice), shuffles, and cuts reader batches of bare names.
  widen.py tally    --batches DIR --need K [--round NAME]
      Reads every reader's marks beside each batch and appends the names kept
      by at least K readers to site/names/pairs.txt (main) or
      site/names/generation-pairs.txt (tier).

Readers see only the names and, for the tier, the family's generation
character; writers see only the characters and the names already listed.
"""
import argparse
import collections
import glob
import os
import random
import re
import subprocess
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
NAMES = os.path.join(ROOT, "site", "names")
SCREENFUL = 30
# Written names are wanted past the screenful: readers keep about three in four.
WANT = 40
SEXES = ("男", "女")
LIST_KEYS = {"男": "男双字名", "女": "女双字名"}
TIER_KEYS = {"男": "男字辈名", "女": "女字辈名"}


def chars_of(name):
    return list(name)


def read_chars():
    """chars.txt: char -> (lean, marks, meaning)."""
    out = {}
    with open(os.path.join(NAMES, "chars.txt"), encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].split()
            if len(w) >= 4:
                out[w[0]] = (w[1], w[2], " ".join(w[3:]))
    return out


def suits(lean, sex):
    return lean in (sex, "偏" + sex, "中")


def read_generation(path):
    """generation-chars.txt: char -> (count, fit 男|女|通), in file order."""
    out = {}
    if not path or not os.path.exists(path):
        return out
    with open(path, encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].split()
            if len(w) >= 3 and len(w[0]) == 1 and w[1].isdigit():
                out[w[0]] = (int(w[1]), w[2])
    return out


def database_lists(path):
    with open(path, "rb") as f:
        text = f.read().decode("gbk")
    found = {m.group(1).strip(): m.group(2) for m in re.finditer(r"([^\[\]\r\n]+)\[([^\]]*)\]", text)}
    out = {}
    for sex in SEXES:
        main = [n for n in found.get(LIST_KEYS[sex], "").split("|") if n]
        tier = [n for n in found.get(TIER_KEYS[sex], "").split("|") if n]
        out[sex] = (main, tier)
    return out


def taken(main, tier, exclude):
    """The names listed, and those read in earlier rounds (their batches' key
    files): a writer should not write, nor a reader read again, a name
    readers already judged."""
    names = set(main) | set(tier)
    for key in (p for g in exclude for p in glob.glob(g)):
        with open(key, encoding="utf-8") as f:
            names.update(line.split("\t")[1] for line in f)
    return names


def position_counts(names):
    counts = collections.Counter()
    for n in names:
        if len(n) == 2:
            counts[(n[0], 1)] += 1
            counts[(n[1], 2)] += 1
    return counts


def cmd_targets(a):
    chars = read_chars()
    gen = read_generation(a.gen)
    lists = database_lists(a.db_text)
    os.makedirs(a.out, exist_ok=True)
    for sex in SEXES:
        main, tier = lists[sex]
        counts = position_counts(main)
        both = position_counts(main + tier)
        rows = []
        for ch, (lean, marks, _) in chars.items():
            # Generation characters are written for in the tier below.
            if not suits(lean, sex) or ch in gen:
                continue
            for pos in (1, 2):
                n = counts[(ch, pos)]
                marked = ("首" if pos == 1 else "尾") in marks
                # A character at a position the lists already use, or one
                # chars.txt marks for it, must fill a screen.
                if (n or marked) and n < SCREENFUL:
                    rows.append((ch, pos, n, WANT - n, "main"))
        for ch, (count, fit) in gen.items():
            if sex == "女" and fit == "男":
                continue
            for pos in (1, 2):
                n = both[(ch, pos)]
                # Every generation character first; second where it also
                # closes names (it stands second in a listed name already).
                wanted = pos == 1 or counts[(ch, 2)] > 0 or a.every_second
                if wanted and n < SCREENFUL:
                    rows.append((ch, pos, n, WANT - n, "tier"))
        if a.open:
            # Breadth for every mode: a few more names around each character
            # already standing at a position of the main list.
            rows = [(ch, pos, n, a.open, "main") for (ch, pos), n in sorted(counts.items())
                    if n >= 10 and ch in chars and suits(chars[ch][0], sex) and ch not in gen]
        if a.only:
            rows = [r for r in rows if r[4] == a.only]
        path = os.path.join(a.out, f"targets-{sex}.tsv")
        with open(path, "w", encoding="utf-8") as f:
            for r in rows:
                f.write("\t".join(map(str, r)) + "\n")
        need = sum(r[3] for r in rows)
        print(f"{sex}: {len(rows)} targets ({sum(r[4] == 'tier' for r in rows)} tier), "
              f"{need} names wanted -> {path}")


def read_targets(path):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            ch, pos, n, need, kind = line.rstrip("\n").split("\t")
            rows.append((ch, int(pos), int(n), int(need), kind))
    return rows


def partners(sex, chars, counts, pos):
    """Characters a name of sex may put at pos next to a target: those that
    already fill a screen there, so a new name adds no thin position."""
    out = []
    for ch, (lean, marks, meaning) in chars.items():
        if suits(lean, sex) and counts[(ch, pos)] >= 20:
            out.append(f"{ch}（{meaning}）")
    return out


TASK_HEAD = """# 起名任务（{sex}孩）
你是一位熟悉当代起名习惯的写手。下面每一行给出一个字和它在双字名里的位置，
请围绕它写出今天的父母会认真考虑的{sex}孩双字名。

要求：
- 第一字写作“X?”表示该字作名字的第一个字，“?X”表示作第二个字。
- 另一个字只能从本文件末尾“可配的字”中选（{sex}孩用字），不能用别的字。
- 质量第一：两字合起来要有意思、好听、好写，像今天真实的孩子名字；
  宁缺毋滥，这个字很少出现在该位置时就少写几个。
- 避免：两字同声调（尤其两个第三声）；与名人、影视人物同名；谐音不雅；
  现成的普通词语、地名、品牌、官职；过时的名字；叠字。
- 不要重复“已有”里列出的名字。
- 每个目标写到“要”后面的数目左右。

输出：写入文件 {out}，每个目标一行：`X? 名字 名字 名字 …` 或 `?X 名字 …`，
名字之间用空格分隔，只写两字名（不带姓），不要别的文字。
"""

TIER_NOTE = """
其中标“字辈”的字是家族辈分字：这个家庭的孩子名字必须用它（在标明的位置），
请在此前提下写出最好的名字。
"""


def cmd_tasks(a):
    chars = read_chars()
    lists = database_lists(a.db_text)
    os.makedirs(a.out, exist_ok=True)
    for sex in SEXES:
        main, tier = lists[sex]
        listed = taken(main, tier, a.exclude)
        counts = position_counts(main)
        rows = read_targets(os.path.join(a.targets, f"targets-{sex}.tsv"))
        byname = collections.defaultdict(list)
        for n in listed:
            byname[(n[0], 1)].append(n)
            byname[(n[1], 2)].append(n)
        for t in range(0, len(rows), a.per_task):
            group = rows[t:t + a.per_task]
            k = t // a.per_task + 1
            out = os.path.join(a.out, f"write-{sex}-{k:02d}.txt")
            done = os.path.join(a.out, f"written-{sex}-{k:02d}.txt")
            text = TASK_HEAD.format(sex=sex, out=done)
            if any(r[4] == "tier" for r in group):
                text += TIER_NOTE
            text += "\n## 目标\n"
            for ch, pos, n, need, kind in group:
                key = f"{ch}?" if pos == 1 else f"?{ch}"
                have = " ".join(sorted(byname[(ch, pos)]))
                mark = "（字辈）" if kind == "tier" else ""
                text += f"{key}{mark} 要{need}个；已有：{have or '无'}\n"
            text += "\n## 可配的字\n"
            text += "作第一字（配“?X”）：" + "、".join(partners(sex, chars, counts, 1)) + "\n\n"
            text += "作第二字（配“X?”）：" + "、".join(partners(sex, chars, counts, 2)) + "\n"
            with open(out, "w", encoding="utf-8") as f:
                f.write(text)
        print(f"{sex}: {len(rows)} targets in {(len(rows) + a.per_task - 1) // a.per_task} tasks")


READ_HEAD = """名字试读（{sex}孩）
请逐个读下面的{sex}孩双字名（不带姓），不要查资料，也不要和别人商量。
设想你是今天的父母，正在给{sex}孩列一份备选名单（通常列二三十个，最后从中选一个）。
如果你会把这个名字列进备选名单，就写 ✓；不会就写 ✗，并用几个字说明理由
（过时、太普通、像词语、谐音、拗口、像另一性别、两字不搭、像名人……）。
每个名字单独判断，标准从头到尾保持一致。{tier}
把结果写入文件 {marks}，每行：编号 ✓ 或 编号 ✗ 理由（例如“0007 ✗ 过时”），
每个编号一行，不要漏，不要别的文字。
"""

READ_TIER = """
标“字辈”的一组名字给已定辈分字的家庭：括号里的字是家族规定必须用的字，
请在必须用这个字的前提下判断名字好不好。"""


def cmd_batches(a):
    chars = read_chars()
    lists = database_lists(a.db_text)
    os.makedirs(a.out, exist_ok=True)
    rng = random.Random(a.seed)
    for sex in SEXES:
        main, tier = lists[sex]
        listed = taken(main, tier, a.exclude)
        targets = ({(r[0], r[1]): r[4] for r in read_targets(os.path.join(a.targets, f"targets-{sex}.tsv"))}
                   if a.targets else {})
        seen, cands, dropped = set(), [], collections.Counter()
        # Plain candidates (select's ranked pairs) are read as they are.
        for path in sorted(p for g in a.plain for p in glob.glob(g)):
            if f"-{sex}-" not in os.path.basename(path):
                continue
            with open(path, encoding="utf-8") as f:
                for name in f.read().split():
                    if len(name) == 2 and name not in listed and name not in seen:
                        seen.add(name)
                        cands.append((name, "main", name[0], 1))
        for path in sorted(p for g in a.written for p in glob.glob(g)):
            if f"-{sex}-" not in os.path.basename(path):
                continue
            with open(path, encoding="utf-8") as f:
                for line in f:
                    w = line.split()
                    if not w or len(w[0]) != 2 or "?" not in w[0]:
                        continue
                    pos = 1 if w[0][1] == "?" else 2
                    ch = w[0][0] if pos == 1 else w[0][1]
                    kind = targets.get((ch, pos))
                    if kind is None:
                        dropped["not a target"] += len(w) - 1
                        continue
                    for name in w[1:]:
                        if len(name) != 2 or name[pos - 1] != ch:
                            dropped["not around the target"] += 1
                            continue
                        other = name[2 - pos]
                        ok = other in chars and suits(chars[other][0], sex)
                        if kind == "main":
                            ok = ok and ch in chars and suits(chars[ch][0], sex)
                        if not ok or other == ch:
                            dropped["a character not allowed"] += 1
                            continue
                        if name in listed or name in seen:
                            dropped["listed already or twice"] += 1
                            continue
                        seen.add(name)
                        cands.append((name, kind, ch, pos))
        rng.shuffle(cands)
        # Tier names are read as a group per generation character.
        mains = [c for c in cands if c[1] == "main"]
        tiers = sorted((c for c in cands if c[1] == "tier"), key=lambda c: (c[2], c[3]))
        ordered = mains + tiers
        nb = 0
        for start in range(0, len(ordered), a.size):
            nb += 1
            part = ordered[start:start + a.size]
            base = os.path.join(a.out, f"read-{sex}-{nb:02d}")
            has_tier = any(c[1] == "tier" for c in part)
            with open(base + ".txt", "w", encoding="utf-8") as f:
                f.write(READ_HEAD.format(sex=sex, marks=base + "-marks-rN.txt（N 是你的读者编号）",
                                         tier=READ_TIER if has_tier else ""))
                f.write("\n")
                for i, (name, kind, ch, pos) in enumerate(part, 1):
                    note = f"（字辈{ch}）" if kind == "tier" else ""
                    f.write(f"{i:04d} {name}{note}\n")
            with open(base + ".key.tsv", "w", encoding="utf-8") as f:
                for i, (name, kind, ch, pos) in enumerate(part, 1):
                    f.write(f"{i:04d}\t{name}\t{kind}\t{ch}\t{pos}\n")
        print(f"{sex}: {len(cands)} candidates ({len(tiers)} tier) in {nb} batches; dropped {dict(dropped)}")


def read_marks(path):
    marks = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\s*(\d{1,4})\s*([✓✗√×])", line)
            if m:
                marks[int(m.group(1))] = m.group(2) in "✓√"
    return marks


def acceptable(names, namedb):
    """Names the builder would refuse (a homophone, a character outside the
    standard table) are left out before they reach a list."""
    out = subprocess.run([namedb, "--acceptable"], input="\n".join(names) + "\n",
                         capture_output=True, text=True, check=True).stdout
    return set(out.split())


def cmd_tally(a):
    kept = {s: {"main": [], "tier": []} for s in SEXES}
    stats = collections.Counter()
    done = []
    for key in sorted(glob.glob(os.path.join(a.batches, "read-*.key.tsv"))):
        base = key[:-len(".key.tsv")]
        sex = os.path.basename(base).split("-")[1]
        mark_files = sorted(glob.glob(base + "-marks-r*.txt"))
        # A batch is tallied once, when its readers are all in.
        if os.path.exists(base + ".tallied") or len(mark_files) < a.readers:
            continue
        done.append(base)
        marks = [read_marks(p) for p in mark_files]
        with open(key, encoding="utf-8") as f:
            for line in f:
                num, name, kind, ch, pos = line.rstrip("\n").split("\t")
                votes = sum(1 for m in marks if m.get(int(num)))
                stats[(sex, kind, "read")] += 1
                if votes >= a.need:
                    kept[sex][kind].append(name)
    cli = a.namedb
    for sex in SEXES:
        for kind in ("main", "tier"):
            names = kept[sex][kind]
            good = acceptable(names, cli) if names else set()
            names = [n for n in names if n in good]
            stats[(sex, kind, "kept")] = len(names)
            if not names:
                continue
            path = os.path.join(NAMES, "pairs.txt" if kind == "main" else "generation-pairs.txt")
            with open(path, "a", encoding="utf-8") as f:
                f.write(f"# {a.round}\n")
                for i in range(0, len(names), 16):
                    f.write(f"{sex}: " + " ".join(names[i:i + 16]) + "\n")
    for base in done:
        with open(base + ".tallied", "w", encoding="utf-8") as f:
            f.write(a.round + "\n")
    for sex in SEXES:
        for kind in ("main", "tier"):
            print(f"{sex} {kind}: kept {stats[(sex, kind, 'kept')]} of {stats[(sex, kind, 'read')]}")


SELECT_HEAD = """# 选名任务（{sex}孩）
下面是一批由两个字拼成的{sex}孩双字名候选（不带姓），大多数并不好。
请从中挑出今天的父母会认真考虑的名字：两字合起来有意思、好听、好写，像真实的孩子名字。
不挑：两字不搭、像普通词语、地名、品牌、官职、过时、与名人同名、谐音不雅、拗口、像另一性别。
宁缺毋滥，标准从头到尾一致。

输出：写入文件 {out}，只写挑中的名字，名字之间用空格分隔（可以分多行），不要别的文字。

## 候选
"""


def cmd_select(a):
    """Candidates for high-score mode where a surname runs short: pairs of
    characters that already fill a screen at their positions, scoring >= 90
    with the most short surnames, for a selector to pick from."""
    chars = read_chars()
    lists = database_lists(a.db_text)
    tones = {}
    with open(os.path.join(NAMES, "tones.txt"), encoding="utf-8") as f:
        for line in f:
            w = line.split("#", 1)[0].split()
            if len(w) >= 2:
                tones[w[0]] = w[1]
    short = collections.defaultdict(list)
    with open(a.short, encoding="utf-8") as f:
        for line in f:
            w = line.split()
            if len(w) == 3 and w[1] in SEXES:
                short[w[1]].append(w[0])
    os.makedirs(a.out, exist_ok=True)
    rng = random.Random(a.seed)
    for sex in SEXES:
        if not short[sex]:
            continue
        main, tier = lists[sex]
        listed = set(main) | set(tier)
        counts = position_counts(main)
        firsts = [c for c, (lean, _, _) in chars.items() if suits(lean, sex) and counts[(c, 1)] >= a.min_count]
        seconds = [c for c, (lean, _, _) in chars.items() if suits(lean, sex) and counts[(c, 2)] >= a.min_count]
        pairs = [f + g for f in firsts for g in seconds
                 if f != g and f + g not in listed and tones.get(f) != tones.get(g)]
        lines = "".join(f"{sn}\t{p}\n" for sn in short[sex] for p in pairs)
        out = subprocess.run([a.cli, "score", "--batch"], input=lines, capture_output=True,
                             text=True, check=True).stdout
        helps = collections.Counter()
        for line in out.splitlines():
            sn, given, score = line.split("\t")
            if int(score) >= 90:
                helps[given] += 1
        if a.sourced:
            # Only pairs a poem clause holds: they bring their 出处 along.
            kept = subprocess.run([a.namedb, "--sourced"], input="\n".join(helps) + "\n",
                                  capture_output=True, text=True, check=True).stdout.split()
            helps = collections.Counter({g: helps[g] for g in kept})
        ranked = sorted(helps, key=lambda g: (-helps[g], rng.random()))[:a.count]
        rng.shuffle(ranked)
        for t in range(0, len(ranked), a.per_task):
            k = t // a.per_task + 1
            done = os.path.join(a.out, f"selected-{sex}-{k:02d}.txt")
            with open(os.path.join(a.out, f"ranked-{sex}-{k:02d}.txt"), "w", encoding="utf-8") as f:
                f.write(" ".join(ranked[t:t + a.per_task]) + "\n")
            with open(os.path.join(a.out, f"select-{sex}-{k:02d}.txt"), "w", encoding="utf-8") as f:
                f.write(SELECT_HEAD.format(sex=sex, out=done))
                part = ranked[t:t + a.per_task]
                for i in range(0, len(part), 20):
                    f.write(" ".join(part[i:i + 20]) + "\n")
        print(f"{sex}: {len(short[sex])} short surnames, {len(pairs)} pairs, {len(helps)} score >= 90 "
              f"for one of them; {len(ranked)} in tasks of {a.per_task}")


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest="cmd", required=True)
    t = sub.add_parser("targets")
    t.add_argument("--db-text", required=True)
    t.add_argument("--gen", default=os.path.join(NAMES, "generation-chars.txt"))
    t.add_argument("--out", required=True)
    t.add_argument("--every-second", action="store_true",
                   help="every generation character at the second position too")
    t.add_argument("--only", choices=["main", "tier"], help="keep only these targets")
    t.add_argument("--open", type=int, default=0,
                   help="N more names around every character at a position of the main list")
    k = sub.add_parser("tasks")
    k.add_argument("--db-text", required=True)
    k.add_argument("--targets", required=True)
    k.add_argument("--per-task", type=int, default=40)
    k.add_argument("--exclude", nargs="*", default=[], help="key files of batches read before")
    k.add_argument("--out", required=True)
    b = sub.add_parser("batches")
    b.add_argument("--db-text", required=True)
    b.add_argument("--targets")
    b.add_argument("--written", nargs="*", default=[])
    b.add_argument("--plain", nargs="*", default=[], help="files of bare candidate names")
    b.add_argument("--exclude", nargs="*", default=[], help="key files of batches cut before")
    b.add_argument("--size", type=int, default=1000)
    b.add_argument("--seed", type=int, default=1)
    b.add_argument("--out", required=True)
    y = sub.add_parser("tally")
    y.add_argument("--batches", required=True)
    y.add_argument("--need", type=int, default=2)
    y.add_argument("--readers", type=int, default=3)
    y.add_argument("--round", required=True)
    y.add_argument("--namedb", default=os.path.join(ROOT, "build", "site", "langhe-namedb"))
    e = sub.add_parser("select")
    e.add_argument("--db-text", required=True)
    e.add_argument("--short", required=True, help="lines: surname 男|女 count (breadth.py high-score)")
    e.add_argument("--count", type=int, default=6000)
    e.add_argument("--per-task", type=int, default=2000)
    e.add_argument("--seed", type=int, default=1)
    e.add_argument("--cli", default=os.path.join(ROOT, "build", "src", "langhe-cli"))
    e.add_argument("--namedb", default=os.path.join(ROOT, "build", "site", "langhe-namedb"))
    e.add_argument("--sourced", action="store_true")
    e.add_argument("--min-count", type=int, default=20,
                   help="names a character needs at its position already")
    e.add_argument("--out", required=True)
    a = ap.parse_args()
    {"targets": cmd_targets, "tasks": cmd_tasks, "batches": cmd_batches, "tally": cmd_tally,
     "select": cmd_select}[a.cmd](a)


if __name__ == "__main__":
    sys.exit(main())
