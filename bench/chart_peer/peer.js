// The peer side of the comparison: for every input line "year month day hour"
// the four pillars from the npm package lunar-javascript, one line each,
// separated by tabs (the same pillars as columns 2-5 of langhe-cli chart --batch).
'use strict';
const { Solar } = require('lunar-javascript');
const readline = require('readline');

const out = [];
readline
    .createInterface({ input: process.stdin, crlfDelay: Infinity })
    .on('line', (line) => {
        const v = line.trim().split(/\s+/).map(Number);
        if (v.length !== 4) return;
        const chart = Solar.fromYmdHms(v[0], v[1], v[2], v[3], 0, 0).getLunar().getEightChar();
        chart.setSect(1);  // the day changes at 23:00, as in the chart
        out.push([chart.getYear(), chart.getMonth(), chart.getDay(), chart.getTime()].join('\t'));
    })
    .on('close', () => process.stdout.write(out.join('\n') + '\n'));
