#!/usr/bin/env bash
# Installs what the build needs, builds the optimised game and starts it in a window.
# Extra arguments go to the game (see README: options).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target sleuth
exec ./build/release/app/sleuth "$@"
