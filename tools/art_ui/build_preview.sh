#!/usr/bin/env bash
# Builds the SVG preview tool into build/tools/svg_preview (outside the source tree).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
mkdir -p "$root/build/tools"
g++ -std=c++20 -O2 -Wall -Wextra -o "$root/build/tools/svg_preview" "$root/tools/art_ui/svg_preview.cpp" \
    $(pkg-config --cflags --libs SDL2_image SDL2_ttf sdl2)
echo "$root/build/tools/svg_preview"
