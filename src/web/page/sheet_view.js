'use strict';
// The calculation sheet in the page, shown only in print: drawn from the
// core's document model of the sheet (binding.cpp, WriteSheet), as the
// desktop's sheet is drawn from it.
Kalvera.sheetView = (() => {
    const { byId } = Kalvera.dom;
    const reportLine = Kalvera.report.line;
    const svgNs = 'http://www.w3.org/2000/svg';

    function setSheetPrintable(printable) {
        byId('ActionSavePdf').disabled = !printable;
        byId('ActionPrint').disabled = !printable;
    }

    function element(tag, className, text) {
        const node = document.createElement(tag);
        if (className) node.className = className;
        if (text !== undefined) node.textContent = text;
        return node;
    }

    function svgElement(tag, attributes, text) {
        const node = document.createElementNS(svgNs, tag);
        for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
        if (text !== undefined) node.textContent = text;
        return node;
    }

    function sheetRow(row) {
        const line = element('div', 'row ' + row.kind);
        if (row.kind === 'quantity') {
            line.append(
                element('span', 'label', row.label),
                element('span', 'value', row.value + (row.unit ? ' ' + row.unit : '')),
            );
        } else if (row.kind === 'formula') {
            line.append(element('span', 'label', row.label + ' = ' + row.value + (row.unit ? ' ' + row.unit : '')));
        } else {
            line.append(element('span', 'label', row.label));
        }
        return line;
    }

    // The beam on its supports under the load, the moment diagram and the
    // labels, drawn from the layout the desktop sheet is drawn from (mm).
    function diagramPicture(sheet) {
        const l = sheet.layout;
        const svg = svgElement('svg', {
            viewBox: `0 0 ${l.width} ${l.height}`,
            role: 'img',
            'aria-label': 'Расчетная схема и эпюра моментов',
        });
        const thin = { stroke: '#000', 'stroke-width': 0.25, fill: 'none' };
        const [left, middle, end] = l.supportX;
        svg.append(svgElement('line', { x1: left, y1: l.loadY, x2: end, y2: l.loadY, ...thin }));
        for (let i = 0; i <= 24; i += 1) {
            const ax = left + ((end - left) * i) / 24;
            svg.append(
                svgElement('path', {
                    d: `M${ax},${l.loadY} V${l.beamY - 0.6} M${ax - 0.6},${l.beamY - 1.8} L${ax},${l.beamY - 0.6} L${ax + 0.6},${l.beamY - 1.8}`,
                    ...thin,
                }),
            );
        }
        svg.append(
            svgElement('line', { x1: left, y1: l.beamY, x2: end, y2: l.beamY, stroke: '#000', 'stroke-width': 0.8 }),
        );
        for (const sx of [left, middle, end]) {
            svg.append(
                svgElement('path', { d: `M${sx},${l.beamY} L${sx - 1.4},${l.beamY + 2.4} H${sx + 1.4} Z`, ...thin }),
            );
        }
        if (l.curve.length > 0) {
            svg.append(svgElement('line', { x1: left, y1: l.axisY, x2: end, y2: l.axisY, ...thin }));
            const points = [[left, l.axisY], ...l.curve, [end, l.axisY]];
            svg.append(
                svgElement('path', {
                    d: 'M' + points.map(([px, py]) => `${px.toFixed(2)},${py.toFixed(2)}`).join(' L') + ' Z',
                    fill: '#e3e3e3',
                    stroke: '#000',
                    'stroke-width': 0.25,
                }),
            );
        }
        for (const label of l.labels) {
            svg.append(
                svgElement(
                    'text',
                    { x: label.x, y: label.y + label.height * 0.8, 'font-size': label.height * 0.85 },
                    label.text,
                ),
            );
        }
        return svg;
    }

    // The calculation sheet from the core's document model, shown only in print.
    function renderSheet(sheet) {
        const page = byId('Sheet');
        if (!sheet) return;
        const head = element('div', 'meta');
        head.append(element('span', '', sheet.program), element('span', '', sheet.stamp));
        const parts = [element('h2', '', sheet.title), head];
        for (const section of sheet.sections) {
            parts.push(element('h3', '', section.title));
            let rows = null;
            for (const row of section.rows) {
                const paired = section.columns === 2 && row.kind === 'quantity';
                if (!rows || rows.paired !== paired) {
                    rows = element('div', paired ? 'rows two' : 'rows');
                    rows.paired = paired;
                    parts.push(rows);
                }
                rows.append(sheetRow(row));
            }
        }
        parts.push(element('h3', '', 'Расчетная схема и эпюра моментов, кг·м'), diagramPicture(sheet));
        parts.push(element('h3', '', 'Результат расчета'));
        const report = element('div', 'report');
        report.append(...sheet.report.map(reportLine));
        parts.push(report);
        page.replaceChildren(...parts);
    }

    return { setSheetPrintable, renderSheet };
})();
