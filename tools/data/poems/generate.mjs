#!/usr/bin/env node
// Builds poem_corpus.gbk and poet_list.gbk from four collections of the npm
// package chinese-poetry, oldest first: 诗经 (set shijing), 楚辞 (chuci), the
// Tang poems (yudingquantangshi) and the Song lyrics (songci, the numbered
// files ci.song.N.json). The Tang set is in traditional script and is
// converted to mainland simplified with opencc-js; the other three are already
// simplified and are taken as they are. Before cleaning, the Tang poems are
// mended from the package's other Tang set (quantangshi) and the famous ones
// take the text of the anthology 唐诗三百首 (tang.mjs). Usage: generate.mjs
// --out <data dir> [--report <file>] (the tables go to <data dir>/tables; the
// report lists the Tang poems left with an odd number of seven-character
// clauses, with reasons, and the poems the anthology changed). Hand decisions
// live in overrides.txt.
//
// Fields: 诗经 poems get the poet 诗经 and the title chapter·section·title
// (国风·周南·关雎); 楚辞 poems their author and section·title when the two
// differ (九歌·东皇太一, but 离骚); a Song lyric has its tune name (词牌, with
// the source's alternative name, 十二时·忆少年) as its title.
//
// Cleaning, in order (figures are printed at the end of a run):
//  - a poem listed as "split" in overrides.txt that is longer than 2,400
//    characters is cut at line boundaries into the fewest parts of at most
//    2,400, near equal, titled title（一）, title（二）…;
//  - editorial notes in full-width parentheses are cut from the poem text;
//  - the ASCII marks ? ! < > become their full-width forms ？！《》;
//  - poems whose text still holds ASCII are dropped: the sources write
//    characters they could not encode as short codes such as "z1" or "[糹習]";
//  - poet names lose disambiguation digits (李昂1 -> 李昂); in poet names and
//    titles a remaining code for a lost character becomes □ (王zr -> 王□);
//    blanks are trimmed; the middle dot ・ (U+30FB), which GBK lacks, becomes
//    · (U+00B7, GBK A1A4) in every field;
//  - a character whose simplified form is not GBK stays unconverted, or
//    becomes its GBK variant listed as "variant" in overrides.txt; a poem
//    that still holds a character outside GBK (or in the private use area)
//    is dropped;
//  - poems of fewer than 4 or more than 2,400 characters are dropped, and so
//    is a repeated line (same title, poet and text);
//  - a text of one clause of at most eight characters is a fragment (a lone
//    line, 句 or 失调名 remnant), not a poem with its couplets, and is dropped.
// The poet list names every poet of the corpus once: the poets listed as
// "first" in overrides.txt, then the others by number of poems (most first),
// ties by first appearance in the corpus, then those listed as "last".

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";
import { applyAnthology, mendTang } from "./tang.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const OpenCC = require("opencc-js");

function parseArgs(argv) {
    const value = (name) => {
        const i = argv.indexOf(name);
        return i >= 0 && i + 1 < argv.length ? argv[i + 1] : undefined;
    };
    const out = value("--out");
    if (!out) {
        console.error("usage: generate.mjs --out <data dir> [--report <file>]");
        process.exit(2);
    }
    return { out, report: value("--report") };
}

function readOverrides() {
    const featured = [], last = [], split = [], variant = new Map();
    for (const raw of fs.readFileSync(path.join(here, "overrides.txt"), "utf8").split("\n")) {
        const line = raw.replace(/#.*/, "").trim();
        if (!line) continue;
        const [kind, value, other] = line.split(/\s+/);
        if (kind === "first") featured.push(value);
        else if (kind === "variant" && other) variant.set(value, other);
        else if (kind === "last") last.push(value);
        else if (kind === "split") split.push(value);
        else throw new Error(`overrides.txt: unknown entry ${line}`);
    }
    return { featured, last, split, variant };
}

const MAX_CHARS = 2400;
const DOT = "·";  // GBK A1A4

function sourceDir(...parts) {
    return path.join(path.dirname(require.resolve("chinese-poetry/package.json")), "dist", ...parts);
}

function readJson(file) {
    return JSON.parse(fs.readFileSync(file, "utf8"));
}

// Each collection gives poems { title, poet, paragraphs } in source order.
const collections = [
    {
        name: "诗经",
        traditional: false,
        load: () => readJson(sourceDir("shijing", "shijing.json")).map((p) => ({
            title: [p.chapter, p.section, p.title].join(DOT),
            poet: "诗经",
            paragraphs: p.content,
        })),
    },
    {
        name: "楚辞",
        traditional: false,
        load: () => readJson(sourceDir("chuci", "chuci.json")).map((p) => ({
            title: p.section === p.title ? p.title : p.section + DOT + p.title,
            poet: p.author,
            paragraphs: p.content,
        })),
    },
    {
        name: "唐诗",
        traditional: true,
        repair: true,
        load: () => {
            const dir = sourceDir("yudingquantangshi", "json");
            return fs.readdirSync(dir).filter((f) => f.endsWith(".json")).sort().flatMap((f) =>
                readJson(path.join(dir, f)).map((p) => ({
                    title: p.title, poet: p.author, paragraphs: p.paragraphs,
                })));
        },
    },
    {
        name: "宋词",
        traditional: false,
        load: () => {
            // The numbered files hold the whole set in order; the others
            // (an anthology, a small addendum) repeat or vary its lyrics.
            const dir = sourceDir("songci");
            const number = (f) => Number(/^ci\.song\.(\d+)\.json$/.exec(f)?.[1] ?? NaN);
            return fs.readdirSync(dir).filter((f) => !Number.isNaN(number(f)))
                .sort((a, b) => number(a) - number(b)).flatMap((f) =>
                    readJson(path.join(dir, f)).map((p) => ({
                        title: p.rhythmic, poet: p.author, paragraphs: p.paragraphs,
                    })));
        },
    },
];

// The other Tang collection (quantangshi, the files poet.tang.N.json in number
// order) and the anthology 唐诗三百首 of the 蒙学 set; both traditional.
function loadOtherTang() {
    const dir = sourceDir("quantangshi");
    const number = (f) => Number(/^poet\.tang\.(\d+)\.json$/.exec(f)?.[1] ?? NaN);
    return fs.readdirSync(dir).filter((f) => !Number.isNaN(number(f)))
        .sort((a, b) => number(a) - number(b)).flatMap((f) => readJson(path.join(dir, f)));
}

function loadAnthology() {
    return readJson(sourceDir("mengxue", "tangshisanbaishou.json")).content.flatMap((s) =>
        s.content.map((p) => ({
            title: p.chapter,
            titles: (p.subchapter ?? "").split("/").map((t) => t.trim()).filter(Boolean),
            author: p.author,
            paragraphs: p.paragraphs,
        })));
}

const NUMERALS = "一二三四五六七八九十";

// A listed poem over the length limit becomes parts cut at line boundaries,
// each cut at the boundary nearest to an equal share.
function splitPoem(p) {
    const sizes = p.paragraphs.map((l) => [...l].length);
    const total = sizes.reduce((a, b) => a + b, 0);
    const n = Math.ceil(total / MAX_CHARS);
    if (n > NUMERALS.length) throw new Error(`split: ${p.title} needs ${n} parts`);
    const ends = [0];
    for (let sum = 0, i = 0; i < sizes.length; ++i) ends.push(sum += sizes[i]);
    const cuts = [0];
    for (let k = 1; k < n; ++k) {
        const goal = (total * k) / n;
        let best = cuts[k - 1] + 1;
        for (let i = best; i < sizes.length; ++i)
            if (Math.abs(ends[i] - goal) < Math.abs(ends[best] - goal)) best = i;
        cuts.push(best);
    }
    cuts.push(sizes.length);
    return cuts.slice(1).map((end, k) => {
        const paragraphs = p.paragraphs.slice(cuts[k], end);
        if (ends[end] - ends[cuts[k]] > MAX_CHARS) throw new Error(`split: ${p.title} part ${k + 1} too long`);
        return { ...p, title: `${p.title}（${NUMERALS[k]}）`, paragraphs };
    });
}

// GBK bytes of every character in chars, through the system's iconv (the
// conversion the program itself uses). Characters iconv cannot encode, and
// private-use characters, are left out of the map.
function gbkMap(chars) {
    const list = [...chars];
    const input = list.join("\n") + "\n";
    let output;
    try {
        output = execFileSync("iconv", ["-c", "-f", "UTF-8", "-t", "GBK"], { input });
    } catch (e) {
        output = e.stdout;  // -c exits 1 when it omitted characters
    }
    const map = new Map();
    let start = 0, k = 0;
    for (let i = 0; i < output.length; ++i) {
        if (output[i] !== 0x0a) continue;
        const bytes = output.subarray(start, i);
        const ch = list[k++];
        const cp = ch.codePointAt(0);
        const privateUse = cp >= 0xe000 && cp <= 0xf8ff;
        if (bytes.length > 0 && !privateUse) map.set(ch, Buffer.from(bytes));
        start = i + 1;
    }
    if (k !== list.length) throw new Error("iconv output does not line up with its input");
    return map;
}

// The Tang set mended from the other Tang collection, then the anthology's
// texts put in. A text of the other collection is taken only when it would
// survive the cleaning below (no character codes, every character GBK or a
// listed variant).
function repairTang(poems, convert, variant, st, report) {
    const others = loadOtherTang();
    const chars = new Set(variant.values());
    for (const q of others)
        for (const ch of q.paragraphs.join("")) chars.add(ch).add(convert(ch));
    const gbk = gbkMap(chars);
    const usable = (paragraphs) => {
        const text = paragraphs.join("").replace(/（[^）]*(）|$)/g, "").replace(/[?!<>]/g, "");
        return !/[\x00-\x7f]/.test(text) &&
            [...text].every((ch) => gbk.has(ch) || gbk.has(convert(ch)) || gbk.has(variant.get(ch)));
    };
    const mended = mendTang(poems, others, convert, usable);
    Object.assign(st, { mended: mended.stats });
    const anthology = applyAnthology(mended.poems, loadAnthology(), convert);
    st.anthology = anthology.changed.length;
    report.anthology = anthology.changed.map((i) => anthology.poems[i]);
    report.anthologyUnmatched = anthology.unmatched;
    return anthology.poems;
}

function main() {
    const { out, report: reportFile } = parseArgs(process.argv.slice(2));
    const { featured, last, split, variant } = readOverrides();
    const toSimplified = OpenCC.Converter({ from: "t", to: "cn" });
    const keep = (t) => t;
    const stats = new Map();
    const report = {};

    // First pass: split, clean and convert, collecting every character seen.
    const seen = new Set(variant.values());
    const rows = [];
    const splitDone = new Set();
    for (const c of collections) {
        const st = { source: 0, split: 0, notes: 0, marks: 0, codes: 0, outsideGbk: 0,
                     long: 0, short: 0, repeated: 0, fragment: 0, kept: 0, variants: new Map() };
        stats.set(c.name, st);
        const convert = c.traditional ? toSimplified : keep;
        const poems = c.repair ? repairTang(c.load(), convert, variant, st, report) : c.load();
        for (const whole of poems) {
            ++st.source;
            let parts = [whole];
            if (split.includes(convert(whole.title.trim())) &&
                [...whole.paragraphs.join("")].length > MAX_CHARS) {
                parts = splitPoem(whole);
                splitDone.add(convert(whole.title.trim()));
                ++st.split;
            }
            for (const p of parts) {
                let text = p.paragraphs.join("");
                const noted = text.replace(/（[^）]*(）|$)/g, "");
                if (noted !== text) ++st.notes;
                const marked = noted.replace(/[?!<>]/g, (m) => ({ "?": "？", "!": "！", "<": "《", ">": "》" })[m]);
                if (marked !== noted) ++st.marks;
                text = marked;
                if (/[\x00-\x7f]/.test(text)) {
                    ++st.codes;
                    continue;
                }
                const poet = p.poet.trim().replace(/[0-9]+$/, "").replace(/[A-Za-z0-9]+/g, "□");
                const title = p.title.trim().replace(/[A-Za-z0-9]+/g, "□");
                const fields = [title, poet, text].map((u) => {
                    const t = u.replaceAll("・", DOT);
                    const simple = convert(t);
                    const a = [...t], b = [...simple];
                    for (const ch of a) seen.add(ch);
                    for (const ch of b) seen.add(ch);
                    return { original: a, simple: b };
                });
                rows.push({ st, fields, convert, unmended: whole.unmended });
            }
        }
    }
    for (const name of split)
        if (!splitDone.has(name)) throw new Error(`overrides.txt: split ${name} matches no long poem`);
    const gbk = gbkMap(seen);

    // Second pass: per character, the simplified form when it is GBK, else
    // the original; a field that conversion changed in length is converted
    // character by character so that the two line up.
    const lines = [];
    const keys = new Set();
    const odd = [];
    let sevenTang = 0;
    for (const { st, fields, convert, unmended } of rows) {
        const used = new Set();
        const texts = fields.map(({ original, simple }) => {
            if (simple.length !== original.length) simple = original.map((ch) => convert(ch));
            return original.map((ch, i) => {
                if (gbk.has(simple[i])) return simple[i];
                if (gbk.has(ch) || !variant.has(ch)) return ch;
                // A character outside GBK written as its listed GBK variant.
                used.add(ch);
                return variant.get(ch);
            });
        });
        if (texts.some((chars) => chars.some((ch) => !gbk.has(ch)))) {
            ++st.outsideGbk;
            continue;
        }
        const [title, poet, text] = texts.map((chars) => chars.join(""));
        const count = texts[2].length;
        if (count < 4 || count > MAX_CHARS) {
            ++st[count < 4 ? "short" : "long"];
            continue;
        }
        if ([title, poet, text].some((t) => /[|\r\n]/.test(t)) || !title || !poet)
            throw new Error(`field with a separator or empty: ${title}|${poet}`);
        const clauses = text.split(/[，。？！；：、]/u).filter(Boolean);
        if (clauses.length === 1 && [...clauses[0]].length <= 8) {
            ++st.fragment;
            continue;
        }
        const key = `${title}|${poet}|${text}`;
        if (keys.has(key)) {
            ++st.repeated;
            continue;
        }
        keys.add(key);
        ++st.kept;
        for (const ch of used) st.variants.set(ch, (st.variants.get(ch) ?? 0) + 1);
        lines.push({ key, poet });
        const seven = st === stats.get("唐诗") && clauses.every((c) => [...c].length === 7);
        if (seven) ++sevenTang;
        if (seven && clauses.length % 2)
            odd.push(`${title}|${poet}|${clauses.length}|` +
                     (clauses.length === 1 ? "a single line (句, saying or prophecy)" : unmended ?? "the text taken (other collection or anthology) is odd too"));
    }

    // Poet order: featured first, then by poem count, ties by first appearance.
    const count = new Map(), first = new Map();
    lines.forEach(({ poet }, i) => {
        count.set(poet, (count.get(poet) || 0) + 1);
        if (!first.has(poet)) first.set(poet, i);
    });
    for (const name of [...featured, ...last])
        if (!count.has(name)) throw new Error(`overrides.txt: ${name} has no poem in the corpus`);
    const rest = [...count.keys()].filter((n) => !featured.includes(n) && !last.includes(n));
    rest.sort((a, b) => count.get(b) - count.get(a) || first.get(a) - first.get(b));
    const poets = [...featured, ...rest, ...last];

    const encode = (s) => Buffer.concat([...s].map((ch) => gbk.get(ch) ?? Buffer.from(ch, "ascii")));
    const crlf = Buffer.from("\r\n");
    const corpus = Buffer.concat(lines.flatMap(({ key }) => [encode(key), crlf]));
    const poetList = Buffer.concat(poets.flatMap((n, i) => (i ? [crlf, encode(n)] : [encode(n)])));

    const tables = path.join(out, "tables");
    fs.mkdirSync(tables, { recursive: true });
    fs.writeFileSync(path.join(tables, "poem_corpus.gbk"), corpus);
    fs.writeFileSync(path.join(tables, "poet_list.gbk"), poetList);
    if (reportFile) {
        const list = (rows) => rows.map((p) => `${toSimplified(p.title)}|${toSimplified(p.poet)}`);
        fs.writeFileSync(reportFile, [
            "# Written by generate.mjs --report: the seven-character Tang poems left with an odd",
            "# number of clauses (title|poet|clauses|reason), then the poems whose text the",
            "# anthology 唐诗三百首 gave, and the anthology's poems matched to none of ours.",
            `[odd] ${odd.length} of ${sevenTang}`, ...odd, "[anthology]", ...list(report.anthology),
            "[anthology unmatched]", ...report.anthologyUnmatched.map(toSimplified), ""].join("\n"));
    }
    for (const [name, st] of stats)
        console.log(`${name}: ${st.source} in the source, ${st.split} split; notes cut in ${st.notes}, ` +
                    `marks widened in ${st.marks}; dropped: ${st.codes} with character codes, ` +
                    `${st.outsideGbk} outside GBK, ${st.long} too long, ${st.short} too short, ` +
                    `${st.repeated} repeated, ${st.fragment} fragments; ${st.kept} kept` +
                    (st.variants.size ? `; variants: ${[...st.variants].map(([a, n]) => `${a}→${variant.get(a)} ${n}`).join(", ")}` : "") +
                    (st.mended ? `; mended: ${JSON.stringify(st.mended)}, anthology texts: ${st.anthology}` : ""));
    console.log(`poem_corpus.gbk: ${lines.length} lines, ${corpus.length} bytes; ` +
                `poet_list.gbk: ${poets.length} poets, ${poetList.length} bytes`);
}

main();
