'use strict';
// The page's way into the core (binding.cpp): a request is written into the
// core's memory as UTF-8; every answer, whatever was asked, comes back as
// one JSON text in UTF-8, read by the one reader below.
Kalvera.core = (() => {
    const lineBreak = '\n';
    const lineBreakByte = lineBreak.charCodeAt(0);
    const givenLoadsByte = { true: '1'.charCodeAt(0), false: '0'.charCodeAt(0) };
    const asciiEnd = 0x80;
    // UTF-8 takes at most three bytes for one UTF-16 unit.
    const mostBytesPerUnit = 3;
    const encoder = new TextEncoder();
    const decoder = new TextDecoder();

    let core = null;
    let fieldOrder = [];
    // The room the core gave for a request text: its address and size in
    // bytes, kept until a request needs more.
    let requestAt = 0;
    let requestRoom = 0;

    // The answer of `length` bytes the core has just given.
    function answer(length) {
        const at = core._kalvera_answer();
        return JSON.parse(decoder.decode(core.HEAPU8.subarray(at, at + length)));
    }

    // Room in the core's memory for a request of `units` UTF-16 units.
    function reserveRequest(units) {
        const bytes = units * mostBytesPerUnit;
        if (bytes <= requestRoom) return;
        const at = core._kalvera_request_room(bytes);
        // No room: the core's own word for a failed allocation, which the
        // failure box shows as the window shows it (guarded).
        if (!at) throw new RangeError('std::bad_alloc');
        requestAt = at;
        requestRoom = bytes;
    }

    // Stores `text` at `at` in `heap` as UTF-8; returns the address after
    // it. ASCII, which a form's numbers are, is stored by this loop, a
    // character at a time: a TextEncoder call per text costs more than the
    // core's parsing of it. From the first character beyond ASCII on, the
    // encoder writes the rest. A request's text (`oneLine`) holding a line
    // break is refused, as the core would read it as two.
    function putText(heap, at, end, text, oneLine = true) {
        for (let i = 0; i < text.length; i += 1) {
            const unit = text.charCodeAt(i);
            if (unit >= asciiEnd || (oneLine && unit === lineBreakByte)) {
                const rest = text.slice(i);
                if (oneLine && rest.includes(lineBreak)) throw new Error('a request holds fourteen one-line texts');
                return at + encoder.encodeInto(rest, heap.subarray(at, end)).written;
            }
            heap[at] = unit;
            at += 1;
        }
        return at;
    }

    // Writes the request into the core's memory: texts (fourteen, in the
    // core's field order), sort, givenLoads, decimalSymbol, a line break after
    // each but the last; returns its length in bytes.
    function writeRequest(request) {
        const { texts } = request;
        if (texts.length !== fieldOrder.length) throw new Error('a request holds fourteen one-line texts');
        let units = 3 + request.sort.length + request.decimalSymbol.length;
        for (const text of texts) units += text.length + 1;
        reserveRequest(units);
        // Taken after the call above, which may have grown the memory.
        const heap = core.HEAPU8;
        const end = requestAt + requestRoom;
        let at = requestAt;
        for (const text of texts) {
            at = putText(heap, at, end, text);
            heap[at] = lineBreakByte;
            at += 1;
        }
        at = putText(heap, at, end, request.sort);
        heap[at] = lineBreakByte;
        heap[at + 1] = givenLoadsByte[request.givenLoads];
        heap[at + 2] = lineBreakByte;
        at = putText(heap, at + 3, end, request.decimalSymbol);
        return at - requestAt;
    }

    // Writes one-line texts (the title block's) into the request room, a
    // line break after each but the last; returns their length in bytes.
    function writeLines(texts) {
        let units = 0;
        for (const text of texts) units += text.length + 1;
        reserveRequest(units);
        const heap = core.HEAPU8;
        const end = requestAt + requestRoom;
        let at = requestAt;
        texts.forEach((text, i) => {
            if (i > 0) {
                heap[at] = lineBreakByte;
                at += 1;
            }
            at = putText(heap, at, end, text);
        });
        return at - requestAt;
    }

    // Writes one free text (the decimal symbol, the browser's words of a
    // failure) into the request room; returns its length in bytes.
    function writeText(text) {
        reserveRequest(text.length);
        return putText(core.HEAPU8, requestAt, requestAt + requestRoom, text, false) - requestAt;
    }

    // Copies `bytes` (a file as read) into the request room; returns their length.
    function writeBytes(bytes) {
        reserveRequest(Math.ceil(bytes.length / mostBytesPerUnit));
        core.HEAPU8.set(bytes, requestAt);
        return bytes.length;
    }

    // A report's answer, its lines as objects.
    function outcomeOf(length) {
        const outcome = answer(length);
        if (outcome.status !== 'report') return outcome;
        const { texts, colors, bold, warnings } = outcome;
        const lines = texts.map((text, i) => ({ text, color: colors[i], bold: bold[i] }));
        return { status: 'report', lines, warnings };
    }

    // The open project, held by the core (web/page_project.h): every call
    // answers the element list, {status: "project", ...}, or a failure.
    const project = {
        reset: (request, smallestWidth) => answer(core._kalvera_project_reset(writeRequest(request), smallestWidth)),
        open: (bytes) => answer(core._kalvera_project_open(writeBytes(bytes))),
        // {status: "file", text}: the project file, or a failure.
        file: () => answer(core._kalvera_project_file()),
        choose: (index) => answer(core._kalvera_project_choose(index)),
        add: () => answer(core._kalvera_project_add()),
        duplicate: () => answer(core._kalvera_project_duplicate()),
        remove: () => answer(core._kalvera_project_remove()),
        rename: (mark) => answer(core._kalvera_project_rename(writeText(mark))),
        particulars: (texts) => answer(core._kalvera_project_particulars(writeText(texts.join(lineBreak)))),
        // The booklet of the project as it stands, stamped with `now`: an
        // array of sheets, the list first.
        booklet: (now) =>
            answer(
                core._kalvera_project_booklet(
                    now.getFullYear(),
                    now.getMonth() + 1,
                    now.getDate(),
                    now.getHours(),
                    now.getMinutes(),
                ),
            ),
        // "Расчет" on the chosen element: the form stored into it and calculated.
        calculate: (request, smallestWidth) =>
            outcomeOf(core._kalvera_project_calculate(writeRequest(request), smallestWidth)),
    };

    // Starts the core from the module compiling since the page's start
    // (page.html), rather than the loader's own compiling of the bytes once
    // it runs; resolves with the start's answer, the field order and the
    // default request; rejects with what kept the core from starting (no
    // WebAssembly in this browser, a module that does not decode or compile,
    // memory refused).
    function start() {
        return new Promise((resolve, reject) => {
            Kalvera.compiling.catch(reject);
            // The loader stops at once where the browser has no WebAssembly.
            const loading = KalveraCore({
                instantiateWasm(imports, receive) {
                    Kalvera.compiling
                        .then((module) =>
                            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)),
                        )
                        .catch(reject);
                    return {};
                },
            });
            loading.then((module) => {
                core = module;
                // The snow safety factor's default is written with the decimal
                // symbol of the moment, once, as the window's start does.
                const started = answer(core._kalvera_start(writeText(Kalvera.decimalSymbol())));
                fieldOrder = started.fieldNames;
                resolve(started);
            }, reject);
        });
    }

    return {
        start,
        ready: () => core !== null,
        fieldOrder: () => fieldOrder,
        // One calculation: {status: "report", lines: [{text, color, bold}],
        // warnings}, "missing" or "error" (web/page_answers.h).
        calculate: (request) => outcomeOf(core._kalvera_calculate(writeRequest(request))),
        project,
        // Every section not thinner than `smallestWidth` mm, checked.
        select: (request, smallestWidth) => answer(core._kalvera_selection(writeRequest(request), smallestWidth)),
        // The last report's calculation sheet, stamped with `now`, with the
        // title block's four texts (`particulars`); null before one.
        sheet: (now, particulars) =>
            answer(
                core._kalvera_sheet(
                    now.getFullYear(),
                    now.getMonth() + 1,
                    now.getDate(),
                    now.getHours(),
                    now.getMinutes(),
                    writeLines(particulars),
                ),
            ),
        // The failure box for the browser's own `words`.
        failure: (words) => answer(core._kalvera_failure(writeText(words))),
    };
})();
