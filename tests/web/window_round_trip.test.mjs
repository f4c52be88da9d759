// A project crosses between the window and the page both ways: the file the
// window's round-trip test saved (tests/ui/project_window_test.cpp, kept by
// ctest in build/tests/ui/project-samples) opens in the page with every
// element's texts as typed, and the page saves it back byte for byte, so the
// window reads what the page writes as it reads its own files.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { launch, openPage } from './browser.mjs';
import { fieldColumns, repository } from './batch_table.mjs';

const windowFile = path.join(repository, 'build/tests/ui/project-samples/window-round-trip.kalvera');

let browser;
let folder;
before(async () => {
    browser = await launch();
    folder = mkdtempSync(path.join(tmpdir(), 'kalvera-window-round-trip-'));
});
after(async () => {
    await browser.close();
    rmSync(folder, { recursive: true, force: true });
});

test('the window\'s project opens in the page as typed and comes back byte for byte', { skip: !existsSync(windowFile) && 'the window tests (ctest) have not written their project yet' }, async () => {
    const written = readFileSync(windowFile, 'utf8');
    const project = JSON.parse(written);
    assert.ok(project.elements.length >= 2, 'the window saved a project of several elements');
    const { page } = await openPage(browser);
    await page.setInputFiles('#ProjectFile', windowFile);
    await page.waitForFunction((count) => Kalvera.projectList.shown?.elements.length === count, project.elements.length);
    for (let i = 0; i < project.elements.length; i += 1) {
        await page.click(`#ProjectElements .element[data-index="${i}"]`);
        const element = project.elements[i];
        const texts = await page.evaluate((names) => names.map((name) => document.getElementById(name).value), fieldColumns);
        assert.deepEqual(texts, fieldColumns.map((name) => element.fields[name]), element.mark);
        assert.equal(await page.inputValue('#CBSort'), element.grade);
        assert.equal(await page.isChecked('#CB1'), element.givenLoads);
    }
    await page.click('#ProjectElements .element[data-index="0"]');
    const [saved] = await Promise.all([page.waitForEvent('download'), page.click('#ProjectSave')]);
    const file = path.join(folder, saved.suggestedFilename());
    await saved.saveAs(file);
    assert.equal(readFileSync(file, 'utf8'), written);
    await page.close();
});
