#!/usr/bin/env bash
# Writes Kalvera's installables into dist/:
#   kalvera_<version>_amd64.deb                    the Debian package (CPack), checked by lintian
#   kalvera-batch-<version>-windows-x64.zip        kalvera-batch.exe for Windows (scripts/package-windows.sh)
#   kalvera-<version>.html                         the browser page, when scripts/build-web.sh exists
# The version is the one of project() in CMakeLists.txt. Installs what it needs.
#
#   scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh dpkg-dev lintian help2man desktop-file-utils librsvg2-bin zip file

# The Debian package: a Release build with Debian's own compiler and linker
# flags (hardening, no build path in the binaries), tests left out.
build=build-package
if [[ ! -f $build/CMakeCache.txt ]]; then
    CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
        LDFLAGS="$(dpkg-buildflags --get LDFLAGS)" \
        cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKALVERA_WERROR=ON \
        -DKALVERA_BUILD_TESTS=OFF -DKALVERA_BUILD_BENCHMARKS=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=kalvera_${version}_amd64.deb
rm -f "$build/$deb"
(cd "$build" && cpack -G DEB >/dev/null)
mkdir -p dist
cp "$build/$deb" dist/

desktop-file-validate src/ui/kalvera.desktop
echo "desktop-file-validate: src/ui/kalvera.desktop accepted"
# lintian refuses nothing of ours: any error or warning fails the packaging.
# It leaves a cache file of its own (mldbm-elf-*) in the temporary folder:
# that folder is one of ours, removed after it.
lintian_tmp=$(mktemp -d)
trap 'rm -rf "$lintian_tmp"' EXIT
TMPDIR=$lintian_tmp lintian --fail-on error,warning --display-level ">=info" "dist/$deb"
echo "lintian: dist/$deb has no error and no warning"
dpkg-deb --field "dist/$deb" Depends | sed 's/^/Depends: /'

scripts/package-windows.sh

if [[ -x scripts/build-web.sh ]]; then
    scripts/build-web.sh
    cp build-web/kalvera.html "dist/kalvera-$version.html"
else
    echo "package: no browser page: scripts/build-web.sh does not exist yet"
fi
ls -l dist/
