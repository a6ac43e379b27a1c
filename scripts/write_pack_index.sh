#!/bin/sh
# Writes the content pack's index, content/pack_index.txt: every regular file of the pack,
# one path a line relative to content/, in byte order; names starting with '.' and the
# index itself left out. A phone lists its pack from this file (inside the installed
# package there is no folder to list); the desktop lists the folder. Run it after adding,
# removing or renaming a file under content/; the tests fail while the index is stale.
#
#   scripts/write_pack_index.sh [CONTENT_FOLDER]
set -eu
pack=${1:-$(cd "$(dirname "$0")/.." && pwd)/content}
cd "$pack"
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
find . -name '.?*' -prune -o -type f ! -path ./pack_index.txt -print |
    sed 's|^\./||' | LC_ALL=C sort > "$listing"
cp "$listing" pack_index.txt
