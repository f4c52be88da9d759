#!/usr/bin/env bash
# Configures (once) and builds Kalvera into build/ with the default preset.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
if [[ ! -f build/CMakeCache.txt ]]; then
    cmake --preset default >/dev/null
fi
cmake --build --preset default -j "$(nproc)"
