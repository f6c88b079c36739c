#!/usr/bin/env bash
# Usage: tools/web/site.sh GAME_BUILD_DIR SITE_DIR
# Writes the static site: the page, the game's js, wasm and data, each also
# gzipped beside itself for servers that send those.
set -euo pipefail
game=$1 site=$2
here=$(dirname "$0")
rm -rf "$site.tmp"
mkdir -p "$site.tmp"
for f in stormleaf-web.js stormleaf-web.wasm stormleaf-web.data; do cp "$game/$f" "$site.tmp/"; done
sed -e "s/@WASM_BYTES@/$(stat -c %s "$game/stormleaf-web.wasm")/" \
  -e "s/@DATA_BYTES@/$(stat -c %s "$game/stormleaf-web.data")/" "$here/index.html" >"$site.tmp/index.html"
for f in "$site.tmp"/*; do gzip -9 -n -k "$f"; done
rm -rf "$site"
mv "$site.tmp" "$site"
echo "web: site in $site ($(du -cb "$site"/*.gz | tail -1 | cut -f1) bytes gzipped)"
