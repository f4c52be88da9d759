#!/usr/bin/env bash
# The Windows kalvera-batch's texts in a console whose code page cannot show
# UTF-8 (866, as a Russian cmd has it): wine gives the program a console when
# it runs on a terminal (here one made by script(1)), and the program must
# write Cyrillic there as UTF-16 through the console, not as bytes that the
# code page would garble. Redirected to a file the same text stays UTF-8.
#
#   scripts/check-windows-console.sh     (after the windows-x64 build)
set -euo pipefail
cd "$(dirname "$0")/.."
wine=("$PWD/scripts/wine.sh" "$PWD/build-windows-x64" /usr/bin/wine)
program='build-windows-x64\bin\kalvera-batch.exe'
expected='эта сборка не пишет расчётные листы PDF: --sheets здесь не'

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The terminal's bytes, with wine's cursor and line controls taken out.
script -qc "${wine[*]} cmd /c 'chcp 866 >nul & $program --sheets x'" /dev/null \
    </dev/null >"$work/console" || true
sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' "$work/console" | tr -d '\r\n' >"$work/shown"
if ! grep -qF "$expected" "$work/shown"; then
    echo "check-windows-console: the console does not show '$expected' but:" >&2
    cat "$work/shown" >&2
    exit 1
fi

# Redirected: UTF-8 bytes without a byte-order mark.
"${wine[@]}" "$PWD/build-windows-x64/bin/kalvera-batch.exe" --sheets x 2>"$work/redirected" \
    </dev/null >/dev/null || true
if ! grep -qF "kalvera-batch: $expected" "$work/redirected"; then
    echo "check-windows-console: standard error redirected is not the UTF-8 text:" >&2
    cat "$work/redirected" >&2
    exit 1
fi
echo "check-windows-console: Cyrillic shown in a code page 866 console and kept as UTF-8 when redirected"
