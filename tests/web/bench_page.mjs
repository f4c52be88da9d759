// Speed and size of the browser page, in the same headless Chromium as the
// tests, median of repeated runs (a measurement, not a test):
//  - navigation to a usable form (core ready, defaults filled, page loaded)
//    beside a bare HTML page showing one line of text;
//  - one calculation through the page's binding, the default request;
//  - the size of the one file.
//
//   node tests/web/bench_page.mjs [runs]
import { statSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { launch, pagePath, pageUrl } from './browser.mjs';

const runs = Number(process.argv[2] ?? 21);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = mkdtempSync(path.join(tmpdir(), 'kalvera-bench-'));
const barePath = path.join(folder, 'bare.html');
writeFileSync(barePath, '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>bare</title></head><body><p>Кальвера 1.0.1</p></body></html>\n');
const bareUrl = pathToFileURL(barePath).href;

const browser = await launch();

// Milliseconds from navigation start until the page is loaded and, for the
// calculator, its core is ready.
async function timeToUsable(url, waitReady) {
    const page = await browser.context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    if (waitReady) await page.waitForSelector('html[data-ready="true"]');
    const ms = await page.evaluate(() => {
        const navigation = performance.getEntriesByType('navigation')[0];
        const ready = performance.getEntriesByName('kalvera-ready')[0];
        return Math.max(navigation.loadEventEnd, ready ? ready.startTime : 0);
    });
    await page.close();
    return ms;
}

const bare = [];
const calculator = [];
// Alternate, so that both see the same machine load.
for (let i = 0; i < runs; i += 1) {
    bare.push(await timeToUsable(bareUrl, false));
    calculator.push(await timeToUsable(pageUrl, true));
}

const page = await browser.context.newPage();
await page.goto(pageUrl);
await page.waitForSelector('html[data-ready="true"]');
const perCall = await page.evaluate((repeats) => {
    const request = window.kalvera.request();
    const calls = 20000;
    for (let i = 0; i < 2000; i += 1) window.kalvera.calculate(request);
    const samples = [];
    for (let r = 0; r < repeats; r += 1) {
        const start = performance.now();
        for (let i = 0; i < calls; i += 1) window.kalvera.calculate(request);
        samples.push(((performance.now() - start) * 1000) / calls);
    }
    samples.sort((a, b) => a - b);
    return samples[Math.floor(samples.length / 2)];
}, Math.max(5, Math.floor(runs / 2)));
await page.close();
await browser.close();
rmSync(folder, { recursive: true, force: true });

const bareMs = median(bare);
const calculatorMs = median(calculator);
console.log(`navigation to usable form, median of ${runs}: bare page ${bareMs.toFixed(1)} ms, calculator ${calculatorMs.toFixed(1)} ms (${(calculatorMs / bareMs).toFixed(2)}x; goal within 2x)`);
console.log(`one calculation through the page's binding, default request: ${perCall.toFixed(2)} us (goal under 5 us)`);
console.log(`${path.basename(pagePath)}: ${statSync(pagePath).size} bytes (${(statSync(pagePath).size / 1024).toFixed(0)} KB; goal under 600 KB)`);
