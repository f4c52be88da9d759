'use strict';
// The key filter of the number fields, as the window's: digits pass, "," and
// "." become the decimal symbol, anything else is refused with a beep. Text
// pasted is not filtered.
Kalvera.keyFilter = (() => {
    // Fields that take any character: the two given loads.
    const unfiltered = new Set(['LEqr', 'LEqn']);
    const beepHertz = 880;
    const beepSeconds = 0.08;
    const beepVolume = 0.05;
    let beeps = 0;
    let audio = null;

    function beep() {
        beeps += 1;
        try {
            audio = audio || new AudioContext();
            const tone = audio.createOscillator();
            const gain = audio.createGain();
            gain.gain.value = beepVolume;
            tone.frequency.value = beepHertz;
            tone.connect(gain).connect(audio.destination);
            tone.start();
            tone.stop(audio.currentTime + beepSeconds);
        } catch {
            // No sound where audio is unavailable; the refusal stands.
        }
    }

    function filterTyping(event) {
        if (event.inputType !== 'insertText' || !event.data) return;
        const symbol = Kalvera.decimalSymbol();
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
        const control = event.ctrlKey && !event.altKey && letter;
        if (event.key === 'Enter' || event.key === 'Escape' || control) {
            event.preventDefault();
            beep();
        }
    }

    function wire() {
        for (const name of Kalvera.texts.fields) {
            if (unfiltered.has(name)) continue;
            const field = Kalvera.dom.byId(name);
            field.addEventListener('beforeinput', filterTyping);
            field.addEventListener('keydown', filterControlKeys);
        }
    }

    return {
        wire,
        get beeps() {
            return beeps;
        },
    };
})();
