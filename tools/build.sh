#!/usr/bin/env bash
# Usage: tools/build.sh [release|debug|asan|tsan] [extra cmake -D options]
# Configures with the CMake preset of that name and builds into build/<preset>
# (with Ninja; a build folder made by another generator is reconfigured).
# STORMLEAF_WERROR=1 in the environment turns warnings into errors;
# STORMLEAF_TARGETS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
case "$preset" in
  release | debug | asan | tsan) ;;
  -h | --help)
    sed -n '2,6s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "build: unknown preset '$preset' (use release, debug, asan or tsan)" >&2
    exit 2
    ;;
esac
(($# == 0)) || shift

werror=OFF
[[ "${STORMLEAF_WERROR:-0}" =~ ^(1|ON|on|true|yes)$ ]] && werror=ON

# CMake refuses a build folder made by another generator: drop its cache (the
# objects stay, and the compiler cache makes the rest quick) and configure anew.
cache="build/$preset/CMakeCache.txt"
if [[ -f "$cache" ]] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
  echo "build: build/$preset was made by another generator; configuring it anew for Ninja"
  rm -rf "$cache" "build/$preset/CMakeFiles"
fi

cmake --preset "$preset" -DSTORMLEAF_WERROR="$werror" "$@"
targets=()
for t in ${STORMLEAF_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
