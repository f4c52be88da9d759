#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed
# kalvera-batch with calculation sheets, its library loading traced by the
# dynamic linker (LD_DEBUG=files):
#   - with the prefix whole, the sheet library comes from PREFIX/lib/kalvera;
#   - with it removed from the prefix, the run fails naming that one path,
#     although the build's own library is still there to be found.
# Also: no path of the build folder is left in any installed binary, and both
# programs' --version names the project's version.
#
#   install_layout_test.sh BUILD_DIR VERSION GENERATE_TABLE_SCRIPT
set -euo pipefail
build=$(cd "$1" && pwd)
version=$2
generate=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
    echo "install_layout: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$prefix/usr" --strip >/dev/null
installed=$prefix/usr
library=$installed/lib/kalvera/libkalvera-sheet.so
for file in bin/kalvera bin/kalvera-batch lib/kalvera/libkalvera-sheet.so lib/kalvera/libkalvera-print.so; do
    [[ -f $installed/$file ]] || fail "$file is not installed"
done
[[ -f $build/lib/kalvera/libkalvera-sheet.so ]] || fail "the build tree has no lib/kalvera"

if grep -rlF "$build" "$installed/bin" "$installed/lib"; then
    fail "these installed files name the build folder $build"
fi

for program in kalvera kalvera-batch; do
    shown=$("$installed/bin/$program" --version)
    [[ $shown == "$program $version" ]] || fail "$program --version says '$shown', not '$program $version'"
done

cd "$prefix"
"$generate" 12 >table.csv
sheets() { # folder
    LD_DEBUG=files "$installed/bin/kalvera-batch" table.csv --decimal , --sheets "$1" -o "$1.csv" \
        2>"$1.log"
}
sheets whole || { cat whole.log; fail "the installed kalvera-batch failed"; }
[[ -n $(find whole -name '*.pdf') ]] || fail "no sheet was written"
grep -qF "file=$installed/bin/../lib/kalvera/libkalvera-sheet.so " whole.log ||
    { cat whole.log; fail "the sheet library was not loaded from the prefix"; }
! grep -F "$build" whole.log || fail "the installed program loaded a file of the build"

rm "$library"
status=0
sheets missing || status=$?
((status == 3)) || { cat missing.log; fail "without its library the run ended with $status, not 3"; }
grep -qxF "kalvera-batch: cannot write sheets: libkalvera-sheet.so was not found: $installed/bin/../lib/kalvera/libkalvera-sheet.so" missing.log ||
    { cat missing.log; fail "the run does not name the one path it tried"; }
! grep -F "libkalvera-sheet" missing.log | grep -F "file=" ||
    fail "a sheet library was loaded from elsewhere"
echo "install_layout: the installed programs load the sheet library from the prefix alone"
