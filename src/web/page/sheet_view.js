'use strict';
// The calculation sheet drawn from the core's document model (web/sheet_json.h),
// as the desktop's painter draws it: A4 pages broken where the model says,
// the title block with its number on each, every size, stroke, colour and
// fixed word from the model's style table. Shown only in print.
Kalvera.sheetView = (() => {
    const { byId, element } = Kalvera.dom;
    const { colour } = Kalvera.sheetDiagram;
    const pxPerMm = 96 / 25.4;

    function setSheetPrintable(printable) {
        byId('ActionSavePdf').disabled = !printable;
        byId('ActionPrint').disabled = !printable;
    }

    const families = (style) => style.fontFamilies.map((family) => `"${family}"`).join(', ') + ', sans-serif';

    // Widths as the painter measures them, to pair the same formulas in two
    // columns: the face's advance at the body size, in mm.
    let measure = null;
    function textWidthMm(style, text, bold = false) {
        measure ??= document.createElement('canvas').getContext('2d');
        measure.font = `${bold ? 'bold ' : ''}${style.bodyPoints}pt ${families(style)}`;
        return measure.measureText(text).width / pxPerMm;
    }

    function rowText(row) {
        if (row.kind !== 'formula') return row.label;
        return row.label + ' = ' + row.value + (row.unit ? ' ' + row.unit : '');
    }

    // A quantity: its label wrapping in its share of the cell, the value
    // right-aligned beside it, then the unit.
    function quantity(style, row, widthMm) {
        const cell = element('div', 'quantity');
        const label = widthMm * style.quantityLabelShare;
        const value = widthMm * style.quantityValueShare;
        cell.style.gridTemplateColumns = `${label}mm ${value}mm 1fr`;
        const labelText = element('span', 'label', row.label);
        labelText.style.paddingRight = '1mm';
        const valueText = element('span', 'value', row.value);
        const unit = element('span', 'unit', row.unit);
        unit.style.paddingLeft = `${style.quantityUnitGapMm}mm`;
        cell.append(labelText, valueText, unit);
        return cell;
    }

    // Text over as many lines as it takes, the lines after the first indented.
    function wrapped(style, text, className = 'text') {
        const node = element('div', className, text);
        node.style.paddingLeft = `${style.indentMm}mm`;
        node.style.textIndent = `-${style.indentMm}mm`;
        return node;
    }

    function heading(style, text, gapMm, rgb) {
        const node = element('h3', '', text);
        // Padding, not margin: a margin would collapse into the rule's above it.
        node.style.margin = '0';
        node.style.paddingTop = `${gapMm}mm`;
        node.style.fontSize = `${style.headingPoints}pt`;
        node.style.color = colour(rgb);
        return node;
    }

    function section(style, part) {
        const warning = part.rows.length > 0 && part.rows[0].kind === 'warning';
        const headingColour = warning ? style.warningColour : style.textColour;
        const nodes = [heading(style, part.title, style.sectionGapMm, headingColour)];
        const column = (style.contentWidthMm - style.columnGapMm) / 2;
        let pair = null;
        for (const row of part.rows) {
            const fits = row.kind === 'formula' && textWidthMm(style, rowText(row)) <= column;
            const paired = part.columns === 2 && (row.kind === 'quantity' || fits);
            if (paired) {
                if (!pair) {
                    pair = element('div', 'pair');
                    pair.style.gridTemplateColumns = `${column}mm ${column}mm`;
                    pair.style.columnGap = `${style.columnGapMm}mm`;
                    nodes.push(pair);
                }
                const cell =
                    row.kind === 'quantity' ? quantity(style, row, column) : element('div', 'formula', rowText(row));
                pair.append(cell);
                if (pair.childElementCount === 2) pair = null;
                continue;
            }
            pair = null;
            if (row.kind === 'quantity') {
                nodes.push(quantity(style, row, style.contentWidthMm * 0.6));
            } else {
                const node = wrapped(style, rowText(row), row.kind);
                if (row.kind === 'warning') node.style.color = colour(style.warningColour);
                nodes.push(node);
            }
        }
        return nodes;
    }

    function report(style, lines) {
        if (lines.length === 0) return []; // a sheet of no calculation
        const nodes = [heading(style, style.reportHeading, style.sectionGapMm, style.textColour)];
        for (const line of lines) {
            const node = wrapped(style, line.text, 'line');
            node.style.color = colour(line.color);
            node.style.fontWeight = line.bold ? 'bold' : 'normal';
            node.style.minHeight = `${style.lineSpacing}em`;
            nodes.push(node);
        }
        return nodes;
    }

    // The title block: the object across the block, the element mark beside
    // the date, designer and checker beside their signatures, the program and
    // the sheet number; every text wraps, none is shrunk.
    function titleBlock(style, sheet, number) {
        const p = sheet.particulars;
        const block = element('div', 'title-block');
        const columns = [
            style.titleBlockCaptionMm,
            style.personCellMm,
            style.titleBlockSignatureMm,
            style.titleBlockRightMm,
        ];
        block.style.gridTemplateColumns = columns.map((width) => `${width}mm`).join(' ');
        block.style.fontSize = `${style.titleBlockPoints}pt`;
        block.style.border = `${style.titleBlockFrameMm}mm solid ${colour(style.textColour)}`;
        const cells = [
            [style.objectCaption, 1],
            [p.object, 3],
            [style.elementCaption, 1],
            [p.element, 2],
            [style.dateCaption + sheet.date, 1],
            [style.designerCaption, 1],
            [p.designer, 1],
            [style.signatureCaption, 1],
            [sheet.program, 1],
            [style.checkerCaption, 1],
            [p.checker, 1],
            [style.signatureCaption, 1],
            [number, 1],
        ];
        // Lines between the cells; the frame is the block's own border.
        const line = `${style.titleBlockLineMm}mm solid ${colour(style.textColour)}`;
        let column = 0;
        cells.forEach(([text, span], index) => {
            const cell = element('div', 'cell', text);
            cell.style.gridColumn = `span ${span}`;
            cell.style.padding = `${style.titleBlockPaddingMm}mm`;
            column += span;
            if (column < 4) cell.style.borderRight = line;
            else column = 0;
            if (index < cells.length - 4) cell.style.borderBottom = line;
            block.append(cell);
        });
        return block;
    }

    function page(style) {
        const node = element('section', 'sheet-page');
        node.style.width = `${style.pageWidthMm}mm`;
        // At least a page: content the model's estimate did not foresee
        // pushes the title block on rather than running under it.
        node.style.minHeight = `${style.pageHeightMm}mm`;
        node.style.padding = `${style.topMarginMm}mm ${style.sideMarginMm}mm`;
        const flow = element('div', 'flow');
        flow.style.paddingBottom = `${style.titleBlockGapMm}mm`;
        node.append(flow);
        return { node, flow };
    }

    // The sheet into `container`, replacing what it held.
    function render(container, sheet) {
        if (!sheet) {
            container.replaceChildren();
            return;
        }
        const { style } = sheet;
        container.style.fontFamily = families(style);
        container.style.fontSize = `${style.bodyPoints}pt`;
        container.style.lineHeight = String(style.lineSpacing);
        container.style.color = colour(style.textColour);
        const pages = [page(style)];
        let current = pages[0].flow;
        const title = element('h2', '', sheet.title);
        title.style.fontSize = `${style.titlePoints}pt`;
        const meta = element('div', 'meta');
        meta.append(element('span', '', sheet.program), element('span', '', sheet.stamp));
        const rule = element('hr');
        rule.style.margin = `${style.ruleGapMm}mm 0`;
        rule.style.borderTop = `${style.ruleStrokeMm}mm solid ${colour(style.textColour)}`;
        current.append(title, meta, rule);
        const drawDiagram = () => {
            if (!(sheet.layout.width > 0)) return; // a sheet of no beam, such as a booklet's list
            const diagramTitle = heading(style, style.diagramHeading, style.diagramGapMm, style.textColour);
            current.append(diagramTitle, Kalvera.sheetDiagram.draw(style, sheet.layout));
        };
        sheet.sections.forEach((part, index) => {
            if (index === sheet.sectionsBeforeDiagram) drawDiagram();
            if (part.newPage) {
                pages.push(page(style));
                current = pages[pages.length - 1].flow;
            }
            current.append(...section(style, part));
        });
        if (sheet.sectionsBeforeDiagram >= sheet.sections.length) drawDiagram();
        current.append(...report(style, sheet.report));
        pages.forEach(({ node }, index) => {
            node.append(titleBlock(style, sheet, sheet.sheetNumbers[index] ?? ''));
        });
        container.replaceChildren(...pages.map(({ node }) => node));
    }

    return { setSheetPrintable, render };
})();
