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
program="$build/src/batch/kalvera-batch"
if [[ ! -x "$program" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVERA_BUILD_GUI=OFF \
        >/dev/null
    cmake --build "$build" -j2 --target kalvera-batch >/dev/null
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Rows vary by index so that no two neighbours are alike; the mix per twelve
# rows: 5 reports (passing and failing), 2 missing fields, 4 failures, 1
# invalid row.
generate() {
    awk -v rows="$1" 'BEGIN {
        OFS = ";"
        print "id", "LEA", "LEB", "LEUgol", "LEStrB", "LEStrH", "LEStrStep", "LEObrB", "LEObrH",
              "LEObrStep", "LEPokr", "LESnow", "LEYf", "LEqr", "LEqn", "CBSort", "CB1", "note"
        for (i = 1; i <= rows; i++) {
            a = 2000 + i % 2500; b = 1500 + i % 1700; u = 15 + i % 40; g = 1 + i % 3
            h = 100 + 25 * (i % 6); k = i % 12
            if (k == 0)       print i, a, b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "assembled"
            else if (k == 1)  print i, a, b, u, 75, h, "", "", "", "", "", "", "", 150 + i % 200, 100 + i % 90, g, 1, "given"
            else if (k == 2)  print i, a, b, u, 50, 200, 600, 100, 32, 350, 10, 180, "1,4", "", "", g, 0, "\"heavy; snow\""
            else if (k == 3)  print i, a, b, u, 100, 250, "", "", "", "", "", "", "", "0,5", "0,3", g, 1, "light"
            else if (k == 4)  print i, a, b, u, 50, h, "", "", "", "", "", "", "", 400, 100, g, 1, "strength fails"
            else if (k == 5)  print i, "", b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "missing"
            else if (k == 6)  print i, a, b, u, 50, h, "", "", "", "", "", "", "", "", 130, g, 1, "missing"
            else if (k == 7)  print i, "abc", b, u, 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "convert"
            else if (k == 8)  print i, a, b, u, 50, h, 1200, 100, 32, ",", 10, 120, "1,6", "", "", g, 0, "zero divide"
            else if (k == 9)  print i, 0, 0, u, 50, h, "", "", "", "", "", "", "", 200, 130, g, 1, "invalid op"
            else if (k == 10) print i, a, b, "1e39", 50, h, 1200, 100, 32, 350, 10, 120, "1,6", "", "", g, 0, "overflow"
            else              print i, a, b
        }
    }'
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
