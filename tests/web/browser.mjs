// Debian's Chromium, headless, driven by playwright-core; nothing downloads
// a browser. Every request that is not the page's own file is refused and
// counted, so a test sees whether the page reached for the network.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const pagePath = process.env.KALVERA_PAGE ?? path.resolve(here, '../../build-web/kalvera.html');
export const pageUrl = pathToFileURL(pagePath).href;

// A new browser preloads the address bar's drop-down, a page of its own
// interface, even headless and with no address bar in sight: 1.7 s of one
// core's time in its first two seconds, which the first page loads of a test
// or a benchmark would share two cores with.
const chromiumArgs = [
    '--headless', '--no-sandbox', '--disable-gpu', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-features=WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup',
];

export const chromiumPath = process.env.KALVERA_CHROMIUM ?? '/usr/bin/chromium';

// A browser with a fresh profile; close() removes the profile too.
// `executablePath` starts another program in the browser's place (one that
// starts the browser, say).
export async function launch({ executablePath = chromiumPath } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), 'kalvera-chromium-'));
    const context = await chromium.launchPersistentContext(profile, {
        executablePath,
        args: chromiumArgs,
        headless: true,
    });
    return {
        context,
        async close() {
            await context.close();
            rmSync(profile, { recursive: true, force: true });
        },
    };
}

// A page of the built file in its own context: `locale` decides the
// browser's language, and so the decimal symbol; `setUp` ([function,
// argument]) runs in the page before any of the page's own scripts. The page
// opens as a first visit, with no project kept by an earlier page of the
// same browser, unless `keepProject`.
export async function openPage(browser, { locale = 'ru-RU', viewport = { width: 1024, height: 768 }, waitReady = true, setUp = null, keepProject = false } = {}) {
    const page = await browser.context.newPage();
    await page.setViewportSize(viewport);
    const refused = [];
    await page.route('**/*', (route) => {
        const url = route.request().url();
        if (url === pageUrl) return route.continue();
        refused.push(url);
        return route.abort();
    });
    await page.addInitScript((language) => {
        Object.defineProperty(navigator, 'language', { get: () => language });
        Object.defineProperty(navigator, 'languages', { get: () => [language] });
    }, locale);
    if (setUp) await page.addInitScript(...setUp);
    await page.goto(pageUrl);
    if (waitReady) await page.waitForSelector('html[data-ready="true"]');
    // A project kept by an earlier page is forgotten and the page loaded
    // again, until it starts without one (a page starting writes none). Not
    // from a script run before the page's own: storage touched that early in
    // a page opened just as another closes may miss that page's last writes
    // for good; and a page loaded again may start before the removal has
    // reached its storage.
    for (let tries = 0; !keepProject && tries < 5; tries += 1) {
        if (!(await page.evaluate(() => localStorage.getItem('kalvera.project') !== null))) break;
        await page.evaluate(() => localStorage.removeItem('kalvera.project'));
        await page.reload();
        if (waitReady) await page.waitForSelector('html[data-ready="true"]');
    }
    return { page, refused };
}

// The id of the focused element once the focus has reached `expected`, or
// after two seconds whatever it is then: a closed dialog hands the focus on
// from its close event, a task after it hides.
export async function settledFocus(page, expected) {
    await page
        .waitForFunction((id) => document.activeElement?.id === id, expected, { timeout: 2000 })
        .catch(() => {});
    return page.evaluate(() => document.activeElement?.id);
}
