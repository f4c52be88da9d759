#!/usr/bin/env bash
# Installs the Debian package DEB as a user would and tries the installed
# programs, away from the source and build folders: kalvera-batch writes a
# table and its calculation sheets (so the installed sheet library is
# loaded), the window program shows its window under Xvfb and is closed, the
# manual pages are found; then the package is purged and none of its files
# may remain. Nothing of the build may be used: the libraries the programs
# load are checked against this repository's folder.
# It changes the machine's packages: scripts/test-package.sh runs it in a
# throwaway copy of the machine (scripts/in-throwaway-root.sh), never on the
# machine itself.
#
#   scripts/try-installed-package.sh DEB VERSION     (as root)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
deb=$1
version=$2
installed() { dpkg-query -W -f='${Status}' kalvera 2>/dev/null | grep -q "ok installed"; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "test-package: $*" >&2
    exit 1
}

# A kalvera of the machine's own goes first, so that the package is
# installed afresh.
installed && apt-get purge -y -qq kalvera >/dev/null
mapfile -t files < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's#^\./\(.*[^/]\)$#/\1#p')
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" \
    >"$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt-get install failed"; }
installed || fail "kalvera is not installed after apt-get install"
cd "$work"

# Nothing the installed programs map may come from this folder.
from_build() { # file of paths
    ! grep -F "$repo" "$1"
}

# Where the installed programs and libraries look for libraries: no empty or
# relative entry, every one bound now.
"$repo/tests/install/elf_search_paths.sh" "the installed package" \
    /usr/bin/kalvera /usr/bin/kalvera-batch /usr/lib/kalvera || fail "an installed ELF file is unsafe to load"

for program in kalvera kalvera-batch; do
    shown=$(/usr/bin/$program --version)
    [[ $shown == "$program $version" ]] || fail "$program --version says '$shown'"
done

"$repo/scripts/generate-batch-table.sh" 12 >table.csv
LD_DEBUG=files /usr/bin/kalvera-batch table.csv --decimal , --sheets sheets -o verdicts.csv \
    2>loading.log || { cat loading.log; fail "kalvera-batch failed"; }
reports=$(grep -c ';report;' verdicts.csv)
sheets=$(find sheets -name '*.pdf' | wc -l)
((reports > 0 && sheets == reports)) || fail "$reports reports but $sheets sheets"
pdfinfo "$(find sheets -name '*.pdf' | head -1)" >/dev/null
grep -q "file=/usr/bin/../lib/kalvera/libkalvera-sheet.so" loading.log ||
    fail "the sheet library was not loaded from /usr/lib/kalvera"
from_build loading.log || fail "kalvera-batch loaded a file of the build"
echo "test-package: kalvera-batch wrote $sheets sheets with the installed library"

# The window: shown under Xvfb, its mapped files read, then closed through the
# window system's close request, as a desktop's close button sends it.
cat >close_window.py <<'PYTHON'
import sys
from Xlib import X, display, protocol
d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=window, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
d.flush()
PYTHON
cat >window.sh <<'SHELL'
set -euo pipefail
/usr/bin/kalvera 2>kalvera.log &
pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name "^$1\$" | head -1)
cp "/proc/$pid/maps" kalvera.maps
/usr/bin/python3 close_window.py "$window"
for ((wait = 0; wait < 100; ++wait)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
wait "$pid"
SHELL
# The X server listens on its socket file in this /tmp only, not in the
# abstract namespace a server of the machine may hold under the same number.
env -u QT_QPA_PLATFORM xvfb-run -a -s "-nolisten local -screen 0 1024x768x24" \
    bash window.sh "Кальвера $version" ||
    { cat kalvera.log; fail "the window was not shown, or did not close and end with 0"; }
grep -q ' /usr/bin/kalvera$' kalvera.maps || fail "the mapped program is not /usr/bin/kalvera"
from_build kalvera.maps || fail "the window program mapped a file of the build"
echo "test-package: the window \"Кальвера $version\" was shown and closed"

for page in kalvera kalvera-batch; do
    where=$(man -w "$page")
    [[ $where == /usr/share/man/man1/$page.1.gz ]] || fail "man -w $page: $where"
done

apt-get purge -y -qq kalvera >/dev/null
installed && fail "kalvera is still installed after apt-get purge"
left=()
for file in "${files[@]}" /usr/lib/kalvera /usr/share/doc/kalvera; do
    [[ -e $file || -L $file ]] && left+=("$file")
done
((${#left[@]} == 0)) || fail "apt-get purge left: ${left[*]}"
echo "test-package: purged, none of the package's ${#files[@]} files remain"
