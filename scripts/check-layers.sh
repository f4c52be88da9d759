#!/usr/bin/env bash
# Keeps the arrows between the layers pointing one way: the calculation core
# (src/calc), the report (src/report) and the sheet's library loader
# (src/sheet) are plain C++ that never reach up into the windows, the batch
# tool or Qt, and the core never reaches the report. Every include of ours
# names its layer ("calc/request.h").
set -euo pipefail
cd "$(dirname "$0")/.."

status=0
complain() {
    echo "$1" >&2
    status=1
}

forbidden_in() {
    local folder=$1 pattern=$2 hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$folder" || true)
    if [[ -n $hits ]]; then
        complain "$folder includes what lies above it:"$'\n'"$hits"
    fi
}

forbidden_in src/calc 'Q|qt|ui/|batch/|report/'
forbidden_in src/report 'Q|qt|ui/|batch/'
# The sheet's library loader stays plain C++: kalvera-batch links it.
forbidden_in src/sheet 'Q|qt|ui/|batch/'
# The browser page's binding reaches the core and the report only.
forbidden_in src/web 'Q|qt|ui/|batch/|sheet/'

unqualified=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"/]+\.h"' src |
    grep -vE '"ui_[A-Za-z]+\.h"' || true)
if [[ -n $unqualified ]]; then
    complain "includes that do not name their layer:"$'\n'"$unqualified"
fi
exit $status
