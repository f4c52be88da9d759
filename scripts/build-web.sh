#!/usr/bin/env bash
# Builds the browser page: the calculation core and the report compiled to
# WebAssembly with emscripten (preset `web`), then everything inlined into
# one self-contained file, build-web/kalvera.html, that works opened from
# disk with no server and no network. The same preset's unit tests, built
# with the same flags, are built and run by scripts/test-web.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
# python3 assembles the page; emscripten's own tools need it as well.
scripts/install-deps.sh emscripten python3 cmake ninja-build nodejs
# Configured every time (a few seconds), so that a changed preset reaches a
# build folder made before it.
cmake --preset web >/dev/null
cmake --build --preset web --target kalvera_core -j 2
# The decimal symbol of every language, from node's ICU, once per build folder.
if [[ ! -f build-web/decimal_symbols.json ]]; then
    node src/web/decimal_symbols.mjs build-web/decimal_symbols.json
fi
python3 src/web/assemble_page.py . build-web/bin/kalvera_core.js build-web/kalvera.html
echo "build-web/kalvera.html: $(stat -c %s build-web/kalvera.html) bytes"
