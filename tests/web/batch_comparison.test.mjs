// The page's binding against native kalvera-batch on a large generated
// table, both load modes, both decimal symbols, every failure kind: report
// lines, colours, warnings and messages must be identical.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parse } from 'csv-parse/sync';
import { launch, openPage } from './browser.mjs';
import { fieldColumns, generatedRows, randomRows, repository, tableText, withPoint } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');
const generatedCount = Number(process.env.KALVERA_WEB_COMPARE_ROWS ?? 24000);
const randomCount = Number(process.env.KALVERA_WEB_RANDOM_ROWS ?? 16000);
const colors = { green: 0x008000, red: 0xff0000 };

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-compare-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

function runBatch(rows, decimal, name) {
    const input = path.join(folder, `${name}.csv`);
    const output = path.join(folder, `${name}-out.csv`);
    writeFileSync(input, tableText(rows));
    execFileSync(batchProgram, [input, '--delimiter', ';', '--decimal', decimal, '-o', output]);
    return parse(readFileSync(output, 'utf8'), { delimiter: ';', columns: true, bom: true });
}

// What kalvera-batch says of a row, in the page binding's terms.
function expectedOf(row) {
    if (row.status === 'report') {
        const lines = [];
        for (let i = 1; i <= 10; i += 1) lines.push({ text: row[`line${i}`], color: colors[row[`color${i}`]], bold: true });
        return { status: 'report', lines, warnings: row.warnings };
    }
    if (row.status === 'missing') return { status: 'missing', field: row.field, message: row.message };
    return { status: 'error', error: row.error, message: row.message };
}

// The page's binding on every row, in chunks.
async function runPage(page, rows, decimal) {
    const results = [];
    for (let start = 0; start < rows.length; start += 2000) {
        const requests = rows.slice(start, start + 2000).map((row) => ({
            texts: fieldColumns.map((name) => row[name]),
            sort: row.CBSort,
            givenLoads: row.CB1 === '1',
            decimalSymbol: decimal,
        }));
        results.push(...(await page.evaluate((list) => list.map((request) => {
            const outcome = window.kalvera.calculate(request);
            if (outcome.status === 'report') return { status: 'report', lines: outcome.lines, warnings: outcome.warnings.join(' ') };
            if (outcome.status === 'missing') return { status: 'missing', field: outcome.field, message: outcome.message };
            return { status: 'error', error: outcome.error, message: outcome.message };
        }), requests)));
    }
    return results;
}

test('the page binding and kalvera-batch give identical outcomes on the generated table', async () => {
    const comma = [...generatedRows(generatedCount), ...randomRows(randomCount, 20261213)];
    const tables = [['comma', ',', comma], ['point', '.', withPoint(comma)]];
    const { page } = await openPage(browser);
    const seen = { report: 0, missing: 0, error: 0 };
    const kinds = new Set();
    const modes = new Set();
    for (const [name, decimal, rows] of tables) {
        const native = runBatch(rows, decimal, name);
        assert.equal(native.length, rows.length);
        const browserOutcomes = await runPage(page, rows, decimal);
        for (let i = 0; i < rows.length; i += 1) {
            assert.equal(native[i].id, rows[i].id);
            const expected = expectedOf(native[i]);
            assert.deepEqual(browserOutcomes[i], expected, `${name} row ${rows[i].id}`);
            seen[expected.status] += 1;
            if (expected.error) kinds.add(expected.error);
            if (expected.status === 'report') modes.add(rows[i].CB1);
        }
    }
    // The table must reach what it claims to compare.
    assert.deepEqual([...kinds].sort(), ['EConvertError', 'EInvalidOp', 'EOverflow', 'EZeroDivide']);
    assert.deepEqual([...modes].sort(), ['0', '1']);
    assert.ok(seen.report > 0 && seen.missing > 0);
    console.log(`compared ${2 * comma.length} rows: ${JSON.stringify(seen)}`);
    await page.close();
});
