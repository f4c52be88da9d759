#!/usr/bin/env bash
# Builds Kalvera and runs every test: the unit, window and batch tests under
# CTest, the same non-window tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the formatting check, and a short fuzzing run
# of the text conversions, the whole request path and the section selection.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset default

if [[ ! -f build-sanitize/CMakeCache.txt ]]; then
    cmake --preset sanitize >/dev/null
fi
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize

scripts/check-layers.sh
scripts/check-format.sh
scripts/fuzz.sh "${KALVERA_FUZZ_SECONDS:-60}"
