// The page's script: classic scripts that share one object, Kalvera (made in
// page.html's head), and read the core's loader, KalveraCore; nothing else
// of theirs is global. Run from the repository's folder (scripts/test-web.sh).
import js from '@eslint/js';
import globals from 'globals';

export default [
    js.configs.recommended,
    {
        files: ['src/web/page/*.js'],
        languageOptions: {
            ecmaVersion: 2024,
            sourceType: 'script',
            globals: { ...globals.browser, Kalvera: 'readonly', KalveraCore: 'readonly' },
        },
        rules: {
            strict: ['error', 'global'],
            'no-implicit-globals': 'error',
            'no-shadow': 'error',
            'prefer-const': 'error',
            eqeqeq: 'error',
            'max-lines': ['error', { max: 200, skipComments: true }],
        },
    },
    {
        files: ['src/web/*.mjs', 'tests/web/bench_*.mjs'],
        languageOptions: { ecmaVersion: 2024, sourceType: 'module', globals: { ...globals.node, ...globals.browser } },
    },
];
