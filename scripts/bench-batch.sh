#!/usr/bin/env bash
# Times kalvera-batch on a generated table of mixed rows (passing, failing,
# missing fields, every failure kind, a few invalid rows) and reports rows per
# second and the peak memory. Memory must not grow with the table, so a table
# a tenth the size is run too and both peaks are shown.
#
#   scripts/bench-batch.sh [rows] [build dir]     (defaults: 1000000, build-batch)
set -euo pipefail
cd "$(dirname "$0")/.."
rows=${1:-1000000}
build=${2:-build-batch}
program="$build/bin/kalvera-batch"
if [[ ! -x "$program" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVERA_BUILD_GUI=OFF \
        >/dev/null
    cmake --build "$build" -j2 --target kalvera-batch >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

generate() {
    scripts/generate-batch-table.sh "$1"
}

measure() {
    local table=$1 label=$2
    /usr/bin/time -v "$program" "$table" --decimal , -o "$work/out.csv" 2>"$work/time.txt"
    local elapsed rss seconds
    elapsed=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt")
    seconds=$(awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }' <<<"$elapsed")
    printf '%-14s %9d rows  %7.2f s  %10.0f rows/s  peak RSS %6.1f MiB  output %5d MiB\n' \
        "$label" "$(($(wc -l <"$table") - 1))" "$seconds" \
        "$(awk -v n="$(($(wc -l <"$table") - 1))" -v s="$seconds" 'BEGIN { print n / s }')" \
        "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')" "$(($(stat -c %s "$work/out.csv") >> 20))"
}

generate $((rows / 10)) >"$work/small.csv"
generate "$rows" >"$work/table.csv"
echo "kalvera-batch on $(nproc) cores; input $(($(stat -c %s "$work/table.csv") >> 20)) MiB"
measure "$work/small.csv" "tenth table"
measure "$work/table.csv" "whole table"
