#!/usr/bin/env bash
# Builds Kalvera and runs every test: the unit and window tests under CTest,
# the formatting check, and a short fuzzing run of the text conversions.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
ctest --preset default
scripts/check-format.sh
scripts/fuzz.sh "${KALVERA_FUZZ_SECONDS:-60}"
