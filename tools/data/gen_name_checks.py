#!/usr/bin/env python3
"""Generate the tables behind the name checks (homophone warnings and the
standard character table) as GBK files.

Writes, under <out>/tables/:
  toned_readings.gbk  per character: GBK character, toneless reading, tone
                      digit 1-5, comma. The toneless reading is the program's
                      own (pinyin.gbk) for GB2312 characters; the name
                      characters outside GB2312 (in stroke_lists.gbk but not
                      in pinyin.gbk) take pinyin-pro's default reading, or
                      Unihan's kMandarin where it has none.
  standard_chars.gbk  the characters of the 2013 general standard table
                      (Unihan kTGH) that GBK has, by serial number, one line
                      per level (1-3500, 3501-6500, 6501-8105), CR LF between.
  homophones.gbk      one line per entry of homophones.txt beside this script:
                      word|toned syllables|any or tone, lines joined by CR LF.
  famous_names.gbk    the full names of famous-names.txt beside this script
                      (well-known people a child should not share a name
                      with by accident), sorted by GBK bytes, CR LF between.
  popular_names.gbk   the popular names of site/names/popular.txt (the
                      national name reports' top ten per year and sex), one
                      line per year and sex: year|1 (boys) or 2|names by rank,
                      "|"-separated; lines joined by CR LF.

Tones: the first reading whose toneless form is the program's reading, looked
for in the npm package pinyin-pro (its default reading, then its others; the
source of the program's readings, queried through readings.mjs), then in
Unihan's kTGHZ2013, kMandarin, kXHC1983 and kHanyuPinyin (Debian's
unicode-data), a reading with a tone (1-4) before a neutral one. Every syllable of homophones.txt must be a reading of its
character in one of these fields or the program's own (tone 5 always passes).

Usage: gen_name_checks.py --out DIR [--tables DIR]
(--tables: where pinyin.gbk and stroke_lists.gbk are read; default data/tables)
"""

import argparse
import os
import re
import subprocess
import sys
import unicodedata

import unihan

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SOURCE = os.path.join(HERE, "homophones.txt")
FIELDS = ["kTGHZ2013", "kMandarin", "kXHC1983", "kHanyuPinyin"]
TONE_MARKS = {"\u0304": 1, "\u0301": 2, "\u030c": 3, "\u0300": 4}


def die(msg):
    sys.stderr.write(f"gen_name_checks.py: {msg}\n")
    sys.exit(1)


def load_unihan():
    wanted = set(FIELDS) | {"kTGH"}
    loaded = unihan.load(["Readings", "OtherMappings"], wanted, "gen_name_checks.py")
    return {k: loaded.get(k, {}) for k in wanted}


def numbered(reading):
    """'zǐ' -> ('zi', 3); 'lǜ' -> ('lv', 4); no mark -> tone 5."""
    tone = 5
    letters = []
    for c in unicodedata.normalize("NFD", reading):
        if c in TONE_MARKS:
            tone = TONE_MARKS[c]
        elif c == "\u0308":
            letters[-1] = "v"  # ü
        else:
            letters.append(c)
    return "".join(letters).lower(), tone


def readings_of(c, unihan):
    """All toned readings of c, in field order, as (toneless, tone)."""
    out = []
    for field in FIELDS:
        value = unihan[field].get(c)
        if not value:
            continue
        for item in value.split():
            # kTGHZ2013 / kXHC1983 / kHanyuPinyin: "locations:r1,r2"
            item = item.split(":")[-1]
            for r in item.split(","):
                if r:
                    out.append(numbered(r))
    return out


def pinyin_pro(chars):
    """Per character, pinyin-pro's readings as (toneless, tone), default first."""
    result = subprocess.run(["node", os.path.join(HERE, "readings.mjs")],
                            input="\n".join(chars) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=True)
    out = {}
    for line in result.stdout.splitlines():
        c, _trad, main, every = line.split("\t")
        readings = [main] + [r for r in every.split(",") if r and r != main]
        # pinyin-pro writes the neutral tone as 0
        out[c] = [(r[:-1], int(r[-1]) or 5) if r[-1:].isdigit() else (r, 5)
                  for r in readings if r]
    return out


def read_gbk_table(tables, name):
    path = os.path.join(tables, name)
    if not os.path.exists(path):
        die(f"missing {path} (run tools/data/build chars first)")
    with open(path, "rb") as f:
        return f.read().decode("gbk")


def program_readings(tables):
    out = {}
    for entry in read_gbk_table(tables, "pinyin.gbk").split(","):
        if entry:
            out[entry[0]] = entry[1:]
    return out


def stroke_list_chars(tables):
    text = read_gbk_table(tables, "stroke_lists.gbk")
    return [c for c in text if "\u3400" <= c <= "\u9fff"]


def toned_readings(tables, unihan):
    program = program_readings(tables)
    entries, missing = [], []
    npm = pinyin_pro(list(program))
    for c, toneless in program.items():
        found = [t for r, t in npm.get(c, []) + readings_of(c, unihan) if r == toneless]
        toned = [t for t in found if t != 5]
        if toned:
            entries.append((c, toneless, toned[0]))
        elif found:
            entries.append((c, toneless, 5))
        else:
            missing.append(f"{c}{toneless}")
            entries.append((c, toneless, 5))
    if missing:
        print("no Unihan reading with a tone, left neutral: " + " ".join(missing))
    extension = sorted({c for c in stroke_list_chars(tables) if c not in program},
                       key=lambda c: c.encode("gbk"))
    npm = pinyin_pro(extension)
    for c in extension:
        if npm.get(c) and npm[c][0][0]:
            r, t = npm[c][0]
        elif unihan["kMandarin"].get(c):
            r, t = numbered(unihan["kMandarin"][c].split()[0])
        else:
            die(f"no reading of {c}")
        entries.append((c, r.replace("ü", "v"), t))
    return entries


def standard_chars(unihan):
    levels = [[], [], []]
    for c, value in unihan["kTGH"].items():
        serial = int(value.split()[0].split(":")[1])
        try:
            c.encode("gbk")
        except UnicodeEncodeError:
            continue
        level = 0 if serial <= 3500 else 1 if serial <= 6500 else 2
        levels[level].append((serial, c))
    return ["".join(c for _, c in sorted(level)) for level in levels]


SYLLABLE = re.compile(r"^([a-z]+)([1-5])$")


def homophones(unihan, program):
    entries, seen_words, seen_keys = [], set(), {}
    with open(SOURCE, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            words = line.split()
            word, rest = words[0], words[1:]
            mode = "any"
            if rest and rest[-1] == "调":
                mode = "tone"
                rest = rest[:-1]
            where = f"homophones.txt:{number}: {word}"
            if len(word) < 2 or len(rest) != len(word):
                die(f"{where}: one syllable per character, at least two")
            try:
                word.encode("gbk")
            except UnicodeEncodeError:
                die(f"{where}: not GBK")
            for c, s in zip(word, rest):
                m = SYLLABLE.match(s)
                if not m:
                    die(f"{where}: syllable {s} is letters and a tone digit 1-5")
                toneless, tone = m.group(1), int(m.group(2))
                known = readings_of(c, unihan)
                if program.get(c):
                    known.append((program[c], 5))
                if not any(r == toneless and (tone == 5 or t == tone) for r, t in known):
                    die(f"{where}: {s} is not a reading of {c}")
            if word in seen_words:
                die(f"{where}: listed twice")
            key = " ".join(SYLLABLE.match(s).group(1) for s in rest)
            if key in seen_keys and mode == "any" and seen_keys[key] == "any":
                die(f"{where}: sounds the same as an earlier entry")
            seen_words.add(word)
            seen_keys.setdefault(key, mode)
            entries.append(f"{word}|{' '.join(rest)}|{mode}")
    return entries


def popular_names():
    path = os.path.join(ROOT, "site", "names", "popular.txt")
    lines = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split("#", 1)[0].split()
            if not words:
                continue
            if len(words) < 3 or not words[0].isdigit() or words[1] not in ("男:", "女:"):
                die(f"popular.txt: a year, 男: or 女:, and names: {line.strip()}")
            sex = "1" if words[1] == "男:" else "2"
            lines.append("|".join([words[0], sex] + words[2:]))
    return lines


def famous_names():
    """The whole names of famous-names.txt beside this script, each once, in
    GBK order (the table is a sorted list, searched by halves)."""
    names = set()
    with open(os.path.join(HERE, "famous-names.txt"), encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            for name in line.split("#", 1)[0].split():
                if not 2 <= len(name) <= 4 or not all("\u4e00" <= c <= "\u9fff" for c in name):
                    die(f"famous-names.txt:{n}: not a name of 2 to 4 characters: {name}")
                try:
                    name.encode("gbk")
                except UnicodeEncodeError:
                    die(f"famous-names.txt:{n}: not GBK: {name}")
                names.add(name)
    return sorted(names, key=lambda s: s.encode("gbk"))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--tables")
    args = ap.parse_args()
    tables = args.tables or os.path.join(ROOT, "data", "tables")
    unihan = load_unihan()
    out = os.path.join(args.out, "tables")
    os.makedirs(out, exist_ok=True)

    readings = toned_readings(tables, unihan)
    with open(os.path.join(out, "toned_readings.gbk"), "wb") as f:
        f.write("".join(f"{c}{r}{t}," for c, r, t in readings).encode("gbk"))
    levels = standard_chars(unihan)
    with open(os.path.join(out, "standard_chars.gbk"), "wb") as f:
        f.write("\r\n".join(levels).encode("gbk"))
    lines = homophones(unihan, program_readings(tables))
    with open(os.path.join(out, "homophones.gbk"), "wb") as f:
        f.write("\r\n".join(lines).encode("gbk"))
    popular = popular_names()
    with open(os.path.join(out, "popular_names.gbk"), "wb") as f:
        f.write("\r\n".join(popular).encode("gbk"))
    famous = famous_names()
    with open(os.path.join(out, "famous_names.gbk"), "wb") as f:
        f.write("\r\n".join(famous).encode("gbk"))
    print(f"famous_names.gbk: {len(famous)} names")
    print(f"toned_readings.gbk: {len(readings)} characters; standard_chars.gbk: "
          f"{' + '.join(str(len(l)) for l in levels)}; homophones.gbk: {len(lines)} entries; "
          f"popular_names.gbk: {len(popular)} lists")


if __name__ == "__main__":
    main()
