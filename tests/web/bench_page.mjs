// Speed and size of the browser page, in the same headless Chromium as the
// tests, median of repeated runs (a measurement, not a test):
//  - navigation to a usable form: the form on screen, its defaults filled
//    and its core ready, beside a bare HTML page showing one line of text
//    (its first paint), and beside the page's own markup shown with its
//    scripts taken out; the same once more with the whole browser held to
//    two CPUs, the size of the smaller machines this project runs on; and,
//    for reference, the same to the load event;
//  - one calculation through the page's binding, the default request, and
//    the same with every report line's text read, as the page shows them;
//    before that, the first calculation and the ones up to the engine's
//    optimised code, which are what a designer's clicks get; one
//    calculation once more with the whole browser held to each CPU in turn,
//    beside a fixed piece of the engine's own work, since the CPUs of a
//    shared machine need not be equally fast;
//  - the whole section selection (every standard section checked) through
//    the binding, and a press of "Подобрать сечение…" until its dialog is
//    drawn;
//  - native `bench_request` (the same default request, its calculation and
//    report in C++, from build/bin) run between the pages' measurements, and
//    the page's calculation as a ratio to it;
//  - the size of the one file.
// Other builds of the page given after the runs are measured in the same
// browser, alternately with the built one, so that a comparison sees one
// machine load (the machine is shared and its load swings by a third).
// `--calls` leaves out the start-up and the runs held to each CPU; `--start`
// measures the start-up alone.
//
//   node tests/web/bench_page.mjs [--calls | --start] [runs] [other.html ...]
import { execFileSync } from 'node:child_process';
import { chmodSync, readFileSync, statSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromiumPath, launch, pagePath } from './browser.mjs';

const options = process.argv.slice(2).filter((arg) => arg.startsWith('--'));
const args = process.argv.slice(2).filter((arg) => !arg.startsWith('--'));
const callsOnly = options.includes('--calls');
const startOnly = options.includes('--start');
const runs = Number(args[0] ?? 21);
const pages = [pagePath, ...args.slice(1).map((file) => path.resolve(file))];
const repository = path.resolve(path.dirname(pagePath), '..');
const nativeBench = process.env.KALVERA_BENCH_REQUEST ?? path.join(repository, 'build/bin/bench_request');
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const folder = mkdtempSync(path.join(tmpdir(), 'kalvera-bench-'));
const barePath = path.join(folder, 'bare.html');
writeFileSync(
    barePath,
    '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>bare</title></head><body><p>Кальвера 1.0.1</p></body></html>\n',
);
const bareUrl = pathToFileURL(barePath).href;
// The page's own markup and styles with no script and no core: what a
// browser does for the form alone, before any of the page's code runs.
const markupPath = path.join(folder, 'markup.html');
writeFileSync(markupPath, readFileSync(pagePath, 'utf8').replace(/<script\b[^>]*>[\s\S]*?<\/script>/g, ''));
const markupUrl = pathToFileURL(markupPath).href;

const browser = await launch();

// Milliseconds from navigation start until the page is on screen (its first
// contentful paint) and, for the calculator, its core is ready with the
// defaults filled (`painted`): the time to a usable form, which a designer
// can neither see nor type into before it is painted, beside the time the
// bare page shows its line. Also until the page is loaded and, for the
// calculator, its core is ready (`loaded`), which is not like with like:
// Chromium lays out a page that holds a drop-down <select> before its load
// event, but the bare page only after it, so the load event charges the form
// for a layout the bare page has yet to do before it shows anything.
async function timeToUsable(url, waitReady, inBrowser = browser) {
    const page = await inBrowser.context.newPage();
    await page.goto(url, { waitUntil: 'load' });
    if (waitReady) await page.waitForSelector('html[data-ready="true"]');
    const times = await page.evaluate(async () => {
        const paint = await new Promise((resolve) => {
            new PerformanceObserver((list, observer) => {
                const entry = list.getEntriesByName('first-contentful-paint')[0];
                if (!entry) return;
                observer.disconnect();
                resolve(entry.startTime);
            }).observe({ type: 'paint', buffered: true });
        });
        const navigation = performance.getEntriesByType('navigation')[0];
        const ready = performance.getEntriesByName('kalvera-ready')[0];
        const readyAt = ready ? ready.startTime : 0;
        return {
            loaded: Math.max(navigation.loadEventEnd, readyAt),
            painted: Math.max(paint, readyAt),
            paintedWhole: paint >= navigation.domInteractive,
        };
    });
    await page.close();
    // The calculator draws nothing before its whole markup is parsed and its
    // scripts have run (page.html); were its first paint earlier, it would
    // show half a form, and the time to a usable form would be later than
    // any figure here.
    if (waitReady && !times.paintedWhole) throw new Error(`${url}: the first paint came before the form was whole`);
    return times;
}

// Microseconds per calculation, median of `repeats` batches once the engine
// has settled: the outcome dropped, and the outcome's report lines all read.
// Also what comes before that: the fresh page's first calculation, which
// compiles the code it runs (milliseconds), and the first batch after it.
// The engine first runs a function's quickly compiled baseline code and
// optimises it only after enough calls, one function at a time; for the
// calculation's many small functions that takes some 20,000 calculations,
// more than a designer makes in a page's life.
async function perCall(url, repeats, inBrowser = browser) {
    const page = await inBrowser.context.newPage();
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');
    const result = await page.evaluate((count) => {
        // Milliseconds of a fixed piece of the engine's own work, none of
        // the page's code: a JSON text of 2,000 small records written and
        // read back 30 times. It slows with the CPU the page runs on as a
        // calculation does, where a tight loop of arithmetic does not.
        const referenceWork = () => {
            const records = Array.from({ length: 2000 }, (_, i) => ({
                x: i,
                y: `text${i}`,
                z: [i, i * 2, { w: i % 7 }],
            }));
            let size = 0;
            const start = performance.now();
            for (let r = 0; r < 30; r += 1) size += JSON.parse(JSON.stringify(records)).length;
            return performance.now() - start + (size === 0 ? 1 : 0);
        };
        const request = window.kalvera.request();
        const calls = 20000;
        let start = performance.now();
        window.kalvera.calculate(request);
        const firstCall = performance.now() - start;
        start = performance.now();
        for (let i = 0; i < calls; i += 1) window.kalvera.calculate(request);
        const firstBatch = ((performance.now() - start) * 1000) / calls;
        const time = (body) => {
            for (let i = 0; i < 2000; i += 1) body();
            const samples = [];
            for (let r = 0; r < count; r += 1) {
                const start = performance.now();
                for (let i = 0; i < calls; i += 1) body();
                samples.push(((performance.now() - start) * 1000) / calls);
            }
            samples.sort((a, b) => a - b);
            return samples[Math.floor(samples.length / 2)];
        };
        let characters = 0;
        return {
            firstCall,
            firstBatch,
            call: time(() => window.kalvera.calculate(request)),
            read: time(() => {
                for (const line of window.kalvera.calculate(request).lines)
                    characters += line.text.length + (line.bold ? 1 : 0);
            }),
            characters,
            reference: referenceWork(),
        };
    }, repeats);
    await page.close();
    return result;
}

// Milliseconds of the whole selection through the binding (where the page
// has one to call: `select`), and of a press of "Подобрать сечение…" until
// its dialog is drawn, medians of `count`.
async function selection(url, count, inBrowser = browser) {
    const page = await inBrowser.context.newPage();
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');
    const result = await page.evaluate(async (times) => {
        const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
        const drawn = () => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve)));
        const request = window.kalvera.request();
        const bound = [];
        if (window.kalvera.select) {
            for (let i = 0; i < times; i += 1) {
                const start = performance.now();
                window.kalvera.select(request);
                bound.push(performance.now() - start);
            }
        }
        const pressed = [];
        const dialog = document.getElementById('FSection');
        for (let i = 0; i < times; i += 1) {
            const start = performance.now();
            document.getElementById('ActionSelectSection').click();
            while (!dialog.open) await new Promise((resolve) => setTimeout(resolve, 0));
            await drawn();
            pressed.push(performance.now() - start);
            dialog.close();
            await drawn();
        }
        return { bound: bound.length ? median(bound) : null, pressed: median(pressed) };
    }, count);
    await page.close();
    return result;
}

// Nanoseconds of one native calculation and report of the default request
// (bench_request's WholeRequest/assembled_loads), and of the same with the
// calculation's warnings, which the page's answer carries too
// (WholeRequestAndWarnings): medians of repetitions.
function nativeCall() {
    const output = execFileSync(
        nativeBench,
        [
            '--benchmark_filter=WholeRequest/assembled_loads$|WholeRequestAndWarnings$',
            '--benchmark_repetitions=5',
            '--benchmark_min_time=0.2',
            '--benchmark_format=json',
        ],
        { encoding: 'utf8' },
    );
    const medians = JSON.parse(output).benchmarks.filter((row) => row.aggregate_name === 'median');
    const time = (name) => medians.find((row) => row.run_name === name).real_time;
    return { bare: time('WholeRequest/assembled_loads'), warnings: time('WholeRequestAndWarnings') };
}

// The bare page, the markup alone and every page, alternately, so that all
// see the same machine load.
async function startUps(inBrowser, count) {
    const times = { bare: [], markup: [], pages: pages.map(() => []) };
    for (let i = 0; i < count; i += 1) {
        times.bare.push(await timeToUsable(bareUrl, false, inBrowser));
        times.markup.push(await timeToUsable(markupUrl, false, inBrowser));
        for (const [k, file] of pages.entries())
            times.pages[k].push(await timeToUsable(pathToFileURL(file).href, true, inBrowser));
    }
    return times;
}
const startUp = callsOnly ? null : await startUps(browser, runs);
const repeats = Math.max(5, Math.floor(runs / 2));
const calls = pages.map(() => []);
const selections = pages.map(() => []);
const native = [];
for (let i = 0; i < (startOnly ? 0 : 5); i += 1) {
    native.push(nativeCall());
    for (const [k, file] of pages.entries()) {
        calls[k].push(await perCall(pathToFileURL(file).href, repeats));
        selections[k].push(await selection(pathToFileURL(file).href, 9));
    }
}
await browser.close();

// The CPUs of a machine need not be equally fast: on a shared virtual
// machine one may run everything, native code too, half again as slowly as
// another, and a page runs at the speed of the CPU that its thread is on at
// the time. So one calculation is measured once more with the whole
// browser held to each CPU in turn (taskset, where there is one), beside
// the reference work that shows each CPU's speed at the time.
function usableCpus() {
    try {
        const list = execFileSync('taskset', ['-pc', String(process.pid)], { encoding: 'utf8' })
            .split(':')
            .pop();
        return list
            .trim()
            .split(',')
            .flatMap((range) => {
                const [first, last = first] = range.split('-').map(Number);
                return Array.from({ length: last - first + 1 }, (_, i) => first + i);
            });
    } catch {
        return [];
    }
}
const allCpus = callsOnly ? [] : usableCpus();
const cpus = startOnly ? [] : allCpus;
// A browser whose every process runs on the given CPUs only.
async function launchHeld(cpuList) {
    const starter = path.join(folder, `chromium-on-cpu-${cpuList.join('-')}`);
    writeFileSync(
        starter,
        `#!/bin/sh\nexec taskset -c ${cpuList.join(',')} '${chromiumPath.replaceAll("'", "'\\''")}' "$@"\n`,
    );
    chmodSync(starter, 0o755);
    return launch({ executablePath: starter });
}
// Start-up on two CPUs, as on the smallest machines: the browser's
// processes, the module's compiling and the first frame's raster then share
// them, where a larger machine gives each a core of its own.
let twoCpuStartUp = null;
if (!callsOnly && allCpus.length > 2) {
    const held = await launchHeld(allCpus.slice(0, 2));
    twoCpuStartUp = await startUps(held, runs);
    await held.close();
}
const heldCalls = pages.map(() => cpus.map(() => []));
for (const [c, cpu] of cpus.entries()) {
    const held = await launchHeld([cpu]);
    for (let i = 0; i < 3; i += 1) {
        for (const [k, file] of pages.entries())
            heldCalls[k][c].push(await perCall(pathToFileURL(file).href, repeats, held));
    }
    await held.close();
}
rmSync(folder, { recursive: true, force: true });

// One line of start-up figures: each page's median beside the bare page's.
function startUpLine(times, key) {
    const bareMs = median(times.bare.map((t) => t[key]));
    const markupMs = median(times.markup.map((t) => t[key]));
    return (
        `bare page ${bareMs.toFixed(1)} ms; the built page's markup alone, no script, ${markupMs.toFixed(1)} ms (${(markupMs / bareMs).toFixed(2)}x)` +
        pages
            .map((file, k) => {
                const ms = median(times.pages[k].map((t) => t[key]));
                return `; ${k === 0 ? 'built' : 'other'} ${path.basename(file)} ${ms.toFixed(1)} ms (${(ms / bareMs).toFixed(2)}x${k === 0 ? '; goal within 2x' : ''})`;
            })
            .join('')
    );
}
if (startUp) {
    console.log(
        `navigation to a usable form (on screen, defaults filled, core ready; the bare page on screen), median of ${runs}: ${startUpLine(startUp, 'painted')}`,
    );
    if (twoCpuStartUp) {
        console.log(
            `  the same with the browser held to CPUs ${allCpus.slice(0, 2).join(' and ')}: ${startUpLine(twoCpuStartUp, 'painted')}`,
        );
    }
    console.log(
        `  to the load event instead (core ready too; the form laid out before it, the bare page after it): ${startUpLine(startUp, 'loaded')}`,
    );
}
if (!startOnly) printCalls();

function printCalls() {
    const nativeUs = median(native.map((n) => n.bare)) / 1000;
    const nativeWarningsUs = median(native.map((n) => n.warnings)) / 1000;
    console.log(
        `native bench_request, the default request: its calculation and report ${nativeUs.toFixed(2)} us, ` +
            `with its warnings as the page computes them ${nativeWarningsUs.toFixed(2)} us ` +
            `(each run ${native.map((n) => `${(n.bare / 1000).toFixed(2)}/${(n.warnings / 1000).toFixed(2)}`).join(', ')})`,
    );
    for (const [k, file] of pages.entries()) {
        const call = median(calls[k].map((c) => c.call));
        const read = median(calls[k].map((c) => c.read));
        const size = statSync(file).size;
        console.log(
            `${k === 0 ? 'built' : 'other'} ${path.basename(file)}: ` +
                `one calculation, default request, ${call.toFixed(2)} us, lines read ${read.toFixed(2)} us ` +
                `(${(read / nativeWarningsUs).toFixed(1)}x native with the warnings, ` +
                `${(read / nativeUs).toFixed(1)}x native without; goal within 5x); ` +
                `${size} bytes (${(size / 1024).toFixed(0)} KB; goal under 600 KB)`,
        );
        const bound = selections[k].map((r) => r.bound).filter((ms) => ms !== null);
        console.log(
            `  the whole selection: through the binding ${bound.length ? median(bound).toFixed(2) + ' ms' : 'not offered by this page'}` +
                ` (goal under 2 ms), a press of "Подобрать сечение…" until its dialog is drawn ${median(selections[k].map((r) => r.pressed)).toFixed(2)} ms`,
        );
        // Each page beside its reference work: a page whose thread ran on a CPU
        // slowed by the machine's other load shows it in both.
        console.log(
            `  one calculation in each of the ${calls[k].length} pages: ` +
                calls[k].map((c) => c.call.toFixed(2)).join(', ') +
                ' us; the reference work ' +
                calls[k].map((c) => c.reference.toFixed(1)).join(', ') +
                ' ms',
        );
        for (const [c, cpu] of cpus.entries()) {
            console.log(
                `  the browser held to CPU ${cpu}: one calculation ${median(heldCalls[k][c].map((h) => h.call)).toFixed(2)} us ` +
                    `(each page ${heldCalls[k][c].map((h) => h.call.toFixed(2)).join(', ')}), ` +
                    `the reference work ${median(heldCalls[k][c].map((h) => h.reference)).toFixed(1)} ms`,
            );
        }
        const firstCall = median(calls[k].map((c) => c.firstCall));
        const firstBatch = median(calls[k].map((c) => c.firstBatch));
        console.log(
            `  before the engine settles: a fresh page's first calculation ${firstCall.toFixed(1)} ms ` +
                `(compiles the code it runs), the 20,000 after it ${firstBatch.toFixed(2)} us each`,
        );
    }
}
