#!/bin/sh
# Level card pictures: one per level design, rendered from the design's own map by
# compose_map (the map is never drawn a second time by hand), cropped to the card's
# picture window and scaled down with a soft filter so fine lines do not shimmer.
#
#   sh tools/art_cards/make_cards.sh [COMPOSE_MAP]
#
# Writes content/art/cards/<design>.jpg and content/art/cards/manifest.json. The card
# window of art/ui/level_card_frame.svg is 380 x 440 layout units; pictures are made at
# 1.5 times that (a 1080-pixel-wide phone draws 1.5 pixels per layout unit).
set -e
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
OUT="$ROOT/content/art/cards"
COMPOSE=${1:-}
if [ -z "$COMPOSE" ]; then
    for c in "$ROOT/build/art_tools/compose_map" "$ROOT/build/dev/tools/art_levels/compose_map" "$ROOT/build/release/tools/art_levels/compose_map"; do
        if [ -x "$c" ]; then COMPOSE=$c; break; fi
    done
fi
if [ -z "$COMPOSE" ]; then
    sh "$ROOT/tools/art_levels/build_tools.sh"
    COMPOSE="$ROOT/build/art_tools/compose_map"
fi
command -v convert >/dev/null || { echo "make_cards: needs ImageMagick's convert" >&2; exit 1; }

WINDOW_W=380
WINDOW_H=440
OUT_W=570
OUT_H=660
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
mkdir -p "$OUT"

entries=""
for design in "$ROOT"/content/level_designs/*.json; do
    name=$(basename "$design" .json)
    # The crop keeps the map's full height and the card's aspect, centred on the map.
    crop=$(python3 - "$design" "$WINDOW_W" "$WINDOW_H" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
w, h = d["mapSize"]
aspect = float(sys.argv[2]) / float(sys.argv[3])
cw = min(w, h * aspect)
ch = cw / aspect
print(f"{-cw / 2:.4f} {-ch / 2:.4f} {cw / 2:.4f} {ch / 2:.4f}")
PY
)
    # Twice the final size first, then down with Lanczos: smoother than one small render.
    # shellcheck disable=SC2086
    "$COMPOSE" "$design" "$TMP/$name.png" $((OUT_W * 2)) --content "$ROOT/content" --crop $crop
    # JPEG at high quality without colour subsampling: a quarter of the PNG's bytes and
    # no visible loss on painted scenes (the cards have no transparency).
    convert "$TMP/$name.png" -filter Lanczos -resize "${OUT_W}x${OUT_H}!" -strip \
        -quality 90 -sampling-factor 4:4:4 "$OUT/$name.jpg"
    entry=$(printf '    { "file": "%s.jpg", "design": "level_designs/%s.json", "crop": [%s], "size": [%d, %d] }' \
        "$name" "$name" "$(echo $crop | tr ' ' ',' | sed 's/,/, /g')" "$OUT_W" "$OUT_H")
    if [ -n "$entries" ]; then entries="$entries,
$entry"; else entries="$entry"; fi
    echo "card $name.jpg"
done

cat > "$OUT/manifest.json" <<JSON
{
  "about": "level card pictures, written by tools/art_cards/make_cards.sh from each level design's map",
  "window": [$WINDOW_W, $WINDOW_H],
  "cards": [
$entries
  ]
}
JSON
