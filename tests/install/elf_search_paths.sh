#!/usr/bin/env bash
# Checks every ELF program and shared library among PATHs (files, or folders
# searched whole, CMake's own compiler probes in CMakeFiles left out) with
# readelf -d:
#   - each RPATH or RUNPATH entry is an absolute folder or starts with
#     $ORIGIN; an empty or relative entry is the current folder or a folder
#     below it, from which a planted library (libQt6Gui.so.6) would be loaded;
#   - each file is linked with BIND_NOW, so that its relocations are
#     read-only after loading.
# Prints how many files it checked, and each fault; fails on a fault or when
# it found no ELF file at all.
#
#   elf_search_paths.sh WHAT PATH...      (WHAT names the files in the output)
set -euo pipefail
what=$1
shift
faults=()
count=0

elf_files() {
    find "$@" -name CMakeFiles -prune -o -type f -print | while read -r file; do
        [[ $(head -c 4 "$file" | od -An -tx1 | tr -d ' \n') == 7f454c46 ]] || continue
        # Object files are linked into the others, never loaded themselves.
        readelf -h "$file" | grep -qE 'Type:[[:space:]]+(EXEC|DYN)' && echo "$file"
    done
}

while read -r file; do
    ((++count))
    dynamic=$(readelf -d "$file")
    while read -r tag entries; do
        # awk keeps the empty fields of "$ORIGIN:" and ":/x" that read -a drops.
        bad=$(awk -F: '{ for (i = 1; i <= NF; i++) if ($i !~ /^(\/|\$ORIGIN(\/|$)|\$\{ORIGIN\}(\/|$))/) printf "[%s] ", $i }' <<<"$entries")
        [[ -z $bad ]] || faults+=("$file: $tag [$entries] has the empty or relative entry $bad")
    done < <(sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p' <<<"$dynamic")
    grep -qE '\(BIND_NOW\)|\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*[[:space:]]NOW([[:space:]]|$)' <<<"$dynamic" ||
        faults+=("$file: not linked with BIND_NOW (-z now)")
done < <(elf_files "$@")

((count > 0)) || faults+=("no ELF file among $*")
if ((${#faults[@]} > 0)); then
    printf 'elf_search_paths: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "elf_search_paths: $count ELF files of $what: every search path absolute or \$ORIGIN-based, every file binds now"
