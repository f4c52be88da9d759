#!/usr/bin/env bash
# Makes the packages (scripts/package.sh), then installs the Debian package
# as a user would, tries the installed programs and purges the package
# (scripts/try-installed-package.sh): all of it in a throwaway copy of this
# machine (scripts/in-throwaway-root.sh), so that the machine is left as it
# was found. A kalvera the user installed stays installed, file for file;
# the package database is not touched. The test checks this: the machine's
# state of the package is the same before and after.
#
#   scripts/test-package.sh     (as root, or with sudo)
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS
scripts/package.sh
packaged=$((SECONDS - started))
scripts/install-deps.sh xvfb xauth xdotool python3-xlib man-db poppler-utils

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-package/CMakeCache.txt)
deb=$PWD/dist/kalvera_${version}_amd64.deb

# What the machine holds of kalvera: the package database's entry and every
# file the package has or had, with their contents.
machine_state() {
    dpkg-query -W -f='${Package} ${Version} ${Status}\n' kalvera 2>&1 || true
    sha256sum /var/lib/dpkg/status
    {
        dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -n 's#^\./\(.*[^/]\)$#/\1#p'
        dpkg-query -L kalvera 2>/dev/null || true
    } | sort -u | while read -r file; do
        if [[ -f $file ]]; then
            sha256sum "$file"
        elif [[ -e $file || -L $file ]]; then
            stat -c '%F %N' "$file"
        else
            echo "absent $file"
        fi
    done
}
before=$(machine_state)

scripts/in-throwaway-root.sh "$PWD/scripts/try-installed-package.sh" "$deb" "$version"

after=$(machine_state)
if [[ $after != "$before" ]]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    echo "test-package: the machine's kalvera changed (above: before <, after >)" >&2
    exit 1
fi
echo "test-package: the machine's own kalvera is as before: $(head -1 <<<"$before")"
echo "test-package: packages made in $packaged s, installed and tried in $((SECONDS - started - packaged)) s"
