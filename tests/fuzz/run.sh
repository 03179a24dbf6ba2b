#!/usr/bin/env bash
# Runs every fuzzer of the fuzz build for SECONDS each (default 20), from its seeds, and stops at the
# first fault, keeping the input under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${1:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/findings

for fuzzer in build/fuzz/fuzz-*; do
    name=${fuzzer##*/fuzz-}
    mkdir -p "$work/$name"
    if ! "$fuzzer" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="build/fuzz/findings/$name-" "$work/$name" "tests/fuzz/corpus/$name" >"$work/log" 2>&1; then
        tail -n 80 "$work/log"
        echo "fuzz-$name found a fault: $(ls build/fuzz/findings/"$name"-* 2>/dev/null | head -n 1)"
        exit 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    coverage=$(grep -oE 'cov: [0-9]+' "$work/log" | tail -n 1)
    echo "fuzz-$name: $runs runs in $seconds s, $coverage edges"
done
