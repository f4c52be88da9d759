'use strict';
// The form: the load mode's switch, the request as the fields hold it, and
// "Расчет", which stores the fields into the project's chosen element and
// shows the report, its warnings and draws its sheet, drawn again when the
// title block's texts change.
Kalvera.form = (() => {
    const { byId } = Kalvera.dom;
    const givenLoadFields = ['LEqr', 'LEqn'];
    const assembledLoadFields = ['LEStrStep', 'LEObrB', 'LEObrH', 'LEObrStep', 'LEPokr', 'LEYf', 'LESnow'];

    function switchMode() {
        const given = byId('CB1').checked;
        for (const name of givenLoadFields) byId(name).disabled = !given;
        for (const name of assembledLoadFields) byId(name).disabled = given;
    }

    function gatherRequest() {
        return {
            texts: Kalvera.core.fieldOrder().map((name) => byId(name).value),
            sort: byId('CBSort').value,
            givenLoads: byId('CB1').checked,
            // The chosen element's own, so that a project opened here
            // calculates as it was typed.
            decimalSymbol: Kalvera.projectList.decimalSymbol() ?? Kalvera.decimalSymbol(),
        };
    }

    // The request that the sheet in the page documents, as a text to compare
    // with the fields' (gatherRequest); null while there is no sheet.
    let sheetRequest = null;
    const requestKey = (request) => JSON.stringify(request);
    const sheetShowsFields = () => sheetRequest !== null && sheetRequest === requestKey(gatherRequest());

    // The fields as they are calculated (and stored into the project's
    // chosen element) and shown, the report, its warnings and its sheet;
    // what failed, for the boxes, or null when all stand.
    function calculateFields() {
        Kalvera.report.clearWarnings();
        const request = gatherRequest();
        const now = new Date();
        const outcome = Kalvera.projectList.calculate(request);
        if (outcome.status !== 'report') return outcome;
        Kalvera.report.show(outcome);
        // The sheet in hand is the last calculation's: none is printed until
        // this one's is drawn, so that a sheet that fails to draw leaves no
        // earlier calculation's sheet to print beside this report.
        Kalvera.sheetView.setSheetPrintable(false);
        byId('Sheet').replaceChildren();
        sheetRequest = null;
        sheetTime = now;
        const failure = drawSheet();
        if (failure) return failure;
        sheetRequest = requestKey(request);
        Kalvera.sheetView.setSheetPrintable(true);
        return null;
    }

    // The last calculation's sheet, with the title block's texts as they are
    // now, drawn into the page; what failed, or null.
    let sheetTime = null;
    function drawSheet() {
        const sheet = Kalvera.core.sheet(sheetTime, Kalvera.sheetInfo.ordered());
        if (sheet?.status === 'error') return sheet;
        Kalvera.sheetView.render(byId('Sheet'), sheet);
        return null;
    }

    // "Сведения для листа…": new texts are the project's particulars and the
    // chosen element's mark (a mark another element has is refused, with the
    // core's message; none leaves the element its own), and redraw the
    // sheet in hand.
    async function askSheetInfo() {
        if (!(await Kalvera.sheetInfo.ask()) || !Kalvera.core.ready()) return;
        const refused = Kalvera.projectStore.takeParticulars();
        if (refused) {
            // The title block back to the chosen element's own mark.
            Kalvera.projectStore.keep();
            await Kalvera.messages.showFailure(refused);
        } else {
            Kalvera.projectStore.keepProject();
        }
        if (sheetRequest === null) return;
        const failure = drawSheet();
        if (failure) {
            Kalvera.sheetView.setSheetPrintable(false);
            byId('Sheet').replaceChildren();
            sheetRequest = null;
            await Kalvera.messages.showFailure(failure);
        }
    }

    // One press of "Расчет": true when it gave a report and its sheet.
    async function calculate() {
        if (!Kalvera.core.ready()) return false;
        const failure = calculateFields();
        if (failure) {
            await Kalvera.messages.showFailure(failure);
            return false;
        }
        return true;
    }

    return { switchMode, gatherRequest, calculateFields, calculate, sheetShowsFields, askSheetInfo };
})();
