#!/usr/bin/env bash
# Usage: tools/build.sh [release|debug|asan] [extra cmake -D options]
# Configures with the CMake preset of that name and builds into build/<preset>.
# STORMLEAF_WERROR=1 in the environment turns warnings into errors;
# STORMLEAF_TARGETS="a b" builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=${1:-release}
case "$preset" in
  release | debug | asan) ;;
  -h | --help)
    sed -n '2,4s/^# \{0,1\}//p' "$0"
    exit 0
    ;;
  *)
    echo "build: unknown preset '$preset' (use release, debug or asan)" >&2
    exit 2
    ;;
esac
(($# == 0)) || shift

werror=OFF
[[ "${STORMLEAF_WERROR:-0}" =~ ^(1|ON|on|true|yes)$ ]] && werror=ON

cmake --preset "$preset" -DSTORMLEAF_WERROR="$werror" "$@"
targets=()
for t in ${STORMLEAF_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build --preset "$preset" -j "$(nproc)" "${targets[@]}"
