#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what the project's .clang-format makes of it.
# Prints the files that need `clang-format -i`.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang-format >/dev/null 2>&1; then
  echo "clang-format is not installed (scripts/install_deps.sh installs it)" >&2
  exit 1
fi
mapfile -t files < <(find app bench engine fuzz game tests tools -type f \( -name '*.cpp' -o -name '*.h' \) 2>/dev/null | sort)
bad=()
for f in "${files[@]}"; do
  if ! clang-format --dry-run -Werror "$f" >/dev/null 2>&1; then
    bad+=("$f")
  fi
done
if [ ${#bad[@]} -gt 0 ]; then
  echo "${#bad[@]} of ${#files[@]} C++ files are not formatted; run: clang-format -i ${bad[*]}" >&2
  exit 1
fi
echo "all ${#files[@]} C++ files formatted"
