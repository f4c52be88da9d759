#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and sanitizers and runs each for a
# share of the given number of seconds (default 60 in all).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-deps.sh
if [[ ! -f build-fuzz/CMakeCache.txt ]]; then
    cmake --preset fuzz >/dev/null
fi
cmake --build --preset fuzz -j "$(nproc)"
# target:seed folder:longest input. The batch target reads each table once
# for every read size, so its tables stay short.
targets=(fuzz_text_number:seeds:4096 fuzz_request:seeds:4096 fuzz_batch_reads:seeds-batch:256
    fuzz_selection:seeds:4096)
share=$((seconds / ${#targets[@]}))
for entry in "${targets[@]}"; do
    IFS=: read -r target seeds max_len <<<"$entry"
    corpus=build-fuzz/corpus/$target
    mkdir -p "$corpus"
    echo "fuzzing $target for ${share}s"
    log=build-fuzz/$target.log
    if ! build-fuzz/bin/$target -max_total_time="$share" -max_len="$max_len" -print_final_stats=1 \
        -artifact_prefix=build-fuzz/ "$corpus" "fuzz/$seeds" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzzing $target found a failure (input saved under build-fuzz/)"
        exit 1
    fi
    grep -E "^stat::number_of_executed_units" "$log"
done
echo "fuzzing: ${#targets[@]} targets ran ${share}s each without a finding"
