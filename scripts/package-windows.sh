#!/usr/bin/env bash
# Writes dist/kalvera-batch-<version>-windows-x64.zip: one folder holding
# kalvera-batch.exe built for 64-bit Windows (statically linked, preset
# windows-x64), a read-me in Russian and English, and the licence, both as
# Windows text (CRLF). Installs the cross compiler when missing.
#
#   scripts/package-windows.sh [BUILD_DIR]
# The default BUILD_DIR is the cross tests' build-windows-x64 when it is
# configured, else build-windows-x64-package, configured without the tests
# (which would need wine).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-windows-x64}
if [[ $# -eq 0 && ! -f $build/CMakeCache.txt ]]; then
    build=build-windows-x64-package
fi
# The cross compiler, and dpkg-dev for libcsv's Debian source.
scripts/install-deps.sh g++-mingw-w64-x86-64-posix dpkg-dev zip
scripts/fetch-libcsv-source.sh
if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake --preset windows-x64 -B "$build" -DKALVERA_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target kalvera-batch
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name=kalvera-batch-$version-windows-x64

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/$name"
x86_64-w64-mingw32-strip -o "$work/$name/kalvera-batch.exe" "$build/bin/kalvera-batch.exe"
windows_text() { # source, target: CRLF line ends
    sed 's/$/\r/' "$1" >"$2"
}
sed "s/@VERSION@/$version/g" packaging/windows-readme.txt >"$work/readme.txt"
windows_text "$work/readme.txt" "$work/$name/README.txt"
windows_text LICENSE "$work/$name/LICENSE.txt"
# Same bytes for the same inputs: no extra attributes, fixed file times.
touch -d "@$(git log -1 --format=%ct 2>/dev/null || date +%s)" "$work/$name" "$work/$name"/*
mkdir -p dist
rm -f "dist/$name.zip"
(cd "$work" && zip -X -q -r "$OLDPWD/dist/$name.zip" "$name")
echo "package: dist/$name.zip"
