#!/usr/bin/env bash
# The built manual pages (the compressed files an installation holds) keep
# their Russian words: kalvera-batch(1) those of --help's title-block options
# (--object, --element, --designer, --checker), kalvera(1) those of its
# source; both in the page's text and as man shows it, with no "?" for a
# letter that the page's making could not encode.
#
#   manual_pages_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
source=$2
faults=()
checked=()

cyrillic() { grep -oP '\p{Cyrillic}[\p{Cyrillic} ]*\p{Cyrillic}|\p{Cyrillic}' || true; }

check() { # page, words one a line
    local page=$1 words=$2 text shown word
    [[ -f $page ]] || {
        faults+=("$page was not made")
        return
    }
    [[ -n $words ]] || faults+=("no Russian words to look for in ${page##*/}")
    text=$(zcat "$page")
    shown=$(MANWIDTH=200 man -l "$page" 2>&1 | col -b)
    while read -r word; do
        [[ -n $word ]] || continue
        grep -qF -- "$word" <<<"$text" || faults+=("${page##*/} does not hold \"$word\"")
        grep -qF -- "$word" <<<"$shown" || faults+=("man does not show \"$word\" of ${page##*/}")
    done <<<"$words"
    ! grep -q '??' <<<"$text" || faults+=("${page##*/} has '??': $(grep -m1 '??' <<<"$text")")
    checked+=("${page##*/}: $(grep -c . <<<"$words")")
}

help=$("$build/bin/kalvera-batch" --help)
words=
for option in object element designer checker; do
    word=$(grep -E "^ *--$option " <<<"$help" | cyrillic)
    [[ -n $word ]] || faults+=("kalvera-batch --help gives --$option no Russian word")
    words+=$word$'\n'
done
check "$build/packaging/kalvera-batch.1.gz" "$words"
check "$build/packaging/kalvera.1.gz" "$(cyrillic <"$source/packaging/kalvera.1.in")"

if ((${#faults[@]} > 0)); then
    printf 'manual_pages: %s\n' "${faults[@]}" >&2
    exit 1
fi
echo "manual_pages: the pages hold and show their Russian words (${checked[*]})"
