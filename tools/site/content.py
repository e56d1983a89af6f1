"""Reads the readable sources of the site (UTF-8 text, see site/content/README.md)."""
import os
import re
from dataclasses import dataclass, field

# Article counts per header of the parenting tree, fixed by the program's tree.
CATEGORY_COUNTS = [13, 125, 52, 34, 32, 20, 38, 12, 61]
DAYS = 365
MIN_NAMING = 30
MIN_SURNAMES = 120


class SourceError(Exception):
    pass


# In draft mode, missing volume (counts) is reported instead of stopping the
# build, so that partial content can be previewed.
DRAFT = False
WARNINGS = []


def need(ok, message):
    if ok:
        return
    if not DRAFT:
        raise SourceError(message)
    WARNINGS.append(message)


def _lines(path):
    if DRAFT and not os.path.exists(path):
        WARNINGS.append(f"{path}: missing")
        return
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, start=1):
            line = line.rstrip("\n").rstrip()
            if line.startswith("//"):
                continue
            yield n, line


def parse_blocks(path, line_paras=False):
    """Splits a file into (heading, [paragraph]) blocks at lines '# heading'.
    Paragraphs are separated by blank lines; lines of one paragraph are joined
    without a blank (Chinese text). Text before the first heading is returned
    as the block with heading None. With line_paras every line is a paragraph."""
    blocks = [[None, [], []]]
    for _, line in _lines(path):
        if line.startswith("# "):
            blocks.append([line[2:].strip(), [], []])
            continue
        cur = blocks[-1]
        if line.strip() and line_paras:
            cur[1].append(line.strip())
        elif line.strip():
            cur[2].append(line.strip())
        elif cur[2]:
            cur[1].append("".join(cur[2]))
            cur[2] = []
    result = []
    for head, paras, pending in blocks:
        if pending:
            paras.append("".join(pending))
        result.append((head, paras))
    return result


@dataclass
class Day:
    week: int
    stage: str
    topic: str
    tip: list


@dataclass
class Category:
    header: str
    folder: str
    articles: list


@dataclass
class Surname:
    name: str
    origin: list = field(default_factory=list)
    people: list = field(default_factory=list)
    spread: list = field(default_factory=list)
    tips: list = field(default_factory=list)


@dataclass
class Tutorial:
    title: str
    intro: list
    steps: list


@dataclass
class Content:
    naming: list
    daily: list
    categories: list
    surnames: list
    surname_intro: list
    dream_keywords: list
    dream_extra: list
    dreams: list
    news: list
    about: tuple
    tutorials: list
    tutorials_intro: list


def _articles(path, line_paras=False):
    blocks = parse_blocks(path, line_paras)
    arts = [(h, p) for h, p in blocks[1:]]
    for h, p in arts:
        if not p:
            raise SourceError(f"{path}: article '{h}' has no text")
    return blocks[0][1], arts


def load_naming(base):
    _, arts = _articles(os.path.join(base, "naming.txt"))
    need(len(arts) >= MIN_NAMING, f"naming.txt: {len(arts)} articles, need at least {MIN_NAMING}")
    return arts


def load_daily(base):
    path = os.path.join(base, "daily.txt")
    days, week, stage = [], 0, None
    for n, line in _lines(path):
        if not line.strip():
            continue
        if line.startswith("= "):
            week += 1
            stage = line[2:].strip()
            continue
        if stage is None or "｜" not in line:
            raise SourceError(f"{path}:{n}: expected '= stage' or 'topic｜tip'")
        topic, tip = line.split("｜", 1)
        days.append(Day(week, stage, topic.strip(), [p.strip() for p in tip.split(" / ") if p.strip()]))
    need(len(days) == DAYS, f"{path}: {len(days)} days, need {DAYS}")
    return days


def load_categories(base):
    folder = os.path.join(base, "knowledge")
    cats = []
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".txt"):
            continue
        path = os.path.join(folder, name)
        head, arts = _articles(path)
        meta = dict(p.split("：", 1) for p in head if "：" in p)
        if "标题" not in meta or "目录" not in meta:
            raise SourceError(f"{path}: needs '标题：' and '目录：' before the first article")
        cats.append(Category(meta["标题"], meta["目录"], arts))
    counts = [len(c.articles) for c in cats]
    detail = ", ".join(f"{c.header} {len(c.articles)}" for c in cats)
    need(counts == CATEGORY_COUNTS, f"knowledge: counts {counts} ({detail}), need {CATEGORY_COUNTS}")
    return cats


SURNAME_FIELDS = {"源": "origin", "人": "people", "布": "spread", "名": "tips"}


def load_surnames(base):
    path = os.path.join(base, "surnames.txt")
    blocks = parse_blocks(path, line_paras=True)
    result = []
    for head, paras in blocks[1:]:
        s = Surname(head)
        for p in paras:
            key, _, text = p.partition("：")
            if key not in SURNAME_FIELDS or not text:
                raise SourceError(f"{path}: {head}: paragraph must start with 源：/人：/布：/名：")
            getattr(s, SURNAME_FIELDS[key]).append(text)
        for key, attr in SURNAME_FIELDS.items():
            if not getattr(s, attr):
                raise SourceError(f"{path}: {head}: missing '{key}：'")
        result.append(s)
    names = [s.name for s in result]
    if len(set(names)) != len(names):
        raise SourceError(f"{path}: a surname occurs twice")
    if any(" " in n or not n for n in names):
        raise SourceError(f"{path}: bad surname")
    need(len(result) >= MIN_SURNAMES, f"{path}: {len(result)} surnames, need at least {MIN_SURNAMES}")
    return blocks[0][1], result


def load_surname_lists(base):
    """The surnames the site must cover: the published ranking
    (rank, surname, people) and the two-character surnames (surname, people,
    source). Returns (ranked, compound) as lists of names."""
    ranked, compound = [], []
    path = os.path.join(base, "surname_ranking.tsv")
    for n, line in _lines(path):
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != 3 or not cells[0].isdigit() or not cells[2].isdigit():
            raise SourceError(f"{path}:{n}: expected 'rank<TAB>surname<TAB>people'")
        if int(cells[0]) != len(ranked) + 1:
            raise SourceError(f"{path}:{n}: rank {cells[0]} out of order")
        ranked.append(cells[1])
    path = os.path.join(base, "compound_surnames.tsv")
    for n, line in _lines(path):
        if not line.strip():
            continue
        cells = line.split("\t")
        if len(cells) != 3 or len(cells[0]) != 2 or not cells[1].isdigit():
            raise SourceError(f"{path}:{n}: expected 'surname<TAB>people<TAB>source'")
        compound.append(cells[0])
    return ranked, compound


def check_surname_coverage(surnames, ranked, compound):
    have = {s.name for s in surnames}
    missing = [n for n in ranked + compound if n not in have]
    need(not missing, f"surnames.txt: {len(missing)} listed surnames have no page: {''.join(missing[:40])}")


DREAM_CATEGORIES = ["人物", "情爱", "生活", "物品", "身体", "动植物", "鬼神", "建筑", "自然"]
WORD_JOINER = "、"


def check_dream_items(tree, extra):
    """The vocabulary rules for the items the site adds: each sits in one of
    the window's categories, is one blank-free text of words joined by '、'
    (none empty, none a category name), and none of its words is already a
    word of another item, so that each word leads to its own interpretation."""
    names = [c for c, _ in tree]
    if names != DREAM_CATEGORIES:
        raise SourceError(f"dream_keywords.txt: the tree's categories must be {DREAM_CATEGORIES}, not {names}")
    owner = {}
    for _, items in tree:
        for item in items:
            for word in item.split(WORD_JOINER):
                owner.setdefault(word, item)
    for cat, items in extra:
        if cat not in DREAM_CATEGORIES:
            raise SourceError(f"dream_keywords.txt: '+{cat}' is not a category of the tree")
        for item in items:
            words = item.split(WORD_JOINER)
            if any(not w for w in words):
                raise SourceError(f"dream_keywords.txt: '{item}' has an empty word")
            for w in words:
                if w in DREAM_CATEGORIES:
                    raise SourceError(f"dream_keywords.txt: '{item}': '{w}' is a category name")
                if w in owner and owner[w] != item:
                    raise SourceError(f"dream_keywords.txt: '{item}': '{w}' is already a word of '{owner[w]}'")
                if w in owner:
                    raise SourceError(f"dream_keywords.txt: '{item}' occurs twice")
            for w in words:
                owner[w] = item


def load_dreams(base):
    """The window's tree (category, items), the items the site adds to its
    categories, and the interpretation of every distinct item, tree first."""
    kw_path = os.path.join(base, "dream_keywords.txt")
    tree, extra = [], []
    for n, line in _lines(kw_path):
        if not line.strip():
            continue
        cat, sep, text = line.partition("\t")
        if not sep:
            raise SourceError(f"{kw_path}:{n}: expected 'category<TAB>items'")
        items = [k for k in text.split(" ") if k]
        if cat.startswith("+"):
            extra.append((cat[1:], items))
        else:
            tree.append((cat, items))
    check_dream_items(tree, extra)
    order = []
    for _, items in tree + extra:
        for k in items:
            if k not in order:
                order.append(k)
    path = os.path.join(base, "dreams.tsv")
    texts = {}
    for n, line in _lines(path):
        if not line.strip():
            continue
        k, sep, v = line.partition("\t")
        if not sep or not v.strip():
            raise SourceError(f"{path}:{n}: expected 'keyword<TAB>text'")
        if k in texts:
            raise SourceError(f"{path}:{n}: '{k}' occurs twice")
        texts[k] = v.strip()
    missing = [k for k in order if k not in texts]
    unknown = [k for k in texts if k not in order]
    need(not unknown, f"{path}: not in dream_keywords.txt {unknown}")
    need(not missing, f"{path}: {len(missing)} keywords without text, e.g. {missing[:10]}")
    return tree, extra, [(k, texts[k]) for k in order if k in texts]


def load_news(base):
    _, arts = _articles(os.path.join(base, "news.txt"))
    news = []
    for h, p in arts:
        date, _, title = h.partition("｜")
        if not re.fullmatch(r"\d{4}-\d{2}-\d{2}", date) or not title:
            raise SourceError(f"news.txt: heading must be 'YYYY-MM-DD｜title': {h}")
        news.append((date, title, p))
    return news


def load_tutorials(base):
    intro_all, arts = _articles(os.path.join(base, "tutorials.txt"), line_paras=True)
    result = []
    for h, paras in arts:
        intro, steps = [], []
        for p in paras:
            if p.startswith("- "):
                parts = [x.strip() for x in p[2:].split("｜")]
                if len(parts) == 1:
                    steps.append((parts[0], None, None))
                elif len(parts) == 3:
                    steps.append(tuple(parts))
                else:
                    raise SourceError(f"tutorials.txt: step must be '- text' or '- text｜image｜caption': {p}")
            else:
                intro.append(p)
        result.append(Tutorial(h, intro, steps))
    return intro_all, result


def load(base):
    arts = _articles(os.path.join(base, "about.txt"))[1]
    need(bool(arts), "about.txt: no article")
    about = arts[0] if arts else ("关于我们", [])
    intro, surnames = load_surnames(base)
    check_surname_coverage(surnames, *load_surname_lists(base))
    keywords, extra, dreams = load_dreams(base)
    tutorials_intro, tutorials = load_tutorials(base)
    return Content(
        naming=load_naming(base), daily=load_daily(base), categories=load_categories(base),
        surnames=surnames, surname_intro=intro, dream_keywords=keywords, dream_extra=extra, dreams=dreams,
        news=load_news(base), about=about, tutorials=tutorials,
        tutorials_intro=tutorials_intro)
