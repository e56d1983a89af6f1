"""Tests of the content lint and of the built site.

Run: python3 -m unittest discover -s tools/site -p "test_*.py"
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)
import build  # noqa: E402
import content  # noqa: E402
import lint  # noqa: E402

PAGE = ('<!DOCTYPE html><html><head><meta charset="gbk"></head><body><main>'
        '<article><h1>{title}</h1>{body}</article></main></body></html>')
FILLER = "新生儿的睡眠时间很长，每天要睡十几个小时，醒来多半是因为饿了。"


class LintTest(unittest.TestCase):
    """Small fixture sites, each with one fault the lint must report."""

    def site(self, pages, dreams="父母\t梦见父母，表示挂念亲人。若父母微笑，预示家中和睦。\n"):
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        www = os.path.join(tmp.name, "site", "www")
        for rel, (title, paras) in pages.items():
            path = os.path.join(www, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            # A paragraph is a text, or (text, class).
            body = "".join(f'<p class="{p[1]}">{p[0]}</p>' if isinstance(p, tuple) else f"<p>{p}</p>"
                           for p in paras)
            with open(path, "wb") as f:
                f.write(PAGE.format(title=title, body=body).encode("gbk"))
        os.makedirs(os.path.join(www, "dream"), exist_ok=True)
        with open(os.path.join(www, "dream", "dreams.gbk"), "wb") as f:
            f.write(dreams.encode("gbk"))
        return lint.lint(tmp.name)

    def distinct(self, n):
        # Articles that share no 8-character run with each other.
        words = "甲乙丙丁戊己庚辛壬癸子丑寅卯辰巳午未申酉戌亥"
        return [("".join(words[(i * 7 + k * (i + 3)) % len(words)] for k in range(160))) for i in range(n)]

    def test_clean_site_passes(self):
        a, b = self.distinct(2)
        self.assertEqual(self.site({"取名知识/1.htm": ("一", [a]), "育儿知识/1.htm": ("二", [b])}), [])

    def test_faults_are_reported(self):
        a, b = self.distinct(2)
        cases = {
            "empty page": ({"新生儿知识/1.htm": ("空", ["太短"])}, "empty"),
            "placeholder": ({"新生儿知识/1.htm": ("占", [a + "此处待补充"])}, "placeholder"),
            "ascii placeholder": ({"name/王.htm": ("王", [a + "TODO"])}, "placeholder"),
            "same paragraph on two pages": (
                {"新生儿知识/1.htm": ("一", [a, FILLER]), "母婴交流/2.htm": ("二", [b, FILLER])}, "also in"),
            "missing picture": ({"tutorials/1.htm": ("图", [a + '<img src="img/none.png" alt="">'])}, "picture"),
            "reworded copy": (
                {"新生儿知识/1.htm": ("一", [a]), "经验杂谈/9.htm": ("二", [a[:150] + "不同的结尾句子"])},
                "near-duplicate"),
        }
        for name, (pages, marker) in cases.items():
            with self.subTest(name):
                problems = self.site(pages)
                self.assertTrue(any(marker in p for p in problems), problems)

    def test_shared_stage_note_is_not_a_copy(self):
        a, b = self.distinct(2)
        note = FILLER * 2
        shared = {"育儿知识/1.htm": ("一", [a, (note, "shared")]), "育儿知识/2.htm": ("二", [b, (note, "shared")])}
        self.assertEqual(self.site(shared), [])
        plain = {"育儿知识/1.htm": ("一", [a, note]), "育儿知识/2.htm": ("二", [b, note])}
        self.assertTrue(any("also in" in p for p in self.site(plain)))

    def test_dream_lines(self):
        a, = self.distinct(1)
        pages = {"取名知识/1.htm": ("一", [a])}
        cases = {
            "no tab": "父母 梦见父母。预示和睦。\n",
            "one sentence": "父母\t梦见父母预示和睦。\n",
            "same text twice": "父母\t梦见亲人。预示和睦。\n朋友\t梦见亲人。预示和睦。\n",
        }
        for name, dreams in cases.items():
            with self.subTest(name):
                self.assertTrue(any("dreams.gbk" in p for p in self.site(pages, dreams)))


class SourceRulesTest(unittest.TestCase):
    """Rules the builder enforces on the sources, over small fixtures."""

    def test_added_dream_items_follow_the_tree_rules(self):
        tree = [(c, ["牙齿、拔牙", "猫"]) for c in content.DREAM_CATEGORIES]
        content.check_dream_items(tree, [("身体", ["掉牙、牙齿脱落"]), ("自然", ["下雨"])])
        cases = {
            "unknown category": ([("动物", ["鹿"])], "not a category"),
            "empty word": ([("身体", ["掉牙、"])], "empty word"),
            "word of a tree item": ([("身体", ["牙齿、门牙"])], "already a word"),
            "word of another added item": ([("身体", ["掉牙"]), ("生活", ["掉牙、缺牙"])], "already a word"),
            "item twice": ([("身体", ["掉牙"]), ("生活", ["掉牙"])], "twice"),
            "category name": ([("生活", ["生活、日子"])], "category name"),
        }
        for name, (extra, message) in cases.items():
            with self.subTest(name), self.assertRaisesRegex(content.SourceError, message):
                content.check_dream_items(tree, extra)
        with self.assertRaisesRegex(content.SourceError, "categories"):
            content.check_dream_items(tree[1:], [])

    def test_a_missing_tutorial_picture_stops_the_build(self):
        content.DRAFT = False
        tmp = tempfile.TemporaryDirectory()
        self.addCleanup(tmp.cleanup)
        img = os.path.join(tmp.name, "site", "www", "tutorials", "img")
        os.makedirs(img)
        open(os.path.join(img, "home.png"), "wb").close()
        steps = [("第一步", "home.png", "首页"), ("第二步", None, None)]
        c = types.SimpleNamespace(tutorials=[content.Tutorial("教程", [], steps)])
        build.check_tutorial_pictures(c, tmp.name)
        steps.append(("第三步", "naming-page.png", "取名"))
        with self.assertRaisesRegex(content.SourceError, "naming-page.png"):
            build.check_tutorial_pictures(c, tmp.name)


def read_gbk(rel):
    with open(os.path.join(ROOT, rel), "rb") as f:
        return f.read().decode("gbk")


class BuiltSiteTest(unittest.TestCase):
    """The committed output, checked against what the program asks for."""

    @classmethod
    def setUpClass(cls):
        cls.built = build.build(ROOT)

    def test_committed_output_is_current(self):
        for path, data in self.built.items():
            with self.subTest(path), open(os.path.join(ROOT, path), "rb") as f:
                self.assertEqual(f.read(), data, "run tools/site/build.py")

    def test_knowledge_tree_matches_the_program_indexes(self):
        lines = read_gbk("data/tables/knowledge_tree.gbk").split("\n")
        self.assertEqual(lines[-1], "")
        # Walk the tree as the program numbers it, daily items inserted under the first header.
        headers, index, titles = [], 0, {}
        for line in lines[:-1]:
            if line.startswith("#"):
                headers.append((line[1:], index))
                index += 1 + (365 if len(headers) == 1 else 0)
                current = line[1:]
                titles[current] = []
            else:
                titles[current].append(line)
                index += 1
        self.assertEqual([i for _, i in headers], [0, 366, 380, 506, 559, 594, 627, 648, 687, 700])
        self.assertEqual(index, 762)
        folders = {"育儿知识月月读": "育儿知识2", "新生儿知识": "新生儿知识", "新生儿护理": "新生儿护理",
                   "母婴交流": "母婴交流", "母乳喂养": "母婴喂养", "人工喂养": "人工喂养",
                   "宝宝潜能开发": "潜能开发", "宝宝玩具知识": "玩具知识", "育儿经验杂谈": "经验杂谈"}
        self.assertEqual([h for h, _ in headers], ["育儿知识天天读"] + list(folders))
        for header, folder in folders.items():
            for n, title in enumerate(titles[header], start=1):
                page = read_gbk(f"site/www/{folder}/{n}.htm")
                self.assertIn(f"<h1>{title}</h1>", page, f"{folder}/{n}.htm")

    def test_daily_pages_and_article_rows(self):
        for day in (1, 7, 8, 364, 365):
            self.assertIn(f"第{day}天", read_gbk(f"site/www/育儿知识/{day}.htm"))
        self.assertFalse(os.path.exists(os.path.join(ROOT, "site/www/育儿知识/366.htm")))
        rows = read_gbk("data/tables/article_titles.gbk").split("\n")[:-1]
        self.assertGreaterEqual(len(rows), 30)
        self.assertTrue(all("兔" in r for r in rows[:10]), rows[:10])
        for r, title in enumerate(rows):
            self.assertIn(f"<h1>{title}</h1>", read_gbk(f"site/www/取名知识/{r - 9}.htm"))

    def test_surname_list_and_pages(self):
        text = read_gbk("site/www/surnames.txt")
        names = text.split(" ")
        self.assertTrue(all(names), "names must be separated by single blanks")
        self.assertGreater(len(names), 120)
        self.assertNotRegex(text, r"\s\s|[\r\n\t]")
        for name in names:
            self.assertIn(f"<h1>{name}姓</h1>", read_gbk(f"site/www/name/{name}.htm"))
        self.assertIn('href="name/%E7%8E%8B.htm"', read_gbk("site/www/index.htm"))

    def test_ranked_and_two_character_surnames_have_pages(self):
        content.DRAFT = False
        base = os.path.join(ROOT, "site", "content")
        ranked, compound = content.load_surname_lists(base)
        self.assertEqual(len(ranked), 300)
        self.assertEqual(len(set(ranked)), 300)
        with open(os.path.join(base, "surname_ranking.tsv"), encoding="utf-8") as f:
            people = [int(line.split("\t")[2]) for line in f if line[0].isdigit()]
        self.assertEqual(people, sorted(people, reverse=True), "the ranking is most common first")
        self.assertGreaterEqual(len(compound), 20)
        self.assertTrue({"欧阳", "司马", "上官", "诸葛", "东方", "皇甫", "慕容", "令狐", "司徒", "夏侯"}
                        <= set(compound))
        listed = set(read_gbk("site/www/surnames.txt").split(" "))
        for name in ranked + compound:
            with self.subTest(name):
                self.assertIn(name, listed)
                page = read_gbk(f"site/www/name/{name}.htm")
                self.assertIn(f"<h1>{name}姓</h1>", page)
                for section in ("姓氏源流", "历史名人", "分布情况"):
                    self.assertIn(f"<h2>{section}</h2>", page)

    def test_a_listed_surname_without_a_page_stops_the_build(self):
        content.DRAFT = False
        pages = [content.Surname("王", ["源"], ["人"], ["布"], ["名"])]
        content.check_surname_coverage(pages, ["王"], [])
        with self.assertRaisesRegex(content.SourceError, "李"):
            content.check_surname_coverage(pages, ["王", "李"], [])
        with self.assertRaisesRegex(content.SourceError, "欧阳"):
            content.check_surname_coverage(pages, ["王"], ["欧阳"])

    def test_dream_dictionary_covers_every_item(self):
        content.DRAFT = False
        tree, extra, _ = content.load_dreams(os.path.join(ROOT, "site", "content"))
        self.assertEqual(sum(len(ks) for _, ks in tree), 308)
        self.assertGreaterEqual(sum(len(ks) for _, ks in extra), 100)
        items = {k for _, ks in tree + extra for k in ks}
        lines = read_gbk("site/www/dream/dreams.gbk").split("\n")[:-1]
        keys = [line.split("\t")[0] for line in lines]
        self.assertEqual(len(keys), len(set(keys)))
        self.assertEqual(set(keys), items)
        self.assertIn("牙齿、拔牙", keys)

    @unittest.skipUnless(shutil.which("node"), "needs node")
    def test_search_page_forwards_known_surnames(self):
        script = re.search(r"<script>(.*?)</script>", read_gbk("site/www/search.htm"), re.S).group(1)
        cases = {
            "?name=%D5%C5": "name/%E5%BC%A0.htm",            # 张 in GBK, as the program sends it
            "?name=%E5%BC%A0": "name/%E5%BC%A0.htm",         # 张 in UTF-8
            "?name=%C5%B7%D1%F4": "name/%E6%AC%A7%E9%98%B3.htm",  # 欧阳
            "?name=%E6%AC%A7%E9%98%B3": "name/%E6%AC%A7%E9%98%B3.htm",
            "?name=%C4%BE%C4%BE": "没有找到“木木”姓",
            "": "",
        }
        harness = ("var out=[];" + "".join(
            "(function(search){var replaced=null,el={textContent:''};"
            "var location={search:search,replace:function(u){replaced=u;}};"
            "var document={getElementById:function(){return el;}};"
            f"{script}\nout.push(replaced||el.textContent);}})({json.dumps(q)});" for q in cases)
            + "console.log(JSON.stringify(out));")
        result = subprocess.run(["node", "-e", harness], capture_output=True, text=True, check=True)
        for (query, expected), got in zip(cases.items(), json.loads(result.stdout)):
            with self.subTest(query):
                self.assertIn(expected, got) if expected else self.assertEqual(got, "")

    def test_every_page_declares_gbk(self):
        for path, data in self.built.items():
            if path.endswith(".htm"):
                with self.subTest(path):
                    self.assertIn(b'<meta charset="gbk">', data)
                    self.assertNotRegex(data.decode("gbk"), re.compile("TODO|lorem", re.I))


if __name__ == "__main__":
    unittest.main()
