#!/usr/bin/env bash
# Where the dynamic linker looks for the libraries of every ELF file of the
# build tree and of an installation into a temporary prefix: each search path
# absolute or $ORIGIN-based, each file bound now (elf_search_paths.sh); and
# both kalvera-batch programs, writing sheets in a folder with a planted
# libQt6Gui.so.6, never try a path relative to it (LD_DEBUG=libs).
#
#   library_search_test.sh BUILD_DIR GENERATE_TABLE_SCRIPT
set -euo pipefail
build=$(cd "$1" && pwd)
generate=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=()

checks=$(dirname "$0")/elf_search_paths.sh
"$checks" "the build tree" "$build" || faults+=("the build tree's ELF files (above)")
cmake --install "$build" --prefix "$work/usr" >/dev/null
"$checks" "an installation" "$work/usr" || faults+=("the installation's ELF files (above)")
for file in bin/kalvera bin/kalvera-batch lib/kalvera/libkalvera-sheet.so lib/kalvera/libkalvera-print.so; do
    [[ -f $work/usr/$file ]] || faults+=("the installation has no $file")
done

# A planted library in the folder the table tool runs in, as a user's
# download folder may hold one.
mkdir "$work/run"
cd "$work/run"
"$generate" 3 >table.csv
qt_gui=$(ldd "$build/lib/kalvera/libkalvera-sheet.so" | sed -n 's/.*libQt6Gui\.so\.6 => \(\/[^ ]*\).*/\1/p')
[[ -n $qt_gui ]] || faults+=("libkalvera-sheet.so does not need libQt6Gui.so.6")
[[ -z $qt_gui ]] || ln -s "$qt_gui" libQt6Gui.so.6
for program in "$build/bin/kalvera-batch" "$work/usr/bin/kalvera-batch"; do
    rm -rf sheets
    LD_DEBUG=libs "$program" table.csv --decimal , --sheets sheets -o verdicts.csv 2>libs.log ||
        faults+=("$program failed to write sheets: $(grep -v '^ *[0-9]*:' libs.log | head -3)")
    [[ -n $(find sheets -name '*.pdf' 2>/dev/null) ]] || faults+=("$program wrote no sheet")
    relative=$(grep -E 'trying file=[^/]' libs.log | sed 's/^ *[0-9]*:[[:space:]]*//' | sort -u | head -3 | paste -sd ' ' || true)
    [[ -z $relative ]] || faults+=("$program looked in the current folder: $relative")
done

if ((${#faults[@]} > 0)); then
    printf 'library_search: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "library_search: no library was looked for in the current folder"
