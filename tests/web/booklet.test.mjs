// The page's booklet: "Сохранить все расчеты в PDF…" prints the open
// project's list and every element's sheet numbered through, word for word
// as kalvera-batch --booklet writes it for the same project file; then the
// page holds the sheet of its fields again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, openPage } from './browser.mjs';
import { fieldColumns, repository } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');

// Three rafters: one failing, one passing on given loads, one without span B.
const roofTable = [
    ['Марка', ...fieldColumns, 'CBSort', 'CB1'],
    ['СН-1', '3000', '2000', '30', '50', '150', '1200', '100', '32', '350', '10', '120', '1,6', '200', '130', '2', '0'],
    ['СН-2', '3000', '2000', '30', '50', '150', '600', '100', '32', '350', '10', '120', '1,6', '180', '120', '1', '1'],
    ['СН-3', '3000', '', '30', '50', '150', '600', '100', '32', '350', '10', '120', '1,6', '200', '130', '1', '0'],
];

let browser;
let folder;
let roofFile;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-booklet-'));
    const csv = path.join(folder, 'roof.csv');
    writeFileSync(csv, roofTable.map((row) => row.join(';')).join('\n') + '\n');
    roofFile = path.join(folder, 'roof.kalvera');
    execFileSync(batchProgram, [csv, '--to-project', roofFile, '--object', 'Дом', '--designer', 'Иванов']);
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

// Each page's words, the date and time of the calculation aside.
function pdfPages(pdf) {
    const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
    const pages = text.split('\f');
    if (pages.at(-1).trim() === '') pages.pop();
    return pages.map((page) => page.split(/\s+/).filter((word) => word && !/^\d\d\.\d\d\.\d{4}$/.test(word) && !/^\d\d:\d\d$/.test(word)));
}

test('the booklet prints as kalvera-batch writes it, then the sheet of the fields comes back', async () => {
    const { page } = await openPage(browser, { setUp: [() => localStorage.clear()] });
    await page.setInputFiles('#ProjectFile', roofFile);
    await page.waitForFunction(() => Kalvera.projectList.shown?.elements.length === 3);
    await page.evaluate(() => {
        window.print = () => {}; // page.pdf() below prints what the page then holds
    });
    await page.click('#ActionSaveBooklet');
    const printed = path.join(folder, 'page.pdf');
    await page.pdf({ path: printed, preferCSSPageSize: true });
    const written = path.join(folder, 'batch.pdf');
    execFileSync(batchProgram, [roofFile, '--booklet', written, '-o', path.join(folder, 'out.csv')]);

    const pages = pdfPages(printed);
    const expected = pdfPages(written);
    assert.equal(pages.length, expected.length);
    assert.ok(pages.length >= 3, `${pages.length} pages`);
    pages.forEach((words, index) => assert.deepEqual(words, expected[index], `page ${index + 1}`));
    const numbers = pages.map((words) => words.join(' ').match(/Лист (\d+) из (\d+)/).slice(1).map(Number));
    numbers.forEach(([number, total], index) => assert.deepEqual([number, total], [index + 1, pages.length]));
    assert.match(pages[0].join(' '), /СН-3 Не рассчитан: Укажите длину пролета B\./);

    // After the print the page holds one sheet again, the chosen element's.
    const sheets = await page.evaluate(() => document.querySelectorAll('#Sheet .sheet-page, #Sheet > div').length);
    const afterPrint = path.join(folder, 'after.pdf');
    await page.pdf({ path: afterPrint, preferCSSPageSize: true });
    assert.ok(pdfPages(afterPrint).length < pages.length, `${sheets} parts still shown`);
    await page.close();
});
