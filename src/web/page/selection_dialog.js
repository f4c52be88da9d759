'use strict';
// "Подобрать сечение…": every section checked, as the window's section
// dialog lists them, no thinner than the smallest thickness asked for, which
// the browser remembers as the window does; "Применить" writes the chosen one
// back and calculates.
Kalvera.selection = (() => {
    const { byId, element, closed } = Kalvera.dom;
    const rememberedKey = 'Kalvera/SectionDialog/SmallestWidth';

    // The thickness field's value when it holds a whole number within its
    // bounds, else null.
    function typedThickness() {
        const spin = byId('SpinMinStrB');
        const value = Number(spin.value);
        const fits = spin.value !== '' && Number.isInteger(value);
        return fits && value >= Number(spin.min) && value <= Number(spin.max) ? value : null;
    }

    // The thickness of the last selection the user made here, or the field's
    // own least value; storage a browser refuses keeps none.
    function rememberedThickness() {
        const spin = byId('SpinMinStrB');
        try {
            spin.value = localStorage.getItem(rememberedKey) ?? spin.min;
        } catch {
            spin.value = spin.min;
        }
        return typedThickness() ?? Number((spin.value = spin.min));
    }

    function remember(thickness) {
        try {
            localStorage.setItem(rememberedKey, String(thickness));
        } catch {
            // Not remembered where the browser keeps nothing for the page.
        }
    }

    function markChosen() {
        for (const row of byId('GridSections').querySelectorAll('tbody tr')) {
            row.classList.toggle('chosen', row.querySelector('input').checked);
        }
    }

    function sectionRow(row, index, outcome, offered) {
        const line = element('tr', row.passes ? '' : 'failing');
        const choice = element('input');
        choice.type = 'radio';
        choice.name = 'section';
        choice.value = String(index);
        choice.disabled = !(row.passes || index === outcome.closest);
        choice.checked = index === offered;
        const first = element('td');
        const label = element('label');
        label.append(choice, ' ' + row.section);
        first.append(label);
        const cells = [row.area, row.strengthUse, row.deflectionUse].map((text) => element('td', 'number', text || ''));
        line.append(first, ...cells, element('td', '', row.governs || ''), element('td', '', row.note));
        if (!choice.disabled) {
            line.addEventListener('click', () => {
                choice.checked = true;
                markChosen();
            });
            line.addEventListener('dblclick', () => byId('ButtonApply').click());
        }
        choice.addEventListener('change', markChosen);
        return line;
    }

    // The list of a selection, or, when the selection stopped, its message
    // in the summary's place and nothing to apply, as in the window.
    function showSelection(outcome) {
        const body = byId('GridSections').querySelector('tbody');
        const slender = byId('LabelSlender');
        if (outcome.status !== 'selection') {
            byId('LabelSummary').textContent = outcome.boxText;
            body.replaceChildren();
            slender.hidden = true;
            byId('ButtonApply').disabled = true;
            return;
        }
        byId('LabelSummary').textContent = outcome.summary;
        // The passing sections can be applied, and, when none passes, the
        // closest one; the others are listed greyed with why they fail.
        const offered = outcome.rows.some((row) => row.passes) ? 0 : outcome.closest;
        body.replaceChildren(...outcome.rows.map((row, index) => sectionRow(row, index, outcome, offered)));
        slender.textContent = outcome.slenderExplanation;
        slender.hidden = !outcome.rows.some((row) => row.slender);
        byId('ButtonApply').disabled = offered < 0;
        markChosen();
    }

    async function selectSection() {
        if (!Kalvera.core.ready()) return;
        const request = Kalvera.form.gatherRequest();
        let outcome = Kalvera.core.select(request, rememberedThickness());
        if (outcome.status !== 'selection') {
            await Kalvera.messages.showFailure(outcome);
            return;
        }
        const dialog = byId('FSection');
        showSelection(outcome);
        byId('SpinMinStrB').oninput = () => {
            const thickness = typedThickness();
            if (thickness === null) return;
            remember(thickness);
            outcome = Kalvera.core.select(request, thickness);
            showSelection(outcome);
        };
        // "Применить" hands its section on at once, before the dialog's close
        // event, which comes a task later and then finds the choice made.
        const chosen = await new Promise((resolve) => {
            byId('ButtonApply').onclick = () => {
                const checked = dialog.querySelector('input[name="section"]:checked');
                dialog.close();
                resolve(checked ? outcome.rows[Number(checked.value)] : null);
            };
            byId('ButtonCancel').onclick = () => dialog.close();
            closed(dialog).then(() => resolve(null));
            dialog.showModal();
            (dialog.querySelector('input[name="section"]:checked') || byId('ButtonCancel')).focus();
        });
        if (!chosen) return;
        byId('LEStrB').value = String(chosen.b);
        byId('LEStrH').value = String(chosen.h);
        await Kalvera.form.calculate();
    }

    // The project's element in the form brings its smallest thickness,
    // remembered only when it is not the one remembered already: a page
    // starting with that one writes nothing, which would undo a thickness
    // another page has just remembered and this page's storage has not
    // seen yet.
    function setThickness(thickness) {
        if (thickness === rememberedThickness()) return;
        byId('SpinMinStrB').value = String(thickness);
        if (typedThickness() !== null) remember(thickness);
    }

    return { selectSection, thickness: rememberedThickness, setThickness };
})();
