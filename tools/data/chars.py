#!/usr/bin/env python3
"""Builds the character tables of data/tables from Unihan, OpenCC and pinyin-pro.

Sources: Debian's unicode-data (Unihan 15), the npm packages opencc-js and
pinyin-pro (pinned in package.json, queried through readings.mjs), and the
hand decisions of overrides.txt. Output (GBK):

  stroke_lists.gbk    thirty lists (counts 1-30), one per line
  modern_strokes.gbk  char + modern count + "," per entry, no line ends
  element_lists.gbk   five runs (金 木 水 火 土), one per line
  pinyin.gbk          char + primary reading + "," per entry (GB2312 only)
  traditional.gbk     pairs of simplified + traditional characters

Usage: chars.py OUTDIR [--report FILE]
"""

import collections
import os
import re
import subprocess
import sys
import unicodedata

import unihan

HERE = os.path.dirname(os.path.abspath(__file__))
ELEMENTS = "金木水火土"

# Strokes of the Kangxi radicals by number, as the dictionary groups them.
RADICAL_GROUPS = [(6, 1), (29, 2), (60, 3), (94, 4), (117, 5), (146, 6), (166, 7),
                  (175, 8), (186, 9), (194, 10), (200, 11), (204, 12), (208, 13),
                  (210, 14), (211, 15), (213, 16), (214, 17)]

# Name numerology counts the numerals four to ten by their value.
NUMERALS = {"四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}

# Meaning radicals (Kangxi numbers) that decide the element before any sound rule.
RADICAL_ELEMENT = {85: "水", 173: "水", 75: "木", 140: "木", 115: "木", 118: "木",
                   86: "火", 167: "金", 32: "土", 46: "土", 112: "土"}

# Name-favoured meaning radicals for the GBK extension outside GB2312:
# jade, sun, fire, earth, woman, altar.
NAME_RADICALS = {96, 72, 86, 32, 38, 113}


def die(msg):
    sys.stderr.write(f"chars.py: {msg}\n")
    sys.exit(1)


def radical_strokes(number):
    for last, strokes in RADICAL_GROUPS:
        if number <= last:
            return strokes
    raise ValueError(number)


def load_unihan():
    return unihan.load(["IRGSources", "RadicalStrokeCounts", "Readings", "OtherMappings", "Variants"],
                       {"kRSKangXi", "kRSUnicode", "kTotalStrokes", "kTraditionalVariant",
                        "kMandarin", "kTang", "kCantonese", "kTGH", "kGB0"}, "chars.py")


def gbk_bytes(c):
    return c.encode("gbk")


def gb2312_chars():
    out = []
    for hi in range(0xB0, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                out.append(bytes([hi, lo]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def gbk_han_chars():
    out = []
    for hi in range(0x81, 0xFF):
        for lo in range(0x40, 0xFF):
            if lo == 0x7F:
                continue
            try:
                c = bytes([hi, lo]).decode("gbk")
            except UnicodeDecodeError:
                continue
            if "\u3400" <= c <= "\u9fff":
                out.append(c)
    return out


# ---------------------------------------------------------------- overrides

class Overrides:
    """overrides.txt: `kind | char | value | reason`, one entry per line."""

    KINDS = {"radical-form", "keep-modern", "modern-only", "add", "strokes", "row",
             "stroke-form", "element", "opening", "modern-opening", "pinyin", "leave-out"}

    def __init__(self, path):
        self.entries = collections.defaultdict(dict)
        self.count = collections.Counter()
        with open(path, encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                line = line.strip()
                if not line or line.startswith("#"):
                    continue
                parts = [p.strip() for p in line.split("|")]
                if len(parts) != 4 or not parts[3]:
                    die(f"overrides.txt:{number}: expected 'kind | char | value | reason'")
                kind, char, value, _reason = parts
                if kind not in self.KINDS or len(char) != 1:
                    die(f"overrides.txt:{number}: bad kind or character")
                if char in self.entries[kind]:
                    die(f"overrides.txt:{number}: {kind} {char} given twice")
                self.entries[kind][char] = value
                self.count[kind] += 1

    def __getitem__(self, kind):
        return self.entries[kind]


# ---------------------------------------------------------------- npm facts

def npm_facts(chars):
    """OpenCC first traditional candidate and pinyin-pro readings per char."""
    if not os.path.isdir(os.path.join(HERE, "node_modules", "opencc-js")):
        die("node_modules missing: run `npm ci` in tools/data")
    result = subprocess.run(["node", os.path.join(HERE, "readings.mjs")],
                            input="\n".join(chars) + "\n", capture_output=True,
                            text=True, encoding="utf-8", check=True)
    facts = {}
    for line in result.stdout.splitlines():
        c, trad, main, every = line.split("\t")
        facts[c] = (trad, main, every.split(",") if every else [])
    return facts


def toneless(reading):
    """A pinyin-pro reading with tone digit -> lower-case letters, ü as v."""
    r = re.sub(r"[0-9]$", "", reading.lower()).replace("ü", "v")
    return r if re.fullmatch(r"[a-z]+", r) else ""


def mandarin_toneless(value):
    first = value.split()[0]
    base = "".join(ch for ch in unicodedata.normalize("NFD", first)
                   if unicodedata.category(ch) != "Mn" or ch == "\u0308")
    base = unicodedata.normalize("NFC", base).replace("ü", "v").replace("u\u0308", "v")
    return base if re.fullmatch(r"[a-z]+", base) else ""


# ---------------------------------------------------------------- strokes

def parse_rs(value):
    rs = value.split()[0]
    radical, residual = rs.split(".")
    return int(radical.rstrip("'")), int(residual)


def numerology_strokes(c, form, U):
    """Kangxi radical strokes + residual of the traditional form."""
    if c in NUMERALS:
        return NUMERALS[c]
    rs = U["kRSKangXi"].get(form) or U["kRSUnicode"].get(form)
    if not rs:
        return None
    radical, residual = parse_rs(rs)
    return radical_strokes(radical) + residual


def modern_strokes(c, U):
    value = U["kTotalStrokes"].get(c)
    return int(value.split()[0]) if value else None


# ---------------------------------------------------------------- elements

# Middle Chinese initials in the romanisation of kTang, longest first.
TANG_INITIALS = ["djh", "dzh", "jrh", "chr", "shr", "dj", "tj", "jr", "jh", "sh", "zh", "nj",
                 "tz", "ts", "bh", "dh", "gh", "ng", "ch", "b", "p", "m", "d", "t", "n", "l",
                 "j", "s", "z", "g", "k", "q", "x", "h"]
TANG_ELEMENT = {
    **dict.fromkeys(["g", "k", "gh", "ng"], "木"),                       # velars
    **dict.fromkeys(["d", "t", "dh", "n", "dj", "tj", "djh", "l"], "火"),  # 端 知 来
    **dict.fromkeys(["b", "p", "bh", "m"], "水"),                        # labials
    **dict.fromkeys(["tz", "ts", "dzh", "s", "z", "j", "ch", "jh", "sh", "zh",
                     "jr", "chr", "jrh", "shr", "nj"], "金"),            # sibilants, 日
    **dict.fromkeys(["q", ""], "土"),                                    # 影 以
    "x": "水",                                                           # 晓, as 匣
}


def tang_element(value):
    reading = value.split()[0].lstrip("*")
    reading = "".join(ch for ch in unicodedata.normalize("NFD", reading)
                      if unicodedata.category(ch) != "Mn")
    if reading[:1] in "aeiouɑæɛəɔʌyw":
        return TANG_ELEMENT[""]
    for initial in TANG_INITIALS:
        if reading.startswith(initial):
            if initial == "h":
                # 云 (third division, medial i) is earth; 匣 is water.
                return "土" if reading[1:2] == "i" else "水"
            return TANG_ELEMENT[initial]
    return None


def cantonese_initial(value):
    if not value:
        return ""
    m = re.match(r"(gw|kw|ng|[bpmfdtnlgkhwzcsj])?", value.split()[0])
    return m.group(1) or ""


def mandarin_element(py, canto):
    ci = cantonese_initial(canto)
    if not py:
        return None
    if py[:2] == "zh":
        return "火"
    if py[:2] in ("ch", "sh"):
        return "金"
    i = py[0]
    if i in "bpmf":
        return "水"
    if i in "dtnl":
        return "火"
    if i in "rzcs":
        return "金"
    if i in "gk":
        return "木"
    if i == "h":
        return "水"
    if i in "jqx":
        if ci in ("z", "c", "s"):
            return "金"
        if ci in ("g", "k", "gw", "kw"):
            return "木"
        if ci == "h":
            return "木" if i == "q" else "水"
        return "土"
    if ci == "ng":
        return "木"
    if ci == "m":
        return "水"
    return "土"


def rule_element(c, py, U):
    rs = U["kRSUnicode"].get(c)
    if rs:
        radical, _ = parse_rs(rs)
        if radical in RADICAL_ELEMENT:
            return RADICAL_ELEMENT[radical], "radical"
    tang = U["kTang"].get(c)
    if tang:
        e = tang_element(tang)
        if e:
            return e, "tang"
    e = mandarin_element(py, U["kCantonese"].get(c))
    return (e, "mandarin") if e else (None, "none")


# ---------------------------------------------------------------- build

def build(outdir, report):
    U = load_unihan()
    ov = Overrides(os.path.join(HERE, "overrides.txt"))
    gb = gb2312_chars()
    gbset = set(gb)
    if len(gb) != 6763:
        die(f"GB2312 has {len(gb)} characters, expected 6763")

    radical_forms = set(ov["radical-form"])
    keep_modern = set(ov["keep-modern"])
    modern_only = set(ov["modern-only"])
    for c in radical_forms | keep_modern | modern_only:
        if c not in gbset:
            die(f"override character {c} is not in GB2312")

    # GBK characters outside GB2312 that given names use: those of the 2013
    # general standard table (levels one and two, and level three with a
    # name-favoured meaning radical), plus the listed additions.
    extension = []
    for c in gbk_han_chars():
        if c in gbset or c not in U["kTGH"]:
            continue
        serial = int(U["kTGH"][c].split(":")[1])
        radical, _ = parse_rs(U["kRSUnicode"][c])
        if (serial <= 6500 or radical in NAME_RADICALS) and c not in ov["leave-out"]:
            extension.append(c)
    for c in ov["add"]:
        if c in gbset or c in extension:
            die(f"add {c}: already covered")
        extension.append(c)

    listed = [c for c in gb if c not in radical_forms] + extension
    facts = npm_facts(gb + extension)

    # Primary readings: pinyin-pro's default, unless overridden; kMandarin
    # fills a gap. GB2312 only: the pinyin service knows nothing else.
    readings, choices = {}, []
    for c in gb:
        pp = toneless(facts[c][1])
        km = mandarin_toneless(U["kMandarin"][c]) if c in U["kMandarin"] else ""
        chosen = ov["pinyin"].get(c) or pp or km
        if pp and km and pp != km:
            choices.append((c, pp, km, chosen))
        if chosen:
            readings[c] = chosen
    # Extension characters get a reading for sorting only.
    sort_reading = dict(readings)
    for c in extension:
        sort_reading[c] = toneless(facts[c][1]) or mandarin_toneless(U["kMandarin"].get(c, ""))

    # Traditional map: OpenCC's first candidate, kept only when it is GBK.
    traditional = {}
    for c in gb + extension:
        t = facts[c][0]
        if len(t) == 1 and t != c:
            try:
                gbk_bytes(t)
            except UnicodeEncodeError:
                continue
            traditional[c] = t

    # Name-numerology strokes.
    strokes, problems = {}, []
    for c in listed:
        if c in modern_only:
            continue
        if c in ov["row"] or c in ov["strokes"]:
            strokes[c] = int(ov["row"].get(c) or ov["strokes"][c])
            continue
        form = ov["stroke-form"].get(c) or traditional.get(c, c)
        n = numerology_strokes(c, form, U)
        if n is None or not 1 <= n <= 30:
            problems.append(f"strokes {c} ({form}) = {n}")
            continue
        strokes[c] = n

    # Modern strokes: GB2312 less the radical forms, keeping some.
    modern = {}
    for c in gb:
        if c in radical_forms and c not in keep_modern:
            continue
        n = modern_strokes(c, U)
        if n is None:
            problems.append(f"modern {c} has no kTotalStrokes")
            continue
        modern[c] = n

    # Elements: overrides, then the rules.
    element_of, how = {}, collections.Counter()
    for c in listed:
        if c in ov["opening"] and c not in ov["element"]:
            element_of[c] = ov["opening"][c]
            how["opening"] += 1
            continue
        if c in ov["element"]:
            value = ov["element"][c]
            element_of[c] = "" if value == "空" else value
            how["override"] += 1
            continue
        e, source = rule_element(c, sort_reading.get(c, ""), U)
        if e is None:
            problems.append(f"element {c} undecided")
            continue
        element_of[c] = e
        how[source] += 1
    for c, value in ov["element"].items():
        if c not in element_of:
            die(f"element override for uncovered character {c}")
        if any(e not in ELEMENTS for e in value) and value != "空":
            die(f"element override {c}: bad value {value}")

    if problems:
        die("undecided characters:\n  " + "\n  ".join(problems))

    def order(c):
        return (modern.get(c, modern_strokes(c, U) or 99), sort_reading.get(c, ""), gbk_bytes(c))

    # Stroke lists: stated rows (`row` overrides) keep their stated order,
    # the rest follow by pinyin.
    stated_rows = collections.defaultdict(list)
    for c, n in ov["row"].items():
        stated_rows[int(n)].append(c)
    lists = collections.defaultdict(list)
    for c in listed:
        if c in strokes:
            lists[strokes[c]].append(c)
    stroke_lines = []
    for n in range(1, 31):
        row = lists[n]
        head = stated_rows[n]
        rest = sorted((c for c in row if c not in head),
                      key=lambda c: (sort_reading.get(c, ""), gbk_bytes(c)))
        chars = head + rest
        sep = "\u3000" if n == 1 else " "
        stroke_lines.append(sep.join(chars))

    # Element lists: the stated openings (`opening` overrides, in order) first.
    openings = {e: [] for e in ELEMENTS}
    for c, e in ov["opening"].items():
        if e not in element_of.get(c, ""):
            die(f"opening {c} is not in the {e} list")
        openings[e].append(c)
    element_lines = []
    for e in ELEMENTS:
        members = [c for c in listed if e in element_of.get(c, "")]
        head = openings[e]
        rest = sorted((c for c in members if c not in head), key=order)
        element_lines.append("".join(head + rest))

    # Modern table: the stated opening entries, then GBK order.
    modern_head = sorted(ov["modern-opening"], key=lambda c: int(ov["modern-opening"][c]))
    modern_order = list(modern_head) + sorted((c for c in modern if c not in modern_head),
                                              key=gbk_bytes)

    os.makedirs(outdir, exist_ok=True)

    def write(name, text):
        with open(os.path.join(outdir, name), "wb") as f:
            f.write(text.encode("gbk"))

    write("stroke_lists.gbk", "\n".join(stroke_lines) + "\n")
    write("modern_strokes.gbk", "".join(f"{c}{modern[c]}," for c in modern_order))
    write("element_lists.gbk", "\n".join(element_lines) + "\n")
    write("pinyin.gbk", "".join(f"{c}{readings[c]}," for c in sorted(readings, key=gbk_bytes)))
    write("traditional.gbk", "".join(c + traditional[c] for c in sorted(traditional, key=gbk_bytes)))

    if report:
        lines = []
        lines.append(f"stroke lists: {sum(len(lists[n]) for n in range(1, 31))} characters")
        lines.append("  per count: " + ", ".join(str(len(lists[n])) for n in range(1, 31)))
        lines.append(f"extension (GBK outside GB2312): {len(extension)}")
        lines.append(f"modern table: {len(modern)} entries, "
                     f"{len(''.join(f'{c}{modern[c]},' for c in modern).encode('gbk'))} bytes")
        lines.append(f"element lists: {len(element_of) - sum(1 for v in element_of.values() if not v)} "
                     "distinct characters; sizes " +
                     ", ".join(f"{e} {sum(1 for v in element_of.values() if e in v)}" for e in ELEMENTS))
        lines.append(f"element sources: {dict(how)}")
        lines.append(f"readings: {len(readings)}; pinyin-pro and kMandarin differ on {len(choices)}")
        lines.append(f"traditional map: {len(traditional)} pairs")
        lines.append(f"overrides: {dict(ov.count)}")
        lines.append("reading choices (char, pinyin-pro, kMandarin, chosen):")
        for c, pp, km, chosen in choices:
            lines.append(f"  {c} {pp} {km} {chosen}")
        with open(report, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def main():
    args = sys.argv[1:]
    report = None
    if "--report" in args:
        i = args.index("--report")
        report = args[i + 1]
        del args[i:i + 2]
    if len(args) != 1:
        die("usage: chars.py OUTDIR [--report FILE]")
    build(args[0], report)


if __name__ == "__main__":
    main()
