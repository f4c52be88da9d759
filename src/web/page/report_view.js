'use strict';
// The report's ten lines as the core styles them, and the calculation's
// warnings under the window's client area.
Kalvera.report = (() => {
    const { byId, element } = Kalvera.dom;
    const colorText = (color) => '#' + color.toString(16).padStart(6, '0');

    // One line {text, color, bold} of the report, here or on the sheet.
    function line(reportLine) {
        const node = element('div', 'line', reportLine.text);
        node.style.color = colorText(reportLine.color);
        node.style.fontWeight = reportLine.bold ? 'bold' : 'normal';
        return node;
    }

    // The warnings stand for the report they came with; a calculation
    // starting takes them away.
    function clearWarnings() {
        byId('Warnings').replaceChildren();
    }

    // A report's lines and its warnings (the core's texts, one paragraph
    // each, announced as they appear).
    function show(outcome) {
        byId('Report').replaceChildren(...outcome.lines.map(line));
        byId('Warnings').replaceChildren(...outcome.warnings.map((text) => element('p', '', text)));
    }

    return { line, show, clearWarnings };
})();
