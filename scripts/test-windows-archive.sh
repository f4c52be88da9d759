#!/usr/bin/env bash
# Unpacks dist/kalvera-batch-<version>-windows-x64.zip as a user would and
# runs its kalvera-batch.exe under wine on a generated table: the output must
# be the native build's, byte for byte, and --version must name the version.
#
#   scripts/test-windows-archive.sh     (after scripts/package-windows.sh; wine's
#                                        prefix is build-windows-x64's)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh unzip
native=build/bin/kalvera-batch
if [[ ! -x $native ]]; then
    [[ -f build/CMakeCache.txt ]] || cmake --preset default >/dev/null
    cmake --build build -j "$(nproc)" --target kalvera-batch >/dev/null
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows-x64/CMakeCache.txt)
name=kalvera-batch-$version-windows-x64
fail() {
    echo "test-windows-archive: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "dist/$name.zip" -d "$work"
folder=$work/$name
listing=$(cd "$folder" && ls | tr '\n' ' ')
[[ $listing == "kalvera-batch.exe LICENSE.txt README.txt " || $listing == "LICENSE.txt README.txt kalvera-batch.exe " ]] ||
    fail "the archive's folder holds: $listing"
grep -q "для Windows" "$folder/README.txt" && grep -q "for Windows" "$folder/README.txt" ||
    fail "README.txt is not in Russian and English"

windows() { scripts/wine.sh build-windows-x64 /usr/bin/wine "$folder/kalvera-batch.exe" "$@"; }
shown=$(windows --version </dev/null)
[[ $shown == "kalvera-batch $version" ]] || fail "kalvera-batch.exe --version says '$shown'"

scripts/generate-batch-table.sh 240 >"$work/table.csv"
"$native" --decimal , <"$work/table.csv" >"$work/native.csv"
windows --decimal , <"$work/table.csv" >"$work/windows.csv"
cmp "$work/native.csv" "$work/windows.csv" || fail "the archive's program differs from the native build"
echo "test-windows-archive: $name.zip unpacks to a kalvera-batch.exe that writes the native output"
