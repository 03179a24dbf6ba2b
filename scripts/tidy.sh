#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy over every source of the release build, and fails on
# any finding. Needs a configured release build (./test.sh makes one).
set -euo pipefail
cd "$(dirname "$0")/.."
database=build/release/compile_commands.json
[[ -f $database ]] || { echo "tidy: no $database; run ./test.sh first" >&2; exit 1; }
report=$(mktemp)
trap 'rm -f "$report"' EXIT
grep -o '"file": "[^"]*"' "$database" | cut -d'"' -f4 | grep -v '/build/' | sort -u |
    xargs -P "$(nproc)" -n 4 clang-tidy -p build/release --quiet 2>/dev/null >"$report" || true
if grep -E 'warning:|error:' "$report"; then
    echo "tidy: the findings above need mending" >&2
    exit 1
fi
echo "tidy: clean"
