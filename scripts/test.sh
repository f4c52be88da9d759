#!/usr/bin/env bash
# Builds Kalvera and runs every test: the unit, window and batch tests under
# CTest, the same non-window tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, a plain Release build, the layer and formatting
# checks, and a short fuzzing run of the text conversions, the whole request
# path, kalvera-batch's reading of a table and the section selection; then the
# core, report and batch tests built for 64-bit Windows and aarch64 Linux, run
# under wine and qemu-user (scripts/test-cross.sh); the core and report tests
# built as the browser page's module is, under node, and the page's tests in
# headless Chromium (scripts/test-web.sh); last
# the packages (scripts/package.sh), the Debian one installed, tried and
# purged in a throwaway copy of the machine, which is left as it was found
# (scripts/test-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset default

if [[ ! -f build-sanitize/CMakeCache.txt ]]; then
    cmake --preset sanitize >/dev/null
fi
cmake --build --preset sanitize -j "$(nproc)"
ctest --preset sanitize

# The plain Release configuration packagers and users build (-O3, no preset);
# with warnings as errors here, so that the optimiser's extra warnings are
# seen in CI although a plain configure only reports them.
if [[ ! -f build-release/CMakeCache.txt ]]; then
    cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DKALVERA_WERROR=ON >/dev/null
fi
cmake --build build-release -j "$(nproc)"

scripts/check-layers.sh
scripts/check-format.sh
scripts/fuzz.sh "${KALVERA_FUZZ_SECONDS:-60}"

scripts/test-cross.sh
scripts/test-web.sh
scripts/test-package.sh
