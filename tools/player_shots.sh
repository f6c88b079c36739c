#!/usr/bin/env bash
# Usage: tools/player_shots.sh OUT_DIR
# Plays level 1 in the desktop game under Xvfb, drives the player with keys sent
# by xdotool (walk, a four-hit combo, dash, skill 1) and saves a screenshot of
# each, the last one a moment later to show the skill's cooldown fill.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:?usage: tools/player_shots.sh OUT_DIR}
mkdir -p "$out"
work=$(mktemp -d)
display=:$((90 + RANDOM % 100))

cat >"$work/play.txt" <<'SCRIPT'
scene Menu
run 0.5
static LevelController.this_Level 1
scene Play
run 40
SCRIPT

Xvfb "$display" -screen 0 1280x768x24 >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
  [[ -n "$game" ]] && kill "$game" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
SDL_AUDIODRIVER=dummy ./build/release/stormleaf --data-dir "$work" --script "$work/play.txt" \
  --seed 3 >"$work/game.log" 2>&1 &
game=$!
sleep 6  # the menu, the load and the opening banner
shot() { import -window root "$out/$1.png"; }

shot 0_start
xdotool keydown d
sleep 0.5
shot 1_walk
sleep 0.3
xdotool keyup d
sleep 0.3
for i in 1 2 3 4; do
  xdotool key o
  sleep 0.12
  [[ $i == 2 ]] && shot 2_combo_step_2
done
shot 3_combo_step_4
sleep 1
xdotool key space
sleep 0.1
shot 4_dash
sleep 1
xdotool key h
sleep 0.25
shot 5_skill
sleep 1.5
shot 6_skill_cooldown
echo "screenshots in $out"
