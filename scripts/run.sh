#!/usr/bin/env bash
# Builds Kalvera and starts the window program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec build/bin/kalvera "$@"
