#!/usr/bin/env node
// Checks the generated poem corpus for whole poems (tools/data/check):
//  - among the library's poems of seven-character clauses (two or more),
//    at most 1 % have an odd number of clauses;
//  - the Tang ones left odd are those listed in the report of the
//    generator, at most 1 % of the seven-character Tang poems;
//  - every poem of famous.txt is found by title and poet, whole.
// Usage: verify.mjs <poem_corpus.gbk> <report.txt>
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const [corpusFile, reportFile] = process.argv.slice(2);
if (!reportFile) {
    console.error("usage: verify.mjs <poem_corpus.gbk> <report.txt>");
    process.exit(2);
}
const MARKS = /[，。？！；：、]/u;
const clausesOf = (t) => t.split(MARKS).filter(Boolean);
const bare = (t) => t.replace(/[\s\p{P}]/gu, "");
const poems = new TextDecoder("gbk").decode(fs.readFileSync(corpusFile)).split("\r\n").slice(0, -1)
    .map((l) => { const [title, poet, text] = l.split("|"); return { title, poet, text }; });
const failures = [];

let seven = 0, odd = 0;
for (const p of poems) {
    const c = clausesOf(p.text);
    if (c.length < 2 || !c.every((x) => [...x].length === 7)) continue;
    ++seven;
    if (c.length % 2) ++odd;
}
if (odd * 100 > seven) failures.push(`${odd} of ${seven} seven-character poems have an odd number of clauses`);

const report = fs.readFileSync(reportFile, "utf8").split("\n");
const head = report.findIndex((l) => l.startsWith("[odd]"));
const [listed, sevenTang] = (/^\[odd\] (\d+) of (\d+)$/.exec(report[head]) ?? []).slice(1).map(Number);
const oddLines = report.slice(head + 1, report.findIndex((l, i) => i > head && l.startsWith("[")));
if (!(sevenTang > 0) || listed !== oddLines.length) failures.push("report: malformed [odd] section");
if (listed * 100 > sevenTang) failures.push(`${listed} of ${sevenTang} seven-character Tang poems are odd`);
for (const line of oddLines) {
    const [title, poet, count, reason] = line.split("|");
    const held = poems.some((p) => p.title === title && p.poet === poet &&
                                   clausesOf(p.text).length === Number(count) && Number(count) % 2);
    if (!held || !reason) failures.push(`report: no odd poem ${title}|${poet}|${count} or no reason`);
}

for (const raw of fs.readFileSync(path.join(here, "famous.txt"), "utf8").split("\n")) {
    if (!raw.trim() || raw.startsWith("#")) continue;
    const [title, poet, count, text] = raw.split("|");
    // "[望只]" admits either reading of an edition.
    const pattern = (t) => t.replace(/[^\S]|[^\P{P}\[\]]/gu, "");
    const [start, end] = text.split("…").map(pattern);
    const expect = new RegExp(end === undefined ? `^${start}$` : `^${start}.*${end}$`, "u");
    const whole = (p) => {
        const chars = bare(p.text), c = clausesOf(p.text);
        return [...chars].length === Number(count) && expect.test(chars) &&
            (end === undefined || (c.length % 2 === 0 && c.every((x) => [...x].length === 7)));
    };
    const found = poems.filter((p) => p.title === title && p.poet === poet);
    if (!found.some(whole))
        failures.push(`${title}|${poet}: not whole (${found.map((p) => [...bare(p.text)].length).join(", ") || "missing"})`);
}

for (const f of failures) console.error(`poems: ${f}`);
if (failures.length) process.exit(1);
console.log(`poems: ${odd} of ${seven} seven-character poems odd, ${listed} of ${sevenTang} Tang; famous poems whole`);
