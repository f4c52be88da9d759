#!/usr/bin/env bash
# Where the dynamic linker looks for the libraries of every ELF file of the
# build tree and of an installation into a temporary prefix (readelf -d):
#   - each RPATH or RUNPATH entry is an absolute folder or starts with
#     $ORIGIN; an empty or relative entry is the current folder or a folder
#     below it, from which a planted library (libQt6Gui.so.6) would be loaded;
#   - each file is linked with BIND_NOW, so that its relocations are
#     read-only after loading;
# and both kalvera-batch programs, writing sheets in a folder with a planted
# libQt6Gui.so.6, never try a path relative to it (LD_DEBUG=libs).
# CMake's own compiler probes (CMakeFiles) are not ours and are left out.
#
#   library_search_test.sh BUILD_DIR GENERATE_TABLE_SCRIPT
set -euo pipefail
build=$(cd "$1" && pwd)
generate=$(realpath "$2")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=()

elf_files() { # folder
    find "$1" -name CMakeFiles -prune -o -type f -print | while read -r file; do
        [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' \n') == 7f454c46 ]] || continue
        # Object files are linked into the others, never loaded themselves.
        readelf -h "$file" | grep -qE 'Type:[[:space:]]+(EXEC|DYN)' && echo "$file"
    done
}

check() { # folder, what it is
    local count=0 file tag entries
    while read -r file; do
        ((++count))
        local dynamic
        dynamic=$(readelf -d "$file")
        while read -r tag entries; do
            # awk keeps the empty fields of "$ORIGIN:" and ":/x" that read -a drops.
            bad=$(awk -F: '{ for (i = 1; i <= NF; i++) if ($i !~ /^(\/|\$ORIGIN(\/|$)|\$\{ORIGIN\}(\/|$))/) printf "[%s] ", $i }' <<<"$entries")
            [[ -z $bad ]] || faults+=("${file#"$1"/}: $tag [$entries] has the empty or relative entry $bad")
        done < <(sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p' <<<"$dynamic")
        grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW([[:space:]]|$)' <<<"$dynamic" ||
            faults+=("${file#"$1"/}: not linked with BIND_NOW (-z now)")
    done < <(elf_files "$1")
    echo "library_search: $count ELF files of $2 checked"
    ((count > 0)) || faults+=("$2 has no ELF file")
}

check "$build" "the build tree"
cmake --install "$build" --prefix "$work/usr" >/dev/null
check "$work/usr" "an installation"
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
echo "library_search: every search path is absolute or \$ORIGIN-based, every file binds now, no library was looked for in the current folder"
