#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, with libFuzzer under the
# address and undefined-behaviour sanitizers (clang, the "fuzz" preset).
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     default: 120 s for each of the six
#
# Targets: save_file data_asset template script settings rich_text. Each starts from a
# corpus made here from the shipped pack, the scenario scripts, a save written by the
# game and the kept inputs of tests/fuzz_regressions/<target>/; the corpus grows in
# build/fuzz/corpus/<target>/ from run to run. An input that crashes is left in
# build/fuzz/findings/<target>/: keep a small one in tests/fuzz_regressions/<target>/,
# where the normal tests feed it to the same entry.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(save_file data_asset template script settings rich_text)
jobs=${SLEUTH_FUZZ_BUILD_JOBS:-4}

bash scripts/install_deps.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target $(printf 'fuzz_%s ' "${targets[@]}") >/dev/null

corpus=build/fuzz/corpus
findings=build/fuzz/findings

# Copies the files to the corpus folder, each with a prefix of bytes (the entries'
# choice of form or style).
seed() {
  local target=$1 prefix=$2
  shift 2
  mkdir -p "$corpus/$target"
  local f
  for f in "$@"; do
    [ -f "$f" ] || continue
    { printf "$prefix"; cat "$f"; } >"$corpus/$target/seed-$(basename "$f")-$(cksum <"$f" | cut -d' ' -f1)"
  done
}

make_seeds() {
  seed data_asset "" $(find content/assets content/examples/assets -name '*.json')
  seed template "" $(find content/templates content/examples/templates -name '*.json')
  seed script "" tests/scenarios/*.script
  seed settings "" content/settings.json
  # Texts of the language tables, each under two style bytes (rich text and wrapping on).
  local texts
  texts=$(mktemp -d)
  python3 - "$texts" <<'PY'
import json, pathlib, sys
out = pathlib.Path(sys.argv[1])
n = 0
for f in sorted(pathlib.Path("content/assets/texts/tables").rglob("*.json")):
    for pair in json.loads(f.read_text(encoding="utf-8")).get("languagePairs", []):
        text = pair.get("Value", {}).get("ChineseTraditional", "")
        if text and n < 400:
            (out / f"text{n:03d}").write_text(text, encoding="utf-8")
            n += 1
PY
  seed rich_text '\x07\x9c' "$texts"/text*
  rm -rf "$texts"
  # A save written by the game itself: the whole file (first byte even) and the table
  # the save tool reads out of it (first byte odd: a body).
  local game=build/asan/app/sleuth save_tool=build/asan/tools/savetool/savetool
  if [ -x "$game" ]; then
    local data
    data=$(mktemp -d)
    SDL_VIDEODRIVER=dummy "$game" --headless --data-dir "$data" --frames 60 >/dev/null 2>&1 || true
    seed save_file '\x00' "$data"/game.sav*
    if [ -x "$save_tool" ]; then
      "$save_tool" dump --data-dir "$data" >"$data/body.json" 2>/dev/null || true
      seed save_file '\x01' "$data/body.json"
    fi
    rm -rf "$data"
  fi
  local t
  for t in "${targets[@]}"; do
    mkdir -p "$corpus/$t"
    cp tests/fuzz_regressions/"$t"/* "$corpus/$t/" 2>/dev/null || true
  done
}

# True when every input this run left is a timeout that, run again alone, finishes well
# inside the limit: on a machine short of memory or processors a run has been seen to
# stand still for half a minute on an input that takes milliseconds.
only_stalls() {
  local target=$1 before=$2 f any=1
  for f in $(ls "$findings/$target" | grep -vxF -f "$before"); do
    any=0
    case $f in timeout-*) ;; *) return 1 ;; esac
    ASAN_OPTIONS=detect_leaks=1 timeout 60 build/fuzz/fuzz/fuzz_"$target" -timeout=20 "$findings/$target/$f" \
      >/dev/null 2>&1 || return 1
  done
  return $any
}

make_seeds
status=0
for t in "${targets[@]}"; do
  mkdir -p "$findings/$t"
  log="build/fuzz/$t.log"
  echo "fuzz_$t: ${seconds} s"
  before=$(mktemp)
  ls "$findings/$t" >"$before"
  if ! ASAN_OPTIONS=detect_leaks=1 build/fuzz/fuzz/fuzz_"$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
      -max_len=65536 -artifact_prefix="$findings/$t/" -print_final_stats=1 "$corpus/$t" >"$log" 2>&1; then
    if only_stalls "$t" "$before"; then
      echo "  a timeout that the input does not repeat when run alone (the machine stalled): see $log"
    else
      status=1
      echo "  FOUND A FAULT: see $log and $findings/$t/"
    fi
  fi
  rm -f "$before"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 || true)
  echo "  $execs executions, $cov, corpus $(ls "$corpus/$t" | wc -l) inputs"
done
exit $status
