#!/usr/bin/env python3
"""Writes site/names/tones.txt: the tone of every character of the name lists.

Sources: the npm package pinyin-pro (pinned in package.json, queried through
readings.mjs) and, where pinyin-pro has no reading of the syllable the program
uses, Unihan's kMandarin (Debian's unicode-data). The tone is that of the
reading whose toneless form is the program's own reading (data/tables/pinyin.gbk),
so the tone always belongs to the syllable the program shows. Tones 1-4; a
neutral tone (5) is never a name character's citation tone and stops the run.

Usage: name_tones.py [--check]   (--check: fail when tones.txt is stale)
"""

import bz2
import os
import re
import subprocess
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
NAMES = os.path.join(ROOT, "site", "names")
UNIHAN = os.environ.get("UNIHAN_DIR", "/usr/share/unicode")
OUT = os.path.join(NAMES, "tones.txt")


def die(msg):
    sys.stderr.write(f"name_tones.py: {msg}\n")
    sys.exit(1)


def name_characters():
    """Every character of chars.txt and real-names.txt, in file order."""
    seen, out = set(), []
    for name in ["chars.txt", "real-names.txt"]:
        with open(os.path.join(NAMES, name), encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)[0].strip()
                if not line:
                    continue
                words = line.split()
                if name == "chars.txt":
                    words = words[:1]
                else:
                    words = words[1:]
                for w in words:
                    for c in w:
                        if c not in seen:
                            seen.add(c)
                            out.append(c)
    return out


def program_readings():
    with open(os.path.join(ROOT, "data", "tables", "pinyin.gbk"), "rb") as f:
        text = f.read().decode("gbk")
    out = {}
    for entry in text.split(","):
        if entry:
            out[entry[0]] = entry[1:]
    return out


def pinyin_pro(chars):
    result = subprocess.run(["node", os.path.join(HERE, "readings.mjs")],
                            input="\n".join(chars) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=True)
    facts = {}
    for line in result.stdout.splitlines():
        c, _trad, main, every = line.split("\t")
        facts[c] = [main] + [r for r in every.split(",") if r and r != main]
    return facts


def kmandarin():
    path = os.path.join(UNIHAN, "Unihan_Readings.txt.bz2")
    if not os.path.exists(path):
        die(f"missing {path} (install the Debian package unicode-data)")
    out = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("U+"):
                cp, key, value = line.rstrip("\n").split("\t")
                if key == "kMandarin":
                    out[chr(int(cp[2:], 16))] = value.split()
    return out


MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}


def split_marked(reading):
    """A kMandarin reading with tone mark -> (toneless letters, tone)."""
    tone = 5
    letters = ""
    for ch in unicodedata.normalize("NFD", reading):
        if ch in MARKS:
            tone = MARKS[ch]
        elif ch == "\u0308":
            letters = letters[:-1] + "v"
        else:
            letters += ch
    return letters, tone


def split_digit(reading):
    """A pinyin-pro reading with tone digit -> (toneless letters, tone)."""
    m = re.fullmatch(r"([a-zü]+)([0-5]?)", reading.lower())
    if not m:
        return "", 0
    return m.group(1).replace("ü", "v"), int(m.group(2) or 5)


def build():
    chars = name_characters()
    program = program_readings()
    pp = pinyin_pro(chars)
    km = kmandarin()
    lines, notes = [], []
    for c in chars:
        want = program.get(c, "")
        if not want:
            die(f"{c}: no reading in the program's pinyin table")
        tone, source = 0, ""
        for r in pp.get(c, []):
            letters, t = split_digit(r)
            if letters == want and 1 <= t <= 4:
                tone, source = t, "pinyin-pro"
                break
        unihan = [t for letters, t in map(split_marked, km.get(c, [])) if letters == want]
        if not tone and unihan:
            tone, source = unihan[0], "kMandarin"
        if not tone:
            die(f"{c}: no toned reading for {want}")
        if unihan and unihan[0] != tone:
            notes.append(f"{c} {want}: pinyin-pro {tone}, kMandarin {unihan[0]}")
        lines.append(f"{c} {tone} {source}")
    head = ("# 朗禾取名 — 名字用字的声调（1 阴平、2 阳平、3 上声、4 去声）。\n"
            "# 由 tools/data/name_tones.py 生成，勿手改：取与程序拼音表读音相同的\n"
            "# pinyin-pro 读音的声调，缺则取 Unihan kMandarin。每行：字 声调 来源\n")
    return head + "\n".join(lines) + "\n", notes


def main():
    text, notes = build()
    if "--check" in sys.argv[1:]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != text:
                die("site/names/tones.txt is stale: run tools/data/name_tones.py")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    for n in notes:
        sys.stderr.write(f"name_tones.py: sources differ: {n}\n")
    sys.stderr.write(f"name_tones.py: {text.count(chr(10)) - 3} characters -> {OUT}\n")


if __name__ == "__main__":
    main()
