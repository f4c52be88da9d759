// The page's form against the window's: captions, defaults, enabled states,
// the mode switch, the key filter, tab order, the report and the dialogs.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { parse } from 'csv-parse/sync';
import { launch, openPage, pagePath, settledFocus } from './browser.mjs';
import { fieldColumns, repository, tableText } from './batch_table.mjs';

const batchProgram = process.env.KALVERA_BATCH ?? path.join(repository, 'build/bin/kalvera-batch');

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-form-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

// Caption, default text and enabled state of every field, in tab order.
const fields = [
    ['q(расч), кг/м', '200', false],
    ['q(норм), кг/м', '130', false],
    ['Пролет А, мм', '3000', true],
    ['Снеговая, кг/м2', '120', true],
    ['Пролет В, мм', '2000', true],
    ['Коэф. запаса для снега', '1,6', true],
    ['Угол наклона, град', '30', true],
    ['Покрытие, кг/м2', '10', true],
    ['Ширина сечения ноги, мм', '50', true],
    ['Ширина обрешетки, мм', '100', true],
    ['Высота сечения ноги, мм', '150', true],
    ['Высота обрешетки, мм', '32', true],
    ['Шаг стропил, мм', '1200', true],
    ['Шаг обрешетки, мм', '350', true],
];
const givenLoadCaptions = ['q(расч), кг/м', 'q(норм), кг/м'];
const assembledCaptions = ['Шаг стропил, мм', 'Ширина обрешетки, мм', 'Высота обрешетки, мм', 'Шаг обрешетки, мм', 'Покрытие, кг/м2', 'Коэф. запаса для снега', 'Снеговая, кг/м2'];

const field = (page, caption) => page.getByLabel(caption, { exact: true });
const button = (page, name) => page.getByRole('button', { name, exact: true });

async function reportLines(page) {
    return page.locator('#Report .line').evaluateAll((lines) =>
        lines.map((line) => ({ text: line.textContent, color: getComputedStyle(line).color, bold: getComputedStyle(line).fontWeight === '700' })));
}

async function dialogText(page) {
    const box = page.getByRole('dialog', { name: 'Кальвера 1.0.1' });
    await box.waitFor();
    return box.locator('#MessageBoxText').textContent();
}

describe('the form as the window opens', () => {
    test('every field has its caption as its name, its default text and its enabled state', async () => {
        const { page, refused } = await openPage(browser);
        for (const [caption, text, enabled] of fields) {
            const edit = field(page, caption);
            assert.equal(await edit.inputValue(), text, caption);
            assert.equal(await edit.isEnabled(), enabled, caption);
        }
        const check = page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки', exact: true });
        assert.equal(await check.isChecked(), false);
        const grade = page.getByRole('combobox', { name: 'Сорт древесины', exact: true });
        assert.deepEqual(await grade.locator('option').allTextContents(), ['1', '2', '3']);
        assert.equal(await grade.inputValue(), '2');
        assert.equal(await page.getByRole('textbox', { name: 'Отчет', exact: true }).textContent(), '');
        for (const name of ['Расчет', 'О программе']) assert.ok(await button(page, name).isEnabled(), name);
        assert.equal(await page.title(), 'Кальвера 1.0.1');
        assert.deepEqual(refused, []);
        await page.close();
    });

    test('the snow safety factor is written with the language\'s decimal symbol', async () => {
        for (const [locale, text] of [['ru-RU', '1,6'], ['en-US', '1.6'], ['ru', '1,6'], ['en', '1.6']]) {
            const { page } = await openPage(browser, { locale });
            assert.equal(await field(page, 'Коэф. запаса для снега').inputValue(), text, locale);
            await page.close();
        }
    });

    // The page carries its own table of decimal symbols rather than asking
    // Intl.NumberFormat; it must answer as this browser's Intl does for every
    // language the browser has number data for, the table's own tags and
    // region and script variants alike, and "." for an unknown language. (A
    // browser without a language's data, this Chromium has no Belarusian,
    // formats it as its own default; the table still knows it. Debian's
    // Chromium knows the names of Azerbaijani, Bosnian, Kazakh and Uzbek but
    // not their number data and writes "1.5" for them; the table, as ICU's
    // full data, ",".)
    test('the decimal symbol of a language is the one this browser\'s Intl gives', async () => {
        const { page } = await openPage(browser);
        const mismatches = await page.evaluate(() => {
            const tags = new Set([...Object.keys(Kalvera.texts.decimalSymbols),
                'ru', 'ru-RU', 'ru-UA', 'uk', 'be-BY', 'kk-KZ', 'en', 'en-US', 'en-GB', 'en-IN', 'en-ZA', 'en-DE',
                'de', 'de-DE', 'de-AT', 'de-CH', 'de-LI', 'fr', 'fr-CA', 'fr-CH', 'it-CH', 'es', 'es-ES', 'es-MX',
                'es-419', 'pt-BR', 'pt-PT', 'nl-NL', 'pl', 'cs', 'fi', 'sv', 'nb', 'da', 'tr', 'el', 'he', 'ar',
                'ar-EG', 'ar-MA', 'fa', 'hi', 'bn', 'ja', 'ko', 'zh-CN', 'zh-Hant-TW', 'sr-Latn-RS', 'sr-Cyrl',
                'th', 'vi', 'id', 'ms', 'xx', 'xx-YY']);
            const withoutNumberData = new Set(['az', 'bs', 'kk', 'uz']);
            const wrong = [];
            let compared = 0;
            for (const tag of tags) {
                const format = new Intl.NumberFormat(tag);
                const language = tag.split('-')[0];
                const known = format.resolvedOptions().locale.split('-')[0] === language;
                if ((!known && language !== 'xx') || withoutNumberData.has(language)) continue;
                const expected = known ? format.formatToParts(1.5).find((part) => part.type === 'decimal').value : '.';
                const given = window.kalvera.decimalSymbol(tag);
                if (given !== expected) wrong.push(`${tag}: ${given} instead of ${expected}`);
                compared += 1;
            }
            return compared > 100 ? wrong : [`only ${compared} languages compared`];
        });
        assert.deepEqual(mismatches, []);
        await page.close();
    });

    test('Tab walks the group row by row, then the buttons, the grade and the report, skipping disabled fields', async () => {
        const { page } = await openPage(browser);
        const expected = ['CB1', 'LEA', 'LESnow', 'LEB', 'LEYf', 'LEUgol', 'LEPokr', 'LEStrB', 'LEObrB', 'LEStrH', 'LEObrH', 'LEStrStep', 'LEObrStep', 'Button2', 'CBSort', 'Button1', 'Report'];
        assert.equal(await settledFocus(page, 'CB1'), 'CB1');
        const walked = ['CB1'];
        for (let i = 1; i < expected.length; i += 1) {
            await page.keyboard.press('Tab');
            walked.push(await page.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(walked, expected);
        // In given-loads mode the two load fields come in and the seven leave.
        await page.locator('#CB1').focus();
        await page.keyboard.press('Space');
        const given = ['CB1'];
        for (let i = 0; i < 8; i += 1) {
            await page.keyboard.press('Tab');
            given.push(await page.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(given, ['CB1', 'LEqr', 'LEqn', 'LEA', 'LEB', 'LEUgol', 'LEStrB', 'LEStrH', 'Button2']);
        await page.close();
    });
});

describe('the mode switch', () => {
    test('ticking enables exactly the given loads and disables the seven; unticking restores; texts survive', async () => {
        const { page } = await openPage(browser);
        const check = page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки' });
        const before = await Promise.all(fields.map(([caption]) => field(page, caption).inputValue()));
        for (const ticked of [true, false, true, false]) {
            await check.click();
            for (const [caption] of fields) {
                const expected = givenLoadCaptions.includes(caption) ? ticked : assembledCaptions.includes(caption) ? !ticked : true;
                assert.equal(await field(page, caption).isEnabled(), expected, `${caption} ticked=${ticked}`);
            }
            assert.ok(await page.getByRole('combobox', { name: 'Сорт древесины' }).isEnabled());
        }
        assert.deepEqual(await Promise.all(fields.map(([caption]) => field(page, caption).inputValue())), before);
        // A disabled field's caption is greyed with it.
        const greyed = await page.locator('label[for="LEqr"]').evaluate((label) => getComputedStyle(label).color);
        const plain = await page.locator('label[for="LEA"]').evaluate((label) => getComputedStyle(label).color);
        assert.notEqual(greyed, plain);
        await page.close();
    });
});

describe('the key filter', () => {
    // Typed text, and what the field holds after it, for each decimal symbol.
    const cases = [
        { locale: 'ru-RU', typed: '1.5', held: '1,5' },
        { locale: 'ru-RU', typed: '1,,6', held: '1,,6' },
        { locale: 'en-US', typed: '2,5', held: '2.5' },
        { locale: 'en-US', typed: ',5', held: '.5' },
        { locale: 'ru-RU', typed: '-+e Eабв1x', held: '1' },
    ];
    for (const { locale, typed, held } of cases) {
        test(`${locale}: typing "${typed}" into a filtered field leaves "${held}"`, async () => {
            const { page } = await openPage(browser, { locale });
            const edit = field(page, 'Пролет А, мм');
            await edit.fill('');
            await edit.pressSequentially(typed);
            assert.equal(await edit.inputValue(), held);
            const refusedCount = [...typed].filter((ch) => !/[0-9.,]/.test(ch)).length;
            assert.equal(await page.evaluate(() => window.kalvera.beeps), refusedCount);
            await page.close();
        });
    }

    test('Enter, Escape and Ctrl+V beep and change nothing; Backspace deletes; the given loads take letters', async () => {
        const { page } = await openPage(browser);
        const edit = field(page, 'Пролет В, мм');
        await edit.focus();
        await page.keyboard.press('End');
        for (const key of ['Enter', 'Escape', 'Control+v']) await page.keyboard.press(key);
        assert.equal(await edit.inputValue(), '2000');
        assert.equal(await page.evaluate(() => window.kalvera.beeps), 3);
        assert.equal(await page.locator('#Report').textContent(), '', 'Enter starts no calculation');
        await page.keyboard.press('Backspace');
        assert.equal(await edit.inputValue(), '200');
        await page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки' }).check();
        const load = field(page, 'q(расч), кг/м');
        await load.fill('');
        await load.pressSequentially('1e2 x');
        assert.equal(await load.inputValue(), '1e2 x');
        await page.close();
    });
});

describe('a calculation', () => {
    test('the default request gives the ten red bold lines with the language\'s decimal symbol', async () => {
        for (const [locale, moment] of [['ru-RU', '241,7'], ['en-US', '241.7']]) {
            const { page } = await openPage(browser, { locale });
            await button(page, 'Расчет').click();
            const lines = await reportLines(page);
            assert.equal(lines.length, 10);
            assert.equal(lines[0].text, 'Прочность не обеспечена.');
            assert.equal(lines[3].text, `Максимальный момент ${moment} кг*м. Несущая способность ${locale === 'ru-RU' ? '195,0' : '195.0'} кг*м.`);
            for (const line of lines) {
                assert.equal(line.color, 'rgb(255, 0, 0)');
                assert.ok(line.bold);
            }
            await page.close();
        }
    });

    test('a section that passes both checks gives green lines', async () => {
        const { page } = await openPage(browser);
        await field(page, 'Высота сечения ноги, мм').fill('250');
        await field(page, 'Ширина сечения ноги, мм').fill('100');
        await button(page, 'Расчет').click();
        const lines = await reportLines(page);
        assert.equal(lines[0].text, 'Прочность обеспечена.');
        assert.equal(lines[0].color, 'rgb(0, 128, 0)');
        await page.close();
    });

    test('the warnings show under the report, red and announced, as kalvera-batch words them, and go when the next calculation starts', async () => {
        const { page } = await openPage(browser);
        const warnings = page.getByRole('alert');
        const fill = async (changes) => {
            for (const [caption, text] of Object.entries(changes)) await field(page, caption).fill(text);
        };
        // Spans 4200 / 1800 at 35° lift off support C.
        await fill({ 'Пролет А, мм': '4200', 'Пролет В, мм': '1800', 'Угол наклона, град': '35' });
        const request = await page.evaluate(() => window.kalvera.request());
        const row = { id: '1', CBSort: request.sort, CB1: '0' };
        fieldColumns.forEach((name, i) => {
            row[name] = request.texts[i];
        });
        const input = path.join(folder, 'uplift.csv');
        writeFileSync(input, tableText([row]));
        const native = parse(execFileSync(batchProgram, [input, '--delimiter', ';', '--decimal', ','], { encoding: 'utf8' }), { delimiter: ';', columns: true, bom: true })[0];
        assert.match(native.warnings, /опоры C/);
        await button(page, 'Расчет').click();
        // The batch table joins the warnings with spaces, one to a cell.
        assert.equal((await warnings.locator('p').allTextContents()).join(' '), native.warnings);
        assert.equal(await warnings.evaluate((node) => getComputedStyle(node).color), 'rgb(176, 0, 0)', "the window's dark red");
        const placed = await page.evaluate(() => ({
            inClient: document.querySelector('.client').contains(document.getElementById('Warnings')),
            under: document.getElementById('Warnings').getBoundingClientRect().top >= document.getElementById('Report').getBoundingClientRect().bottom,
        }));
        assert.deepEqual(placed, { inClient: false, under: true });
        // A calculation that fails takes them away with it; the report stays.
        await field(page, 'Угол наклона, град').fill('');
        await button(page, 'Расчет').click();
        await page.keyboard.press('Escape');
        assert.equal(await warnings.textContent(), '');
        assert.equal(await page.locator('#Report .line').count(), 10);
        // So does one without warnings (equal spans under given loads).
        await fill({ 'Угол наклона, град': '35' });
        await button(page, 'Расчет').click();
        assert.ok((await warnings.locator('p').count()) > 0);
        await page.getByRole('checkbox', { name: 'Считать по заданным значениям нагрузки' }).check();
        await fill({ 'Пролет А, мм': '3000', 'Пролет В, мм': '3000', 'Угол наклона, град': '30' });
        await button(page, 'Расчет').click();
        assert.equal(await page.locator('#Report .line').count(), 10);
        assert.equal(await warnings.textContent(), '');
        await page.close();
    });

    test('a missing field shows its message in a modal box the keyboard closes, then focuses the field', async () => {
        const { page } = await openPage(browser);
        await button(page, 'Расчет').click();
        const before = await reportLines(page);
        await field(page, 'Шаг стропил, мм').fill('');
        await button(page, 'Расчет').click();
        assert.equal(await dialogText(page), 'Укажите шаг стропильных ног.');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'MessageBoxOk');
        // Modal: the form underneath takes no clicks.
        assert.equal(await page.evaluate(() => document.querySelector('#MessageBox').matches(':modal')), true);
        await page.keyboard.press('Enter');
        await page.getByRole('dialog').waitFor({ state: 'hidden' });
        assert.equal(await settledFocus(page, 'LEStrStep'), 'LEStrStep');
        assert.deepEqual(await reportLines(page), before, 'the report stays as it was');
        await page.close();
    });

    test('each failure kind shows the failure box with its message and a full stop; Escape closes it', async () => {
        // Field to fill, text, the box's text.
        const failures = [
            ['Пролет А, мм', 'abc', "'abc' is not a valid floating point value."],
            ['Шаг обрешетки, мм', ',', 'Floating point division by zero.'],
            ['Угол наклона, град', '1e39', 'Floating point overflow.'],
        ];
        for (const [caption, text, expected] of failures) {
            const { page } = await openPage(browser);
            // Pasted text passes the key filter, as in the window.
            await field(page, caption).evaluate((node, pasted) => {
                node.value = pasted;
            }, text);
            await button(page, 'Расчет').click();
            const shown = await dialogText(page);
            assert.equal(shown, expected);
            assert.ok(await page.locator('#MessageBox.failure').isVisible(), 'the stop icon');
            await page.keyboard.press('Escape');
            await page.getByRole('dialog').waitFor({ state: 'hidden' });
            assert.equal(await page.locator('#Report').textContent(), '');
            await page.close();
        }
    });
});

describe('texts that cross into the core and back', () => {
    // A field's text comes back whole in the message that quotes it, in the
    // one JSON answer of a calculation and of a selection alike: Cyrillic, a
    // character beyond U+FFFF, JSON's quote and backslash, a control
    // character, a NUL, which shows as "\0" as in the table tool's results,
    // and a long text, which the box shows shortened, as the window does, and
    // whole in its details.
    const tail = "' is not a valid floating point value";
    const texts = [
        ['Cyrillic, a surrogate pair, a quote and a backslash', 'ж"\\😀', 'ж"\\😀'],
        ['a control character', '1\u0001', '1\u0001'],
        ['a NUL', '15\u00000', '15\\00'],
        ['a long text ending beyond ASCII', 'x'.repeat(5000) + 'ё', 'x'.repeat(5000) + 'ё', "'" + 'x'.repeat(24) + '…' + 'x'.repeat(23) + 'ё' + tail + '.'],
    ];
    for (const [name, text, shownText, shortened] of texts) {
        test(name, async () => {
            const { page } = await openPage(browser);
            const expected = `'${shownText}${tail}`;
            const outcome = await page.evaluate((typed) => {
                const request = window.kalvera.request();
                request.texts[0] = typed;
                return window.kalvera.calculate(request);
            }, text);
            const box = shortened ? { boxText: shortened, details: expected + '.' } : { boxText: expected + '.' };
            assert.deepEqual(outcome, { status: 'error', error: 'EConvertError', message: expected, ...box });
            await field(page, 'Пролет А, мм').evaluate((node, pasted) => {
                node.value = pasted;
            }, text);
            await button(page, 'Подобрать сечение…').click();
            assert.equal(await dialogText(page), box.boxText);
            const details = page.locator('#MessageBoxDetails');
            assert.equal(await details.isVisible(), Boolean(shortened));
            if (shortened) {
                assert.equal(await details.evaluate((node) => node.open), false, 'folded until asked for');
                await details.getByText('Показать подробности...').click();
                assert.equal(await page.locator('#MessageBoxWhole').textContent(), expected + '.');
                assert.ok(await details.getByText('Скрыть подробности...').isVisible());
            }
            await page.close();
        });
    }

    test('whatever escapes a press ends in the failure box, and the page goes on', async () => {
        // The set-up lets a test refuse the memory's growth, as a browser out
        // of memory does, and break the page's text encoder with the words
        // it gives.
        const setUp = () => {
            const grow = WebAssembly.Memory.prototype.grow;
            WebAssembly.Memory.prototype.grow = function (...pages) {
                if (window.refuseGrowth) throw new RangeError('WebAssembly.Memory.grow(): Maximum memory size exceeded');
                return grow.apply(this, pages);
            };
            const encodeInto = TextEncoder.prototype.encodeInto;
            TextEncoder.prototype.encodeInto = function (...input) {
                if (window.breakEncoder) throw new TypeError(window.breakEncoder);
                return encodeInto.apply(this, input);
            };
        };
        const { page } = await openPage(browser, { setUp: [setUp] });
        // A text that needs more room than the memory holds: the core's
        // word for the failed allocation, and the room so far stays usable.
        const answers = await page.evaluate(() => {
            const request = window.kalvera.request();
            const long = { ...request, texts: [...request.texts] };
            long.texts[0] = '1'.repeat(12_000_000);
            window.refuseGrowth = true;
            let thrown = null;
            try {
                window.kalvera.calculate(long);
            } catch (error) {
                thrown = `${error.name}: ${error.message}`;
            }
            return { thrown, after: window.kalvera.calculate(request).status };
        });
        assert.deepEqual(answers, { thrown: 'RangeError: std::bad_alloc', after: 'report' });
        // The browser's words under the window's rule for its failure box,
        // which the core applies: a full stop. Words that cannot reach the
        // core (here, as the encoder is what broke) are shown as they are.
        await field(page, 'Пролет А, мм').evaluate((node) => {
            node.value = 'ж'; // pasted: the key filter refuses a letter typed
        });
        for (const [words, shown] of [['the encoder broke', 'the encoder broke.'], ['кодировщик сломан', 'кодировщик сломан']]) {
            await page.evaluate((given) => {
                window.breakEncoder = given;
            }, words);
            await button(page, 'Расчет').click();
            assert.equal(await dialogText(page), shown);
            assert.ok(await page.locator('#MessageBox.failure').isVisible(), 'the stop icon');
            await page.keyboard.press('Escape');
        }
        await page.evaluate(() => {
            window.breakEncoder = '';
        });
        await field(page, 'Пролет А, мм').fill('4500');
        await button(page, 'Расчет').click();
        assert.equal((await reportLines(page)).length, 10);
        await page.close();
    });

    test('a core that cannot start: every press ends in the failure box with the browser\'s words', async () => {
        // The ways a designer's browser keeps the core from starting, each
        // set up before the page's scripts run, and the words it gives.
        const starts = [
            // a locked-down browser, with WebAssembly turned off
            [() => delete globalThis.WebAssembly, 'WebAssembly is not defined'],
            // the file mangled on its way (by a mail gateway, say)
            [() => {
                Uint8Array.fromBase64 = () => {
                    throw new SyntaxError('The string to be decoded is not correctly encoded.');
                };
            }, 'The string to be decoded is not correctly encoded.'],
            // no memory for the module
            [() => {
                WebAssembly.instantiate = () => Promise.reject(new RangeError('Out of memory: Cannot allocate Wasm memory for new instance'));
            }, 'Out of memory: Cannot allocate Wasm memory for new instance'],
        ];
        for (const [setUp, words] of starts) {
            const { page } = await openPage(browser, { waitReady: false, setUp: [setUp] });
            await page.waitForSelector('html[data-ready="false"]');
            for (const name of ['Расчет', 'Подобрать сечение…']) {
                await button(page, name).click();
                assert.equal(await dialogText(page), words, `${words}: ${name}`);
                assert.ok(await page.locator('#MessageBox.failure').isVisible(), 'the stop icon');
                await page.keyboard.press('Escape');
                await page.locator('#MessageBox').waitFor({ state: 'hidden' });
            }
            assert.equal(await page.locator('#Report .line').count(), 0, 'no report');
            await page.close();
        }
    });

    test('a text holding a line break is refused before it reaches the core', async () => {
        const { page } = await openPage(browser);
        const thrown = await page.evaluate(() => {
            const request = window.kalvera.request();
            const refused = [];
            for (const text of ['1\n2', 'ж\n2']) {
                request.texts[3] = text;
                try {
                    window.kalvera.calculate(request);
                } catch (error) {
                    refused.push(error.message);
                }
            }
            return refused;
        });
        assert.deepEqual(thrown, ['a request holds fourteen one-line texts', 'a request holds fourteen one-line texts']);
        await page.close();
    });
});

describe('"О программе"', () => {
    test('opens the About text modally, focused on the text, and "Закрыть" returns to the form', async () => {
        const { page } = await openPage(browser);
        for (let showing = 0; showing < 2; showing += 1) {
            await button(page, 'О программе').click();
            const about = page.getByRole('dialog', { name: 'О программе' });
            await about.waitFor();
            const memo = about.getByRole('textbox', { name: 'Сведения о программе' });
            const text = await memo.inputValue();
            assert.ok(text.startsWith('Программа "Кальвера 1.0" предназначена для расчета двухпролетной стропильной ноги.\n'));
            assert.equal(text.split('\n').length, 16);
            assert.ok(await memo.evaluate((node) => node.readOnly));
            assert.equal(await page.evaluate(() => document.activeElement.id), 'Memo1');
            assert.ok(await about.getByText('E-mail: kalvera@dorvenix.example').isVisible());
            if (showing === 0) await about.getByRole('button', { name: 'Закрыть' }).click();
            else await page.keyboard.press('Escape');
            await about.waitFor({ state: 'hidden' });
        }
        await page.close();
    });
});

describe('served over HTTP', () => {
    test('the same file works from a local web server and asks it for nothing else', async () => {
        const body = readFileSync(pagePath);
        const asked = [];
        const server = createServer((request, response) => {
            asked.push(request.url);
            if (request.url !== '/kalvera.html') {
                response.writeHead(404).end();
                return;
            }
            response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(body);
        });
        await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
        try {
            const page = await browser.context.newPage();
            await page.goto(`http://127.0.0.1:${server.address().port}/kalvera.html`);
            await page.waitForSelector('html[data-ready="true"]');
            await button(page, 'Расчет').click();
            assert.equal((await reportLines(page)).length, 10);
            await page.close();
        } finally {
            server.close();
        }
        // Not even for an icon: the page carries its own.
        assert.deepEqual(asked, ['/kalvera.html']);
    });
});
