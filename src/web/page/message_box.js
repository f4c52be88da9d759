'use strict';
// The message boxes: the plain one of a missing field and the failure box,
// modal, as the window's; and the rule that whatever escapes a press ends in
// the failure box with the browser's own words.
Kalvera.messages = (() => {
    const { byId, closed } = Kalvera.dom;
    let startFailure = null;

    // Resolves when the user has closed the box. `details`, the whole message
    // where the failure box shortens a long quoted field text, stays folded
    // under it until asked for.
    function showMessage(text, failure, details) {
        const box = byId('MessageBox');
        box.classList.toggle('failure', failure);
        byId('MessageBoxText').textContent = text;
        const folded = byId('MessageBoxDetails');
        folded.open = false;
        folded.hidden = !details;
        byId('MessageBoxWhole').textContent = details || '';
        const done = closed(box);
        box.showModal();
        byId('MessageBoxOk').focus();
        return done;
    }

    // The box of an answer that is no report: a missing field's, after
    // which the field takes the focus, a refused command's, or a failure's.
    async function showFailure(outcome) {
        if (outcome.status === 'missing') {
            await showMessage(outcome.boxText, false);
            byId(outcome.field).focus();
        } else if (outcome.status === 'refused') {
            await showMessage(outcome.boxText, false);
        } else {
            await showMessage(outcome.boxText, true, outcome.details);
        }
    }

    // The failure box for the browser's own words, by the window's rule (a
    // full stop, a long quoted text shortened), which the core applies; the
    // words as they are when the core cannot answer (when it is what failed).
    function failureBox(words) {
        try {
            const outcome = Kalvera.core.failure(words);
            if (outcome.status === 'error') return outcome;
        } catch {
            // as they are, below
        }
        return { status: 'error', boxText: words };
    }

    const escapedFailure = (error) => failureBox(error instanceof Error ? error.message : String(error));

    // What kept the core from starting: every press then ends in the
    // failure box with its words, not in nothing at all.
    function startFailed(error) {
        startFailure ??= error;
        document.documentElement.dataset.ready = 'false';
    }

    // A press whose every escape (the browser's memory running out above
    // all) ends in the failure box, as in the window.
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

    return {
        showFailure,
        escapedFailure,
        startFailed,
        guarded,
        get startFailure() {
            return startFailure;
        },
    };
})();
