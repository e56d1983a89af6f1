// Reads characters (one per line) on stdin and writes, per character, the
// npm-package facts the table generator needs, as TAB-separated lines:
// char, OpenCC first traditional candidate, pinyin-pro default reading
// (toned with digit), pinyin-pro readings (all, toned with digits, comma-joined).
import * as OpenCC from 'opencc-js';
import { pinyin } from 'pinyin-pro';
import { readFileSync } from 'node:fs';

const toTrad = OpenCC.Converter({ from: 'cn', to: 't' });
const chars = readFileSync(0, 'utf8').split('\n').filter((c) => c.length > 0);
const out = [];
for (const c of chars) {
  const trad = toTrad(c);
  const main = pinyin(c, { toneType: 'num', type: 'array', v: true })[0] ?? '';
  const all = pinyin(c, { toneType: 'num', type: 'array', multiple: true, v: true });
  out.push([c, trad, main, all.join(',')].join('\t'));
}
process.stdout.write(out.join('\n') + '\n');
