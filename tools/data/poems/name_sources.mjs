#!/usr/bin/env node
// Writes site/names/sources.txt: a poem source (出处) for each hand-listed,
// reviewed or popular two-character name, found in the collections of the npm
// package chinese-poetry that the program's own poem library leaves out: the
// Five Dynasties lyrics (wudaishici: 花间集, 南唐二主词), the Song poems
// (quantangshi, poet.song.N.json, traditional script, converted to mainland
// simplified with opencc-js), the Yuan songs (yuanqu), 纳兰性德 and 曹操.
// The name-database builder takes a name's source from the library first and
// from this file only when the library has none.
//
// A source is a clause (a run of characters between punctuation) holding the
// name's two characters in order. The best is the one of a well-known poem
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
];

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
    for (const file of ["real-names.txt", "pairs.txt", "popular.txt"])
        for (const line of contentLines(path.join(names, file)))
            for (const w of line.split(/\s+/))
                if ([...w].length === 2 && /^\p{Script=Han}+$/u.test(w)) wanted.add(w);
    return wanted;
}

function build() {
    const gbk = gbkCharacters();
    const plain = (s) => s && ![...s].some((c) => !gbk.has(c) || "[]|=/".includes(c));
    const famousPoets = new Set(contentLines(path.join(names, "famous-poets.txt"))
        .flatMap((l) => l.split(/\s+/)));
    const famousPoems = new Set(contentLines(path.join(names, "famous-poems.txt")));
    const wanted = wantedNames();
    const byFirst = new Map();  // first character -> names
    for (const n of wanted) {
        const [a] = [...n];
        if (!byFirst.has(a)) byFirst.set(a, []);
        byFirst.get(a).push(n);
    }
    // Names with a clause in the program's library take their source there.
    const library = new TextDecoder("gbk")
        .decode(fs.readFileSync(path.join(root, "data", "tables", "poem_corpus.gbk")));
    for (const row of library.split("\n")) {
        const text = row.split("|")[2] ?? "";
        for (const clause of text.split(/[^\p{Script=Han}]+/u)) {
            const chars = [...clause];
            for (let i = 0; i < chars.length; ++i)
                for (const n of byFirst.get(chars[i]) ?? [])
                    if (chars.slice(i + 1).includes([...n][1])) wanted.delete(n);
        }
    }
    for (const [first, list] of byFirst) byFirst.set(first, list.filter((n) => wanted.has(n)));

    const best = new Map();  // name -> { rank, title, poet, line }
    let index = 0;
    for (const c of collections) {
        for (const p of c.load()) {
            ++index;
            const convert = (s) => (c.traditional ? toSimplified(s ?? "") : (s ?? "")).trim();
            const title = convert(p.title), poet = convert(p.poet);
            if (!plain(title) || !plain(poet) || !Array.isArray(p.paragraphs)) continue;
            const clauses = convert(p.paragraphs.join("\n")).split(/[^\p{Script=Han}]+/u)
                .filter(Boolean);
            if (!clauses.length) continue;
            const fame = (famousPoems.has(`${poet}|${clauses[0]}`) ? 0 : 2) +
                (famousPoets.has(poet) ? 0 : 1);
            for (const clause of clauses) {
                const chars = [...clause];
                for (let i = 0; i < chars.length; ++i) {
                    for (const n of byFirst.get(chars[i]) ?? []) {
                        const second = [...n][1];
                        if (!chars.slice(i + 1).includes(second)) continue;
                        const rank = [fame, chars.length, index];
                        const old = best.get(n);
                        if (old && !less(rank, old.rank)) continue;
                        if (!plain(clause)) continue;
                        best.set(n, { rank, title, poet, line: clause });
                    }
                }
            }
        }
    }
    const head = "# 朗禾取名 — 名字出处的补充：程序诗词库里找不到出处的手列名字，在五代词、全宋诗、\n" +
        "# 元曲、纳兰性德、曹操诗里找到的句子。由 tools/data/poems/name_sources.mjs 生成，勿手改。\n" +
        "# 每行：名字、标题、诗人、句子，以制表符分隔。\n";
    const lines = [...best.keys()].sort().map((n) => {
        const b = best.get(n);
        return [n, b.title, b.poet, b.line].join("\t");
    });
    return { text: head + lines.join("\n") + "\n", found: best.size, wanted: wanted.size };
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
