#!/bin/sh
# Builds the two art tools by hand (without CMake) into build/art_tools/.
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/build/art_tools"
mkdir -p "$OUT"
FLAGS="-std=c++20 -O2 -Wall -Wextra -Wpedantic -I$ROOT"
LIBS=$(pkg-config --cflags --libs SDL2_image sdl2)
g++ $FLAGS "$ROOT/tools/art_levels/svg_preview.cpp" -o "$OUT/svg_preview" $LIBS
g++ $FLAGS "$ROOT/tools/art_levels/compose_map.cpp" -o "$OUT/compose_map" $LIBS
echo "built $OUT/svg_preview and $OUT/compose_map"
