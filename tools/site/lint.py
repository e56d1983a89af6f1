#!/usr/bin/env python3
"""Content lint for the generated site: empty pages, placeholder text,
paragraphs repeated across pages, and the dream dictionary's lines.

Usage: lint.py [--root DIR]   (exit status 1 when a problem is found)
"""
import argparse
import collections
import html
import itertools
import os
import re
import sys
import urllib.parse

PAGE_DIRS = [
    "取名知识", "育儿知识", "育儿知识2", "新生儿知识", "新生儿护理", "母婴交流",
    "母婴喂养", "人工喂养", "潜能开发", "玩具知识", "经验杂谈", "name", "tutorials",
]
TOP_PAGES = ["index.htm", "search.htm", "news.htm", "about.htm"]
PLACEHOLDER = re.compile(
    r"TODO|TBD|FIXME|XXX|lorem|ipsum|待补充|待完善|待填写|此处填写|在此输入|占位|示例文本|省略若干",
    re.IGNORECASE)
# Paragraphs shorter than this are too short to call a copy.
MIN_DUP_LEN = 16
# Two pages sharing this share of the shorter page's 8-character runs are
# near-duplicates (reworded copies); distinct articles stay far below it.
NEAR_DUP_SHARE = 0.5
SHINGLE = 8
# Article text of a page (tags stripped) must reach this many characters.
MIN_PAGE_CHARS = 100
PARA = re.compile(r"<p( class=\"([^\"]*)\")?[^>]*>(.*?)</p>", re.S)
ARTICLE = re.compile(r"<article>(.*?)</article>", re.S)
TAG = re.compile(r"<[^>]+>")
IMG = re.compile(r'<img [^>]*src="([^"]+)"')


def text_of(fragment):
    return html.unescape(TAG.sub("", fragment)).strip()


def pages(root):
    www = os.path.join(root, "site", "www")
    for d in PAGE_DIRS:
        base = os.path.join(www, d)
        for dirpath, _, files in os.walk(base):
            for f in sorted(files):
                if f.endswith(".htm"):
                    yield os.path.relpath(os.path.join(dirpath, f), www).replace(os.sep, "/")
    for f in TOP_PAGES:
        if os.path.exists(os.path.join(www, f)):
            yield f


def lint(root):
    www = os.path.join(root, "site", "www")
    problems = []
    seen = {}
    shingles = {}
    for rel in pages(root):
        with open(os.path.join(www, rel), "rb") as f:
            raw = f.read()
        try:
            doc = raw.decode("gbk")
        except UnicodeDecodeError:
            problems.append(f"{rel}: not GBK text")
            continue
        if '<meta charset="gbk">' not in doc:
            problems.append(f"{rel}: no GBK charset declaration")
        m = ARTICLE.search(doc)
        body = m.group(1) if m else ""
        if len(re.sub(r"\s", "", text_of(body))) < MIN_PAGE_CHARS and rel not in ("search.htm",):
            problems.append(f"{rel}: empty or nearly empty page")
        for src in IMG.findall(doc):
            # Pictures are local files beside the page; a missing one is a broken page.
            target = os.path.normpath(os.path.join(os.path.dirname(os.path.join(www, rel)),
                                                   urllib.parse.unquote(html.unescape(src))))
            if "://" in src or not os.path.isfile(target):
                problems.append(f"{rel}: picture {src} is missing")
        if PLACEHOLDER.search(text_of(doc)):
            problems.append(f"{rel}: placeholder text '{PLACEHOLDER.search(text_of(doc)).group(0)}'")
        own = []
        for pm in PARA.finditer(body):
            if pm.group(2) == "shared":
                continue  # the week's stage note, shown on each day of that week on purpose
            para = re.sub(r"\s", "", text_of(pm.group(3)))
            own.append(para)
            if len(para) < MIN_DUP_LEN:
                continue
            if para in seen and seen[para] != rel:
                problems.append(f"{rel}: paragraph also in {seen[para]}: {para[:30]}…")
            elif para in seen:
                problems.append(f"{rel}: paragraph repeated within the page: {para[:30]}…")
            else:
                seen[para] = rel
        text = "".join(own)
        shingles[rel] = {text[i:i + SHINGLE] for i in range(len(text) - SHINGLE + 1)}
    problems += near_duplicates(shingles)
    problems += lint_dreams(os.path.join(www, "dream", "dreams.gbk"))
    return problems


def near_duplicates(shingles):
    index = collections.defaultdict(list)
    for rel, grams in shingles.items():
        for g in grams:
            index[g].append(rel)
    shared = collections.Counter()
    for rels in index.values():
        if 1 < len(rels) <= 50:  # very common runs say nothing about copying
            for pair in itertools.combinations(sorted(rels), 2):
                shared[pair] += 1
    problems = []
    for (a, b), n in sorted(shared.items()):
        smaller = min(len(shingles[a]), len(shingles[b]))
        if smaller and n / smaller >= NEAR_DUP_SHARE:
            problems.append(f"{b}: near-duplicate of {a} ({n * 100 // smaller}% shared)")
    return problems


def lint_dreams(path):
    problems = []
    if not os.path.exists(path):
        return [f"{path}: missing"]
    with open(path, "rb") as f:
        text = f.read().decode("gbk")
    seen = {}
    for n, line in enumerate(text.split("\n"), start=1):
        if not line:
            continue
        key, sep, value = line.partition("\t")
        if not sep or not key or not value:
            problems.append(f"dreams.gbk:{n}: not 'keyword<TAB>text'")
            continue
        if PLACEHOLDER.search(value):
            problems.append(f"dreams.gbk:{n}: placeholder text")
        sentences = [s for s in re.split(r"[。！？]", value) if s.strip()]
        if not 2 <= len(sentences) <= 5:
            problems.append(f"dreams.gbk:{n}: {key}: {len(sentences)} sentences")
        if value in seen:
            problems.append(f"dreams.gbk:{n}: {key}: same text as {seen[value]}")
        seen[value] = key
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--root", default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")))
    args = ap.parse_args()
    problems = lint(args.root)
    for p in problems:
        print(p, file=sys.stderr)
    print(f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
