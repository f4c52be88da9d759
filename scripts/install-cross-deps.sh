#!/usr/bin/env bash
# Installs the Debian packages of the cross builds: MinGW-w64 and wine for
# 64-bit Windows, the aarch64 cross compiler and qemu-user for ARM Linux,
# emscripten (with node) for WebAssembly. Idempotent: does nothing (and asks
# no network) when all are present.
set -euo pipefail
exec "$(dirname "$0")/install-deps.sh" \
    dpkg-dev \
    g++-mingw-w64-x86-64-posix wine wine64 \
    g++-aarch64-linux-gnu qemu-user \
    emscripten
