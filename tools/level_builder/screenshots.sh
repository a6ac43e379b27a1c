#!/usr/bin/env bash
# Renders docs/levels/: every level of KestE, and a few of KestU and KestT, as the
# headless game shows it on a 540 x 960 phone screen once the narration card and the
# opening talk are tapped away (the whole map, the first question) and after a
# two-finger pinch (a zoomed view). Usage: tools/level_builder/screenshots.sh [SLEUTH] [KestE]
# (with a chapter name, only that chapter's levels).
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
wait-until SceneRoot/UiRoot/LevelStartPanel/Card visible 10
wait 1
tap SceneRoot/UiRoot/LevelStartPanel/Card
wait-until SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton visible 10
tap SceneRoot/UiRoot/LevelUI/Dialog/DialogRoot/SkipButton
wait 3
screenshot $3_map
pinch 270 440 2.6 0.6
wait 1.5
screenshot $3_zoom
SCRIPT
  "$sleuth" --headless --data-dir "$data" --screenshot-dir "$out" --script "$script" >/dev/null 2>&1
  rm -rf "$data"
}
only="${2:-}"
if [ -z "$only" ] || [ "$only" = KestE ]; then
  for n in 1 2 3 4 5 6 7 8; do shoot KestE "$n" "kest_e_0$n"; done
fi
if [ -z "$only" ] || [ "$only" = KestU ]; then
  for n in 1 4 5 7; do shoot KestU "$n" "kest_u_0$n"; done
fi
if [ -z "$only" ] || [ "$only" = KestT ]; then
  for n in 1 3 5 8; do shoot KestT "$n" "kest_t_0$n"; done
fi
echo "screenshots in $out"
