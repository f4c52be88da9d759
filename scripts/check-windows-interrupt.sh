#!/usr/bin/env bash
# Ctrl+C on the Windows kalvera-batch under wine: wine turns SIGINT into the
# console's Ctrl+C event, which reaches the program's console control
# handler. The run is interrupted in the middle of its table (the input stays
# open) and must end at once, leaving no file behind, neither the table nor
# its temporary file.
#
#   scripts/check-windows-interrupt.sh     (after the windows-x64 build)
set -euo pipefail
cd "$(dirname "$0")/.."
program=$PWD/build-windows-x64/bin/kalvera-batch.exe
wine=("$PWD/scripts/wine.sh" "$PWD/build-windows-x64" /usr/bin/wine)

work=$(mktemp -d)
cleanup() {
    exec 7>&- 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/input"
(cd "$work" && exec "${wine[@]}" "$program" -o verdicts.csv <input) &
runner=$!
exec 7>"$work/input"
scripts/generate-batch-table.sh 12 >&7

files() { find "$work" -name 'verdicts.csv*' -printf '%f\n'; }
for ((wait = 0; wait < 300; ++wait)); do
    [[ -n $(files) ]] && break
    sleep 0.1
done
if [[ $(files) != verdicts.csv.partial-* ]]; then
    echo "check-windows-interrupt: the run shows no temporary file: '$(files)'" >&2
    exit 1
fi

# The Windows process is the Unix process that runs kalvera-batch.exe.
pid=$(pgrep -f -n "^$program|kalvera-batch.exe -o verdicts.csv")
kill -INT "$pid"
for ((wait = 0; wait < 100; ++wait)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "check-windows-interrupt: Ctrl+C did not end the run" >&2
    kill -KILL "$pid"
    exit 1
fi
wait "$runner" || true
if [[ -n $(files) ]]; then
    echo "check-windows-interrupt: Ctrl+C left $(files)" >&2
    exit 1
fi
echo "check-windows-interrupt: Ctrl+C ended the run and removed its temporary file"
