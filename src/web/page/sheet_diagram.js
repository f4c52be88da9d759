'use strict';
// The sheet's design scheme and moment diagram as SVG, in millimetres where
// the core's layout puts every line and label (report/diagram_layout.h), in
// the strokes and colours of the sheet's style table.
Kalvera.sheetDiagram = (() => {
    const svgNs = 'http://www.w3.org/2000/svg';
    const mmPerPt = 25.4 / 72;
    const colour = (rgb) => '#' + rgb.toString(16).padStart(6, '0');

    function svgElement(tag, attributes, text) {
        const node = document.createElementNS(svgNs, tag);
        for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
        if (text !== undefined) node.textContent = text;
        return node;
    }

    // The beam on its supports under the load, the moment diagram and the
    // labels, in mm as the model laid them out.
    function draw(style, layout) {
        const svg = svgElement('svg', {
            viewBox: `0 0 ${layout.width} ${layout.height}`,
            width: `${layout.width}mm`,
            height: `${layout.height}mm`,
            role: 'img',
            'aria-label': style.diagramHeading,
        });
        const ink = colour(style.textColour);
        const thin = { stroke: ink, 'stroke-width': style.thinStrokeMm, fill: 'none' };
        const [left, middle, end] = layout.supportX;
        svg.append(svgElement('line', { x1: left, y1: layout.loadY, x2: end, y2: layout.loadY, ...thin }));
        const tip = layout.beamY - style.arrowGapMm;
        const head = tip - style.arrowHeadMm;
        for (let i = 0; i <= style.loadArrows; i += 1) {
            const x = left + ((end - left) * i) / style.loadArrows;
            const [from, to] = [x - style.arrowHalfWidthMm, x + style.arrowHalfWidthMm];
            const d = `M${x},${layout.loadY} V${tip} M${from},${head} L${x},${tip} L${to},${head}`;
            svg.append(svgElement('path', { d, ...thin }));
        }
        const beam = { stroke: ink, 'stroke-width': style.beamStrokeMm };
        svg.append(svgElement('line', { x1: left, y1: layout.beamY, x2: end, y2: layout.beamY, ...beam }));
        for (const x of [left, middle, end]) {
            const foot = layout.beamY + style.supportHeightMm;
            const d = `M${x},${layout.beamY} L${x - style.supportHalfWidthMm},${foot} H${x + style.supportHalfWidthMm} Z`;
            svg.append(svgElement('path', { d, ...thin }));
        }
        svg.append(svgElement('line', { x1: left, y1: layout.axisY, x2: end, y2: layout.axisY, ...thin }));
        if (layout.curve.length > 0) {
            const points = [[left, layout.axisY], ...layout.curve, [end, layout.axisY]];
            const d = 'M' + points.map(([x, y]) => `${x},${y}`).join(' L');
            svg.append(svgElement('path', { d, ...thin, fill: colour(style.diagramFill) }));
        }
        for (const label of layout.labels) {
            const attributes = {
                x: label.x + label.width / 2,
                y: label.y + label.height / 2,
                'text-anchor': 'middle',
                'dominant-baseline': 'central',
                'font-size': style.diagramLabelPoints * mmPerPt,
                fill: ink,
            };
            svg.append(svgElement('text', attributes, label.text));
        }
        return svg;
    }

    return { draw, colour };
})();
