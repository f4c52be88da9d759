'use strict';
// The decimal symbol of the browser's language (or of `language`), read anew
// at each use: the language's own entry in the table of ICU's number data
// that the page carries, else that of the tag less its last part ("de-CH",
// then "de"), else ".". Intl.NumberFormat would say the same, but its first
// use in a page costs tens of milliseconds while ICU loads that data.
Kalvera.decimalSymbol = (language = navigator.language) => {
    const symbols = Kalvera.texts.decimalSymbols;
    let tag = String(language).toLowerCase();
    for (;;) {
        if (Object.hasOwn(symbols, tag)) return symbols[tag];
        const cut = tag.lastIndexOf('-');
        if (cut < 0) return '.';
        tag = tag.slice(0, cut);
    }
};
