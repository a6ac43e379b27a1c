#!/bin/sh
# Fails when C++ code outside the file layer (engine/platform/file_layer.cpp) opens a
# file by path or lists a folder. Every read of the content pack and every write to the data folder goes
# through that layer, so that a phone build (pack inside the package, no paths) and odd
# files (folders, FIFOs, devices, huge files) are handled in one place.
#
#   scripts/check_file_opens.sh [SOURCE_ROOT]
#
# Tests, benchmarks and the offline art generators (tools/art_*) are not the game and
# may open files as they like.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

pattern='(\bfopen|\bfreopen|\bfdopen|std::(i|o)?fstream|#include <fstream>|\bSDL_RWFromFile|\bSDL_LoadFile\b|\bSDL_LoadBMP\b|\bSDL_SaveBMP\b|\bIMG_Load\s*\(|\bIMG_LoadTyped\s*\(|\bIMG_SavePNG\s*\(|\bIMG_SaveJPG\s*\(|\bTTF_OpenFont(Index)?\s*\(|\bMix_LoadWAV\s*\(|\bMix_LoadMUS\s*\(|(^|[^A-Za-z_.>])::open\s*\(|\bopenat\s*\(|\bcreat\s*\(|directory_iterator|\bopendir\s*\(|\bscandir\s*\()'

found=$(find engine game app tools -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) \
          ! -path 'engine/platform/file_layer.cpp' ! -path 'tools/art_*' -print 2>/dev/null |
        sort | xargs -r grep -nE "$pattern" || true)
if [ -n "$found" ]; then
    echo "files are opened or folders listed outside the file layer (use engine/platform/file_layer.h):"
    echo "$found"
    exit 1
fi
echo "no file is opened and no folder listed outside the file layer"
