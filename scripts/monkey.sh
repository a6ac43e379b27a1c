#!/usr/bin/env bash
# The long monkey: EVENTS random taps, drags and pinches (default 100000), most of them
# aimed at the interactive objects on screen, from a fresh data folder, headless, under
# the address and undefined-behaviour sanitizers (the asan build). At the end the state
# report is checked for sanity: the run ended by itself with status 0, every gesture was
# made, energy is within 0-100, tips and pieces are not negative, a scene is on screen,
# every level has a known state, and no sanitizer spoke.
#
#   bash scripts/monkey.sh [EVENTS] [SEED]
#
# SLEUTH_GAME names another program to run (for example a copy, so that a rebuild does
# not replace it under a long run).
set -euo pipefail
cd "$(dirname "$0")/.."
events=${1:-100000}
seed=${2:-1}
game=${SLEUTH_GAME:-build/asan/app/sleuth}
if [ ! -x "$game" ]; then
  bash scripts/install_deps.sh
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j 4 --target sleuth >/dev/null
fi
work=$(mktemp -d /tmp/sleuth-monkey-XXXXXX)
echo "monkey: $events gestures, seed $seed, in $work"
started=$(date +%s)
status=0
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --data-dir "$work/data" --host-clock 1767225600 \
  --monkey "$events" --monkey-seed "$seed" --fixed-step 0.05 --dump-state "$work/state.json" >"$work/run.log" 2>&1 ||
  status=$?
seconds=$(($(date +%s) - started))
echo "monkey: exit status $status after $seconds s"
python3 - "$work" "$events" "$status" "$seconds" <<'PY'
import json, pathlib, sys
work, events, status, seconds = pathlib.Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
log = (work / "run.log").read_text(errors="replace")
problems = []
if status != 0:
    problems.append(f"exit status {status}")
for word in ("AddressSanitizer", "runtime error:", "LeakSanitizer"):
    if word in log:
        problems.append(f"the sanitizers reported: {word}")
try:
    s = json.loads((work / "state.json").read_text())
except Exception as e:
    s = {}
    problems.append(f"no readable state report: {e}")
m, p = s.get("monkey", {}), s.get("player", {})
if m.get("events") != events:
    problems.append(f"{m.get('events')} of {events} gestures made")
if not 0 <= p.get("energy", -1) <= 100:
    problems.append(f"energy {p.get('energy')}")
for key in ("tips", "pieces"):
    if p.get(key, -1) < 0:
        problems.append(f"{key} {p.get(key)}")
if not isinstance(s.get("game", {}).get("currentScene"), dict):
    problems.append("no scene on screen")
states = {"Lock", "Unlock", "Doing", "Complete"}
for chapter, levels in s.get("levels", {}).get("chapters", {}).items():
    for i, level in enumerate(levels):
        if level.get("state") not in states:
            problems.append(f"{chapter} level {i + 1} state {level.get('state')}")
made = m.get("events") or 0
print("monkey: %d gestures in %d s (%.1f a second), %.2f frames a gesture"
      % (made, seconds, made / max(seconds, 1), (m.get("frames") or 0) / max(made, 1)))
print("monkey: gestures", json.dumps(m.get("gestures", {}), ensure_ascii=False))
print("monkey: seen", ", ".join(m.get("seen", [])))
print("monkey: player", json.dumps(p, ensure_ascii=False)[:300])
for problem in problems:
    print("monkey: PROBLEM:", problem)
sys.exit(1 if problems else 0)
PY
