#!/usr/bin/env bash
# Builds the browser page and runs its tests in Debian's Chromium (headless,
# driven by playwright-core from tests/web/package-lock.json): the form, the
# key filter, the dialogs, the layouts, the printed sheet, an accessibility
# check, and a generated table through the page's binding against
# kalvera-batch. Needs kalvera-batch built in build/ (scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh chromium poppler-utils nodejs
# Debian's npm, unless the installed node brings its own.
if ! command -v npm >/dev/null; then
    scripts/install-deps.sh npm
fi
scripts/build-web.sh
if [[ ! -x build/bin/kalvera-batch ]]; then
    scripts/build.sh
fi
# No browser is downloaded: the tests start /usr/bin/chromium.
cd tests/web
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
node --test
