#!/usr/bin/env bash
# Builds Kalvera and runs every test: the unit, window and batch tests under
# CTest, the same non-window tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, the formatting check, and a short fuzzing run
# of the text conversions and the whole request path; then the same core,
# report and batch tests built for 64-bit Windows, aarch64 Linux and
# WebAssembly, run under wine, qemu-user and node (scripts/test-cross.sh).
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

scripts/test-cross.sh
