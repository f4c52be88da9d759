#!/usr/bin/env bash
# Builds the browser page and runs its tests: the core's unit tests and the
# replay table built by the page's own preset (`web`, the flags the page's
# module ships with) under node; the page's script formatted and linted
# (prettier, eslint) and its assembler checked (black, flake8,
# py_compile); then the page in Debian's Chromium (headless, driven by
# playwright-core from tests/web/package-lock.json): the form, the key
# filter, the dialogs, the layouts, the printed sheet, an accessibility
# check, and a generated table through the page's binding against
# kalvera-batch. Needs kalvera-batch built in build/ (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh chromium poppler-utils nodejs black flake8
# Debian's npm, unless the installed node brings its own.
if ! command -v npm >/dev/null; then
    scripts/install-deps.sh npm
fi
scripts/build-web.sh
# The shipped module's tests: the whole preset, tests too, then under node.
cmake --build --preset web -j 2
ctest --preset web
if [[ ! -x build/bin/kalvera-batch ]]; then
    scripts/build.sh
fi
# The page assembler, by Debian's Python tools: formatted as black writes
# it, and flake8's style and error checks (E203 is black's slice spacing).
black --check --line-length 120 src/web/assemble_page.py
flake8 --max-line-length 120 --extend-ignore E203 src/web/assemble_page.py
# Compiled with its cache under build-web/, not beside the source.
PYTHONPYCACHEPREFIX=build-web/pycache python3 -m py_compile src/web/assemble_page.py
# No browser is downloaded: the tests start /usr/bin/chromium.
(cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
# The page's script and the page's own measuring scripts, formatted and
# linted by the tools of tests/web/package-lock.json.
scripts_js=(src/web/page/*.js src/web/decimal_symbols.mjs tests/web/bench_page.mjs tests/web/bench_details.mjs)
tests/web/node_modules/.bin/prettier --config tests/web/prettier.config.json --check "${scripts_js[@]}"
tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs "${scripts_js[@]}"
cd tests/web
node --test
