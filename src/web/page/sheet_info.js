'use strict';
// "Сведения для листа…": the title block's four texts (object, element
// mark, designed by, checked by), as the window's dialog asks for them, kept
// in the browser's local storage and offered again at the next visit.
Kalvera.sheetInfo = (() => {
    const { byId } = Kalvera.dom;
    const storageKey = 'kalvera.sheetInfo';
    const fields = [
        ['object', 'EditObject'],
        ['element', 'EditElement'],
        ['designer', 'EditDesigner'],
        ['checker', 'EditChecker'],
    ];
    const oneLine = (text) => String(text ?? '').replace(/[\r\n]+/g, ' ');

    // The texts last given, empty where none was (a blank line on the sheet
    // to fill in by hand); storage refused or damaged gives empty ones.
    function texts() {
        let stored = {};
        try {
            stored = JSON.parse(localStorage.getItem(storageKey) ?? '{}') ?? {};
        } catch {
            stored = {};
        }
        return Object.fromEntries(fields.map(([name]) => [name, oneLine(stored[name])]));
    }

    let remembered = null;

    function keep(given) {
        try {
            localStorage.setItem(storageKey, JSON.stringify(given));
        } catch {
            // Storage refused (a private window's quota): kept for this visit only.
        }
        remembered = given;
    }

    const current = () => remembered ?? (remembered = texts());

    // The dialog, its fields filled with the texts in hand; resolves true when
    // "OK" took new ones.
    function ask() {
        const dialog = byId('FSheetInfo');
        const given = current();
        for (const [name, id] of fields) byId(id).value = given[name];
        return new Promise((resolve) => {
            const form = dialog.querySelector('form');
            form.onsubmit = (event) => {
                event.preventDefault();
                const typed = fields.map(([name, id]) => [name, oneLine(byId(id).value)]);
                keep(Object.fromEntries(typed));
                dialog.close('ok');
            };
            byId('SheetInfoCancel').onclick = () => dialog.close('cancel');
            dialog.addEventListener('close', () => resolve(dialog.returnValue === 'ok'), { once: true });
            dialog.returnValue = '';
            dialog.showModal();
            byId(fields[0][1]).focus();
        });
    }

    // The four texts in the order the core reads them.
    const ordered = () => fields.map(([name]) => current()[name]);

    // The bound the core puts on each text (characters, as the window's
    // fields count them) and the dialog's note of it.
    function bound(limit, note) {
        for (const [, id] of fields) byId(id).maxLength = limit;
        const label = byId('LabelLimit');
        label.textContent = note;
        label.hidden = false;
    }

    // The texts in hand by name, and new ones for some of them: the open
    // project's particulars and chosen mark are the title block's
    // (project_store.js). `stored` reads the storage without taking the
    // texts in hand from it, for the page's start, when another page's last
    // texts may not have reached this page's storage yet.
    const byName = () => ({ ...current() });
    const stored = () => remembered ?? texts();
    const remember = (given) => keep({ ...current(), ...given });

    return { ask, ordered, bound, byName, stored, remember };
})();
