// The page's printed calculation sheet against the desktop's, which
// kalvera-batch --sheets draws with the window's painter, for a table of
// requests: page by page the same words in the same order (the date and time
// aside, which are the moment of each calculation) and the same number of
// pages; and the
// title block's texts, given in "Сведения для листа…", offered again at the
// next visit.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, openPage } from './browser.mjs';
import { fieldColumns, repository } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-sheets-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

const longText =
    'Многоквартирный жилой дом с объектами обслуживания населения и подземной автостоянкой по ул. Центральной в г. Минске, '
        .repeat(3)
        .slice(0, 300);
const particulars = { object: 'Жилой дом по ул. Садовой', element: 'СН-1', designer: 'Петров', checker: 'Сидоров' };

// Requests by their changed fields; `select` applies the section the
// selection offers, which the batch row then names.
const requests = [
    { name: 'default', change: {}, info: particulars },
    { name: 'uplift at support C', change: { LEA: '4200', LEB: '1800', LEUgol: '35' }, info: particulars },
    { name: 'unequal spans', change: { LEA: '6000', LEB: '500' }, info: {} },
    { name: 'given loads', change: { CB1: '1', LEqr: '350', LEqn: '240' }, info: particulars },
    { name: 'selection', change: {}, select: true, info: particulars },
    { name: 'implausible pitch', change: { LEUgol: '100' }, info: particulars },
    {
        name: 'long title-block texts',
        change: {},
        info: {
            object: longText,
            element: longText.slice(0, 120),
            designer: 'Иванов-Петровский Александр Владимирович',
            checker: 'Константинопольский Вениамин Аркадьевич',
        },
    },
];

const button = (page, name) => page.getByRole('button', { name, exact: true });

// A page's words in reading order as the page lays them out (pdftotext
// -layout: line by line, each line left to right), the date and time of the
// calculation aside.
function pageWords(text) {
    return text.split(/\s+/).filter((word) => word && !/^\d\d\.\d\d\.\d{4}$/.test(word) && !/^\d\d:\d\d$/.test(word));
}

function pdfPages(pdf) {
    const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
    const pages = text.split('\f');
    if (pages.at(-1).trim() === '') pages.pop();
    return pages.map(pageWords);
}

async function giveSheetInfo(page, info) {
    await button(page, 'Сведения для листа…').click();
    const dialog = page.getByRole('dialog', { name: 'Сведения для листа' });
    await dialog.waitFor();
    for (const [label, key] of [
        ['Объект', 'object'],
        ['Марка элемента', 'element'],
        ['Разработал', 'designer'],
        ['Проверил', 'checker'],
    ]) {
        await dialog.getByLabel(label, { exact: true }).fill(info[key] ?? '');
    }
    await button(page, 'OK').click();
    await dialog.waitFor({ state: 'hidden' });
}

describe("the page's sheet is the desktop's", () => {
    for (const request of requests) {
        test(`${request.name}: the same words on the same pages as kalvera-batch --sheets`, async () => {
            const { page } = await openPage(browser);
            await giveSheetInfo(page, request.info);
            if (request.change.CB1 === '1')
                await page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки' }).check();
            for (const [field, text] of Object.entries(request.change)) {
                if (field !== 'CB1') await page.locator('#' + field).fill(text);
            }
            if (request.select) {
                await button(page, 'Подобрать сечение…').click();
                await page.getByRole('dialog', { name: 'Подбор сечения' }).waitFor();
                await button(page, 'Применить').click();
            } else {
                await button(page, 'Расчет').click();
            }
            await page.locator('#Sheet .sheet-page').first().waitFor({ state: 'attached' });
            const pdf = path.join(folder, 'page.pdf');
            await page.pdf({ path: pdf, preferCSSPageSize: true });
            const shown = pdfPages(pdf);

            const form = await page.evaluate(() => window.kalvera.request());
            const row = {
                id: 'sheet',
                CBSort: form.sort,
                CB1: form.givenLoads ? '1' : '0',
                Object: '',
                Element: '',
                Designer: '',
                Checker: '',
            };
            fieldColumns.forEach((field, i) => {
                row[field] = form.texts[i];
            });
            for (const [key, column] of [
                ['object', 'Object'],
                ['element', 'Element'],
                ['designer', 'Designer'],
                ['checker', 'Checker'],
            ])
                row[column] = request.info[key] ?? '';
            const names = Object.keys(row);
            const input = path.join(folder, 'rows.csv');
            writeFileSync(input, names.join(';') + '\n' + names.map((name) => row[name]).join(';') + '\n');
            const sheets = path.join(folder, 'sheets');
            rmSync(sheets, { recursive: true, force: true });
            execFileSync(batchProgram, [
                input,
                '--delimiter',
                ';',
                '--decimal',
                form.decimalSymbol,
                '--sheets',
                sheets,
                '-o',
                path.join(folder, 'out.csv'),
            ]);
            const desktop = pdfPages(path.join(sheets, 'sheet.pdf'));

            assert.equal(shown.length, desktop.length, 'the same number of pages');
            assert.ok(desktop.length >= 1);
            for (let i = 0; i < desktop.length; i += 1) {
                assert.deepEqual(shown[i], desktop[i], `page ${i + 1}`);
                assert.ok(
                    desktop[i].includes(String(i + 1)) && desktop[i].includes('Лист'),
                    `page ${i + 1} is numbered`,
                );
            }
            await page.close();
        });
    }

    test('a section longer than the model foresaw pushes the title block on rather than hiding rows', async () => {
        // The sheet's JSON as the page parses it, kept for the test.
        const setUp = () => {
            const parse = JSON.parse;
            JSON.parse = (text, ...rest) => {
                const value = parse(text, ...rest);
                if (value && Array.isArray(value.sections)) window.lastSheet = value;
                return value;
            };
        };
        const { page } = await openPage(browser, { setUp: [setUp] });
        await button(page, 'Расчет').click();
        await page.evaluate(() => {
            const sheet = window.lastSheet;
            const rows = Array.from({ length: 150 }, (_, i) => ({
                kind: 'note',
                label: `Примечание номер ${i + 1}.`,
                value: '',
                unit: '',
            }));
            sheet.sections.push({ title: 'Примечания', columns: 1, newPage: false, rows });
            Kalvera.sheetView.render(document.getElementById('Sheet'), sheet);
        });
        const pdf = path.join(folder, 'long.pdf');
        await page.pdf({ path: pdf, preferCSSPageSize: true });
        const text = execFileSync('pdftotext', ['-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
        for (let i = 1; i <= 150; i += 1) assert.ok(text.includes(`Примечание номер ${i}.`), `row ${i} printed`);
        const pages = text.split('\f').filter((part) => part.trim() !== '').length;
        assert.ok(pages > 2, 'the rows went on to further pages');
        await page.close();
    });

    test('the title block texts are offered again at the next visit and printed there', async () => {
        const { page } = await openPage(browser);
        await giveSheetInfo(page, particulars);
        await page.close();
        const { page: again } = await openPage(browser);
        await button(again, 'Сведения для листа…').click();
        const dialog = again.getByRole('dialog', { name: 'Сведения для листа' });
        await dialog.waitFor();
        assert.equal(await dialog.getByLabel('Объект', { exact: true }).inputValue(), particulars.object);
        assert.equal(await dialog.getByLabel('Проверил', { exact: true }).inputValue(), particulars.checker);
        // Bounded as in the window, with its note.
        assert.equal(await dialog.locator('#LabelLimit').textContent(), 'В каждом поле не более 500 знаков.');
        await dialog.getByLabel('Марка элемента', { exact: true }).fill('М'.repeat(600));
        assert.equal((await dialog.getByLabel('Марка элемента', { exact: true }).inputValue()).length, 500);
        // Cancel keeps them; the sheet names them.
        await dialog.getByLabel('Проверил', { exact: true }).fill('Другой');
        await button(again, 'Отмена').click();
        await button(again, 'Расчет').click();
        const pdf = path.join(folder, 'again.pdf');
        await again.pdf({ path: pdf, preferCSSPageSize: true });
        const words = pdfPages(pdf).flat();
        for (const word of ['Садовой', 'СН-1', 'Петров', 'Сидоров']) assert.ok(words.includes(word), word);
        assert.ok(!words.includes('Другой'));
        await again.close();
    });
});
