#!/usr/bin/env bash
# Regenerates all interface and effect art, checks every file through SDL2_image, and
# redraws the preview sheets and mock screens in docs/art_ui/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
"$here/build_preview.sh" >/dev/null
python3 "$here/gen_ui.py"
python3 "$here/gen_effects.py"
python3 "$here/portraits.py"
"$root/build/tools/svg_preview" check "$root/content/art/ui/manifest.json" "$root/content/art/effects/manifest.json" "$root/content/art/portraits/manifest.json"
python3 "$here/previews.py" >/dev/null
echo "previews in docs/art_ui/"
