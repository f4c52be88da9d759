// How long the failure box's details take to show a long field text, in the
// same headless Chromium as the tests (a measurement, not a test): a text of
// unbroken Cyrillic (and, beside it, of digits and of spaced words) pasted
// into a field, "Расчет" pressed, then "Показать подробности..." opened.
// Printed per size: the press until the box is up, and the opening until
// the details are laid out and drawn.
//
//   node tests/web/bench_details.mjs [page.html] [megabytes ...]
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, pagePath } from './browser.mjs';

const file = process.argv[2] ? path.resolve(process.argv[2]) : pagePath;
const sizes = process.argv.length > 3 ? process.argv.slice(3).map(Number) : [0.1, 1, 10];
const kinds = [
    ['unbroken Cyrillic', 'ж'],
    ['unbroken digits', '7'],
    ['Cyrillic words', 'жжжжжжж '],
];

const browser = await launch();
for (const megabytes of sizes) {
    for (const [kind, piece] of kinds) {
        const page = await browser.context.newPage();
        await page.goto(pathToFileURL(file).href);
        await page.waitForSelector('html[data-ready="true"]');
        const characters = Math.round(megabytes * 1e6);
        const times = await page.evaluate(
            async ({ count, unit }) => {
                const drawn = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
                document.getElementById('LEA').value = unit.repeat(Math.ceil(count / unit.length)).slice(0, count);
                let start = performance.now();
                document.getElementById('Button1').click();
                const box = document.getElementById('MessageBox');
                while (!box.open) await new Promise((resolve) => setTimeout(resolve, 1));
                await drawn();
                const press = performance.now() - start;
                start = performance.now();
                document.querySelector('#MessageBoxDetails summary').click();
                document.getElementById('MessageBoxWhole').getBoundingClientRect();
                await drawn();
                return { press, details: performance.now() - start };
            },
            { count: characters, unit: piece },
        );
        console.log(
            `${megabytes} M characters of ${kind}: the press ${(times.press / 1000).toFixed(2)} s, ` +
                `the details ${(times.details / 1000).toFixed(2)} s`,
        );
        await page.close();
    }
}
await browser.close();
