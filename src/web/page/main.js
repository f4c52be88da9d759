'use strict';
// The page's start: every control wired to its part, then the core started;
// the form is usable once the core has given its defaults.
(() => {
    const { byId } = Kalvera.dom;
    const { guarded } = Kalvera.messages;

    function wireKeys(pressCalculate, pressSelect, pressPrint) {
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

    function wire() {
        Kalvera.keyFilter.wire();
        Kalvera.narrowLayout.wire();
        Kalvera.printing.wire();
        Kalvera.projectActions.wire();
        const pressCalculate = guarded(Kalvera.form.calculate);
        const pressSelect = guarded(Kalvera.selection.selectSection);
        const pressPrint = guarded(Kalvera.printing.printSheet);
        byId('CB1').addEventListener('change', Kalvera.form.switchMode);
        byId('Button1').addEventListener('click', pressCalculate);
        byId('Button2').addEventListener('click', () => byId('FAbout').showModal());
        byId('AboutButton1').addEventListener('click', () => byId('FAbout').close());
        byId('MessageBoxOk').addEventListener('click', () => byId('MessageBox').close());
        byId('ActionSelectSection').addEventListener('click', pressSelect);
        byId('ActionSavePdf').addEventListener('click', pressPrint);
        byId('ActionPrint').addEventListener('click', pressPrint);
        byId('ActionSaveBooklet').addEventListener('click', guarded(Kalvera.printing.printBooklet));
        // The texts can be given whether or not the core has started.
        byId('ActionSheetInfo').addEventListener('click', () =>
            Kalvera.form
                .askSheetInfo()
                .catch((error) => Kalvera.messages.showFailure(Kalvera.messages.escapedFailure(error))),
        );
        wireKeys(pressCalculate, pressSelect, pressPrint);
    }

    performance.mark('kalvera-script');
    wire();
    Kalvera.core
        .start()
        .then((start) => {
            byId('LEYf').value = start.defaultRequest.texts[start.fieldNames.indexOf('LEYf')];
            Kalvera.sheetInfo.bound(start.titleBlockLimit, start.titleBlockLimitNote);
            // A mark is the title block's element mark, bounded as its texts are.
            byId('RenameMark').maxLength = start.titleBlockLimit;
            // The last visit's project, or the defaults, into the list and the form.
            Kalvera.projectStore.restore(start.defaultRequest, start.projectLimit);
            // The page's binding, as the tests and the benchmark reach it.
            window.kalvera = {
                calculate: Kalvera.core.calculate,
                select: (request, smallestWidth = Number(byId('SpinMinStrB').min)) =>
                    Kalvera.core.select(request, smallestWidth),
                request: Kalvera.form.gatherRequest,
                decimalSymbol: Kalvera.decimalSymbol,
                get beeps() {
                    return Kalvera.keyFilter.beeps;
                },
            };
            document.documentElement.dataset.ready = 'true';
            performance.mark('kalvera-ready');
        })
        .catch(Kalvera.messages.startFailed);
})();
