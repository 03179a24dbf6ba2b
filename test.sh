#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Options go to ctest.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
source scripts/prepare.sh
install_packages scripts/packages.txt
build release
for tests in build/release/*-tests; do startable "$tests" --gtest_list_tests; done
exec ctest --preset release --parallel "$(nproc)" "$@"
