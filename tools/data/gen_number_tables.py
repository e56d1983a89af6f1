#!/usr/bin/env python3
"""Generate the number tables of name numerology as GBK files.

Writes, under <out>/tables/:
  number_fortunes.gbk  fortune of 1..81, each followed by "|"
  number_meanings.gbk  81 TAB-separated rows: label, fortune, four texts
  three_talents.gbk    124 rows "key|explanation|fortune" joined by CR LF
  digit_elements.gbk   element of the last digit 1..9, then 0

Facts come from the lists below; the free texts come from texts/*.txt
beside this script (UTF-8, written for this project).
Usage: gen_number_tables.py --out DIR
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TEXT_DIR = os.path.join(HERE, "texts")

# Numerology fortune lists of the numbers 1..81 (吉 / 半吉 / 凶).
NUMBER_FORTUNE_LISTS = {
    "吉": [1, 3, 5, 6, 7, 8, 11, 13, 15, 16, 21, 23, 24, 31, 32, 33, 35, 37,
          41, 45, 47, 48, 52, 57, 61, 63, 65, 67, 68, 81],
    "半吉": [17, 18, 25, 29, 30, 38, 39, 51, 58, 71, 73, 75, 77, 78],
    "凶": [2, 4, 9, 10, 12, 14, 19, 20, 22, 26, 27, 28, 34, 36, 40, 42, 43,
          44, 46, 49, 50, 53, 54, 55, 56, 59, 60, 62, 64, 66, 69, 70, 72, 74,
          76, 79, 80],
}

# Numerology fortune lists of the three-talents configurations
# (elements of the heaven, person and earth grids).
THREE_TALENT_FORTUNE_LISTS = {
    "吉": "木木木、木木火、木木土、木火木、木火土、木土土、木水木、木水金、木水水、"
         "火木木、火木火、火木土、火火木、火火土、火土火、火土土、土火木、土火火、"
         "土火土、土土火、土土土、土土金、土金土、土金金、土金水、金土火、金土土、"
         "金土金、金金土、金水木、金水金、水木木、水木火、水木土、水木水、水金土、"
         "水金水、水水木、水水金",
    "半吉": "木木水、木火火、木土火、木土金、火木水、火火火、火土木、火土水、火金土、"
           "土木木、土木火、土火金、土土木、土水金、金火火、金火土、金土木、金土水、"
           "金金金、金金水、金水水、水火木、水土火、水土土、水土金、水金金、水水水",
    "凶": "木木金、木火金、木火水、木土木、木土水、木金木、木金火、木金土、木金金、"
         "木金水、木水火、木水土、火木金、火火金、火火水、火土金、火金木、火金火、"
         "火金金、火金水、火水木、火水火、火水土、火水金、火水水、土木土、土木金、"
         "土木水、土火水、土土水、土金木、土金火、土水木、土水火、土水土、土水水、"
         "金木木、金木火、金木土、金木金、金木水、金火木、金火金、金火水、金金木、"
         "金水火、金水土、水木金、水火火、水火土、水火金、水火水、水土木、水土水、"
         "水金木、水金火、水水火、水水土",
}
EXPECTED_LIST_SIZES = {"吉": 39, "半吉": 27, "凶": 58}

# Element of a number's last digit: 1..9, then 0.
DIGIT_ELEMENTS = "木木火火土土金金水水"

ELEMENT_ORDER = "木火土金水"
MISSING_KEY = "金金火"  # the one configuration without a row

MEANING_COLUMNS = ("基业", "家庭", "健康", "含义")

# The first row as it is known from the tradition; guards against edits.
ROW_ONE = (
    "聪明、多学、成功、富贵、名誉、幸福、财帛、进田。",
    "竹木成林、父母有荫、家庭圆满、子女多孝。",
    "：“三才”善良者身体安康，可望长寿，否则不遇。",
    "万事万物的基本数。为最大吉祥运的表示，属于健康幸福、富贵名誉、伟大成功的运数，"
    "可以享福终世。因其数理过好，故是常人难以承当之数。",
)
FIXED_TALENTS = {
    "木木木": "成功顺调，希望达成，基础安定，能向上发展，家门昌隆，心身健全，"
             "保得长寿大吉的配置。数凶者则有仇害之虑",
    "木木火": "成功顺高，无障碍而向上发展，基础境遇也得安泰，终生享受繁荣长寿的吉配置。",
}

FORBIDDEN = ("\t", "\n", "\r", "|")


class DataError(Exception):
    pass


def fail(msg):
    raise DataError(msg)


def check_text(where, text):
    if not text.strip():
        fail(f"{where}: empty text")
    for ch in FORBIDDEN:
        if ch in text:
            fail(f"{where}: text contains {ch!r}")
    try:
        text.encode("gbk")
    except UnicodeEncodeError as e:
        fail(f"{where}: not encodable in GBK: {text[e.start:e.end]!r}")


def number_fortunes():
    fortune = {}
    for name, numbers in NUMBER_FORTUNE_LISTS.items():
        for n in numbers:
            if n in fortune:
                fail(f"number {n} is in two fortune lists")
            fortune[n] = name
    if sorted(fortune) != list(range(1, 82)):
        missing = sorted(set(range(1, 82)) - set(fortune))
        extra = sorted(set(fortune) - set(range(1, 82)))
        fail(f"fortune lists do not cover 1..81: missing {missing}, extra {extra}")
    return [fortune[n] for n in range(1, 82)]


def talent_keys():
    keys = [a + b + c for a in ELEMENT_ORDER for b in ELEMENT_ORDER
            for c in ELEMENT_ORDER]
    keys.remove(MISSING_KEY)
    return keys


def talent_fortunes(keys):
    fortune = {}
    for name, joined in THREE_TALENT_FORTUNE_LISTS.items():
        items = joined.split("、")
        if len(items) != EXPECTED_LIST_SIZES[name]:
            fail(f"three-talents list {name} has {len(items)} keys, "
                 f"expected {EXPECTED_LIST_SIZES[name]}")
        for key in items:
            if key in fortune:
                fail(f"three-talents key {key} is in two lists")
            fortune[key] = name
    if set(fortune) != set(keys):
        fail(f"three-talents lists do not match the triples: "
             f"missing {sorted(set(keys) - set(fortune))}, "
             f"extra {sorted(set(fortune) - set(keys))}")
    return fortune


def read_lines(name):
    path = os.path.join(TEXT_DIR, name)
    try:
        with open(path, encoding="utf-8") as f:
            data = f.read()
    except (OSError, UnicodeDecodeError) as e:
        fail(f"{name}: cannot read: {e}")
    if data.startswith("\ufeff"):
        fail(f"{name}: has a byte-order mark")
    return data.split("\n")


def read_meanings():
    """Blocks '[N]' followed by '基业：', '家庭：', '健康：', '含义：' lines."""
    rows = {}
    current = None
    for lineno, raw in enumerate(read_lines("number_meanings.txt"), 1):
        line = raw.rstrip("\r")
        where = f"number_meanings.txt:{lineno}"
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("[") and line.endswith("]"):
            try:
                n = int(line[1:-1])
            except ValueError:
                fail(f"{where}: bad block header {line!r}")
            if not 1 <= n <= 81:
                fail(f"{where}: number {n} outside 1..81")
            if n in rows:
                fail(f"{where}: number {n} given twice")
            rows[n] = {}
            current = n
            continue
        if current is None:
            fail(f"{where}: text before the first block")
        for col in MEANING_COLUMNS:
            prefix = col + "："
            if line.startswith(prefix):
                if col in rows[current]:
                    fail(f"{where}: column {col} given twice for {current}")
                text = line[len(prefix):]
                check_text(where, text)
                rows[current][col] = text
                break
        else:
            fail(f"{where}: line does not start with a column name")
    if sorted(rows) != list(range(1, 82)):
        fail(f"number_meanings.txt: missing numbers "
             f"{sorted(set(range(1, 82)) - set(rows))}")
    table = []
    for n in range(1, 82):
        missing = [c for c in MEANING_COLUMNS if c not in rows[n]]
        if missing:
            fail(f"number_meanings.txt: number {n} lacks {missing}")
        table.append(tuple(rows[n][c] for c in MEANING_COLUMNS))
    if table[0] != ROW_ONE:
        fail("number_meanings.txt: row 1 differs from the traditional text")
    seen = {}
    for n, row in enumerate(table, 1):
        for col, text in zip(MEANING_COLUMNS, row):
            if text in seen:
                fail(f"number_meanings.txt: {n} {col} repeats {seen[text]}")
            seen[text] = f"{n} {col}"
    return table


def read_talents(keys):
    """Lines 'KEY：explanation'."""
    texts = {}
    for lineno, raw in enumerate(read_lines("three_talents.txt"), 1):
        line = raw.rstrip("\r")
        where = f"three_talents.txt:{lineno}"
        if not line.strip() or line.startswith("#"):
            continue
        key, sep, text = line[:3], line[3:4], line[4:]
        if sep != "：":
            fail(f"{where}: expected KEY：text")
        if key not in keys:
            fail(f"{where}: {key!r} is not a three-talents key")
        if key in texts:
            fail(f"{where}: key {key} given twice")
        check_text(where, text)
        texts[key] = text
    missing = [k for k in keys if k not in texts]
    if missing:
        fail(f"three_talents.txt: missing keys {missing}")
    for key, text in FIXED_TALENTS.items():
        if texts[key] != text:
            fail(f"three_talents.txt: {key} differs from the traditional text")
    seen = {}
    for key in keys:
        if texts[key] in seen:
            fail(f"three_talents.txt: {key} repeats {seen[texts[key]]}")
        seen[texts[key]] = key
    return texts


def gbk(text):
    return text.encode("gbk")


def build(out_dir):
    fortunes = number_fortunes()
    keys = talent_keys()
    if len(keys) != 124 or len(set(keys)) != 124:
        fail("expected 124 distinct three-talents keys")
    talent_fortune = talent_fortunes(keys)
    meanings = read_meanings()
    talents = read_talents(keys)
    if len(DIGIT_ELEMENTS) != 10 or set(DIGIT_ELEMENTS) != set(ELEMENT_ORDER):
        fail("digit elements must be ten element characters")

    files = {}
    files["number_fortunes.gbk"] = gbk("".join(f + "|" for f in fortunes))
    rows = []
    for n, (fortune, texts) in enumerate(zip(fortunes, meanings), 1):
        rows.append("\t".join((f"第{n}数理", fortune) + texts) + "\n")
    files["number_meanings.gbk"] = gbk("".join(rows))
    files["three_talents.gbk"] = gbk("\r\n".join(
        f"{k}|{talents[k]}|{talent_fortune[k]}" for k in keys))
    files["digit_elements.gbk"] = gbk(DIGIT_ELEMENTS)

    # Re-read what will be written, the way the program splits it.
    if len(files["number_fortunes.gbk"].decode("gbk").split("|")[:-1]) != 81:
        fail("fortune list does not split into 81 items")
    if len(files["three_talents.gbk"].split(b"\r\n")) != 124:
        fail("three-talents table does not split into 124 rows")
    if len(files["digit_elements.gbk"]) != 20:
        fail("digit elements are not 20 bytes")

    table_dir = os.path.join(out_dir, "tables")
    os.makedirs(table_dir, exist_ok=True)
    for name, data in sorted(files.items()):
        path = os.path.join(table_dir, name)
        with open(path, "wb") as f:
            f.write(data)
        print(f"wrote {name} ({len(data)} bytes)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, help="data directory")
    args = parser.parse_args()
    try:
        build(args.out)
    except DataError as e:
        print(f"gen_number_tables: error: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
