#!/usr/bin/env bash
# Usage: tools/web.sh build | serve [PORT] | test
#   build  builds the game for the browser into build/web/site (a static site)
#   serve  serves that site on 127.0.0.1 (port 8080 by default) and prints the address
#   test   builds, then plays the site in headless Chromium (tools/web/test.mjs)
# Installs what it needs (emscripten, chromium, Debian's source packages of the
# libraries, the browser driver from npm) the first time. The fetched sources
# and built libraries are kept in $STORMLEAF_WEB_CACHE (~/.cache/stormleaf-web).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

cmd=${1:-}
case "$cmd" in
  build | serve | test) ;;
  -h | --help | "")
    sed -n '2,8s/^# \{0,1\}//p' "$0"
    [[ -n "$cmd" ]] && exit 0 || exit 2
    ;;
  *)
    echo "web: unknown command '$cmd' (use build, serve or test)" >&2
    exit 2
    ;;
esac
shift

out=$root/build/web
site=$out/site
export WEB_CACHE=${STORMLEAF_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/stormleaf-web}
export WEB_DEPS=$WEB_CACHE/deps

sudo=()
((EUID == 0)) || sudo=(sudo)

install_packages() {
  local missing=()
  for p in "$@"; do
    [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == "install ok installed" ]] || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "web: installing ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null >/dev/null
}

# Source packages come from the same archive as the binary ones.
source_entries() {
  apt-get source --download-only --print-uris -qq zlib >/dev/null 2>&1 && return
  local list=/etc/apt/sources.list.d/stormleaf-web-src.sources
  echo "web: adding a deb-src entry for Debian's archive ($list)"
  "${sudo[@]}" tee "$list" >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  "${sudo[@]}" apt-get update -qq
}

# Debian's emscripten keeps its cache read-only; ours is a copy we may add to.
emscripten_env() {
  local config=$out/emscripten.config cache=$out/emcache
  mkdir -p "$out"
  if [[ ! -d "$cache" ]]; then
    cp -a /usr/share/emscripten/cache "$cache.tmp"
    rm -f "$cache.tmp/cache.lock"
    mv "$cache.tmp" "$cache"
  fi
  sed -e 's/^FROZEN_CACHE *=.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten >"$config"
  printf "\nCACHE = '%s'\n" "$cache" >>"$config"
  export EM_CONFIG=$config
  # Emscripten's own JS tools need Debian's node modules (acorn).
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

build() {
  bash tools/setup.sh
  install_packages emscripten dpkg-dev tcl fonts-dejavu-core libtomlplusplus-dev libstb-dev
  source_entries
  emscripten_env
  bash tools/web/deps.sh
  local game=$out/game
  emcmake cmake -S "$root" -B "$game" -G "Unix Makefiles" -DCMAKE_BUILD_TYPE=Release \
    -DSTORMLEAF_WEB=ON -DSTORMLEAF_BENCH=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_PREFIX_PATH="$WEB_DEPS/prefix" -DCMAKE_FIND_ROOT_PATH="$WEB_DEPS/prefix" \
    -DSTORMLEAF_WERROR="${STORMLEAF_WERROR:-OFF}" >"$out/configure.log" 2>&1 ||
    { tail -40 "$out/configure.log" >&2; exit 1; }
  cmake --build "$game" -j "$(nproc)" --target stormleaf-web
  bash tools/web/site.sh "$game/apps/stormleaf-web" "$site"
}

serve() {
  [[ -f "$site/index.html" ]] || { echo "web: no site yet; run tools/web.sh build" >&2; exit 1; }
  node "$root/tools/web/serve.mjs" "$site" "${1:-8080}"
}

node_modules() {
  if [[ ! -d tools/web/node_modules/puppeteer-core ]]; then
    echo "web: installing the browser driver from npm"
    (cd tools/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)
  fi
}

case "$cmd" in
  build) build ;;
  serve) serve "$@" ;;
  test)
    build
    install_packages chromium
    node_modules
    node tools/web/test.mjs "$site" "$out/test"
    ;;
esac
