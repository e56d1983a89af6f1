#!/usr/bin/env node
// Writes site/names/sources.txt: a source (出处) for each hand-listed, reviewed
// or popular two-character name, found in the collections of the npm package
// chinese-poetry that the program's own poem library leaves out: the Five
// Dynasties lyrics (wudaishici: 花间集, 南唐二主词), the Song poems
// (quantangshi, poet.song.N.json), the Yuan songs (yuanqu), 纳兰性德, 曹操, the
// package's other Tang set (poet.tang.N.json) and 水墨唐诗, the primers and
// anthologies of its mengxue set (千家诗, 千字文, 三字经, 弟子规, 声律启蒙,
// 幼学琼林, 增广贤文, 朱子家训, 古文观止) and the classics 论语, 大学, 中庸 and
// 孟子. Traditional texts are converted to mainland simplified with opencc-js.
// The name-database builder takes a name's source from the library first and
// from this file only when the library has none.
//
// A source is a clause (a run of characters between punctuation) holding the
// name's two characters in order; where no clause of the library or of these
// collections holds them, a line of two clauses (a sentence of at most 16
// characters, as a couplet line) of either. The best is the one of a well-known poem
// (site/names/famous-poems.txt, "poet|first clause"), then of a famous poet
// (famous-poets.txt), then the shortest clause, then the earliest poem in the
// order above. Clauses, titles and poets must be GBK and free of the
// database's separators. Usage: name_sources.mjs [--check]
// (--check: fail when sources.txt is stale).
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..", "..", "..");
const names = path.join(root, "site", "names");
const out = path.join(names, "sources.txt");
const require = createRequire(import.meta.url);
const OpenCC = require("opencc-js");
const toSimplified = OpenCC.Converter({ from: "t", to: "cn" });

function sourceDir(...parts) {
    return path.join(path.dirname(require.resolve("chinese-poetry/package.json")), "dist", ...parts);
}
const readJson = (file) => JSON.parse(fs.readFileSync(file, "utf8"));
const numbered = (dir, re) =>
    fs.readdirSync(dir).filter((f) => re.test(f))
        .sort((a, b) => Number(re.exec(a)[1]) - Number(re.exec(b)[1]))
        .map((f) => path.join(dir, f));

// Each collection gives poems { title, poet, paragraphs } in source order.
const collections = [
    {
        traditional: false,
        load: () => numbered(sourceDir("wudaishici", "huajianji"), /^huajianji-(\d+)-juan\.json$/)
            .flatMap(readJson)
            .concat(readJson(sourceDir("wudaishici", "nantang", "poetrys.json")))
            .map((p) => ({ title: p.title ?? p.rhythmic, poet: p.author, paragraphs: p.paragraphs })),
    },
    {
        traditional: true,
        load: () => numbered(sourceDir("quantangshi"), /^poet\.song\.(\d+)\.json$/).flatMap(readJson)
            .map((p) => ({ title: p.title, poet: p.author, paragraphs: p.paragraphs })),
    },
    {
        traditional: false,
        load: () => readJson(sourceDir("yuanqu", "yuanqu.json"))
            .map((p) => ({ title: p.title, poet: p.author, paragraphs: p.paragraphs })),
    },
    {
        traditional: false,
        load: () => readJson(sourceDir("nalanxingde", "纳兰性德诗集.json"))
            .map((p) => ({ title: p.title, poet: p.author, paragraphs: p.para })),
    },
    {
        traditional: false,
        load: () => readJson(sourceDir("caocaoshiji", "caocao.json"))
            .map((p) => ({ title: p.title, poet: "曹操", paragraphs: p.paragraphs })),
    },
    {
        traditional: true,
        load: () => numbered(sourceDir("quantangshi"), /^poet\.tang\.(\d+)\.json$/).flatMap(readJson)
            .map((p) => ({ title: p.title, poet: p.author, paragraphs: p.paragraphs })),
    },
    { traditional: false, load: () => walk(readJson(sourceDir("shuimotangshi", "shuimotangshi.json"))) },
    ...["qianjiashi", "qianziwen", "sanzijing-new", "dizigui", "shenglvqimeng", "youxueqionglin",
        "zengguangxianwen", "zhuzijiaxun", "guwenguanzhi"].map((name) => ({
        traditional: true,
        load: () => walk(readJson(sourceDir("mengxue", `${name}.json`))),
    })),
    // The classics name no author: the book stands as the poet, as 诗经 does
    // in the library.
    {
        traditional: false,
        load: () => walk(readJson(sourceDir("lunyu", "lunyu.json")), { poet: "论语" }),
    },
    ...[["daxue", "大學"], ["zhongyong", "中庸"], ["mengzi", "孟子"]].map(([file, book]) => ({
        traditional: true,
        load: () => walk(readJson(sourceDir("sishuwujing", `${file}.json`)), { poet: book }),
    })),
];

// The texts of a nested collection: every object with paragraphs, titled by
// its chapter or title, by its author or the nearest enclosing one. Authors
// lose dynasty marks: "（唐）孟浩然" and "先秦：左丘明" become the name.
function walk(node, outer = {}, out = []) {
    if (Array.isArray(node)) {
        for (const n of node) walk(n, outer, out);
        return out;
    }
    if (!node || typeof node !== "object") return out;
    const author = typeof node.author === "string" ?
        node.author.replace(/^[（(][^）)]*[）)]/, "").replace(/^[^：:]*[：:]/, "").trim() : "";
    const here = { title: node.chapter ?? node.title ?? outer.title, poet: outer.poet ?? (author || outer.author), author: author || outer.author };
    if (Array.isArray(node.paragraphs))
        out.push({ title: here.title, poet: here.poet ?? here.author, paragraphs: node.paragraphs });
    if (node.content) walk(node.content, here, out);
    return out;
}

// Every character GBK can hold, by decoding all its two-byte codes.
function gbkCharacters() {
    const decoder = new TextDecoder("gbk");
    const set = new Set();
    for (let lead = 0x81; lead <= 0xfe; ++lead)
        for (let trail = 0x40; trail <= 0xfe; ++trail) {
            if (trail === 0x7f) continue;
            const c = decoder.decode(new Uint8Array([lead, trail]));
            if (c.length === 1 && c !== "\ufffd") set.add(c);
        }
    return set;
}

function contentLines(file) {
    return fs.readFileSync(file, "utf8").split("\n").map((l) => l.replace(/#.*/, "").trim())
        .filter(Boolean);
}

// The two-character names of the hand lists ("男:"/"女:" lines; popular.txt
// lines start with a year).
function wantedNames() {
    const wanted = new Set();
    for (const file of ["real-names.txt", "pairs.txt", "generation-pairs.txt", "popular.txt"])
        for (const line of contentLines(path.join(names, file)))
            for (const w of line.split(/\s+/))
                if ([...w].length === 2 && /^\p{Script=Han}+$/u.test(w)) wanted.add(w);
    return wanted;
}

// What may not be shown as a source (site/names/source-avoid.txt, the rules
// the name-database builder applies too): poems of death and mourning,
// laments and epitaphs, clauses of grief, editors' notes.
function sourceFitness() {
    const words = { "诗:": [], "题:": [], "句:": [] };
    for (const line of contentLines(path.join(names, "source-avoid.txt"))) {
        const [head, ...rest] = line.split(/\s+/);
        if (!(head in words)) throw new Error(`source-avoid.txt: bad line: ${line}`);
        words[head].push(...rest);
    }
    const count = (s, c) => [...s].filter((x) => x === c).length;
    const holds = (s, list) => list.some((w) => s.includes(w));
    return {
        poem: (p) => [...p.title].length <= 40 && count(p.title, "《") === count(p.title, "》") &&
            count(p.title, "（") === count(p.title, "）") && !holds(p.title, words["题:"]) &&
            !holds(p.title, words["诗:"]) && !holds(p.text, words["诗:"]),
        unit: (u) => !holds(u, words["句:"]) && !/卷[一二三四五六七八九十〇零百]/u.test(u),
    };
}

// Text inside （） or () is a note, a preface or an editor's remark.
const withoutNotes = (text) => text.replace(/[（(][^）)]*[）)]?/gu, "\n");

function build() {
    const gbk = gbkCharacters();
    const fit = sourceFitness();
    const plain = (s) => s && ![...s].some((c) => !gbk.has(c) || "[]|=/".includes(c));
    const famousPoets = new Set(contentLines(path.join(names, "famous-poets.txt"))
        .flatMap((l) => l.split(/\s+/)));
    const famousPoems = new Set(contentLines(path.join(names, "famous-poems.txt")));
    const wanted = wantedNames();

    // Every text once, simplified: the library's rows, then the collections.
    const library = new TextDecoder("gbk")
        .decode(fs.readFileSync(path.join(root, "data", "tables", "poem_corpus.gbk")))
        .split("\n").map((row) => row.split("|")).filter((f) => f.length >= 3)
        .map(([title, poet, ...text]) => ({ title, poet, text: text.join("|") }));
    const others = collections.flatMap((c) => c.load().flatMap((p) => {
        const convert = (s) => (c.traditional ? toSimplified(s ?? "") : (s ?? "")).trim();
        if (!Array.isArray(p.paragraphs)) return [];
        return [{ title: convert(p.title), poet: convert(p.poet),
                  text: convert(p.paragraphs.join("\n")) }];
    }));

    const clausesOf = (text) => text.split(/[^\p{Script=Han}]+/u).filter(Boolean);
    // A line: a sentence of at most two clauses and 16 characters, written
    // with a full-width comma between its clauses.
    const linesOf = (text) => text.split(/[。！？；\n]+/u).map(clausesOf)
        .filter((c) => c.length === 2 && c[0].length + c[1].length <= 16).map((c) => c.join("，"));
    // Last: two lines of a poem, four clauses and at most 28 characters (half
    // a quatrain), the first clause of the pair holding a character.
    const sentencesOf = (text) => {
        const clauses = text.split(/[。！？；\n]+/u).flatMap(clausesOf);
        const out = [];
        for (let i = 0; i + 3 < clauses.length; i += 2) {
            const four = clauses.slice(i, i + 4);
            if (four.join("").length <= 28) out.push(four.join("，"));
        }
        return out;
    };

    // The best unit (clause or line) of texts holding each wanted name's two
    // characters in order; names found are removed from `wanted`.
    const search = (texts, unitsOf, firstIndex) => {
        const byFirst = new Map();  // first character -> names
        for (const n of wanted) {
            const [a] = [...n];
            if (!byFirst.has(a)) byFirst.set(a, []);
            byFirst.get(a).push(n);
        }
        const best = new Map();  // name -> { rank, title, poet, line }
        texts.forEach((p, k) => {
            if (!plain(p.title) || !plain(p.poet) || !fit.poem(p)) return;
            const clauses = clausesOf(p.text);
            if (!clauses.length) return;
            const fame = (famousPoems.has(`${p.poet}|${clauses[0]}`) ? 0 : 2) +
                (famousPoets.has(p.poet) ? 0 : 1);
            for (const unit of unitsOf(withoutNotes(p.text))) {
                if (!fit.unit(unit)) continue;
                const chars = [...unit].filter((c) => c !== "，");
                for (let i = 0; i < chars.length; ++i) {
                    for (const n of byFirst.get(chars[i]) ?? []) {
                        if (!chars.slice(i + 1).includes([...n][1])) continue;
                        const rank = [fame, chars.length, firstIndex + k];
                        const old = best.get(n);
                        if ((old && !less(rank, old.rank)) || !plain(unit)) continue;
                        best.set(n, { rank, title: p.title, poet: p.poet, line: unit });
                    }
                }
            }
        });
        for (const n of best.keys()) wanted.delete(n);
        return best;
    };

    const asked = wanted.size;
    search(library, clausesOf, 0);  // the builder takes these from the library itself
    const inLibrary = asked - wanted.size;
    const found = new Map([...search(others, clausesOf, library.length),
                           ...search(library.concat(others), linesOf, 0),
                           ...search(library.concat(others), sentencesOf, 0)]);
    const head = "# 朗禾取名 — 名字出处的补充：程序诗词库的句子里找不到出处的手列名字，在库外的诗词、\n" +
        "# 蒙学与经典里找到的句子；仍找不到的，取库内外两句一联（16 字以内）依次含这两个字的。\n" +
        "# 由 tools/data/poems/name_sources.mjs 生成，勿手改。每行：名字、标题、诗人、句子，以制表符分隔。\n";
    const lines = [...found.keys()].sort().map((n) => {
        const b = found.get(n);
        return [n, b.title, b.poet, b.line].join("\t");
    });
    return { text: head + lines.join("\n") + "\n", found: found.size, wanted: asked - inLibrary };
}

function less(a, b) {
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return a[i] < b[i];
    return false;
}

const { text, found, wanted } = build();
if (process.argv.includes("--check")) {
    if (!fs.existsSync(out) || fs.readFileSync(out, "utf8") !== text) {
        console.error("name_sources.mjs: site/names/sources.txt is stale: run tools/data/poems/name_sources.mjs");
        process.exit(1);
    }
} else {
    fs.writeFileSync(out, text);
    console.error(`name_sources.mjs: ${found} of ${wanted} names without a library source have one -> ${out}`);
}
