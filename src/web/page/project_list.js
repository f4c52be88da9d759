'use strict';
// The project's element list beside the form: each element's mark and its
// last calculation's verdict, as the window's list words and colours them
// (report/element_verdict.h; grey before one); choosing an element puts its texts into the form, and
// "Расчет" stores the form into the chosen one. The project itself is the
// core's (core_link.js, project); this part shows its answers.
Kalvera.projectList = (() => {
    const { byId, element } = Kalvera.dom;
    const colorText = (color) => '#' + color.toString(16).padStart(6, '0');

    // The core's last answer of the project, {status: "project", ...}.
    let shown = null;
    // The thickness the section dialog offered once the chosen element was
    // put into the form: unchanged at "Расчет", the element keeps its own
    // (0, every width, which the dialog cannot show, among them).
    let offeredThickness = null;

    const chosenElement = () => shown.elements[shown.chosen];

    // The element's line as the window's list says it ("СН-1 — проходит"),
    // in the report's colours, grey before a calculation; under it the
    // message that stopped one.
    function lineOf(item) {
        const parts = [element('span', 'line ' + item.shade, item.line)];
        if (item.color !== null) parts[0].style.color = colorText(item.color);
        if (item.detail) parts.push(element('span', 'detail', item.detail));
        return parts;
    }

    // The list as the core's answer `project` has it.
    function render(project) {
        shown = project;
        const items = project.elements.map((item, index) => {
            const button = element('button', 'element');
            button.type = 'button';
            button.dataset.index = String(index);
            if (index === project.chosen) button.setAttribute('aria-current', 'true');
            button.append(...lineOf(item));
            button.addEventListener('click', () => Kalvera.projectActions.choose(index));
            const row = element('li');
            row.append(button);
            return row;
        });
        byId('ProjectElements').replaceChildren(...items);
        byId('ElementRemove').disabled = project.elements.length < 2;
    }

    // The chosen element's texts, grade, load mode and, when `thickness`,
    // smallest thickness in the form; the report and warnings of another
    // element's calculation go. At the page's start the section dialog keeps
    // the thickness it remembers, as before there were projects; the element
    // keeps its own unless that one is changed.
    function fillForm(thickness) {
        const { request, smallestWidth } = chosenElement();
        Kalvera.core.fieldOrder().forEach((name, i) => {
            byId(name).value = request.texts[i];
        });
        byId('CBSort').value = request.sort;
        byId('CB1').checked = request.givenLoads;
        Kalvera.form.switchMode();
        if (thickness) Kalvera.selection.setThickness(smallestWidth);
        offeredThickness = Kalvera.selection.thickness();
        byId('Report').replaceChildren();
        Kalvera.report.clearWarnings();
    }

    // A project answer shown, the form filled when `fill` (and the section
    // dialog's thickness with it, unless `fill` is "texts"); a failure as it came.
    function take(outcome, fill = true) {
        if (outcome.status !== 'project') return outcome;
        render(outcome);
        if (fill) fillForm(fill !== 'texts');
        return null;
    }

    // "Расчет": the form stored into the chosen element and calculated; the
    // list then shows its verdict.
    function calculate(request) {
        const typed = Kalvera.selection.thickness();
        const thickness = typed === offeredThickness ? chosenElement().smallestWidth : typed;
        const outcome = Kalvera.core.project.calculate(request, thickness);
        render(Kalvera.core.project.choose(shown.chosen));
        Kalvera.projectStore.keepProject();
        return outcome;
    }

    return {
        take,
        calculate,
        // The decimal symbol the chosen element's texts were typed with.
        decimalSymbol: () => (shown ? chosenElement().request.decimalSymbol : null),
        get shown() {
            return shown;
        },
    };
})();
