// The page's project: a file kalvera-batch wrote opens in the element list
// and calculates to kalvera-batch's verdicts; the page's download reads back
// in kalvera-batch and passes the format's schema; a malformed file ends in
// the core's message with the open project intact; the list's commands; the
// project kept between visits and shared with the title block's texts.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parse } from 'csv-parse/sync';
import { createRequire } from 'node:module';
import { launch, openPage } from './browser.mjs';
import { fieldColumns, repository } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');
const schema = path.join(repository, 'src/project/kalvera-project.schema.json');
const schemaCheck = path.join(repository, 'tests/project/check_project_schema.py');
const colors = { green: 0x008000, red: 0xff0000 };
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

async function seriousViolations(page) {
    await page.evaluate(axeSource);
    const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// Four rafters: one failing both checks, one passing, one on given loads in
// grade 1, and one whose span B is empty.
const roofTable = [
    ['Марка', ...fieldColumns, 'CBSort', 'CB1'],
    ['СН-1', '3000', '2000', '30', '50', '150', '1200', '100', '32', '350', '10', '120', '1,6', '200', '130', '2', '0'],
    ['СН-2', '3000', '2000', '30', '75', '200', '1200', '100', '32', '350', '10', '120', '1,6', '200', '130', '2', '0'],
    ['СН-3', '3000', '2000', '30', '50', '150', '600', '100', '32', '350', '10', '120', '1,6', '180', '120', '1', '1'],
    ['СН-4', '3000', '', '30', '50', '150', '600', '100', '32', '350', '10', '120', '1,6', '200', '130', '1', '0'],
];

let browser;
let folder;
let roofFile;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-project-'));
    const csv = path.join(folder, 'roof.csv');
    writeFileSync(csv, roofTable.map((row) => row.join(';')).join('\n') + '\n');
    roofFile = path.join(folder, 'roof.kalvera');
    execFileSync(batchProgram, [csv, '--to-project', roofFile, '--object', 'Дом на Садовой, 12/1']);
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

// kalvera-batch's verdict of each element of a project file, in the words
// and colours of the window's element list.
function batchVerdicts(file) {
    const table = parse(execFileSync(batchProgram, [file], { encoding: 'utf8' }), { delimiter: ';', columns: true, bom: true });
    return table.map((row) => {
        const verdict = (text, shade, detail = '') => ({ line: `${row['Марка']} — ${text}`, shade, color: colors[shade] ?? null, detail });
        if (row.status !== 'report') return verdict('не рассчитывается', 'red', row.message);
        if (row.StrengthOk !== '1') return verdict('прочность не обеспечена', 'red');
        if (row.DeflectionOk !== '1') return verdict('прогиб не проходит', 'red');
        return verdict('проходит', 'green');
    });
}

// The list as the page shows it: marks, verdicts, the chosen index.
const shownList = (page) =>
    page.evaluate(() => {
        const { shown } = Kalvera.projectList;
        const items = [...document.querySelectorAll('#ProjectElements .element')].map((button) => ({
            text: button.innerText,
            current: button.getAttribute('aria-current') === 'true',
            color: getComputedStyle(button.querySelector('.line')).color,
        }));
        const verdicts = shown.elements.map(({ line, shade, color, detail }) => ({ line, shade, color, detail }));
        return { marks: shown.elements.map((e) => e.mark), verdicts, chosen: shown.chosen, items };
    });

// A first visit: no project kept, and no title block's texts either.
const firstVisit = { setUp: [() => localStorage.removeItem('kalvera.sheetInfo')] };

const formTexts = (page) => page.evaluate((names) => names.map((name) => document.getElementById(name).value), fieldColumns);

async function openFile(page, file) {
    await page.setInputFiles('#ProjectFile', file);
}

// The box's text once it shows, then closed.
async function boxText(page) {
    await page.waitForSelector('#MessageBox[open]');
    const text = await page.textContent('#MessageBoxText');
    await page.click('#MessageBoxOk');
    await page.waitForSelector('#MessageBox:not([open])', { state: 'attached' });
    return text;
}

// "Расчет" on element `index`: chosen in the list, then calculated; a box
// that opens is closed.
async function calculateElement(page, index) {
    await page.click(`#ProjectElements .element[data-index="${index}"]`);
    await page.click('#Button1');
    if (await page.isVisible('#MessageBox[open]')) await boxText(page);
}

async function download(page, into) {
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#ProjectSave')]);
    mkdirSync(into, { recursive: true });
    const file = path.join(into, saved.suggestedFilename());
    await saved.saveAs(file);
    return file;
}

describe('project files', () => {
    test('a file kalvera-batch wrote opens, each element fills the form and calculates to kalvera-batch\'s verdicts', async () => {
        const { page } = await openPage(browser);
        await openFile(page, roofFile);
        const written = JSON.parse(readFileSync(roofFile, 'utf8'));
        // The file is read as the browser delivers it, after the input's change.
        await page.waitForFunction((count) => Kalvera.projectList.shown?.elements.length === count, written.elements.length);
        let list = await shownList(page);
        assert.deepEqual(list.marks, ['СН-1', 'СН-2', 'СН-3', 'СН-4']);
        assert.deepEqual(list.items.map((item) => item.text), list.marks.map((mark) => `${mark} — не рассчитан`));
        assert.ok(list.verdicts.every((verdict) => verdict.shade === 'grey'));
        for (let i = 0; i < written.elements.length; i += 1) {
            await page.click(`#ProjectElements .element[data-index="${i}"]`);
            const element = written.elements[i];
            assert.deepEqual(await formTexts(page), fieldColumns.map((name) => element.fields[name]), element.mark);
            assert.equal(await page.inputValue('#CBSort'), element.grade);
            assert.equal(await page.isChecked('#CB1'), element.givenLoads);
            assert.equal(await page.isDisabled('#LEqr'), !element.givenLoads);
            await calculateElement(page, i);
        }
        list = await shownList(page);
        const expected = batchVerdicts(roofFile);
        assert.deepEqual(list.verdicts, expected);
        // Passing, failing and stopped elements are there, drawn in the report's colours.
        assert.deepEqual(
            expected.map((e) => e.line),
            ['СН-1 — прочность не обеспечена', 'СН-2 — проходит', 'СН-3 — проходит', 'СН-4 — не рассчитывается'],
        );
        assert.equal(expected[3].detail, 'Укажите длину пролета B.');
        assert.deepEqual(list.items.map((item) => item.color), ['rgb(255, 0, 0)', 'rgb(0, 128, 0)', 'rgb(0, 128, 0)', 'rgb(255, 0, 0)']);
        assert.ok(list.items[3].text.includes('Укажите длину пролета B.'));
    });

    test('saved from the page, the download passes the schema and kalvera-batch reads back what the form held', async () => {
        const { page } = await openPage(browser);
        await openFile(page, roofFile);
        // A changed span on СН-2, stored by "Расчет", and a text beyond ASCII.
        await page.click('#ProjectElements .element[data-index="1"]');
        await page.fill('#LEA', '4500');
        await page.click('#Button1');
        await page.click('#ProjectElements .element[data-index="2"]');
        const saved = await download(page, path.join(folder, 'saved'));
        // Named by the object, with the character no file name takes replaced.
        assert.equal(path.basename(saved), 'Дом на Садовой, 12_1.kalvera');
        execFileSync('/usr/bin/python3', [schemaCheck, schema, path.dirname(saved)]);
        const back = JSON.parse(readFileSync(saved, 'utf8'));
        assert.equal(back.object, 'Дом на Садовой, 12/1');
        assert.equal(back.elements[1].fields.LEA, '4500');
        const original = JSON.parse(readFileSync(roofFile, 'utf8'));
        // Every other text, and every smallest thickness, as the file had it.
        back.elements[1].fields.LEA = original.elements[1].fields.LEA;
        assert.deepEqual(back, original);
        // The page's verdicts are kalvera-batch's on the saved file.
        for (const i of [0, 1, 2, 3]) await calculateElement(page, i);
        const list = await shownList(page);
        assert.deepEqual(list.verdicts, batchVerdicts(saved));
    });

    test('a project without an object is named by its first mark', async () => {
        const { page } = await openPage(browser, firstVisit);
        await page.click('#ElementRename');
        await page.fill('#RenameMark', 'Стропило "Б"');
        await page.click('#RenameOk');
        await page.waitForFunction(() => Kalvera.projectList.shown.elements[0].mark !== 'СН-1', null, { timeout: 2000 }).catch(() => {});
        const saved = await download(page, path.join(folder, 'unnamed'));
        assert.equal(path.basename(saved), 'Стропило _Б_.kalvera');
        execFileSync('/usr/bin/python3', [schemaCheck, schema, path.dirname(saved)]);
        assert.equal(JSON.parse(readFileSync(saved, 'utf8')).elements[0].mark, 'Стропило "Б"');
    });
});

// One element of the roof's file, to build malformed files from.
const goodElement = () => JSON.parse(readFileSync(roofFile, 'utf8')).elements[0];
const projectText = (fields) => JSON.stringify({ format: 'kalvera-project', version: 1, object: '', designer: '', checker: '', ...fields });
const malformedFiles = [
    ['not JSON', () => '{"format": "kalvera-project",', 'Файл проекта поврежден: строка 1 не читается как JSON в кодировке UTF-8.'],
    ['empty', () => '', 'Файл проекта поврежден: строка 1 не читается как JSON в кодировке UTF-8.'],
    ['another format', () => projectText({ format: 'csv', elements: [] }), 'Это не файл проекта Кальверы: нет поля «format» со значением «kalvera-project».'],
    ['a later version', () => projectText({ version: 2, elements: [] }), 'Файл проекта записан в формате версии 2; эта программа читает версию 1.'],
    ['a mark missing', () => projectText({ elements: [{ ...goodElement(), mark: '' }] }), 'Элемент 1 без марки.'],
    ['a mark repeated', () => projectText({ elements: [goodElement(), { ...goodElement() }] }), 'Марка «СН-1» повторяется: элементы 1 и 2.'],
    ['a field not a text', () => projectText({ elements: [{ ...goodElement(), fields: { ...goodElement().fields, LEA: 3000 } }] }), 'Элемент «СН-1»: поле «LEA» — не текст.'],
    ['nested too deep', () => projectText({ elements: [{ ...goodElement(), fields: { ...goodElement().fields, LEA: [['3000']] } }] }), 'Файл проекта вложен глубже, чем позволяет формат (4 уровня).'],
    ['a key given twice', () => projectText({ elements: [] }).replace('"object":""', '"object":"","object":"Дом"'), 'Файл проекта называет поле «object» дважды в одном объекте.'],
    ['over the size bound', () => projectText({ elements: [] }) + ' '.repeat(16 << 20), 'Файл проекта больше 16 МБ: это не проект Кальверы.'],
];

describe('a malformed project file', () => {
    test('ends in the core\'s message, and the open project, the form and the kept project stay as they were', async () => {
        const { page } = await openPage(browser);
        await openFile(page, roofFile);
        await page.click('#ProjectElements .element[data-index="2"]');
        await page.fill('#LEA', '3300'); // typed, not stored
        const listBefore = await shownList(page);
        const formBefore = await formTexts(page);
        const keptBefore = await page.evaluate(() => localStorage.getItem('kalvera.project'));
        const seen = [];
        for (const [name, text] of malformedFiles) {
            const file = path.join(folder, `malformed-${malformedFiles.findIndex((c) => c[0] === name)}.kalvera`);
            writeFileSync(file, text());
            await openFile(page, file);
            // The failure box, with its stop sign.
            await page.waitForSelector('#MessageBox.failure[open]');
            seen.push([name, await boxText(page)]);
            assert.deepEqual(await shownList(page), listBefore, name);
            assert.deepEqual(await formTexts(page), formBefore, name);
            assert.equal(await page.evaluate(() => localStorage.getItem('kalvera.project')), keptBefore, name);
        }
        assert.deepEqual(seen, malformedFiles.map(([name, , message]) => [name, message]));
    });
});

describe('the element list', () => {
    test('add, duplicate, rename and delete as the window does; only "Расчет" stores the form into the chosen element', async () => {
        const { page } = await openPage(browser, firstVisit);
        let list = await shownList(page);
        assert.deepEqual([list.marks, list.chosen], [['СН-1'], 0]);
        assert.equal(await page.isDisabled('#ElementRemove'), true);
        await page.click('#ElementAdd');
        await page.fill('#LEA', '4200');
        await page.click('#Button1');
        await page.click('#ElementDuplicate');
        list = await shownList(page);
        assert.deepEqual([list.marks, list.chosen], [['СН-1', 'СН-2', 'СН-2 (копия)'], 2]);
        assert.equal(await page.inputValue('#LEA'), '4200');
        // The copy has its original's texts and verdict; a copy of it is numbered on.
        assert.deepEqual(list.verdicts[2], { ...list.verdicts[1], line: 'СН-2 (копия) — прочность не обеспечена' });
        await page.click('#ElementDuplicate');
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-2', 'СН-2 (копия)', 'СН-2 (копия 2)']);
        // Added after the chosen element, under the next free number.
        await page.click('#ProjectElements .element[data-index="0"]');
        await page.click('#ElementAdd');
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-5', 'СН-2', 'СН-2 (копия)', 'СН-2 (копия 2)']);
        // Typed but not calculated, a text is not stored.
        await page.fill('#LEA', '5100');
        await page.click('#ProjectElements .element[data-index="0"]');
        await page.click('#ProjectElements .element[data-index="1"]');
        assert.equal(await page.inputValue('#LEA'), '3000');
        await page.click('#ProjectElements .element[data-index="3"]');
        assert.equal(await page.inputValue('#LEA'), '4200');
        // A calculated element, chosen, shows its report again.
        assert.equal(await page.locator('#Report .line').first().textContent(), 'Прочность не обеспечена.');
        // Rename: a mark another element has, or none, is refused in a plain box.
        for (const [mark, message] of [
            ['СН-2', 'Марка «СН-2» уже есть в проекте.'],
            ['', 'Укажите марку элемента.'],
        ]) {
            await page.click('#ElementRename');
            await page.fill('#RenameMark', mark);
            await page.press('#RenameMark', 'Enter');
            await page.waitForSelector('#MessageBox:not(.failure)[open]');
            assert.equal(await boxText(page), message);
        }
        await page.click('#ElementRename');
        assert.equal(await page.inputValue('#RenameMark'), 'СН-2 (копия)');
        // Cancelled, no mark is taken (the next check comes after this
        // dialog's close event has long run).
        await page.fill('#RenameMark', 'Коньковая');
        await page.click('#RenameCancel');
        await page.click('#ElementRename');
        await page.fill('#RenameMark', 'Угловая');
        await page.click('#RenameOk');
        // The dialog hands the mark on from its close event, a task later.
        await page.waitForFunction(() => Kalvera.projectList.shown.elements[3].mark !== 'СН-2 (копия)', null, { timeout: 2000 }).catch(() => {});
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-5', 'СН-2', 'Угловая', 'СН-2 (копия 2)']);
        // Delete asks first; "Отмена" keeps the element.
        const deleteAnswer = async (button) => {
            await page.click('#ElementRemove');
            await page.getByRole('dialog', { name: 'Кальвера 1.0.1' }).waitFor();
            const question = await page.textContent('#DeleteQuestion');
            await page.click(button);
            await page.waitForFunction(() => !document.getElementById('FDeleteElement').open);
            await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
            return question;
        };
        assert.equal(await deleteAnswer('#DeleteCancel'), 'Удалить элемент «Угловая»?');
        assert.equal((await shownList(page)).marks.length, 5);
        await deleteAnswer('#DeleteOk');
        list = await shownList(page);
        assert.deepEqual([list.marks, list.chosen], [['СН-1', 'СН-5', 'СН-2', 'СН-2 (копия 2)'], 3]);
        assert.equal(await page.inputValue('#LEA'), '4200');
        for (let left = 4; left > 1; left -= 1) await deleteAnswer('#DeleteOk');
        list = await shownList(page);
        assert.deepEqual([list.marks, list.chosen], [['СН-1'], 0]);
        assert.equal(await page.isDisabled('#ElementRemove'), true);
        assert.equal(await page.inputValue('#LEA'), '3000');
    });

    test('sits beside the client area at 1280 px and under it at 360 px, after the form in the tab order', async () => {
        for (const width of [1280, 360]) {
            const { page } = await openPage(browser, { viewport: { width, height: 800 } });
            await openFile(page, roofFile);
            for (const i of [0, 1, 2, 3]) await calculateElement(page, i);
            const [window, panel, scrollWidth] = await page.evaluate(() => [
                document.querySelector('main').getBoundingClientRect().toJSON(),
                document.getElementById('ProjectPanel').getBoundingClientRect().toJSON(),
                document.documentElement.scrollWidth,
            ]);
            if (width === 1280) assert.ok(panel.left >= window.right && panel.top === window.top, JSON.stringify([window, panel]));
            else assert.ok(panel.top >= window.bottom, JSON.stringify([window, panel]));
            assert.ok(scrollWidth <= width, `${width}: scrolls to ${scrollWidth}`);
            // No line of the list cut at its edge.
            const cut = await page.evaluate(() =>
                [...document.querySelectorAll('#ProjectElements .element, #ProjectPanel button')]
                    .filter((node) => node.scrollWidth > node.clientWidth + 1)
                    .map((node) => node.innerText),
            );
            assert.deepEqual(cut, [], String(width));
            await page.screenshot({ path: path.join(folder, `project-${width}.png`), fullPage: true });
            if (process.env.KALVERA_SCREENSHOTS) await page.screenshot({ path: path.join(process.env.KALVERA_SCREENSHOTS, `project-${width}.png`), fullPage: true });
            await page.focus('#ActionPrint');
            await page.keyboard.press('Tab');
            assert.equal(await page.evaluate(() => document.activeElement.id), 'ProjectOpen');
            await page.close();
        }
    });

    test('axe finds no serious violation in the list of every kind of verdict, or in the rename and delete dialogs', async () => {
        const { page } = await openPage(browser);
        await openFile(page, roofFile);
        for (const i of [0, 1, 2, 3]) await calculateElement(page, i);
        assert.deepEqual(await seriousViolations(page), []);
        await page.click('#ElementRename');
        await page.getByRole('dialog', { name: 'Марка элемента' }).waitFor();
        assert.deepEqual(await seriousViolations(page), []);
        await page.click('#RenameCancel');
        await page.click('#ElementRemove');
        await page.waitForSelector('#FDeleteElement[open]');
        assert.deepEqual(await seriousViolations(page), []);
        await page.close();
    });
});

describe('the project between visits', () => {
    test('a page loaded again opens with the last project and its last chosen element in the form; the title block\'s texts follow it', async () => {
        // A fresh page in the same tab, whose storage has seen every write
        // of the page before it (a page in a new tab may start before the
        // last writes of another have reached its storage).
        const { page: again } = await openPage(browser, { keepProject: true });
        await openFile(again, roofFile);
        await again.click('#ProjectElements .element[data-index="1"]');
        await again.fill('#LEStrH', '225');
        await again.click('#Button1');
        await again.click('#ProjectElements .element[data-index="2"]');
        const { marks } = await shownList(again);
        await again.reload();
        await again.waitForSelector('html[data-ready="true"]');
        const list = await shownList(again);
        assert.deepEqual([list.marks, list.chosen], [marks, 2]);
        // Verdicts are a visit's: grey until calculated again.
        assert.ok(list.verdicts.every((verdict) => verdict.shade === 'grey'), JSON.stringify(list.verdicts));
        const original = JSON.parse(readFileSync(roofFile, 'utf8')).elements;
        assert.deepEqual(await formTexts(again), fieldColumns.map((name) => original[2].fields[name]));
        assert.equal(await again.isChecked('#CB1'), true);
        await again.click('#ProjectElements .element[data-index="1"]');
        assert.equal(await again.inputValue('#LEStrH'), '225');
        // The particulars and the chosen mark, as the sheet's dialog reads them.
        const info = JSON.parse(await again.evaluate(() => localStorage.getItem('kalvera.sheetInfo')));
        assert.deepEqual(info, { object: 'Дом на Садовой, 12/1', element: 'СН-2', designer: '', checker: '' });
        await again.close();
    });

    test('the title block\'s texts, as the sheet\'s dialog keeps them, are the project\'s particulars and the chosen mark', async () => {
        const info = { object: 'Склад', element: 'СН-7', designer: 'Иванов И. И.', checker: 'Петров П. П.' };
        const { page } = await openPage(browser, { setUp: [(kept) => localStorage.setItem('kalvera.sheetInfo', kept), JSON.stringify(info)] });
        const list = await shownList(page);
        assert.deepEqual(list.marks, ['СН-7']);
        const saved = JSON.parse(readFileSync(await download(page, path.join(folder, 'particulars')), 'utf8'));
        assert.deepEqual([saved.object, saved.designer, saved.checker], ['Склад', 'Иванов И. И.', 'Петров П. П.']);
        await page.close();
    });

    test('a kept project that no longer reads gives the defaults', async () => {
        const { page } = await openPage(browser, {
            setUp: [() => {
                localStorage.removeItem('kalvera.sheetInfo');
                localStorage.setItem('kalvera.project', '{"format": "kalvera-project", "version": 9}');
            }],
        });
        const list = await shownList(page);
        assert.deepEqual([list.marks, list.verdicts.map((v) => v.line)], [['СН-1'], ['СН-1 — не рассчитан']]);
        assert.deepEqual(await formTexts(page), ['3000', '2000', '30', '50', '150', '1200', '100', '32', '350', '10', '120', '1,6', '200', '130']);
        await page.close();
    });
});

describe('"Сведения для листа…" and the project', () => {
    async function giveSheetInfo(page, info) {
        await page.getByRole('button', { name: 'Сведения для листа…', exact: true }).click();
        const dialog = page.getByRole('dialog', { name: 'Сведения для листа' });
        await dialog.waitFor();
        for (const [label, key] of [['Объект', 'object'], ['Марка элемента', 'element'], ['Разработал', 'designer'], ['Проверил', 'checker']]) {
            await dialog.getByLabel(label, { exact: true }).fill(info[key]);
        }
        await page.getByRole('button', { name: 'OK', exact: true }).click();
        await dialog.waitFor({ state: 'hidden' });
        // The texts are taken from the dialog's close event, a task after it
        // hides, which is queued before this one.
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 0)));
    }

    test('the dialog\'s texts are the particulars and the chosen mark; a mark another element has is refused', async () => {
        const { page } = await openPage(browser, firstVisit);
        await openFile(page, roofFile);
        await page.click('#ProjectElements .element[data-index="1"]');
        const dialogFields = () => page.evaluate(() => Kalvera.sheetInfo.byName());
        // Choosing an element hands the dialog its mark and the file's particulars.
        assert.deepEqual(await dialogFields(), { object: 'Дом на Садовой, 12/1', element: 'СН-2', designer: '', checker: '' });
        await giveSheetInfo(page, { object: 'Склад', element: 'СН-2а', designer: 'Иванов', checker: 'Петров' });
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-2а', 'СН-3', 'СН-4']);
        await giveSheetInfo(page, { object: 'Склад', element: 'СН-3', designer: 'Иванов', checker: 'Петров' });
        assert.equal(await boxText(page), 'Марка «СН-3» уже есть в проекте.');
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-2а', 'СН-3', 'СН-4']);
        assert.equal((await dialogFields()).element, 'СН-2а');
        // No mark on the sheet leaves the element its own.
        await giveSheetInfo(page, { object: 'Склад', element: '', designer: 'Иванов', checker: 'Петров' });
        assert.deepEqual((await shownList(page)).marks, ['СН-1', 'СН-2а', 'СН-3', 'СН-4']);
        const saved = JSON.parse(readFileSync(await download(page, path.join(folder, 'dialog')), 'utf8'));
        assert.deepEqual([saved.object, saved.designer, saved.checker, saved.elements[1].mark], ['Склад', 'Иванов', 'Петров', 'СН-2а']);
        await page.close();
    });
});
