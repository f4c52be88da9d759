#!/usr/bin/env bash
# The browser page's speed and size in headless Chromium: time to a usable
# form beside a bare page, one calculation through the binding (also with
# the browser held to each CPU in turn), file size.
#
#   scripts/bench-web.sh [runs] [other.html ...]
#
# Other builds of the page (a copy of build-web/kalvera.html from before a
# change, say) are measured alternately with the built one in the same
# browser, which is how a change is compared on a shared, noisy machine;
# give their paths from the repository's folder or absolute.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh chromium
scripts/build-web.sh >/dev/null
if [[ ! -d tests/web/node_modules ]]; then
    (cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node tests/web/bench_page.mjs "$@"
