#!/usr/bin/env bash
# Builds the benchmarks (release) and prints, for every pair named BM_<Pair>__baseline
# and BM_<Pair>__<ours>, the time of ours divided by the baseline's, both measured in
# the same run. Usage: bench/ratios.sh [benchmark-name-filter]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset bench >/dev/null
cmake --build --preset bench -j 4 >/dev/null
filter="${1:-.}"
for exe in build/bench/bench/bench_*; do
  [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  # One run per benchmark: the CSV report wants the same counters in every run of a
  # program, and the pairs report counters of their own.
  "$exe" --benchmark_filter="$filter" --benchmark_list_tests 2>/dev/null | while read -r name; do
    "$exe" --benchmark_filter="^${name}\$" --benchmark_format=csv --benchmark_min_time=0.3 2>/dev/null
  done |
    awk -F, '
    # Each run prints its own header; the columns after the tenth are its counters.
    $1 == "name" { ncols = NF; for (i = 1; i <= NF; i++) col[i] = $i; next }
    $1 ~ /__/ {
      gsub(/"/, "", $1); sub(/\/.*/, "", $1); split($1, part, "__"); pair = part[1]; kind = part[2];
      # real_time: the manual time where a benchmark sets one (the part it measures),
      # else the wall time of the loop.
      t[pair, kind] = $3; unit[pair] = $5; if (!(pair in seen)) { seen[pair] = 1; order[++n] = pair }
      kinds[pair] = kinds[pair] " " kind
      extra = ""
      for (i = 11; i <= ncols; i++) if ($i != "") extra = extra sprintf(" %s=%.4g", col[i], $i)
      counters[pair, kind] = extra }
    END {
      for (i = 1; i <= n; i++) { p = order[i]; base = t[p, "baseline"];
        split(kinds[p], ks, " ");
        for (k in ks) { if (ks[k] == "baseline" || ks[k] == "") continue;
          if (base > 0) printf "%-24s %-12s %10.2f %s vs baseline %10.2f %s  ratio %.2fx%s\n", p, ks[k], t[p, ks[k]], unit[p], base, unit[p], t[p, ks[k]] / base, counters[p, ks[k]];
          else printf "%-24s %-12s %10.2f %s (absolute goal)%s\n", p, ks[k], t[p, ks[k]], unit[p], counters[p, ks[k]] } } }'
done
