#!/usr/bin/env bash
# Installs what the build needs, builds everything with the address and undefined-
# behaviour sanitizers (warnings are errors) and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install_deps.sh
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan -j "$(nproc)" --timeout 600
