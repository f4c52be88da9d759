// Writes the decimal symbol of every language the ICU of this node knows,
// as JSON: {"ru": ",", "de-ch": ".", ...}, tags in lower case, each one
// only where it differs from its parent (the tag less its last part; a
// language's parent says "."). The page looks a browser language up in it
// (decimal_symbol.js) instead of asking Intl.NumberFormat, whose first
// use in a page costs tens of milliseconds while ICU loads its number data.
//
//   node decimal_symbols.mjs OUTPUT_JSON
import { writeFileSync } from 'node:fs';

function symbolOf(tag) {
    try {
        if (Intl.NumberFormat.supportedLocalesOf([tag]).length === 0) return null;
        const decimal = new Intl.NumberFormat(tag).formatToParts(1.5).find((part) => part.type === 'decimal');
        return decimal ? decimal.value : null;
    } catch {
        return null; // not a well-formed tag
    }
}

const letters = 'abcdefghijklmnopqrstuvwxyz';
const languages = [];
for (const a of letters) {
    for (const b of letters) {
        languages.push(a + b);
        for (const c of letters) languages.push(a + b + c);
    }
}
const regions = ['419', '001', '150'];
for (const a of letters) for (const b of letters) regions.push((a + b).toUpperCase());
const scripts = [
    'Adlm',
    'Arab',
    'Beng',
    'Cyrl',
    'Deva',
    'Guru',
    'Hans',
    'Hant',
    'Latn',
    'Mtei',
    'Olck',
    'Rohg',
    'Tfng',
    'Vaii',
];

const table = {};
for (const language of languages) {
    const own = symbolOf(language);
    if (own === null) continue;
    if (own !== '.') table[language] = own;
    for (const part of [...regions, ...scripts]) {
        const tag = `${language}-${part}`;
        const symbol = symbolOf(tag);
        if (symbol !== null && symbol !== own) table[tag.toLowerCase()] = symbol;
    }
}
writeFileSync(process.argv[2], JSON.stringify(table));
