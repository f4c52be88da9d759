#!/usr/bin/env bash
# Installs the Debian packages of the cross builds: MinGW-w64 and wine for
# 64-bit Windows, the aarch64 cross compiler and qemu-user for ARM Linux,
# emscripten (with node) for WebAssembly. Idempotent: does nothing (and asks
# no network) when all are present.
set -euo pipefail

packages=(
    dpkg-dev
    g++-mingw-w64-x86-64-posix wine wine64
    g++-aarch64-linux-gnu qemu-user
    emscripten
)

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
