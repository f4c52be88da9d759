'use strict';
// The project kept in the browser's local storage between visits, as the
// project file the core writes (key "kalvera.project"), no larger than a
// file the core reads; and the object's particulars shared with the title
// block's texts (sheet_info.js, which keeps them under "kalvera.sheetInfo"),
// which "Сведения для листа…" edits: the chosen element's mark is the title
// block's element mark.
Kalvera.projectStore = (() => {
    const projectKey = 'kalvera.project';
    const encoder = new TextEncoder();
    // The core's bound on a project file, in bytes (the start's answer).
    let largest = 0;

    function read(key) {
        try {
            return localStorage.getItem(key);
        } catch {
            return null; // storage refused: nothing kept
        }
    }

    function write(key, text) {
        try {
            localStorage.setItem(key, text);
            return true;
        } catch {
            return false; // refused or full: what was kept stays
        }
    }

    // The open project kept, as it is.
    function keepProject() {
        const file = Kalvera.core.project.file();
        if (file.status === 'file') write(projectKey, file.text);
    }

    // The open project kept, and its particulars and the chosen mark as the
    // title block's texts (after a change of the project itself: a file
    // opened, another element chosen, the list edited). A project over the bound (the core's failure) is
    // not kept: the last one kept stays.
    function keep() {
        keepProject();
        const project = Kalvera.projectList.shown;
        const { object, designer, checker } = project;
        const element = project.elements[project.chosen].mark;
        Kalvera.sheetInfo.remember({ object, element, designer, checker });
    }

    // The title block's texts as the sheet's dialog left them, into the
    // project: the particulars, and a changed element mark as the chosen
    // element's new mark; the core's message where another element has it,
    // else null. A title block without a mark (a blank line on the sheet to
    // fill in by hand) leaves the element its mark.
    function takeParticulars(given = Kalvera.sheetInfo.byName()) {
        const project = Kalvera.projectList.shown;
        if (!project) return null;
        const names = ['object', 'designer', 'checker'];
        const texts = names.map((name) => given[name]);
        if (texts.some((text, i) => text !== project[names[i]]))
            Kalvera.projectList.take(Kalvera.core.project.particulars(texts), false);
        if (given.element === '' || given.element === project.elements[project.chosen].mark) return null;
        return Kalvera.projectList.take(Kalvera.core.project.rename(given.element), false);
    }

    // The page's start: the project of the last visit with the element the
    // title block last named chosen, or one element with the defaults (and
    // the title block's last mark) when none was kept or the kept one no
    // longer reads; the title block's texts then taken into it.
    function restore(defaultRequest, projectLimit) {
        largest = projectLimit;
        const kept = read(projectKey);
        const { take } = Kalvera.projectList;
        const opened = kept === null ? null : take(Kalvera.core.project.open(encoder.encode(kept)), 'texts');
        if (kept === null || opened !== null) {
            const smallest = Kalvera.selection.thickness();
            take(Kalvera.core.project.reset(defaultRequest, smallest), 'texts');
        } else {
            const mark = Kalvera.sheetInfo.stored().element;
            const index = Kalvera.projectList.shown.elements.findIndex((element) => element.mark === mark);
            if (index > 0) take(Kalvera.core.project.choose(index), 'texts');
        }
        // Kept at the next change: a start writes nothing.
        takeParticulars(Kalvera.sheetInfo.stored());
    }

    return {
        keep,
        keepProject,
        takeParticulars,
        restore,
        limit: () => largest,
    };
})();
