#!/usr/bin/env bash
# Renders docs/levels/: every level of KestE, and the first of KestU and KestT, as the
# headless game shows it on a 540 x 960 phone screen right after entering (the whole
# map) and after a two-finger pinch (a zoomed view). Usage: tools/level_builder/screenshots.sh [SLEUTH]
set -euo pipefail
cd "$(dirname "$0")/../.."
sleuth="${1:-build/dev/app/sleuth}"
out=docs/levels
mkdir -p "$out"
shoot() {  # chapter number name
  local data script
  data=$(mktemp -d); script="$data/shots.script"
  cat > "$script" <<SCRIPT
unlock-level $1 $2
enter-level $1 $2
wait 1
screenshot $3_map
pinch 270 440 2.6 0.6
wait 1.5
screenshot $3_zoom
SCRIPT
  "$sleuth" --headless --data-dir "$data" --screenshot-dir "$out" --script "$script" >/dev/null 2>&1
  rm -rf "$data"
}
for n in 1 2 3 4 5 6 7 8; do shoot KestE "$n" "kest_e_0$n"; done
shoot KestU 1 kest_u_01
shoot KestT 1 kest_t_01
echo "screenshots in $out"
