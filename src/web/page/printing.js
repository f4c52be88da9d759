'use strict';
// Printing the calculation sheet: the page's commands and the browser's own.
// The sheet always describes the fields as they are: printing calculates
// them first, as "Расчет" does, and prints only what gives a report and its
// sheet.
Kalvera.printing = (() => {
    const { byId } = Kalvera.dom;

    // "Печать…" and "Сохранить расчет в PDF…": as in the window, nothing
    // prints before the first report enables the commands.
    async function printSheet() {
        if (byId('ActionPrint').disabled) return;
        if (await Kalvera.form.calculate()) window.print();
    }

    // The browser's own print command (its menu) prints the page as it
    // stands, with no command of the page's to calculate first, and before
    // any "Расчет" as well. So the sheet is brought to the fields as they
    // are, as the page's commands do; where they give no report and its
    // sheet, that print holds no sheet rather than none at all or one of
    // other fields than the form's, and the box with what failed follows
    // it. The sheet in the page then stays the last one, as after a press
    // that failed.
    let printFailure = null;
    let bookletShown = false; // the page holds the booklet until its print ends
    function bringSheetToFields() {
        if (bookletShown || Kalvera.form.sheetShowsFields()) return;
        const { startFailure, escapedFailure } = Kalvera.messages;
        try {
            if (startFailure) throw startFailure;
            if (!Kalvera.core.ready()) return;
            printFailure = Kalvera.form.calculateFields();
        } catch (error) {
            printFailure = escapedFailure(error);
        }
        if (printFailure) byId('Sheet').classList.add('withheld');
    }

    async function showPrintFailure() {
        if (bookletShown) {
            bookletShown = false;
            // The sheet of the fields again, as before the booklet's print.
            Kalvera.form.calculateFields();
            return;
        }
        const failure = printFailure;
        printFailure = null;
        byId('Sheet').classList.remove('withheld');
        if (failure && !document.querySelector('dialog[open]')) await Kalvera.messages.showFailure(failure);
    }

    // "Сохранить все расчеты в PDF…": the project's booklet, the list and
    // every element's sheet numbered through, printed (or saved as PDF by the
    // browser's print) as the window saves it. The form is stored into the
    // chosen element first, as the window stores it; an element that does
    // not calculate is listed with its message.
    function printBooklet() {
        if (!Kalvera.core.ready()) return;
        Kalvera.projectList.calculate(Kalvera.form.gatherRequest());
        const sheets = Kalvera.core.project.booklet(new Date());
        if (!Array.isArray(sheets)) return Kalvera.messages.showFailure(sheets);
        const parts = sheets.map((sheet) => {
            const part = document.createElement('div');
            Kalvera.sheetView.render(part, sheet);
            return part;
        });
        byId('Sheet').replaceChildren(...parts);
        bookletShown = true;
        window.print();
        return null;
    }

    function wire() {
        window.addEventListener('beforeprint', bringSheetToFields);
        window.addEventListener('afterprint', showPrintFailure);
    }

    return { printSheet, printBooklet, wire };
})();
