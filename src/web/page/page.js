// The page's own logic, as small as the window's: gather the fields, call
// the core, show the outcome. Every calculation, every number format and
// every message text comes from the core through its binding.
'use strict';
(() => {
    const byId = (id) => document.getElementById(id);
    // Fields that take any character: the two given loads.
    const unfiltered = new Set(['LEqr', 'LEqn']);
    const givenLoadFields = ['LEqr', 'LEqn'];
    const assembledLoadFields = ['LEStrStep', 'LEObrB', 'LEObrH', 'LEObrStep', 'LEPokr', 'LEYf', 'LESnow'];
    const svgNs = 'http://www.w3.org/2000/svg';

    let core = null;
    let fieldOrder = [];
    let beeps = 0;
    let audio = null;

    // The decimal symbol of the browser's language (or of `language`), read
    // anew at each use:
    // the language's own entry in the table of ICU's number data that the
    // page carries, else that of the tag less its last part ("de-CH", then
    // "de"), else ".". Intl.NumberFormat would say the same, but its first
    // use in a page costs tens of milliseconds while ICU loads that data.
    function decimalSymbol(language = navigator.language) {
        const symbols = KalveraTexts.decimalSymbols;
        let tag = String(language).toLowerCase();
        for (;;) {
            if (Object.hasOwn(symbols, tag)) return symbols[tag];
            const cut = tag.lastIndexOf('-');
            if (cut < 0) return '.';
            tag = tag.slice(0, cut);
        }
    }

    function beep() {
        beeps += 1;
        try {
            audio = audio || new AudioContext();
            const tone = audio.createOscillator();
            const gain = audio.createGain();
            gain.gain.value = 0.05;
            tone.frequency.value = 880;
            tone.connect(gain).connect(audio.destination);
            tone.start();
            tone.stop(audio.currentTime + 0.08);
        } catch (error) {
            // No sound where audio is unavailable; the refusal stands.
        }
    }

    // The key filter: digits pass, "," and "." become the decimal symbol,
    // anything else is refused with a beep. Text pasted is not filtered.
    function filterTyping(event) {
        if (event.inputType !== 'insertText' || !event.data) return;
        const symbol = decimalSymbol();
        let taken = '';
        let refused = false;
        for (const ch of event.data) {
            if (ch >= '0' && ch <= '9') taken += ch;
            else if (ch === ',' || ch === '.') taken += symbol;
            else refused = true;
        }
        if (taken !== event.data) {
            event.preventDefault();
            const field = event.target;
            if (taken) {
                field.setRangeText(taken, field.selectionStart, field.selectionEnd, 'end');
                field.dispatchEvent(new Event('input', { bubbles: true }));
            }
        }
        if (refused) beep();
    }

    // Keys that type a control character in a classic edit field: Enter,
    // Escape and Ctrl with a letter; the filter refuses them all.
    function filterControlKeys(event) {
        const letter = event.key.length === 1 && /[a-z]/i.test(event.key);
        if (event.key === 'Enter' || event.key === 'Escape' || (event.ctrlKey && !event.altKey && letter)) {
            event.preventDefault();
            beep();
        }
    }

    function switchMode() {
        const given = byId('CB1').checked;
        for (const name of givenLoadFields) byId(name).disabled = !given;
        for (const name of assembledLoadFields) byId(name).disabled = given;
    }

    function gatherRequest() {
        return {
            texts: fieldOrder.map((name) => byId(name).value),
            sort: byId('CBSort').value,
            givenLoads: byId('CB1').checked,
            decimalSymbol: decimalSymbol(),
        };
    }

    function colorText(color) {
        return '#' + color.toString(16).padStart(6, '0');
    }

    const green = 0x008000;
    const red = 0xff0000;
    const boldShift = 16; // TUtf16ReportBox::kBoldShift

    // A request crosses into the core's memory as UTF-8, the core's answers
    // come back as UTF-16 (binding.cpp).
    const encoder = new TextEncoder();
    // Strings of the core's UTF-16 (utf16_reader.js): the decoder for the
    // defaults at the start, the faster reader from the first calculation
    // on, where its millisecond of compiling goes unseen in a press.
    let memory = null;
    let readUtf16 = null;
    let fastReader = false;
    // The room the core gave for a request text: its address and size in
    // bytes, kept until a request needs more.
    let requestAt = 0;
    let requestRoom = 0;

    // Room in the core's memory for a request of `units` UTF-16 units, each
    // of which takes at most three bytes in UTF-8.
    function reserveRequest(units) {
        if (units * 3 > requestRoom) {
            const at = core._kalvera_request_room(units * 3);
            // No room: the core's own word for a failed allocation, which the
            // failure box shows as the window shows it (guarded).
            if (!at) throw new RangeError('std::bad_alloc');
            requestAt = at;
            requestRoom = units * 3;
        }
    }

    // Stores `text` at `at` in `heap` as UTF-8; returns the address after
    // it. ASCII, which a form's numbers are, is stored by this loop, a
    // character at a time: a TextEncoder call per text, or one over a joined
    // text, costs more than the core's parsing of it. From the first
    // character beyond ASCII on, the encoder writes the rest.
    function putText(heap, at, end, text) {
        for (let i = 0; i < text.length; i += 1) {
            const unit = text.charCodeAt(i);
            if (unit >= 0x80 || unit === 10) return putRest(heap, at, end, text.slice(i));
            heap[at] = unit;
            at += 1;
        }
        return at;
    }

    function putRest(heap, at, end, rest) {
        if (rest.includes('\n')) throw new Error('a request holds fourteen one-line texts');
        return at + encoder.encodeInto(rest, heap.subarray(at, end)).written;
    }

    // Writes the request into the core's memory: texts (fourteen, in the
    // core's field order), sort, givenLoads, decimalSymbol, a line break after
    // each but the last; returns its length in bytes.
    function writeRequest(request) {
        const { texts } = request;
        if (texts.length !== fieldOrder.length) throw new Error('a request holds fourteen one-line texts');
        let units = 3 + request.sort.length + request.decimalSymbol.length;
        for (let i = 0; i < texts.length; i += 1) units += texts[i].length + 1;
        reserveRequest(units);
        // Taken after the call above, which may have grown the memory.
        const heap = core.HEAPU8;
        const end = requestAt + requestRoom;
        let at = requestAt;
        for (let i = 0; i < texts.length; i += 1) {
            at = putText(heap, at, end, texts[i]);
            heap[at] = 10;
            at += 1;
        }
        at = putText(heap, at, end, request.sort);
        heap[at] = 10;
        heap[at + 1] = request.givenLoads ? 49 : 48;
        heap[at + 2] = 10;
        at = putText(heap, at + 3, end, request.decimalSymbol);
        return at - requestAt;
    }

    // The core's answer of `length` UTF-16 units.
    function readOutcome(length) {
        return readUtf16(core._kalvera_outcome_text(), length);
    }

    // The report's ten lines {text, color, bold} from the packed outcome,
    // the first line beginning at `from`.
    function reportLines(packed, from, styles) {
        const lines = [];
        for (let i = 0; ; i += 1) {
            const end = packed.indexOf('\n', from);
            lines.push({
                text: end < 0 ? packed.slice(from) : packed.slice(from, end),
                color: (styles >>> i) & 1 ? green : red,
                bold: ((styles >>> (boldShift + i)) & 1) === 1,
            });
            if (end < 0) return lines;
            from = end + 1;
        }
    }

    // One calculation through the binding, the request as the form holds it
    // (writeRequest). The outcome comes back packed in one text (binding.cpp,
    // Pack): status "report" with ten lines {text, color, bold}; "missing"
    // with the field and its message; "error" with the failure kind, the
    // message and the failure box's text. The lines are made at once: made
    // when first read, through a getter, they cost a reader twice as much
    // and save a caller that never reads them a tenth of a microsecond.
    function calculateRequest(request) {
        if (!fastReader) {
            readUtf16 = KalveraUtf16Reader(memory);
            fastReader = true;
        }
        return unpackOutcome(readOutcome(core._kalvera_calculate(writeRequest(request))));
    }

    function unpackOutcome(packed) {
        const split = packed.indexOf('\n');
        switch (packed.charCodeAt(0)) {
        case 82: // "R"
            return { status: 'report', lines: reportLines(packed, split + 1, Number(packed.slice(1, split))) };
        case 77: { // "M"
            const message = packed.slice(split + 1);
            return { status: 'missing', field: packed.slice(1, split), message, boxText: message };
        }
        default: { // "E" kind "\n" dot box "\n" message
            const boxEnd = packed.indexOf('\n', split + 2);
            const message = packed.slice(boxEnd + 1);
            const whole = packed[split + 1] === '.' ? message + '.' : message;
            const outcome = { status: 'error', error: packed.slice(1, split), message, boxText: whole };
            if (boxEnd > split + 2) {
                outcome.boxText = packed.slice(split + 2, boxEnd);
                outcome.details = whole;
            }
            return outcome;
        }
        }
    }

    // An answer of the core's in JSON (binding.cpp): the sheet, the
    // selection, the defaults.
    const readJson = (length) => JSON.parse(readOutcome(length));

    function reportLine(line) {
        const element = document.createElement('div');
        element.className = 'line';
        element.textContent = line.text;
        element.style.color = colorText(line.color);
        element.style.fontWeight = line.bold ? 'bold' : 'normal';
        return element;
    }

    // The plain box (a missing field) or the failure box, modal; resolves
    // when the user has closed it. `details`, the whole message where the
    // failure box shortens a long quoted field text, stays folded under it
    // until asked for: laid out, a pasted megabyte takes the browser seconds.
    function showMessage(text, failure, details) {
        const box = byId('MessageBox');
        box.classList.toggle('failure', failure);
        byId('MessageBoxText').textContent = text;
        const folded = byId('MessageBoxDetails');
        folded.open = false;
        folded.hidden = !details;
        byId('MessageBoxWhole').textContent = details || '';
        return new Promise((resolve) => {
            box.addEventListener('close', () => resolve(), { once: true });
            box.showModal();
            byId('MessageBoxOk').focus();
        });
    }

    async function showFailure(outcome) {
        if (outcome.status === 'missing') {
            await showMessage(outcome.boxText, false);
            byId(outcome.field).focus();
        } else {
            await showMessage(outcome.boxText, true, outcome.details);
        }
    }

    // The failure box for the browser's own words, by the window's rule (a
    // full stop, a long quoted text shortened), which the core applies; the
    // words as they are when the core cannot answer (when it is what failed).
    function failureBox(words) {
        try {
            reserveRequest(words.length);
            const size = putText(core.HEAPU8, requestAt, requestAt + requestRoom, words) - requestAt;
            const outcome = unpackOutcome(readOutcome(core._kalvera_failure(size)));
            if (outcome.status === 'error') return outcome;
        } catch {
            // as they are, below
        }
        return { boxText: words };
    }

    // What kept the core from starting: no WebAssembly in this browser, a
    // module that does not decode or compile, memory refused. Every press
    // then ends in the failure box with its words, not in nothing at all.
    let startFailure = null;
    function startFailed(error) {
        startFailure ??= error;
        document.documentElement.dataset.ready = 'false';
    }

    // Whatever escapes a press (the browser's memory running out above all)
    // ends in the failure box with the browser's own words, as in the window.
    const escapedFailure = (error) => failureBox(error instanceof Error ? error.message : String(error));
    function guarded(press) {
        return async () => {
            try {
                if (startFailure) throw startFailure;
                await press();
            } catch (error) {
                await showFailure(escapedFailure(error));
            }
        };
    }

    // The request that the sheet in the page documents, as a text to compare
    // with the fields' (gatherRequest); null while there is no sheet.
    let sheetRequest = null;
    const requestKey = (request) => JSON.stringify(request);

    // The fields as they are calculated and shown, the report and its sheet;
    // what failed, for the boxes, or null when both stand.
    function calculateFields() {
        const request = gatherRequest();
        const now = new Date();
        const outcome = calculateRequest(request);
        if (outcome.status !== 'report') return outcome;
        byId('Report').replaceChildren(...outcome.lines.map(reportLine));
        // The sheet in hand is the last calculation's: none is printed until
        // this one's is drawn, so that a sheet that fails to draw leaves no
        // earlier calculation's sheet to print beside this report.
        setSheetPrintable(false);
        byId('Sheet').replaceChildren();
        sheetRequest = null;
        const sheet = readJson(core._kalvera_sheet(now.getFullYear(), now.getMonth() + 1, now.getDate(), now.getHours(), now.getMinutes()));
        if (sheet?.status === 'error') return sheet;
        renderSheet(sheet);
        sheetRequest = requestKey(request);
        setSheetPrintable(true);
        return null;
    }

    // One press of "Расчет": true when it gave a report and its sheet.
    async function calculate() {
        if (!core) return false;
        const failure = calculateFields();
        if (failure) {
            await showFailure(failure);
            return false;
        }
        return true;
    }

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
            line.append(element('span', 'label', row.label), element('span', 'value', row.value + (row.unit ? ' ' + row.unit : '')));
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
        const svg = svgElement('svg', { viewBox: `0 0 ${l.width} ${l.height}`, role: 'img', 'aria-label': 'Расчетная схема и эпюра моментов' });
        const thin = { stroke: '#000', 'stroke-width': 0.25, fill: 'none' };
        const [left, middle, end] = l.supportX;
        svg.append(svgElement('line', { x1: left, y1: l.loadY, x2: end, y2: l.loadY, ...thin }));
        for (let i = 0; i <= 24; i += 1) {
            const ax = left + ((end - left) * i) / 24;
            svg.append(svgElement('path', { d: `M${ax},${l.loadY} V${l.beamY - 0.6} M${ax - 0.6},${l.beamY - 1.8} L${ax},${l.beamY - 0.6} L${ax + 0.6},${l.beamY - 1.8}`, ...thin }));
        }
        svg.append(svgElement('line', { x1: left, y1: l.beamY, x2: end, y2: l.beamY, stroke: '#000', 'stroke-width': 0.8 }));
        for (const sx of [left, middle, end]) {
            svg.append(svgElement('path', { d: `M${sx},${l.beamY} L${sx - 1.4},${l.beamY + 2.4} H${sx + 1.4} Z`, ...thin }));
        }
        if (l.curve.length > 0) {
            svg.append(svgElement('line', { x1: left, y1: l.axisY, x2: end, y2: l.axisY, ...thin }));
            const points = [[left, l.axisY], ...l.curve, [end, l.axisY]];
            svg.append(svgElement('path', { d: 'M' + points.map(([px, py]) => `${px.toFixed(2)},${py.toFixed(2)}`).join(' L') + ' Z', fill: '#e3e3e3', stroke: '#000', 'stroke-width': 0.25 }));
        }
        for (const label of l.labels) {
            svg.append(svgElement('text', { x: label.x, y: label.y + label.height * 0.8, 'font-size': label.height * 0.85 }, label.text));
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

    // The sheet always describes the fields as they are now: printing
    // calculates them first, as "Расчет" does, and prints only what gives a
    // report and its sheet. As in the window, nothing prints before the
    // first report enables the commands.
    async function printSheet() {
        if (byId('ActionPrint').disabled) return;
        if (await calculate()) window.print();
    }

    // The browser's own print command (its menu) prints the page as it
    // stands, with no command of the page's to calculate first. So a sheet
    // whose fields have changed since is brought to the fields as they are,
    // as the page's commands do; where they give no report and its sheet,
    // that print holds no sheet rather than one of other fields than the
    // form's, and the box with what failed follows it. The sheet in the page
    // then stays the last one, as after a press that failed.
    let printFailure = null;
    function bringSheetToFields() {
        if (sheetRequest === null || sheetRequest === requestKey(gatherRequest())) return;
        try {
            printFailure = calculateFields();
        } catch (error) {
            printFailure = escapedFailure(error);
        }
        if (printFailure) byId('Sheet').classList.add('withheld');
    }

    async function showPrintFailure() {
        const failure = printFailure;
        printFailure = null;
        byId('Sheet').classList.remove('withheld');
        if (failure && !document.querySelector('dialog[open]')) await showFailure(failure);
    }

    // "Подобрать сечение…": every section checked, as the window's section
    // dialog lists them; "Применить" writes the chosen one back and
    // calculates.
    async function selectSection() {
        if (!core) return;
        const outcome = readJson(core._kalvera_selection(writeRequest(gatherRequest())));
        if (outcome.status !== 'selection') {
            await showFailure(outcome);
            return;
        }
        const dialog = byId('FSection');
        byId('LabelSummary').textContent = outcome.summary;
        const body = dialog.querySelector('tbody');
        // The passing sections can be applied, and, when none passes, the
        // closest one; the others are listed greyed with why they fail.
        const offered = outcome.rows.findIndex((row) => row.passes) >= 0 ? 0 : outcome.closest;
        const rows = outcome.rows.map((row, index) => {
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
            line.append(first, element('td', 'number', row.area), element('td', 'number', row.strengthUse || ''), element('td', 'number', row.deflectionUse || ''), element('td', '', row.governs || ''), element('td', '', row.note));
            if (!choice.disabled) {
                line.addEventListener('click', () => { choice.checked = true; markChosen(); });
                line.addEventListener('dblclick', () => byId('ButtonApply').click());
            }
            choice.addEventListener('change', markChosen);
            return line;
        });
        body.replaceChildren(...rows);
        const slender = byId('LabelSlender');
        slender.textContent = outcome.slenderExplanation;
        slender.hidden = !outcome.rows.some((row) => row.slender);
        byId('ButtonApply').disabled = offered < 0;
        markChosen();
        const chosen = await new Promise((resolve) => {
            const apply = () => {
                const checked = dialog.querySelector('input[name="section"]:checked');
                dialog.close();
                resolve(checked ? outcome.rows[Number(checked.value)] : null);
            };
            byId('ButtonApply').onclick = apply;
            byId('ButtonCancel').onclick = () => dialog.close();
            dialog.addEventListener('close', () => resolve(null), { once: true });
            dialog.showModal();
            const first = dialog.querySelector('input[name="section"]:checked');
            (first || byId('ButtonCancel')).focus();
        });
        if (!chosen) return;
        byId('LEStrB').value = String(chosen.b);
        byId('LEStrH').value = String(chosen.h);
        await calculate();
    }

    function markChosen() {
        for (const row of byId('GridSections').querySelectorAll('tbody tr')) {
            row.classList.toggle('chosen', row.querySelector('input').checked);
        }
    }

    function wire() {
        for (const name of KalveraTexts.fields) {
            if (unfiltered.has(name)) continue;
            const field = byId(name);
            field.addEventListener('beforeinput', filterTyping);
            field.addEventListener('keydown', filterControlKeys);
        }
        const pressCalculate = guarded(calculate);
        const pressSelect = guarded(selectSection);
        const pressPrint = guarded(printSheet);
        window.addEventListener('beforeprint', bringSheetToFields);
        window.addEventListener('afterprint', showPrintFailure);
        byId('CB1').addEventListener('change', switchMode);
        byId('Button1').addEventListener('click', pressCalculate);
        byId('Button2').addEventListener('click', () => byId('FAbout').showModal());
        byId('AboutButton1').addEventListener('click', () => byId('FAbout').close());
        byId('MessageBoxOk').addEventListener('click', () => byId('MessageBox').close());
        byId('ActionSelectSection').addEventListener('click', pressSelect);
        byId('ActionSavePdf').addEventListener('click', pressPrint);
        byId('ActionPrint').addEventListener('click', pressPrint);
        document.addEventListener('keydown', (event) => {
            if (document.querySelector('dialog[open]')) return;
            if (event.key === 'F9') {
                event.preventDefault();
                if (event.ctrlKey) pressSelect();
                else pressCalculate();
            } else if (event.ctrlKey && !event.altKey && (event.key === 'p' || event.key === 'P')) {
                event.preventDefault();
                pressPrint();
            }
        });
    }

    performance.mark('kalvera-script');
    wire();
    KalveraCompiling.catch(startFailed);
    let starting;
    try {
        starting = KalveraCore({
            // The module compiling since the page's start (page.html), rather
            // than the loader's own compiling of the bytes once it runs.
            instantiateWasm(imports, receive) {
                KalveraCompiling.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
                    memory = Object.values(instance.exports).find((value) => value instanceof WebAssembly.Memory);
                    readUtf16 = KalveraUtf16Decoder(memory);
                    receive(instance, module);
                })).catch(startFailed);
                return {};
            },
        });
    } catch (error) {
        // The loader stops at once where the browser has no WebAssembly.
        starting = Promise.reject(error);
    }
    starting.then((module) => {
        core = module;
        // The snow safety factor's default is written with the decimal symbol
        // of the moment, once, as the window's start does. The request room
        // holds the symbol for the core to read.
        const symbol = decimalSymbol();
        reserveRequest(symbol.length);
        const { written } = encoder.encodeInto(symbol, core.HEAPU8.subarray(requestAt, requestAt + requestRoom));
        const start = readJson(core._kalvera_start(written));
        fieldOrder = start.fieldNames;
        byId('LEYf').value = start.defaultRequest.texts[fieldOrder.indexOf('LEYf')];
        // The page's binding, as the tests and the benchmark reach it.
        window.kalvera = {
            calculate: calculateRequest,
            request: gatherRequest,
            decimalSymbol,
            get beeps() {
                return beeps;
            },
        };
        document.documentElement.dataset.ready = 'true';
        performance.mark('kalvera-ready');
    }).catch(startFailed);
})();
