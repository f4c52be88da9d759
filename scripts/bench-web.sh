#!/usr/bin/env bash
# The browser page's speed and size in headless Chromium: time to a usable
# form beside a bare page, one calculation through the binding, file size.
#
#   scripts/bench-web.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh chromium
scripts/build-web.sh >/dev/null
if [[ ! -d tests/web/node_modules ]]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node tests/web/bench_page.mjs "$@"
