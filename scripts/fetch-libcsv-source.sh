#!/usr/bin/env bash
# Unpacks Debian's source package of libcsv, patches applied, into
# build-deps/libcsv for the cross builds (MinGW-w64 has no Debian libcsv, and
# one way for every target keeps them alike). Does nothing when it is there.
#
# apt reads its own source list here, kept under build-deps/, so the
# machine's apt configuration is left as it is.
set -euo pipefail
cd "$(dirname "$0")/.."
target=build-deps/libcsv
if [[ -f $target/libcsv.c ]]; then
    exit 0
fi

work=$(mktemp -d build-deps.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache" "$work/parts" build-deps
# The machine's own Debian sources, asked for source packages instead.
for sources in /etc/apt/sources.list.d/*.sources; do
    [[ -f $sources ]] && sed 's/^Types:.*/Types: deb-src/' "$sources" >"$work/parts/$(basename "$sources")"
done
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $list ]] && sed -n 's/^deb /deb-src /p' "$list" >"$work/parts/$(basename "$list" .list).list"
done
apt_options=(
    -o Dir::Etc::SourceList=/nonexistent
    -o Dir::Etc::SourceParts="$PWD/$work/parts"
    -o Dir::State::Lists="$PWD/$work/lists"
    -o Dir::Cache="$PWD/$work/cache"
    -o APT::Sandbox::User=root
)
apt-get "${apt_options[@]}" update -qq
(cd "$work" && apt-get "${apt_options[@]}" source --download-only -qq libcsv)
dpkg-source --no-check -x "$work"/libcsv_*.dsc "$work/libcsv" >/dev/null
mv "$work/libcsv" "$target"
echo "libcsv source: $(basename "$work"/libcsv_*.dsc .dsc) in $target"
