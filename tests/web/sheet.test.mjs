// The calculation sheet printed from the page, and the section selection
// against kalvera-batch's --select on the same request.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parse } from 'csv-parse/sync';
import { launch, openPage, settledFocus } from './browser.mjs';
import { fieldColumns, repository, tableText } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-sheet-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

const button = (page, name) => page.getByRole('button', { name, exact: true });
// The sheet's rows as sheet_view.js draws them.
const sheetRows = '#Sheet .quantity, #Sheet .formula, #Sheet .note, #Sheet .warning';

// The page printed as the browser prints it (its print events included),
// as text.
async function printedText(page, name) {
    const pdf = path.join(folder, name);
    await page.pdf({ path: pdf, preferCSSPageSize: true });
    return execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' });
}

describe('the printed sheet', () => {
    test('is disabled before a report, then prints on its A4 pages holding the report lines and the diagram', async () => {
        const { page } = await openPage(browser);
        for (const name of ['Сохранить расчет в PDF…', 'Печать…']) assert.equal(await button(page, name).isEnabled(), false, name);
        await button(page, 'Расчет').click();
        for (const name of ['Сохранить расчет в PDF…', 'Печать…']) assert.ok(await button(page, name).isEnabled(), name);
        const lines = await page.locator('#Report .line').allTextContents();
        const pdf = path.join(folder, 'sheet.pdf');
        await page.pdf({ path: pdf, preferCSSPageSize: true });
        const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
        // Two pages, as the model breaks the sheet at 8 pt (report/sheet_pages.h).
        assert.match(info, /^Pages:\s+2$/m);
        assert.match(info, /^Page size:\s+59[45]\.\d+ x 841\.\d+ pts \(A4\)/m);
        const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
        for (const line of lines.filter((l) => l)) assert.ok(text.includes(line), `the sheet holds "${line}"`);
        // Every row of the sheet whole: long ones wrap rather than being cut at the margin.
        const rows = await page.locator(sheetRows).evaluateAll((nodes) => nodes.map((node) => [...node.children].map((span) => span.textContent).join(' ')));
        assert.ok(rows.length > 30, 'the sheet has its rows');
        // A quantity's label may wrap beside its value: its words, in the text.
        const words = new Set(text.split(' '));
        for (const row of rows) {
            const whole = row.replace(/\s+/g, ' ').trim();
            if (text.includes(whole)) continue;
            for (const word of whole.split(' ')) assert.ok(words.has(word), `the sheet holds "${row}" whole`);
        }
        assert.ok(text.includes('Кальвера 1.0.1'));
        assert.ok(text.includes('LA = 3,464 м'), 'the diagram with its spans');
        assert.ok(text.includes('MB = 241,7'), 'the diagram with its support moment');
        // Nothing of the form is printed.
        assert.ok(!text.includes('О программе'));
        await page.close();
    });

    test('prints the fields as they are: changed ones are calculated first, a failure prints nothing', async () => {
        // The browser's print dialog stands in for a count of the times the
        // page asks for it.
        const setUp = () => {
            window.printed = 0;
            window.print = () => {
                window.printed += 1;
            };
        };
        const { page } = await openPage(browser, { setUp: [setUp] });
        const printed = () => page.evaluate(() => window.printed);
        const span = page.getByLabel('Пролет А, мм', { exact: true });
        // Before the first report the commands are disabled, Ctrl+P as well.
        await span.focus();
        await page.keyboard.press('Control+P');
        assert.equal(await printed(), 0);
        await button(page, 'Расчет').click();
        const first = await page.locator('#Report .line').allTextContents();

        // A field changed without "Расчет": printing calculates it first.
        await span.fill('4500');
        await button(page, 'Печать…').click();
        assert.equal(await printed(), 1);
        assert.notDeepEqual(await page.locator('#Report .line').allTextContents(), first, 'the report of the fields as they are');
        assert.ok((await printedText(page, 'changed.pdf')).includes('4500'), 'the sheet of the fields as they are');

        // A field that does not convert: the failure box, and nothing printed,
        // by the button or by Ctrl+P; the sheet in the page stays the last one.
        await span.evaluate((node) => {
            node.value = 'abc'; // pasted: the key filter refuses a letter typed
        });
        await button(page, 'Сохранить расчет в PDF…').click();
        assert.ok(await page.locator('#MessageBox.failure').isVisible(), 'the failure box');
        await page.keyboard.press('Escape');
        await span.focus();
        await page.keyboard.press('Control+P');
        assert.ok(await page.locator('#MessageBox.failure').isVisible(), 'the failure box again');
        await page.keyboard.press('Escape');
        assert.equal(await printed(), 1);
        const kept = await page.locator('#Sheet').textContent();
        assert.ok(kept.includes('4500'));
        assert.ok(!kept.includes('abc'));
        await page.close();
    });

    test("through the browser's own print command, is brought to the fields; fields that give no report print no sheet", async () => {
        const { page } = await openPage(browser);
        const span = page.getByLabel('Пролет А, мм', { exact: true });
        const report = () => page.locator('#Report .line').allTextContents();
        const box = (kind) => page.locator(`#MessageBox${kind}`).waitFor({ state: 'visible', timeout: 2000 });
        await button(page, 'Расчет').click();
        const first = await report();

        // The fields as the sheet has them: it prints as it is, not drawn anew.
        await page.locator('#Sheet h2').evaluate((node) => {
            node.dataset.drawn = 'first';
        });
        assert.ok((await printedText(page, 'same.pdf')).includes('3000'));
        assert.equal(await page.locator('#Sheet h2').getAttribute('data-drawn'), 'first', 'the same sheet');

        // A field changed without "Расчет": calculated before the print, as
        // the page's print commands do, the report on screen too.
        await span.fill('4500');
        const changed = await printedText(page, 'changed.pdf');
        assert.ok(changed.includes('4500') && !changed.includes('3000'), 'the sheet of the fields as they are');
        assert.notDeepEqual(await report(), first);
        assert.equal(await page.locator('#MessageBox').isVisible(), false);

        // A field that does not convert: a print with no sheet, then the
        // failure box; the sheet in the page stays the last one.
        await span.evaluate((node) => {
            node.value = 'abc';
        });
        assert.equal((await printedText(page, 'failed.pdf')).trim(), '', 'no sheet of other fields than the form\'s');
        await box('.failure');
        await page.keyboard.press('Escape');
        assert.ok((await page.locator('#Sheet').textContent()).includes('4500'));
        assert.ok(await button(page, 'Печать…').isEnabled());

        // An empty field: no sheet either, then the plain box, and the focus
        // on the field.
        await span.fill('');
        assert.equal((await printedText(page, 'missing.pdf')).trim(), '');
        await box(':not(.failure)');
        await page.keyboard.press('Escape');
        assert.equal(await settledFocus(page, 'LEA'), 'LEA');

        // The fields back as the sheet has them: it prints again.
        await span.fill('4500');
        assert.ok((await printedText(page, 'again.pdf')).includes('4500'));
        await page.close();
    });

    test("through the browser's own print command before any \"Расчет\", calculates the fields first, or prints no sheet", async () => {
        // Valid fields: the sheet of the fields, and their report on screen.
        const { page } = await openPage(browser);
        const printed = await printedText(page, 'first.pdf');
        const lines = await page.locator('#Report .line').allTextContents();
        assert.equal(lines.length, 10, 'the report on screen');
        assert.ok(printed.includes('3000') && printed.includes(lines[0]), 'the sheet of the fields');
        assert.equal(await page.locator('#MessageBox').isVisible(), false);
        await page.close();
        // Fields that give no report: no sheet, then the window's message.
        const { page: failing } = await openPage(browser);
        await failing.getByLabel('Пролет А, мм', { exact: true }).fill('');
        assert.equal((await printedText(failing, 'none.pdf')).trim(), '');
        const box = failing.getByRole('dialog', { name: 'Кальвера 1.0.1' });
        await box.waitFor();
        assert.equal(await box.locator('#MessageBoxText').textContent(), 'Укажите длину пролета А.');
        await failing.close();
    });

    test('that cannot be drawn up leaves no earlier sheet to print beside the new report', async () => {
        // The set-up lets the test make drawing the sheet's diagram fail, as
        // it would with the memory running out between the report and the
        // sheet.
        const setUp = () => {
            const create = Document.prototype.createElementNS;
            Document.prototype.createElementNS = function (...name) {
                if (window.breakSheet) throw new RangeError('Out of memory');
                return create.apply(this, name);
            };
        };
        const { page } = await openPage(browser, { setUp: [setUp] });
        await button(page, 'Расчет').click();
        assert.ok(await page.locator(sheetRows).count() > 30, 'the first calculation\'s sheet');
        await page.evaluate(() => {
            window.breakSheet = true;
        });
        await page.getByLabel('Пролет А, мм', { exact: true }).fill('4500');
        await button(page, 'Расчет').click();
        const box = page.getByRole('dialog');
        // The browser's words, with the full stop of the window's failure box.
        assert.equal(await box.locator('#MessageBoxText').textContent(), 'Out of memory.');
        await page.keyboard.press('Escape');
        assert.equal(await page.locator('#Report .line').count(), 10, 'the new report stands');
        for (const name of ['Сохранить расчет в PDF…', 'Печать…']) assert.equal(await button(page, name).isEnabled(), false, name);
        assert.equal(await page.locator('#Sheet').evaluate((node) => node.childElementCount), 0, 'no earlier sheet to print');
        await page.evaluate(() => {
            window.breakSheet = false;
        });
        await button(page, 'Расчет').click();
        for (const name of ['Сохранить расчет в PDF…', 'Печать…']) assert.ok(await button(page, name).isEnabled(), name);
        const pdf = path.join(folder, 'redrawn.pdf');
        await page.pdf({ path: pdf, preferCSSPageSize: true });
        assert.ok(execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' }).includes('4500'), 'this calculation\'s sheet');
        await page.close();
    });
});

describe('section selection', () => {
    // Requests by their changed fields: assembled loads, given loads, and one
    // no section passes.
    const requests = [
        { name: 'defaults', change: {} },
        { name: 'given loads', change: { CB1: '1', LEqr: '350', LEqn: '240' } },
        { name: 'none passes', change: { CB1: '1', LEqr: '90000', LEqn: '60000' } },
    ];
    for (const { name, change } of requests) {
        test(`${name}: the same proposal and count as kalvera-batch --select; applying it calculates`, async () => {
            const { page } = await openPage(browser);
            if (change.CB1 === '1') await page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки' }).check();
            for (const [field, text] of Object.entries(change)) {
                if (field !== 'CB1') await page.locator('#' + field).fill(text);
            }
            const request = await page.evaluate(() => window.kalvera.request());
            const row = { id: '1', CBSort: request.sort, CB1: request.givenLoads ? '1' : '0' };
            fieldColumns.forEach((field, i) => {
                row[field] = request.texts[i];
            });
            const input = path.join(folder, 'select.csv');
            writeFileSync(input, tableText([row]));
            const native = parse(execFileSync(batchProgram, [input, '--delimiter', ';', '--decimal', ',', '--select'], { encoding: 'utf8' }), { delimiter: ';', columns: true, bom: true })[0];

            await button(page, 'Подобрать сечение…').click();
            const dialog = page.getByRole('dialog', { name: 'Подбор сечения' });
            await dialog.waitFor();
            const table = dialog.getByRole('table', { name: 'Сечения, от самого легкого' });
            const rows = await table.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => [...tr.cells].map((td) => td.textContent.trim())));
            const passing = await table.locator('tbody tr:not(.failing)').count();
            const summary = await dialog.locator('#LabelSummary').textContent();
            // Every standard section is listed, the passing ones first.
            assert.equal(rows.length, 72);
            const slenderLine = dialog.locator('#LabelSlender');
            assert.equal(await slenderLine.isVisible(), rows.some((cells) => cells[5].includes('h/b > 4')));
            if (native.SelB) {
                assert.equal(passing, Number(native.SelCount));
                assert.equal(rows[0][0], `${native.SelB} × ${native.SelH}`);
                assert.equal(rows[0][2], native.SelStrengthUse);
                assert.equal(rows[0][3], native.SelDeflectionUse);
                assert.equal(rows[0][5].includes('h/b > 4'), native.SelSlender === 'h/b > 4');
                assert.ok(summary.startsWith(`Обе проверки проходят сечения: ${native.SelCount} из 72.`));
                // The rows after the passing ones say why they fail.
                for (const cells of rows.slice(passing)) assert.match(cells[5], /^не проходит|при расчете/);
            } else {
                assert.equal(passing, 0);
                assert.ok(summary.startsWith('Ни одно сечение не проходит обе проверки.'));
            }
            // The lightest passing section, or the closest when none passes,
            // is chosen and focused; the keyboard picks the next passing one.
            const offered = await page.evaluate(() => Number(document.activeElement.value));
            const closest = native.SelB ? null : summary.match(/подходит (.+) мм\./)[1];
            assert.equal(offered, native.SelB ? 0 : rows.findIndex((cells) => cells[0] === closest));
            let chosen = rows[offered][0];
            if (passing > 1) {
                await page.keyboard.press('ArrowDown');
                chosen = rows[1][0];
            }
            await button(page, 'Применить').click();
            await dialog.waitFor({ state: 'hidden' });
            const [b, h] = chosen.split(' × ');
            assert.equal(await page.getByLabel('Ширина сечения ноги, мм', { exact: true }).inputValue(), b);
            assert.equal(await page.getByLabel('Высота сечения ноги, мм', { exact: true }).inputValue(), h);
            const lines = await page.locator('#Report .line').allTextContents();
            assert.equal(lines.length, 10);
            if (native.SelB) assert.equal(lines[0], 'Прочность обеспечена.');
            await page.close();
        });
    }

    test('the smallest thickness leaves out thinner sections, as kalvera-batch --min-thickness, and is remembered', async () => {
        const { page } = await openPage(browser);
        const dialog = page.getByRole('dialog', { name: 'Подбор сечения' });
        const spin = dialog.getByRole('spinbutton', { name: 'Толщина сечения не менее, мм:' });
        const widths = () => dialog.locator('tbody tr').evaluateAll((trs) => trs.map((tr) => Number(tr.cells[0].textContent.trim().split(' × ')[0])));
        const request = await page.evaluate(() => window.kalvera.request());
        const row = { id: '1', CBSort: request.sort, CB1: '0' };
        fieldColumns.forEach((field, i) => {
            row[field] = request.texts[i];
        });
        const input = path.join(folder, 'thickness.csv');
        writeFileSync(input, tableText([row]));
        const native = (thickness) => parse(execFileSync(batchProgram, [input, '--delimiter', ';', '--decimal', ',', '--select', '--min-thickness', String(thickness)], { encoding: 'utf8' }), { delimiter: ';', columns: true, bom: true })[0];
        try {
            await button(page, 'Подобрать сечение…').click();
            await dialog.waitFor();
            assert.equal(await spin.inputValue(), '40', 'every standard section at first');
            assert.equal((await widths()).length, 72);
            // Typed, the field re-runs the selection with each whole value in
            // its bounds; one outside them leaves the list as it is.
            await spin.fill('75');
            const thick = native(75);
            const listed = await widths();
            assert.ok(listed.length < 72 && listed.every((b) => b >= 75), listed.join(' '));
            assert.equal(await dialog.locator('tbody tr:not(.failing)').count(), Number(thick.SelCount));
            assert.equal((await dialog.locator('tbody tr').first().locator('td').first().textContent()).trim(), `${thick.SelB} × ${thick.SelH}`);
            assert.ok((await dialog.locator('#LabelSummary').textContent()).includes('75'), 'the summary names the thickness');
            await spin.fill('30');
            assert.deepEqual(await widths(), listed);
            await page.keyboard.press('Escape');
            // Remembered in the browser: a page opened later offers it again.
            const { page: later } = await openPage(browser);
            await button(later, 'Подобрать сечение…').click();
            const again = later.getByRole('dialog', { name: 'Подбор сечения' });
            await again.waitFor();
            assert.equal(await again.getByRole('spinbutton').inputValue(), '75');
            assert.ok((await again.locator('tbody tr').count()) === listed.length);
            await later.close();
        } finally {
            await page.evaluate(() => localStorage.clear());
            await page.close();
        }
    });

    test('a missing field gives its message and no list', async () => {
        const { page } = await openPage(browser);
        await page.getByLabel('Пролет В, мм', { exact: true }).fill('');
        await button(page, 'Подобрать сечение…').click();
        const box = page.getByRole('dialog', { name: 'Кальвера 1.0.1' });
        await box.waitFor();
        assert.equal(await box.locator('#MessageBoxText').textContent(), 'Укажите длину пролета B.');
        await page.keyboard.press('Enter');
        await box.waitFor({ state: 'hidden' });
        assert.equal(await settledFocus(page, 'LEB'), 'LEB');
        await page.close();
    });
});
