#!/usr/bin/env bash
# Start-up of the window program against a bare Qt Widgets window of the same
# size, side by side in one Xvfb session: time from process start until the
# window is mapped, and peak resident memory once the first paint is done.
# Runs alternate between the two programs; medians are reported with the
# ratios kalvera / bare. A third program, the bare window with one line of
# text, shows how much of the difference is the price of drawing text at all
# (font database, accessibility); against it the goal is at most 1.10 for
# both time and memory.
#
#   scripts/bench-startup.sh [RUNS]     (default 15; build dir: $KALVERA_BUILD_DIR or build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${KALVERA_BUILD_DIR:-build}
runs=${1:-15}
settle_ms=500

if [[ ! -f "$build/CMakeCache.txt" ]]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target kalvera kalvera_bare_window kalvera_startup_probe >/dev/null

ui="$build/bin"
bench="$build/bin"
results=$(mktemp)
trap 'rm -f "$results"' EXIT

# Each probe needs a display where nothing else maps windows, so every run
# gets a fresh Xvfb; the first run of each program only warms the caches.
# Both run inside a D-Bus session, as on a desktop: without one, the D-Bus
# library would fork a bus launcher on the first connection attempt, a cost
# no desktop user pays.
probe() {
    env -u QT_QPA_PLATFORM dbus-run-session -- xvfb-run -a -s "-screen 0 1024x768x24" \
        "$bench/kalvera_startup_probe" "$settle_ms" "$@" 2>/dev/null
}
probe "$bench/kalvera_bare_window" >/dev/null
probe "$ui/kalvera" >/dev/null
for ((run = 1; run <= runs; run++)); do
    echo "bare $(probe "$bench/kalvera_bare_window")" >>"$results"
    echo "text $(probe "$bench/kalvera_bare_window" text)" >>"$results"
    echo "kalvera $(probe "$ui/kalvera")" >>"$results"
done

median() { # program column
    awk -v p="$1" -v c="$2" '$1 == p { print $c }' "$results" | sort -g |
        awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
bare_ms=$(median bare 2)
bare_kb=$(median bare 3)
text_ms=$(median text 2)
text_kb=$(median text 3)
kalvera_ms=$(median kalvera 2)
kalvera_kb=$(median kalvera 3)

printf '%-16s %14s %14s\n' "median of $runs" "start-up, ms" "peak RSS, kB"
printf '%-16s %14s %14s\n' "bare window" "$bare_ms" "$bare_kb"
printf '%-16s %14s %14s\n' "window with text" "$text_ms" "$text_kb"
printf '%-16s %14s %14s\n' "kalvera" "$kalvera_ms" "$kalvera_kb"
awk -v a="$kalvera_ms" -v b="$bare_ms" -v c="$kalvera_kb" -v d="$bare_kb" \
    'BEGIN { printf "%-16s %14.2f %14.2f\n", "ratio to bare", a / b, c / d }'
awk -v a="$kalvera_ms" -v b="$text_ms" -v c="$kalvera_kb" -v d="$text_kb" \
    'BEGIN { printf "%-16s %14.2f %14.2f   (goal: at most 1.10 each)\n", "ratio to text", a / b, c / d }'
