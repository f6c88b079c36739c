#!/usr/bin/env bash
# Usage: tools/package.sh [--no-build]
# Builds the release game and its Debian package (build/release/package/
# stormleaf_<version>_amd64.deb), then checks it: the desktop entry and the
# AppStream file validate (when the validators are installed), and the game
# unpacked into a temporary root prints its version and draws a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "${1:-}" != --no-build ]]; then
  bash tools/setup.sh
  STORMLEAF_TARGETS="stormleaf stormleaf-icons" bash tools/build.sh release
fi
build=build/release
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/package/stormleaf_*_amd64.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KB)"
echo "package: depends on $(dpkg-deb -f "$deb" Depends)"
dpkg-deb -f "$deb" Depends | grep -q libsdl2 || { echo "package: no SDL dependency found" >&2; exit 1; }

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
for f in usr/bin/stormleaf usr/share/applications/game.stormleaf.Stormleaf.desktop \
  usr/share/metainfo/game.stormleaf.Stormleaf.metainfo.xml \
  usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/game.stormleaf.Stormleaf.png; do
  [[ -s "$root/$f" ]] || { echo "package: $f is missing" >&2; exit 1; }
done
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/usr/share/applications/game.stormleaf.Stormleaf.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic --explain \
    "$root/usr/share/metainfo/game.stormleaf.Stormleaf.metainfo.xml" >/dev/null ||
    appstreamcli validate --no-net "$root/usr/share/metainfo/game.stormleaf.Stormleaf.metainfo.xml"
fi

version=$("$root/usr/bin/stormleaf" --version)
echo "package: the unpacked game says '$version'"
[[ "$version" == "stormleaf $(sed -n 's/^project(Stormleaf VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ]] ||
  { echo "package: unexpected version" >&2; exit 1; }
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software XDG_CACHE_HOME="$root/cache" \
  "$root/usr/bin/stormleaf" --data-dir "$root/data" --screenshot "$root/shot.png" --frames 5 --mute
size=$(stat -c %s "$root/shot.png")
((size > 10000)) || { echo "package: the screenshot is only $size bytes" >&2; exit 1; }
echo "package: the unpacked game drew a $size-byte screenshot"
