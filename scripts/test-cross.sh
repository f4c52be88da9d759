#!/usr/bin/env bash
# Builds the core, the report and kalvera-batch for 64-bit Windows and
# aarch64 Linux, and the core and the report for WebAssembly, and runs their
# tests under wine, qemu-user and node. Installs what the cross builds need
# first; configures each preset once and builds incrementally.
#
#   scripts/test-cross.sh [preset...]     (default: windows-x64 linux-aarch64 wasm)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
if ((${#presets[@]} == 0)); then
    presets=(windows-x64 linux-aarch64 wasm)
fi
scripts/install-cross-deps.sh
scripts/fetch-libcsv-source.sh

# Every test starts wine anew; one wine server kept for the whole run spares
# each of them the start of the Windows services.
stop_wine() {
    if [[ -n ${WINEPREFIX:-} ]]; then
        wineserver -k 2>/dev/null || true
    fi
}
trap stop_wine EXIT

for preset in "${presets[@]}"; do
    started=$SECONDS
    if [[ ! -f build-$preset/CMakeCache.txt ]]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
    if [[ $preset == windows-x64 ]]; then
        export WINEPREFIX=$PWD/build-$preset/wine WINEDEBUG=-all
        wineserver -p
        # Its services start now, away from the pipes of a test runner, which
        # would otherwise wait for them to close.
        wine wineboot --init </dev/null >/dev/null 2>&1
    fi
    ctest --preset "$preset"
    if [[ $preset == windows-x64 ]]; then
        scripts/check-windows-interrupt.sh
        stop_wine
        unset WINEPREFIX
    fi
    echo "$preset: built and tested in $((SECONDS - started)) s"
done
