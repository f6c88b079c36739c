#!/usr/bin/env bash
# Usage: tools/art_preview.sh [OUT_DIR]
# Builds the art preview tool and renders every sheet of the art kit as PNGs
# into OUT_DIR (default /tmp/sheets), with no display needed.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/tmp/sheets}
bash tools/setup.sh
STORMLEAF_TARGETS=stormleaf-art-preview bash tools/build.sh release >/dev/null
mkdir -p "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/tools/stormleaf-art-preview "$out"
echo "art sheets in $out"
