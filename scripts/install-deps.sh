#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Kalvera
# need, or the packages named as arguments instead. Idempotent: does nothing
# (and asks no network) when all are present.
set -euo pipefail

if (($# > 0)); then
    packages=("$@")
else
    packages=(
        build-essential cmake ninja-build pkg-config
        clang libclang-rt-14-dev clang-format
        googletest libgtest-dev libgmock-dev libbenchmark-dev
        libcli11-dev libcsv-dev locales
        qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools qt6-qpa-plugins libgl-dev
        libqt6svg6 libxcb1-dev
        xvfb xauth x11-utils dbus-daemon imagemagick fonts-dejavu-core fonts-liberation2
        qt6-translations-l10n poppler-utils python3 qpdf libxml2-utils
        help2man librsvg2-bin
        nlohmann-json3-dev python3-jsonschema
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]} > 0)); then
    echo "Installing: ${missing[*]}"
    if [[ $(id -u) -ne 0 ]]; then
        sudo=sudo
    else
        sudo=
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi
