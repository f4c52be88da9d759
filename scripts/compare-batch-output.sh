#!/usr/bin/env bash
# Runs kalvera-batch built for x86-64 Linux, for 64-bit Windows (under wine)
# and for aarch64 Linux (under qemu-user) on one generated table and checks
# that the three outputs are the same bytes. Prints each output's size,
# SHA-256 and time; exits 1 when any output differs from the x86-64 one.
#
#   scripts/compare-batch-output.sh [rows]     (default 200000)
# The programs come from build/, build-windows-x64/ and build-linux-aarch64/,
# built first when missing (scripts/test-cross.sh sets up the cross builds).
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-200000}

native=build/bin/kalvera-batch
windows=build-windows-x64/bin/kalvera-batch.exe
aarch64=build-linux-aarch64/bin/kalvera-batch
for preset in default windows-x64 linux-aarch64; do
    dir=build-$preset
    [[ $preset == default ]] && dir=build
    if [[ ! -f $dir/CMakeCache.txt ]]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build "$dir" -j 2 --target kalvera-batch >/dev/null
done

work=$(mktemp -d)
with_prefix() { scripts/wine.sh build-windows-x64 "$@"; }
trap 'scripts/wine.sh --stop build-windows-x64; rm -rf "$work"' EXIT
scripts/wine.sh --serve build-windows-x64

scripts/generate-batch-table.sh "$rows" >"$work/table.csv"
echo "table: $rows rows, $(($(stat -c %s "$work/table.csv") >> 10)) KiB"

run() { # label, command...
    local label=$1 started seconds
    shift
    started=$(date +%s.%N)
    "$@" --decimal , <"$work/table.csv" >"$work/$label.csv"
    seconds=$(awk -v a="$started" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }')
    printf '%-22s %10d bytes  %s  %7s s\n' "$label" "$(stat -c %s "$work/$label.csv")" \
        "$(sha256sum <"$work/$label.csv" | cut -c1-16)" "$seconds"
}
run x86-64 "$native"
run windows-x64-wine with_prefix /usr/bin/wine "$windows"
run aarch64-qemu /usr/bin/qemu-aarch64 -L /usr/aarch64-linux-gnu "$aarch64"

status=0
for label in windows-x64-wine aarch64-qemu; do
    if cmp -s "$work/x86-64.csv" "$work/$label.csv"; then
        echo "$label: byte-identical to x86-64"
    else
        echo "$label: DIFFERS from x86-64, first difference:"
        cmp "$work/x86-64.csv" "$work/$label.csv" | head -1
        diff "$work/x86-64.csv" "$work/$label.csv" | head -6
        status=1
    fi
done
exit $status
