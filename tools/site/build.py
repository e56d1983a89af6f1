#!/usr/bin/env python3
"""Renders the readable sources in site/content into the GBK pages of site/www
and the two title tables the desktop program embeds.

Usage: build.py [--check] [--root DIR]
  --check  build in memory and fail if any committed output differs.
The build is deterministic: the same sources always give the same bytes.
"""
import argparse
import html
import os
import re
import sys
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import content  # noqa: E402
import lint  # noqa: E402

SITE_NAME = "朗禾取名"

# Output folders owned by this builder; stale pages in them are removed.
OWNED_DIRS = [
    "取名知识", "育儿知识", "育儿知识2", "新生儿知识", "新生儿护理", "母婴交流",
    "母婴喂养", "人工喂养", "潜能开发", "玩具知识", "经验杂谈", "name", "tutorials",
]


def href(path):
    """Percent-encodes a site-relative link as UTF-8 so browsers and the
    server agree on it whatever the page encoding is."""
    return urllib.parse.quote(path, safe="/.?=&#-_~")


def esc(text):
    return html.escape(text, quote=True)


def paragraphs_html(paras, cls=None):
    attr = f' class="{cls}"' if cls else ""
    return "\n".join(f"<p{attr}>{esc(p)}</p>" for p in paras)


def page(title, body, depth, crumbs=()):
    """A full page; depth is the number of folders below the site root."""
    up = "../" * depth
    nav = [("取名知识", "取名知识/-9.htm"), ("育儿知识", "育儿知识/1.htm"),
           ("姓氏起源", "index.htm"), ("新闻", "news.htm"), ("教程", "tutorials/index.htm"),
           ("关于我们", "about.htm")]
    nav_html = " ".join(f'<a href="{href(up + p)}">{esc(t)}</a>' for t, p in nav)
    crumb_html = ""
    if crumbs:
        parts = [f'<a href="{href(up + p)}">{esc(t)}</a>' if p else esc(t) for t, p in crumbs]
        crumb_html = f'<div class="crumbs">{" &rsaquo; ".join(parts)}</div>\n'
    return (
        "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"gbk\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
        f"<title>{esc(title)} - {SITE_NAME}</title>\n"
        f"<link rel=\"stylesheet\" href=\"{up}style.css\">\n</head>\n<body>\n"
        f"<header class=\"top\"><a class=\"brand\" href=\"{href(up + 'news.htm')}\">{SITE_NAME}</a>"
        f"<nav>{nav_html}</nav></header>\n<main>\n{crumb_html}{body}\n</main>\n"
        f"<footer>&copy; {SITE_NAME} · 为宝宝取一个好名字</footer>\n</body>\n</html>\n"
    )


def pager(prev_link, next_link):
    items = []
    if prev_link:
        items.append(f'<a class="prev" href="{href(prev_link[1])}">&larr; {esc(prev_link[0])}</a>')
    if next_link:
        items.append(f'<a class="next" href="{href(next_link[1])}">{esc(next_link[0])} &rarr;</a>')
    return f'<div class="pager">{"".join(items)}</div>' if items else ""


def article_body(title, paras, prev_link=None, next_link=None, kicker=None):
    k = f'<div class="kicker">{esc(kicker)}</div>\n' if kicker else ""
    return (f'<article>\n{k}<h1>{esc(title)}</h1>\n{paragraphs_html(paras)}\n</article>\n'
            + pager(prev_link, next_link))


def build_naming(c, out):
    arts = c.naming
    for r, (title, paras) in enumerate(arts):
        n = r - 9
        prev_link = (arts[r - 1][0], f"{n - 1}.htm") if r > 0 else None
        next_link = (arts[r + 1][0], f"{n + 1}.htm") if r + 1 < len(arts) else None
        body = article_body(title, paras, prev_link, next_link, kicker="取名知识")
        out[f"site/www/取名知识/{n}.htm"] = page(title, body, 1, [("取名知识", "取名知识/-9.htm"), (title, None)])
    out["data/tables/article_titles.gbk"] = "".join(t + "\n" for t, _ in arts)


def build_daily(c, out):
    days = c.daily
    for i, d in enumerate(days, start=1):
        stage = (f'<section class="stage"><h2>第{d.week}周的宝宝</h2>\n'
                 f'{paragraphs_html([d.stage], "shared")}\n</section>\n')
        prev_link = (f"第{i - 1}天", f"{i - 1}.htm") if i > 1 else None
        next_link = (f"第{i + 1}天", f"{i + 1}.htm") if i < len(days) else None
        title = f"育儿知识天天读 - 第{i}天"
        body = (f'<article>\n<div class="kicker">{esc(title)}</div>\n<h1>{esc(d.topic)}</h1>\n'
                f'{paragraphs_html(d.tip)}\n{stage}</article>\n' + pager(prev_link, next_link))
        out[f"site/www/育儿知识/{i}.htm"] = page(f"{title}：{d.topic}", body, 1,
                                              [("育儿知识天天读", "育儿知识/1.htm"), (f"第{i}天", None)])


def build_categories(c, out):
    tree = []
    tree.append("#育儿知识天天读")
    for cat in c.categories:
        tree.append("#" + cat.header)
        arts = cat.articles
        for i, (title, paras) in enumerate(arts, start=1):
            tree.append(title)
            prev_link = (arts[i - 2][0], f"{i - 1}.htm") if i > 1 else None
            next_link = (arts[i][0], f"{i + 1}.htm") if i < len(arts) else None
            body = article_body(title, paras, prev_link, next_link, kicker=cat.header)
            out[f"site/www/{cat.folder}/{i}.htm"] = page(
                title, body, 1, [(cat.header, f"{cat.folder}/1.htm"), (title, None)])
    out["data/tables/knowledge_tree.gbk"] = "".join(line + "\n" for line in tree)


def surname_link(name, up=""):
    return f'<a href="{href(up + "name/" + name + ".htm")}">{esc(name)}</a>'


def build_surnames(c, out):
    names = [s.name for s in c.surnames]
    out["site/www/surnames.txt"] = " ".join(names)
    for s in c.surnames:
        sections = [("姓氏源流", s.origin), ("历史名人", s.people), ("分布情况", s.spread), ("取名建议", s.tips)]
        body = f'<article>\n<div class="kicker">姓氏起源</div>\n<h1>{esc(s.name)}姓</h1>\n'
        for head, paras in sections:
            body += f"<h2>{head}</h2>\n{paragraphs_html(paras)}\n"
        body += (f'</article>\n<p class="more"><a href="../index.htm">查看所有姓氏</a> · '
                 f'<a href="../search.htm">查找姓氏</a></p>')
        out[f"site/www/name/{s.name}.htm"] = page(f"{s.name}姓的起源", body, 1,
                                              [("姓氏起源", "index.htm"), (f"{s.name}姓", None)])
    grid = " ".join(surname_link(n) for n in names)
    intro = paragraphs_html(c.surname_intro)
    body = (f'<article>\n<h1>姓氏起源</h1>\n{intro}\n'
            f'<form class="find" action="search.htm" method="get"><label>姓：<input name="name" size="6"></label>'
            f'<button type="submit">查找</button></form>\n'
            f'<div class="surnames">{grid}</div>\n</article>')
    out["site/www/index.htm"] = page("姓氏起源", body, 0)
    # The search page looks the typed name up in the list and forwards to its
    # page; the query arrives GBK percent-encoded from the program.
    js_names = ",".join('"' + n + '"' for n in names)
    script = (
        "<script>\n(function(){\n"
        f"var names=[{js_names}];\n"
        "var m=/[?&]name=([^&#]*)/.exec(location.search);\n"
        "var out=document.getElementById('result');\n"
        "if(!m||!m[1]){return;}\n"
        "var raw=m[1].replace(/\\+/g,'%20'),bytes=[];\n"
        "for(var i=0;i<raw.length;i++){var ch=raw.charAt(i);\n"
        " if(ch==='%'&&/^[0-9a-fA-F]{2}$/.test(raw.substr(i+1,2))){bytes.push(parseInt(raw.substr(i+1,2),16));i+=2;}\n"
        " else{bytes.push(ch.charCodeAt(0)&255);}}\n"
        "var arr=new Uint8Array(bytes),name='',found='';\n"
        "['gbk','utf-8'].forEach(function(enc){var t;\n"
        " try{t=new TextDecoder(enc,{fatal:true}).decode(arr).replace(/^\\s+|\\s+$/g,'');}catch(e){return;}\n"
        " if(!name){name=t;}if(!found&&names.indexOf(t)>=0){found=t;}});\n"
        "if(found){location.replace('name/'+encodeURIComponent(found)+'.htm');return;}\n"
        "out.textContent='没有找到“'+name+'”姓的介绍，请从下面的姓氏中选择。';\n"
        "out.className='notice';\n"
        "})();\n</script>"
    )
    body = (f'<article>\n<h1>查找姓氏</h1>\n<p id="result">请输入要查找的姓氏。</p>\n'
            f'<form class="find" action="search.htm" method="get"><label>姓：<input name="name" size="6"></label>'
            f'<button type="submit">查找</button></form>\n'
            f'<div class="surnames">{grid}</div>\n</article>\n{script}')
    out["site/www/search.htm"] = page("查找姓氏", body, 0)


def build_dreams(c, out):
    out["site/www/dream/dreams.gbk"] = "".join(f"{k}\t{v}\n" for k, v in c.dreams)


def build_misc(c, out):
    body = '<article>\n<h1>新闻动态</h1>\n'
    for date, title, paras in c.news:
        body += f'<section class="news"><h2>{esc(title)}</h2><div class="date">{esc(date)}</div>\n{paragraphs_html(paras)}\n</section>\n'
    body += "</article>"
    out["site/www/news.htm"] = page("新闻动态", body, 0)
    title, paras = c.about
    out["site/www/about.htm"] = page(title, article_body(title, paras), 0)
    items = []
    for i, t in enumerate(c.tutorials, start=1):
        steps = ""
        for n, (text, img, alt) in enumerate(t.steps, start=1):
            fig = (f'<figure><img src="img/{href(img)}" alt="{esc(alt)}" loading="lazy">'
                   f"<figcaption>{esc(alt)}</figcaption></figure>") if img else ""
            steps += f"<li><p>{esc(text)}</p>{fig}</li>\n"
        # The clip of each tutorial is made from the screenshots by make_videos.py.
        video = (f'<video src="video/{i}.webm" controls autoplay muted playsinline '
                 f'title="{esc(t.title)}"></video>\n')
        body = (f'<article>\n<div class="kicker">使用教程</div>\n<h1>{esc(t.title)}</h1>\n{video}'
                f'{paragraphs_html(t.intro)}\n<ol class="steps">\n{steps}</ol>\n</article>')
        out[f"site/www/tutorials/{i}.htm"] = page(t.title, body, 1, [("使用教程", "tutorials/index.htm"), (t.title, None)])
        items.append(f'<li><a href="{i}.htm">{esc(t.title)}</a></li>')
    body = ('<article>\n<h1>使用教程</h1>\n' + paragraphs_html(c.tutorials_intro)
            + '\n<ul class="list">\n' + "\n".join(items) + "\n</ul>\n</article>")
    out["site/www/tutorials/index.htm"] = page("使用教程", body, 1)
    with open(os.path.join(HERE, "style.css"), encoding="utf-8") as f:
        out["site/www/style.css"] = f.read()


def check_tutorial_pictures(c, root):
    """Every picture a tutorial step names must be in site/www/tutorials/img."""
    folder = os.path.join(root, "site", "www", "tutorials", "img")
    missing = [img for t in c.tutorials for _, img, _ in t.steps
               if img and not os.path.isfile(os.path.join(folder, img))]
    content.need(not missing, f"tutorials.txt: pictures missing from site/www/tutorials/img: {', '.join(missing)}")


def build(root):
    c = content.load(os.path.join(root, "site", "content"))
    check_tutorial_pictures(c, root)
    out = {}
    build_naming(c, out)
    build_daily(c, out)
    build_categories(c, out)
    build_surnames(c, out)
    build_dreams(c, out)
    build_misc(c, out)
    # GBK everywhere; an unencodable character is a source error worth stopping for.
    encoded = {}
    for path, text in out.items():
        try:
            encoded[path] = text.encode("gbk")
        except UnicodeEncodeError as e:
            bad = text[e.start:e.end]
            raise SystemExit(f"{path}: character {bad!r} has no GBK form")
    return encoded


def stale_files(root, encoded):
    for d in OWNED_DIRS:
        base = os.path.join(root, "site", "www", d)
        for dirpath, _, files in os.walk(base):
            for f in files:
                rel = os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/")
                if rel.endswith(".htm") and rel not in encoded:
                    yield rel


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--draft", action="store_true", help="build incomplete content, reporting what is missing")
    ap.add_argument("--root", default=os.path.normpath(os.path.join(HERE, "..", "..")))
    args = ap.parse_args()
    content.DRAFT = args.draft
    try:
        encoded = build(args.root)
    except content.SourceError as e:
        print(f"error: {e}", file=sys.stderr)
        return 1
    for w in content.WARNINGS:
        print(f"draft: {w}", file=sys.stderr)
    changed = []
    for path, data in sorted(encoded.items()):
        full = os.path.join(args.root, path)
        try:
            with open(full, "rb") as f:
                same = f.read() == data
        except FileNotFoundError:
            same = False
        if same:
            continue
        changed.append(path)
        if not args.check:
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "wb") as f:
                f.write(data)
    stale = list(stale_files(args.root, encoded))
    if args.check:
        for p in changed + stale:
            print(f"out of date: {p}", file=sys.stderr)
        if changed or stale:
            return 1
    else:
        for p in stale:
            os.remove(os.path.join(args.root, p))
        print(f"{len(encoded)} files, {len(changed)} written, {len(stale)} removed")
    problems = lint.lint(args.root)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
