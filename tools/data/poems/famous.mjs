// Writes site/names/famous-poems.txt: the well-known poems, named by poet and
// first clause (mainland simplified, as in the poem corpus), from three
// anthologies of the npm package chinese-poetry: 唐诗三百首, 宋词三百首 and
// 千家诗. The name-database builder prefers them as a name's source (出处).
// Usage: node famous.mjs OUT_FILE (run by tools/data/poems/famous)
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const OpenCC = require("opencc-js");
const toSimplified = OpenCC.Converter({ from: "t", to: "cn" });
const dist = path.join(path.dirname(require.resolve("chinese-poetry/package.json")), "dist");
const read = (...p) => JSON.parse(fs.readFileSync(path.join(dist, ...p), "utf8"));

// The first clause: the text up to the first punctuation mark.
const firstClause = (paragraphs) => (paragraphs.join("").match(/^[\u3400-\u9fff]+/) ?? [""])[0];

const entries = [];
const add = (anthology, poet, paragraphs, traditional) => {
    const conv = traditional ? toSimplified : (s) => s;
    const clause = conv(firstClause(paragraphs));
    poet = conv(poet).replace(/^（.*?）/, "").trim();
    if (clause && poet) entries.push(`${poet}|${clause}`);
};
for (const p of read("quantangshi", "唐诗三百首.json")) add("唐", p.author, p.paragraphs, true);
for (const p of read("songci", "宋词三百首.json")) add("宋", p.author, p.paragraphs, false);
for (const group of read("mengxue", "qianjiashi.json").content)
    for (const p of group.content) add("千", p.author, p.paragraphs, true);

const unique = [...new Set(entries)];
const header = [
    "# 朗禾取名 — 名篇：唐诗三百首、宋词三百首、千家诗所收的诗词，以“诗人|首句”标出。",
    "# 由 tools/data/poems/famous 从 npm 包 chinese-poetry 2.0.1（MIT）生成，勿手改。",
    "# 取名字出处时，名篇优先于其他诗词。",
];
fs.writeFileSync(process.argv[2], header.concat(unique).join("\n") + "\n");
console.log(`famous poems: ${unique.length}`);
