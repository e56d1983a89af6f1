// The Tang set's two repairs, both on the source texts before cleaning:
// mendTang takes the longer text of the package's other Tang collection where
// ours lost clauses, and applyAnthology puts in the texts of the anthology
// 唐诗三百首 (蒙学 set), the edition people learned. Matching always compares
// simplified text (the generator's conversion) clause by clause.

export const NOTE = /（[^）]*(）|$)/g;
const MARK = /[，。？！；：、]/u;

// A clause: the text between two punctuation marks.
export const clausesOf = (text) => text.split(MARK).filter(Boolean);

// The text as a list of [clause, marks after it], so that a span of clauses
// can be replaced in the source text while the matching uses its conversion
// (the conversion keeps the marks, so clause i is the same in both).
function pieces(text) {
    const out = [];
    for (const m of text.matchAll(/([^，。？！；：、]*)([，。？！；：、]*)/gu))
        if (m[0]) out.push([m[1], m[2]]);
    return out;
}

// Two clauses are one when they differ only in variant characters: same
// length, at most a third of the characters different (猿/猨, 憔悴/顦顇).
// For texts of the same poet and title, up to half may differ (袅袅/褭褭).
function near(a, b, share = 3) {
    if (a === b) return true;
    const x = [...a], y = [...b];
    if (x.length !== y.length) return false;
    let d = 0;
    for (let i = 0; i < x.length; ++i) if (x[i] !== y[i]) ++d;
    return d <= Math.floor(x.length / share);
}

// Whether big holds every clause of small, in order, and more.
function holds(big, small, share = 3) {
    if (big.length <= small.length) return false;
    let i = 0;
    for (const c of big) if (i < small.length && near(c, small[i], share)) ++i;
    return i === small.length;
}

// Two texts of one poem that each lost different clauses (ours keeps the
// last couplet, the other the middle ones): their clauses in one sequence,
// where both agree on the first clause and the result has whole couplets
// and more clauses than either. Where both add clauses at one place, the
// other's come first (our set drops clauses before the closing couplet).
function unionClauses(ours, theirs, convert) {
    const a = pieces(ours.join("").replace(NOTE, "")).filter(([c]) => c);
    const b = pieces(theirs.join("").replace(NOTE, "")).filter(([c]) => c);
    const ca = a.map(([c]) => convert(c)), cb = b.map(([c]) => convert(c));
    const n = a.length, m = b.length;
    const lcs = Array.from({ length: n + 1 }, () => new Array(m + 1).fill(0));
    for (let i = n - 1; i >= 0; --i)
        for (let j = m - 1; j >= 0; --j)
            lcs[i][j] = near(ca[i], cb[j], 2) ? lcs[i + 1][j + 1] + 1 : Math.max(lcs[i + 1][j], lcs[i][j + 1]);
    if (!n || !m || !near(ca[0], cb[0], 2) || lcs[0][0] < 2) return null;
    const out = [];
    let i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && near(ca[i], cb[j], 2) && lcs[i][j] === lcs[i + 1][j + 1] + 1) {
            out.push(a[i++]);
            ++j;
        } else if (j < m && lcs[i][j + 1] === lcs[i][j]) out.push(b[j++]);
        else out.push(a[i++]);
    }
    if (out.length <= Math.max(n, m) || out.length % 2) return null;
    // Marks follow the place in the couplet: "，" inside, "。" at its end.
    return [out.map(([c, marks], k) => c + (k % 2 ? (/[，、：]/u.test(marks) ? "。" : marks) : "，")).join("")];
}

// Whether the characters of big (punctuation left out) hold every clause of
// small, in order, and more: for texts whose punctuation is faulty.
function holdsChars(bigChars, small) {
    if (bigChars.length <= small.reduce((n, c) => n + [...c].length, 0)) return false;
    let pos = 0;
    for (const clause of small) {
        const c = [...clause];
        let found = -1;
        for (let s = pos; s + c.length <= bigChars.length && found < 0; ++s)
            if (near(bigChars.slice(s, s + c.length).join(""), clause)) found = s;
        if (found < 0) return false;
        pos = found + c.length;
    }
    return true;
}

const PUNCT = /[\s\p{P}]/gu;

// The other text with each of its clauses that matches one of ours (in
// order) replaced by ours; null when the clauses do not line up.
function mergeClauses(ours, theirs, convert, share) {
    const a = pieces(ours.join("").replace(NOTE, "")).filter(([c]) => c);
    const b = pieces(theirs.join("").replace(NOTE, ""));
    let i = 0;
    const out = b.map(([c, marks]) => {
        if (i < a.length && c && near(convert(c), convert(a[i][0]), share)) return a[i++][0] + marks;
        return c + marks;
    });
    return i === a.length ? [out.join("")] : null;
}

function groupBy(list, key) {
    const map = new Map();
    for (const x of list) {
        const k = key(x);
        if (!map.has(k)) map.set(k, []);
        map.get(k).push(x);
    }
    return map;
}

// Keys for matching: the poet as the generator cleans it, the title without
// notes, blanks and punctuation (the two sets write 郊庙歌辞：享龙池乐章 and
// 郊庙歌辞 享龙池乐章).
export function matchKeys(convert) {
    return {
        poet: (a) => convert(a.trim().replace(/[0-9]+$/, "")),
        title: (t) => convert(t.replace(NOTE, "")).replace(/[\s\p{P}]/gu, ""),
        text: (paragraphs) => clausesOf(convert(paragraphs.join("").replace(NOTE, ""))),
    };
}

const NUMBERED = /^(.*\S)\s+[一二三四五六七八九十]+$/u;

// others: the other collection's poems { title, author, paragraphs } in
// source order; usable(paragraphs) tells whether a text survives cleaning.
// A poem is matched by poet and title, else by title alone (the sets name
// some emperors and consorts differently: 李煜 and 后主煜), else by poet
// alone (the sets differ in some titles: 龙池篇 and 享龙池乐章：第三章); at
// each step the other text must hold every clause of ours in order and
// more, and the shortest such text is taken. Where the other set numbers
// the poems of a series (放言五首 一 … 五) and ours keeps them as one, the
// series joined is a candidate too.
export function mendTang(poems, others, convert, usable) {
    const key = matchKeys(convert);
    const list = others.map((q) => ({
        // Characters the other set restored in brackets ([似], [何如]) are
        // the text; bracketed numerals ([一二]) are not and stay (as ASCII,
        // which makes the text unusable).
        paragraphs: q.paragraphs.map((l) => l.replace(/\[([^\[\]\x00-\x7f]{1,3})\]/gu,
            (m, inner) => (/^[一二三四五六七八九十○〇]+$/u.test(inner) ? m : inner))),
        poet: key.poet(q.author),
        title: key.title(q.title),
        series: NUMBERED.exec(q.title.trim())?.[1],
    }));
    for (const q of list) q.clauses = key.text(q.paragraphs);
    for (const [, parts] of groupBy(list.filter((q) => q.series), (q) => q.poet + "|" + key.title(q.series)))
        if (parts.length > 1)
            list.push({
                paragraphs: parts.flatMap((q) => q.paragraphs),
                clauses: parts.flatMap((q) => q.clauses),
                poet: parts[0].poet,
                title: key.title(parts[0].series),
            });
    // A text of the other set whose own poet and title name a poem of ours
    // belongs to that poem: taking it under another title would repeat it.
    const ours = new Set(poems.map((p) => key.poet(p.poet) + "|" + key.title(p.title)));
    for (const q of list) q.usable = usable(q.paragraphs);
    const free = list.filter((q) => !ours.has(q.poet + "|" + q.title));
    const byBoth = groupBy(list, (q) => q.poet + "|" + q.title);
    const byTitle = groupBy(free, (q) => q.title);
    const byPoet = groupBy(free, (q) => q.poet);

    const st = { byBoth: 0, byTitle: 0, byPoet: 0, merged: 0, couplets: 0, union: 0, kept: 0, parts: 0 };
    // A poem of ours that the cleaning would drop (a lost character written
    // as a code, "z1") is matched by its other clauses, at least two.
    const texts = poems.map((p) => {
        const clauses = key.text(p.paragraphs);
        if (usable(p.paragraphs)) return clauses;
        const clean = clauses.filter((c) => !/[\x00-\x7f]/.test(c));
        return clean.length >= 2 ? clean : clauses;
    });
    const why = [];
    const choice = poems.map((p, i) => {
        const poet = key.poet(p.poet), title = key.title(p.title);
        const steps = [["byBoth", byBoth.get(poet + "|" + title), 2], ["byTitle", byTitle.get(title), 3],
                       ["byPoet", byPoet.get(poet), 3]];
        for (const [step, candidates, share] of steps) {
            const holding = (candidates ?? []).filter((q) => holds(q.clauses, texts[i], share))
                .sort((a, b) => a.clauses.length - b.clauses.length);
            const best = holding.find((q) => q.usable);
            if (best) return { step, q: best };
            // A text that holds ours but has a character outside GBK (or a
            // code) in a clause we have: our clauses with the other's
            // added ones, when that is usable.
            for (const q of holding) {
                const merged = mergeClauses(p.paragraphs, q.paragraphs, convert, share);
                if (merged && usable(merged)) return { step: "merged", q: { paragraphs: merged, clauses: key.text(merged) } };
            }
        }
        // A poem of seven-character clauses whose other text (same poet and
        // title) has a comma missing or misplaced ("万里桥西一，草堂"): the
        // other text's characters, in couplets of seven, when they make
        // whole couplets.
        if (texts[i].length && texts[i].every((c) => [...c].length === 7))
            for (const q of (byBoth.get(poet + "|" + title) ?? []).filter((q) => q.usable)) {
                const raw = [...q.paragraphs.join("").replace(NOTE, "").replace(PUNCT, "")];
                const chars = [...convert(raw.join(""))];
                if (chars.length !== raw.length || chars.length % 14 || !holdsChars(chars, texts[i])) continue;
                const lines = [];
                for (let k = 0; k < raw.length; k += 14)
                    lines.push(`${raw.slice(k, k + 7).join("")}，${raw.slice(k + 7, k + 14).join("")}。`);
                return { step: "couplets", q: { paragraphs: lines, clauses: clausesOf(convert(lines.join(""))) } };
            }
        if (texts[i].length % 2)
            for (const q of byBoth.get(poet + "|" + title) ?? []) {
                const union = unionClauses(p.paragraphs, q.paragraphs, convert);
                if (union && usable(union)) return { step: "union", q: { paragraphs: union, clauses: key.text(union) } };
            }
        why[i] = !(byBoth.get(poet + "|" + title) ?? []).length
            ? "the other collection has no poem of this poet and title"
            : (byBoth.get(poet + "|" + title)).some((q) => holds(q.clauses, texts[i], 2))
                ? "the other collection's fuller text has characters outside GBK"
                : "the other collection's text of this poet and title lacks clauses too";
        return null;
    });
    // A text chosen by poems of ours that share no clause joins several of
    // them (our set keeps a series or a poet's 句 apart where the other joins
    // them): each keeps its own text. Copies of one poem may share a text.
    const takers = groupBy(choice.map((_, i) => i).filter((i) => choice[i]), (i) => choice[i].q.clauses.join("/"));
    for (const [, group] of takers) {
        const apart = group.some((i) => group.some((j) => i < j &&
            !texts[i].some((c) => texts[j].some((d) => near(c, d)))));
        if (apart)
            for (const i of group) {
                choice[i] = null;
                why[i] = "the other collection joins it with other poems of ours";
                ++st.parts;
            }
    }
    const out = poems.map((p, i) => {
        if (!choice[i]) {
            ++st.kept;
            return p;
        }
        ++st[choice[i].step];
        return { ...p, paragraphs: choice[i].q.paragraphs };
    });
    out.forEach((p, i) => { if (why[i]) out[i] = { ...p, unmended: why[i] }; });
    return { poems: out, stats: st };
}

// The anthology's text without its variant notes: "(明年 一作：年年)",
// "（名成 一作：名高）", "(唯 通：惟)", also when a note runs over several
// lines. A line closing with a comma (静夜思, 长干行) ends its couplet and
// gets "。"; an ASCII comma becomes "，".
export function anthologyText(paragraphs) {
    const lines = paragraphs.join("\n").replace(/[(（][^()（）]*[)）]/gu, "").split("\n")
        .map((l) => l.trim().replaceAll(",", "，")).filter(Boolean)
        .map((l) => l.replace(/，$/u, "。"));
    const text = lines.join("");
    if (/[()（）]|一作|通[：:\s]/u.test(text)) throw new Error(`anthology: a note survives in ${text}`);
    return text;
}

// anthology: the anthology's poems { title, titles (other names), author,
// paragraphs }. An anthology poem matches each poem of ours by the same poet
// or of the same title (its own or one of its other names) that shares at
// least half of its clauses; a poem of ours that holds several (a series
// kept as one) gets the anthology text in place of the span those clauses
// cover, else the whole text is replaced.
export function applyAnthology(poems, anthology, convert) {
    const key = matchKeys(convert);
    const byPoet = groupBy(poems.map((_, i) => i), (i) => key.poet(poems[i].poet));
    // Titles also by their last part: 杂曲歌辞：金缕衣 is 金缕衣.
    const byTitle = new Map();
    poems.forEach((p, i) => {
        for (const t of new Set([key.title(p.title), key.title(p.title.split(/[：:]/u).pop())])) {
            if (!byTitle.has(t)) byTitle.set(t, []);
            byTitle.get(t).push(i);
        }
    });
    const out = poems.slice();
    const changed = new Set(), unmatched = [];
    for (const a of anthology) {
        const text = anthologyText(a.paragraphs);
        const theirs = clausesOf(convert(text));
        const poet = key.poet(a.author), titles = [a.title, ...a.titles].map(key.title);
        const candidates = new Set(byPoet.get(poet) ?? []);
        for (const t of titles) for (const i of byTitle.get(t) ?? []) candidates.add(i);
        let hits = 0;
        for (const i of [...candidates].sort((x, y) => x - y)) {
            const p = out[i];
            const ours = pieces(p.paragraphs.join("").replace(NOTE, ""));
            const conv = ours.map(([c]) => convert(c));
            const matched = [];
            conv.forEach((c, k) => { if (c && theirs.some((t) => near(c, t))) matched.push(k); });
            // Same poet and title: two shared clauses tell which poem it is
            // (李商隐 has several 无题); otherwise half of the clauses.
            const named = key.poet(p.poet) === poet && titles.includes(key.title(p.title));
            if (matched.length < (named ? 2 : Math.max(2, Math.ceil(theirs.length / 2)))) continue;
            const from = matched[0], to = matched[matched.length - 1];
            // Ours is a series when it is much longer than the anthology's
            // poem: only the span of the shared clauses is replaced.
            const whole = conv.filter(Boolean).length * 2 <= theirs.length * 3;
            const before = ours.slice(0, from).map((x) => x.join("")).join("");
            const after = ours.slice(to + 1).map((x) => x.join("")).join("");
            const next = whole ? text : before + text + after;
            ++hits;
            if (next === p.paragraphs.join("")) continue;
            out[i] = { ...p, paragraphs: [next] };
            changed.add(i);
        }
        if (!hits) unmatched.push(`${a.author}:${a.title}`);
    }
    return { poems: out, changed: [...changed].sort((x, y) => x - y), unmatched };
}
