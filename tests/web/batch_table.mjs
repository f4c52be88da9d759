// Request tables for the comparison with kalvera-batch: the mixed table of
// scripts/generate-batch-table.sh (reports, missing fields and every failure
// kind), and rows of seeded random texts that reach the conversions' edges.
import { execFileSync } from 'node:child_process';
import { parse } from 'csv-parse/sync';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repository = path.resolve(here, '../..');
export const fieldColumns = ['LEA', 'LEB', 'LEUgol', 'LEStrB', 'LEStrH', 'LEStrStep', 'LEObrB', 'LEObrH', 'LEObrStep', 'LEPokr', 'LESnow', 'LEYf', 'LEqr', 'LEqn'];
export const columns = ['id', ...fieldColumns, 'CBSort', 'CB1'];

// The generator's rows, as records of the columns above (its short invalid
// rows left out: the page has no such request).
export function generatedRows(count) {
    const text = execFileSync(path.join(repository, 'scripts/generate-batch-table.sh'), [String(count)], { encoding: 'utf8', maxBuffer: 1 << 30 });
    return parse(text, { delimiter: ';', columns: true, relax_column_count: true })
        .filter((row) => row.CB1 !== undefined && row.CB1 !== '')
        .map((row) => Object.fromEntries(columns.map((name) => [name, row[name]])));
}

// A small seeded generator (mulberry32), so that a failure names its seed.
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

// Texts near the conversions' edges: plain and huge numbers, separators
// doubled or leading, blanks, exponents, signs, zero, empty.
export function randomRows(count, seed) {
    const next = random(seed);
    const pick = (list) => list[Math.floor(next() * list.length)];
    const digits = (most) => String(Math.floor(next() * 10 ** Math.ceil(next() * most)));
    const number = () => {
        switch (Math.floor(next() * 12)) {
        case 0: return '';
        case 1: return '0';
        case 2: return digits(2) + ',' + digits(3);
        case 3: return ',' + digits(2);
        case 4: return digits(3) + ',,' + digits(1);
        case 5: return ' ' + digits(3);
        case 6: return digits(3) + ' ';
        case 7: return digits(1) + 'e' + pick(['3', '38', '39', '-5', '+2']);
        case 8: return pick(['-', '+']) + digits(3);
        case 9: return digits(9);
        case 10: return digits(2) + '.' + digits(2);
        default: return digits(4);
        }
    };
    const rows = [];
    for (let i = 0; i < count; i += 1) {
        const row = { id: `r${seed}-${i}` };
        for (const name of fieldColumns) row[name] = next() < 0.75 ? String(pick([3000, 2000, 30, 50, 150, 1200, 100, 32, 350, 10, 120, 1.6, 200, 130].slice(0))) : number();
        row.LEA = next() < 0.5 ? String(1000 + Math.floor(next() * 6000)) : row.LEA;
        row.LEUgol = next() < 0.5 ? String(Math.floor(next() * 90)) : row.LEUgol;
        row.LEYf = next() < 0.5 ? '1,' + Math.floor(next() * 10) : row.LEYf;
        row.CBSort = pick(['1', '2', '3']);
        row.CB1 = pick(['0', '1']);
        rows.push(row);
    }
    return rows;
}

// The same rows written with "." wherever the comma table has ",".
export function withPoint(rows) {
    return rows.map((row) => Object.fromEntries(Object.entries(row).map(([name, value]) => [name, name === 'id' ? value + 'p' : value.replaceAll(',', '.')])));
}

// A semicolon table of the rows; no cell holds a semicolon, quote or line break.
export function tableText(rows) {
    return [columns.join(';'), ...rows.map((row) => columns.map((name) => row[name]).join(';'))].join('\n') + '\n';
}
