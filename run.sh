#!/usr/bin/env bash
# Installs what is missing, builds the game, bakes its assets and starts it. Options go to the game.
set -euo pipefail
root=$(dirname "$(readlink -f "$0")")
game=$root/build/release/vantor
(
    cd "$root"
    source scripts/prepare.sh
    install_packages scripts/packages.txt
    build release vantor vantor-package
    startable "$game" --help
)
exec "$game" "$@"
