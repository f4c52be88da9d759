// The page's layouts: the window's client area at desktop width, one
// column in tab order on a phone and at 200 % zoom, nothing cut, nothing
// overlapping, no horizontal scrolling; and an accessibility check.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { launch, openPage } from './browser.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
// One column on a narrow screen: the given loads under their check box, then
// the window's left column (the geometry), then its right one (the loads),
// then the buttons, the grade and the report in the window's tab order.
const narrowOrder = ['CB1', 'LEqr', 'LEqn', 'LEA', 'LEB', 'LEUgol', 'LEStrB', 'LEStrH', 'LEStrStep', 'LESnow', 'LEYf', 'LEPokr', 'LEObrB', 'LEObrH', 'LEObrStep', 'Button2', 'CBSort', 'Button1', 'Report'];

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser.close();
});

// Boxes of every control and caption, by id (captions as "label:<for>").
function boxes(page) {
    return page.evaluate(() => {
        const result = {};
        for (const node of document.querySelectorAll('main input, main button, main select, main label, #Report, #Panel1, legend')) {
            const key = node.tagName === 'LABEL' ? 'label:' + node.htmlFor : node.tagName === 'LEGEND' ? 'legend' : node.id;
            const r = node.getBoundingClientRect();
            result[key] = { left: r.left, top: r.top + scrollY, right: r.right, bottom: r.bottom + scrollY };
        }
        return result;
    });
}

function overlaps(a, b) {
    const slack = 0.5;
    return a.left < b.right - slack && b.left < a.right - slack && a.top < b.bottom - slack && b.top < a.bottom - slack;
}

async function assertNothingCutOrOverlapping(page) {
    const width = await page.evaluate(() => innerWidth);
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'no horizontal scrolling');
    const all = await boxes(page);
    const names = Object.keys(all);
    for (const name of names) {
        assert.ok(all[name].left >= 0 && all[name].right <= width + 0.5, `${name} is cut: ${JSON.stringify(all[name])}`);
    }
    for (let i = 0; i < names.length; i += 1) {
        for (let j = i + 1; j < names.length; j += 1) {
            assert.ok(!overlaps(all[names[i]], all[names[j]]), `${names[i]} overlaps ${names[j]}`);
        }
    }
    return all;
}

async function calculated(viewport) {
    const { page } = await openPage(browser, { viewport });
    await page.getByRole('button', { name: 'Расчет', exact: true }).click();
    return page;
}

describe('layouts', () => {
    test('desktop width: scheme left of the inputs, buttons under them as in the window, report below', async () => {
        const page = await calculated({ width: 1024, height: 768 });
        const all = await assertNothingCutOrOverlapping(page);
        const group = await page.locator('#GroupBox1').boundingBox();
        assert.ok(all.Panel1.right <= group.x, 'scheme on the left');
        assert.ok(Math.abs(all.Panel1.top - group.y) < 12, 'scheme and inputs side by side');
        const underBoth = Math.max(all.Panel1.bottom, group.y + group.height);
        for (const name of ['Button2', 'CBSort', 'Button1']) assert.ok(all[name].top >= underBoth, `${name} under the group`);
        assert.ok(all.Button2.right <= all.CBSort.left && all.CBSort.right <= all.Button1.left, 'О программе, grade, Расчет from left to right');
        assert.ok(Math.abs(all.Button2.left - all.Panel1.left) < 2, 'О программе under the scheme');
        assert.ok(Math.abs(all.CBSort.left - group.x) < 2, 'the grade under the group box');
        assert.ok(Math.abs(all.Button1.right - (group.x + group.width)) < 2, 'Расчет at the right');
        assert.ok(all.Report.top >= all.Button1.bottom, 'report below');
        // The field rows pair left and right as in the window.
        assert.ok(Math.abs(all.LEA.top - all.LESnow.top) < 1 && all.LEA.right < all.LESnow.left);
        await page.close();
    });

    // Every caption on one line at desktop widths, from the narrowest that
    // keeps the window's layout to a wide screen; and back in the window's
    // tab order when a narrow window is widened.
    test('desktop widths: no caption wraps, and the fields return to the window\'s order', async () => {
        const { page } = await openPage(browser, { viewport: { width: 360, height: 740 } });
        for (const width of [760, 1024, 1280, 1920]) {
            await page.setViewportSize({ width, height: 800 });
            // The media query's change (narrow_layout.js) is dispatched in the
            // next rendering step; two frames later the fields stand where
            // the width puts them, rather than where the last width did.
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            const wrapped = await page.locator('main label').evaluateAll((labels) =>
                labels.filter((label) => label.getClientRects().length > 0 && label.getBoundingClientRect().height > 1.5 * parseFloat(getComputedStyle(label).lineHeight)).map((label) => label.textContent));
            assert.deepEqual(wrapped, [], `${width} px`);
            await assertNothingCutOrOverlapping(page);
        }
        const order = await page.locator('main input').evaluateAll((inputs) => inputs.map((input) => input.id));
        assert.deepEqual(order, ['CB1', 'LEqr', 'LEqn', 'LEA', 'LESnow', 'LEB', 'LEYf', 'LEUgol', 'LEPokr', 'LEStrB', 'LEObrB', 'LEStrH', 'LEObrH', 'LEStrStep', 'LEObrStep']);
        await page.close();
    });

    // 200 % zoom of a 1280 x 800 window leaves 640 x 400 CSS pixels.
    for (const [name, viewport] of [['phone, 360 CSS px', { width: 360, height: 740 }], ['desktop at 200 % zoom', { width: 640, height: 400 }]]) {
        test(`${name}: one column in tab order, nothing cut or overlapping, report readable`, async () => {
            const page = await calculated(viewport);
            const all = await assertNothingCutOrOverlapping(page);
            for (let i = 1; i < narrowOrder.length; i += 1) {
                assert.ok(all[narrowOrder[i]].top > all[narrowOrder[i - 1]].top + 0.5, `${narrowOrder[i]} below ${narrowOrder[i - 1]}`);
            }
            // Tab walks them as they are seen (the given loads are disabled).
            await page.locator('#CB1').focus();
            const walked = ['CB1'];
            for (let i = 0; i < 16; i += 1) {
                await page.keyboard.press('Tab');
                walked.push(await page.evaluate(() => document.activeElement.id));
            }
            assert.deepEqual(walked, narrowOrder.filter((id) => id !== 'LEqr' && id !== 'LEqn'));
            const fontSize = await page.locator('#Report .line').first().evaluate((line) => parseFloat(getComputedStyle(line).fontSize));
            assert.ok(fontSize >= 12, 'report text size');
            const report = await page.locator('#Report').evaluate((box) => ({ scroll: box.scrollWidth, client: box.clientWidth }));
            assert.ok(report.scroll <= report.client, 'report lines wrap inside the box');
            await page.close();
        });
    }
});

describe('dialogs on a phone', () => {
    test('the section list and the About text fit 360 CSS px', async () => {
        const { page } = await openPage(browser, { viewport: { width: 360, height: 740 } });
        const fits = (selector) => page.locator(selector).evaluate((node) => {
            const box = node.getBoundingClientRect();
            return node.scrollWidth <= node.clientWidth && box.left >= 0 && box.right <= innerWidth;
        });
        await page.getByRole('button', { name: 'Подобрать сечение…' }).click();
        assert.ok(await fits('#FSection'));
        assert.ok(await fits('#FSection .grid-wrap'), 'every column of the list is seen');
        await page.keyboard.press('Escape');
        await page.getByRole('button', { name: 'О программе', exact: true }).click();
        assert.ok(await fits('#FAbout'));
        assert.ok(await fits('#Memo1'));
        await page.close();
    });
});

describe('accessibility', () => {
    async function seriousViolations(page) {
        await page.evaluate(axeSource);
        const result = await page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
        return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical').map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    }

    test('axe finds no serious violation on the form, with a report, or in the dialogs', async () => {
        const { page } = await openPage(browser);
        assert.deepEqual(await seriousViolations(page), []);
        await page.getByRole('button', { name: 'Расчет', exact: true }).click();
        assert.deepEqual(await seriousViolations(page), []);
        await page.getByRole('button', { name: 'О программе', exact: true }).click();
        assert.deepEqual(await seriousViolations(page), []);
        await page.keyboard.press('Escape');
        await page.getByRole('button', { name: 'Подобрать сечение…' }).click();
        await page.getByRole('dialog', { name: 'Подбор сечения' }).waitFor();
        assert.deepEqual(await seriousViolations(page), []);
        await page.keyboard.press('Escape');
        await page.getByLabel('Пролет А, мм', { exact: true }).fill('');
        await page.getByRole('button', { name: 'Расчет', exact: true }).click();
        await page.getByRole('dialog', { name: 'Кальвера 1.0.1' }).waitFor();
        assert.deepEqual(await seriousViolations(page), []);
        await page.close();
    });
});
