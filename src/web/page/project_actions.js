'use strict';
// The project panel's commands: open a project file from disk, save the
// project as a download, and add, duplicate, rename, delete and choose
// elements. The core reads and writes the file (core_link.js, project); a
// file it refuses ends in the failure box with its message, and the open
// project stays as it was.
Kalvera.projectActions = (() => {
    const { byId, closed } = Kalvera.dom;
    const fileSuffix = '.kalvera';
    // Characters no file system takes in a name; line breaks and tabs too.
    const unsafeInName = /[\\/:*?"<>|]/g;
    const spaces = /\s+/g;

    // One change of the project: the title block's texts taken first (the
    // sheet's dialog may have changed them), then `change`, whose answer the
    // list shows and the browser keeps; a failure shows its box.
    async function apply(change, fill = true) {
        Kalvera.projectStore.takeParticulars();
        const failure = Kalvera.projectList.take(change(), fill);
        if (failure) {
            await Kalvera.messages.showFailure(failure);
            return false;
        }
        Kalvera.projectStore.keep();
        return true;
    }

    // Element `index` into the form; the chosen one again leaves the form
    // as it is, typed texts and all.
    // An element calculated before shows its report again, as in the window.
    function choose(index) {
        if (index === Kalvera.projectList.shown.chosen) return Promise.resolve();
        return Kalvera.messages.guarded(async () => {
            if (!(await apply(() => Kalvera.core.project.choose(index)))) return;
            const { shown } = Kalvera.projectList;
            const item = shown.elements[shown.chosen];
            if (item.shade !== 'grey' && !item.detail) await Kalvera.form.calculate();
        })();
    }

    // "Удалить": asked first, as the window asks; its texts are gone with it.
    async function remove() {
        const dialog = byId('FDeleteElement');
        const { shown } = Kalvera.projectList;
        const question = byId('DeleteQuestion');
        question.textContent = question.dataset.question.replace('%1', shown.elements[shown.chosen].mark);
        dialog.returnValue = '';
        const done = closed(dialog);
        dialog.showModal();
        byId('DeleteCancel').focus();
        await done;
        if (dialog.returnValue === 'delete') await apply(Kalvera.core.project.remove);
    }

    async function rename() {
        const dialog = byId('FRename');
        const input = byId('RenameMark');
        input.value = Kalvera.projectList.shown.elements[Kalvera.projectList.shown.chosen].mark;
        dialog.returnValue = '';
        const done = closed(dialog);
        dialog.showModal();
        input.select();
        await done;
        if (dialog.returnValue !== 'ok') return;
        await apply(() => Kalvera.core.project.rename(input.value), false);
    }

    // "Открыть проект…": the file chosen, read by the core; no larger part
    // of it is read than the core's bound and a byte, so that a huge file
    // ends in the core's message rather than in the browser's memory.
    async function openChosen() {
        const picker = byId('ProjectFile');
        const [file] = picker.files;
        picker.value = '';
        if (!file) return;
        const limit = Kalvera.projectStore.limit();
        const bytes = new Uint8Array(await file.slice(0, limit + 1).arrayBuffer());
        await apply(() => Kalvera.core.project.open(bytes));
    }

    // The default name of the saved file: the object's, else the first mark's.
    function fileName(project) {
        const base = (project.object.trim() || project.elements[0].mark.trim())
            .replace(unsafeInName, '_')
            .replace(spaces, ' ');
        return (base || 'kalvera') + fileSuffix;
    }

    // "Сохранить проект…": the project file as a download.
    async function save() {
        Kalvera.projectStore.takeParticulars();
        const file = Kalvera.core.project.file();
        if (file.status !== 'file') {
            await Kalvera.messages.showFailure(file);
            return;
        }
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([file.text], { type: 'application/json' }));
        link.download = fileName(Kalvera.projectList.shown);
        link.click();
        // Revoked once the browser has taken the download.
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }

    function wire() {
        const { guarded } = Kalvera.messages;
        byId('ProjectOpen').addEventListener('click', () => byId('ProjectFile').click());
        byId('ProjectFile').addEventListener('change', guarded(openChosen));
        byId('ProjectSave').addEventListener('click', guarded(save));
        byId('ElementAdd').addEventListener(
            'click',
            guarded(() => apply(Kalvera.core.project.add)),
        );
        byId('ElementDuplicate').addEventListener(
            'click',
            guarded(() => apply(Kalvera.core.project.duplicate)),
        );
        byId('ElementRename').addEventListener('click', guarded(rename));
        byId('ElementRemove').addEventListener('click', guarded(remove));
        byId('DeleteOk').addEventListener('click', () => byId('FDeleteElement').close('delete'));
        byId('DeleteCancel').addEventListener('click', () => byId('FDeleteElement').close());
        byId('RenameForm').addEventListener('submit', (event) => {
            event.preventDefault();
            byId('FRename').close('ok');
        });
        byId('RenameCancel').addEventListener('click', () => byId('FRename').close());
    }

    return { wire, choose, fileName };
})();
