#!/usr/bin/env bash
# Usage: tools/play.sh [game options]
# Installs what is missing, builds release and starts the desktop game with the
# given options. With no display it runs under a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup.sh
# A player needs the two programs, not the test suites.
STORMLEAF_TARGETS="stormleaf stormleaf-sim" bash tools/build.sh release

game=build/release/stormleaf
sim=build/release/stormleaf-sim

if [[ ! -x "$game" ]]; then
  echo "play: the desktop game ($game) is not built yet; showing the Menu scene from the headless runner instead."
  (($# == 0)) || echo "play: options '$*' are for the desktop game and are not passed to the runner."
  printf 'scene Menu\ndump\n' | "$sim" --script -
  exit
fi

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "play: no display found; running the game on a virtual X server (xvfb-run), with no sound."
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
  exec xvfb-run -a -s "-screen 0 1280x768x24" "$game" "$@"
fi
exec "$game" "$@"
