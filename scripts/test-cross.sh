#!/usr/bin/env bash
# Builds the core, the report and kalvera-batch for 64-bit Windows and
# aarch64 Linux and runs their tests under wine and qemu-user; makes the
# Windows archive of kalvera-batch and runs it as unpacked. (The core and the
# report for WebAssembly are tested in the browser page's own preset, `web`,
# by scripts/test-web.sh, so that the tested module is the one shipped; it
# may be given here too.) Installs what the cross builds need
# first; configures each preset once and builds incrementally.
#
#   scripts/test-cross.sh [preset...]     (default: windows-x64 linux-aarch64)
set -euo pipefail
cd "$(dirname "$0")/.."
presets=("$@")
if ((${#presets[@]} == 0)); then
    presets=(windows-x64 linux-aarch64)
fi
scripts/install-cross-deps.sh
scripts/fetch-libcsv-source.sh

wine_build=build-windows-x64
stop_wine() {
    if [[ -d $wine_build ]]; then
        scripts/wine.sh --stop "$wine_build"
    fi
}
trap stop_wine EXIT

# A machine on which wine cannot start at all still checks that the Windows
# build compiles; its tests are then reported as not run, at the end where the
# reader of a long log looks. KALVERA_REQUIRE_WINE=1 makes that a failure.
windows_untested=false
windows_retried=false
for preset in "${presets[@]}"; do
    started=$SECONDS
    if [[ $preset == windows-x64 ]]; then
        mkdir -p "$wine_build"
        if ! scripts/wine.sh --boot "$wine_build" 2>"$wine_build/wine-boot.failure"; then
            cat "$wine_build/wine-boot.failure" >&2
            untested=build-windows-x64-untested
            cmake --preset "$preset" -B "$untested" -DKALVERA_BUILD_TESTS=OFF >/dev/null
            cmake --build "$untested" -j "$(nproc)"
            windows_untested=true
            continue
        fi
    fi
    if [[ ! -f build-$preset/CMakeCache.txt ]]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
    if [[ $preset == windows-x64 ]]; then
        scripts/wine.sh --serve "$wine_build"
    fi
    if ! ctest --preset "$preset"; then
        # Wine has been seen, rarely, to end a test program at once without a
        # word; a failure that is ours fails again on a second run.
        [[ $preset == windows-x64 ]] || exit 1
        cp "$wine_build/Testing/Temporary/LastTestsFailed.log" "$wine_build/first-run-failures.log"
        echo "windows-x64: running the failed tests once more under wine"
        ctest --preset "$preset" --rerun-failed
        windows_retried=true
    fi
    if [[ $preset == windows-x64 ]]; then
        scripts/check-windows-interrupt.sh
        scripts/check-windows-console.sh
        # The archive users unpack, tried as they would run it.
        scripts/package-windows.sh "$wine_build"
        scripts/test-windows-archive.sh
        stop_wine
    fi
    echo "$preset: built and tested in $((SECONDS - started)) s"
done

if $windows_untested; then
    echo "WARNING windows-x64: built in build-windows-x64-untested, its tests NOT run: wine cannot start here:"
    sed 's/^/    /' "$wine_build/wine-boot.failure"
    if [[ ${KALVERA_REQUIRE_WINE:-0} == 1 ]]; then
        exit 1
    fi
fi
if $windows_retried; then
    echo "NOTE windows-x64: these tests failed under wine and passed when run again:"
    sed 's/^/    /' "$wine_build/first-run-failures.log"
fi
