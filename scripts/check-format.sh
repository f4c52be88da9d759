#!/usr/bin/env bash
# Fails when any C++ source differs from what clang-format makes of it.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ((${#files[@]} > 0)); then
    clang-format --dry-run --Werror "${files[@]}"
fi
echo "clang-format: ${#files[@]} files clean"
