#!/usr/bin/env bash
# Usage: tools/test.sh [--sanitize|--tsan] [ctest options]
# Installs what is missing, builds and runs every test. --sanitize builds the
# asan preset (AddressSanitizer + UBSan, no benchmarks) into build/asan instead
# of release; --tsan builds the tsan preset (ThreadSanitizer) into build/tsan,
# with only the tests that run worker threads. Other options go to ctest
# (e.g. -R Prefs). STORMLEAF_WERROR=1 makes warnings errors.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=release
ctest_args=()
for arg in "$@"; do
  case "$arg" in
    --sanitize) preset=asan ;;
    --tsan) preset=tsan ;;
    -h | --help)
      sed -n '2,7s/^# \{0,1\}//p' "$0"
      exit 0
      ;;
    *) ctest_args+=("$arg") ;;
  esac
done

# Device tests open a window and an audio device; these need neither a display
# nor a sound card. Exported before the build too, since test discovery runs
# the test binaries.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
if [[ "$preset" == asan ]]; then
  export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
fi
if [[ "$preset" == tsan ]]; then
  export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}
  # Only what the thread tests need, not the apps.
  export STORMLEAF_TARGETS=${STORMLEAF_TARGETS:-thread_tests}
fi

bash tools/setup.sh
bash tools/build.sh "$preset"
ctest --test-dir "build/$preset" --output-on-failure -j "$(nproc)" "${ctest_args[@]}"
