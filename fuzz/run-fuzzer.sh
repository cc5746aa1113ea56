#!/usr/bin/env bash
# Runs one fuzz target for a while, from its seeds:
#   run-fuzzer.sh BINARY SECONDS WORK_FOLDER SEEDS DICTIONARY [libFuzzer options...]
# New inputs go to WORK_FOLDER/corpus (the seeds are read, never written), a crashing input to
# WORK_FOLDER/crash-*, libFuzzer's log to WORK_FOLDER/log.  The status is libFuzzer's: not 0
# when it found a crash, a leak, a timeout or a broken invariant.
set -euo pipefail
binary=$1 seconds=$2 work=$3 seeds=$4 dictionary=$5
shift 5
mkdir -p "$work/corpus"
status=0
"$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -dict="$dictionary" \
    -print_final_stats=1 -artifact_prefix="$work/" "$@" "$work/corpus" "$seeds" \
    >"$work/log" 2>&1 || status=$?
grep -E '^#[0-9]+.*DONE|^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)' \
    "$work/log" || true
if [ "$status" -ne 0 ]; then
    tail -n 60 "$work/log"
fi
exit "$status"
