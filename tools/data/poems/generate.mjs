#!/usr/bin/env node
// Builds poem_corpus.gbk and poet_list.gbk from the Tang poems of the npm
// package chinese-poetry (set yudingquantangshi, traditional script), converted
// to mainland simplified with opencc-js. Usage: generate.mjs --out <data dir>
// (the tables go to <data dir>/tables). Hand decisions live in overrides.txt.
//
// Cleaning, in order (figures are printed at the end of a run):
//  - editorial notes in full-width parentheses are cut from the poem text;
//  - poems whose text holds ASCII are dropped: the source writes characters
//    it could not encode as short codes such as "z1";
//  - poet names lose disambiguation digits (李昂1 -> 李昂); in poet names and
//    titles a remaining code for a lost character becomes □ (王zr -> 王□);
//    blanks are trimmed;
//  - a character whose simplified form is not GBK stays unconverted; a poem
//    that still holds a character outside GBK (or in the private use area)
//    is dropped;
//  - poems of fewer than 4 or more than 2,400 characters are dropped, and so
//    is a repeated line (same title, poet and text).
// The poet list names every poet of the corpus once: the poets listed as
// "first" in overrides.txt, then the others by number of poems (most first),
// ties by first appearance in the corpus, then those listed as "last".

import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const here = path.dirname(fileURLToPath(import.meta.url));
const require = createRequire(import.meta.url);
const OpenCC = require("opencc-js");

function parseArgs(argv) {
    const i = argv.indexOf("--out");
    if (i < 0 || i + 1 >= argv.length) {
        console.error("usage: generate.mjs --out <data dir>");
        process.exit(2);
    }
    return { out: argv[i + 1] };
}

function readOverrides() {
    const featured = [], last = [];
    for (const raw of fs.readFileSync(path.join(here, "overrides.txt"), "utf8").split("\n")) {
        const line = raw.replace(/#.*/, "").trim();
        if (!line) continue;
        const [kind, value] = line.split(/\s+/);
        if (kind === "first") featured.push(value);
        else if (kind === "last") last.push(value);
        else throw new Error(`overrides.txt: unknown entry ${line}`);
    }
    return { featured, last };
}

function loadSource() {
    const dir = path.join(path.dirname(require.resolve("chinese-poetry/package.json")),
                          "dist", "yudingquantangshi", "json");
    const poems = [];
    for (const f of fs.readdirSync(dir).filter((f) => f.endsWith(".json")).sort())
        for (const p of JSON.parse(fs.readFileSync(path.join(dir, f), "utf8"))) poems.push(p);
    return poems;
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

function main() {
    const { out } = parseArgs(process.argv.slice(2));
    const { featured, last } = readOverrides();
    const toSimplified = OpenCC.Converter({ from: "t", to: "cn" });
    const source = loadSource();
    const stats = { source: source.length, notes: 0, codes: 0, outsideGbk: 0, length: 0, repeated: 0 };

    // First pass: clean and convert, collecting every character seen.
    const seen = new Set();
    const rows = [];
    for (const p of source) {
        let text = p.paragraphs.join("");
        const noted = text.replace(/（[^）]*(）|$)/g, "");
        if (noted !== text) ++stats.notes;
        text = noted;
        if (/[\x00-\x7f]/.test(text)) {
            ++stats.codes;
            continue;
        }
        const poet = p.author.trim().replace(/[0-9]+$/, "").replace(/[A-Za-z0-9]+/g, "□");
        const title = p.title.trim().replace(/[A-Za-z0-9]+/g, "□");
        const fields = [title, poet, text].map((t) => {
            const simple = toSimplified(t);
            const a = [...t], b = [...simple];
            for (const ch of a) seen.add(ch);
            for (const ch of b) seen.add(ch);
            return { original: a, simple: b };
        });
        rows.push(fields);
    }
    const gbk = gbkMap(seen);

    // Second pass: per character, the simplified form when it is GBK, else
    // the original; a field that conversion changed in length is converted
    // character by character so that the two line up.
    const lines = [];
    const keys = new Set();
    for (const fields of rows) {
        const texts = fields.map(({ original, simple }) => {
            if (simple.length !== original.length) simple = original.map((ch) => toSimplified(ch));
            return original.map((ch, i) => (gbk.has(simple[i]) ? simple[i] : ch));
        });
        if (texts.some((chars) => chars.some((ch) => !gbk.has(ch)))) {
            ++stats.outsideGbk;
            continue;
        }
        const [title, poet, text] = texts.map((chars) => chars.join(""));
        const count = texts[2].length;
        if (count < 4 || count > 2400) {
            ++stats.length;
            continue;
        }
        if ([title, poet, text].some((t) => /[|\r\n]/.test(t)) || !title || !poet)
            throw new Error(`field with a separator or empty: ${title}|${poet}`);
        const key = `${title}|${poet}|${text}`;
        if (keys.has(key)) {
            ++stats.repeated;
            continue;
        }
        keys.add(key);
        lines.push({ key, poet });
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
    console.log(`poems: ${stats.source} in the source; notes cut in ${stats.notes}; dropped: ` +
                `${stats.codes} with character codes, ${stats.outsideGbk} outside GBK, ` +
                `${stats.length} too long or short, ${stats.repeated} repeated`);
    console.log(`poem_corpus.gbk: ${lines.length} lines, ${corpus.length} bytes; ` +
                `poet_list.gbk: ${poets.length} poets, ${poetList.length} bytes`);
}

main();
