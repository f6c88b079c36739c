#!/usr/bin/env bash
# Usage: tools/replay_battles.sh [COUNT] [OUT_DIR]
# Records COUNT (default 30) autoplay battles over different levels, arena
# ranks and seeds with the headless runner, plays every replay back, and
# reports each file's size and whether it matched. Exits 1 if any did not.
set -euo pipefail
cd "$(dirname "$0")/.."
count=${1:-30}
out=${2:-/tmp/stormleaf-replays}
STORMLEAF_TARGETS=stormleaf-sim bash tools/build.sh release >/dev/null
sim=build/release/stormleaf-sim
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
rm -rf "$out"
mkdir -p "$out"

strong=""
for key in R_HELMET_LEVELS R_ARMOR_LEVELS R_RING_LEVELS R_NECK_LEVELS R_PLAYER_LEVELS; do
  strong+="prefs set $key 30"$'\n'
done

failed=0
total=0
for ((i = 0; i < count; ++i)); do
  seed=$((1000 + i * 7))
  case $((i % 3)) in
    0) setup="static LevelController.this_Level $((1 + i % 10))" ;;
    1) setup="${strong}static LevelController.this_Level $((1 + i % 10))" ;;
    2) setup="static Arena_Controller.is_Boss_Or_Monter_Level 1"$'\n'"static Arena_Controller.set_Do_Kho_Game $((i % 4))" ;;
  esac
  dir="$out/battle-$i"
  mkdir -p "$dir"
  printf 'scene Menu\nrun 0.5\n%s\nscene Play\nautoplay on\nrun 30\nkey tap ESCAPE\nrun 1\nkey tap ESCAPE\nrun 60\n' \
    "$setup" >"$dir/script.sim"
  "$sim" --script "$dir/script.sim" --seed "$seed" --replays "$dir" >/dev/null
  file=$(ls "$dir"/battle-*.replay)
  size=$(stat -c %s "$file")
  total=$((total + size))
  if result=$("$sim" --replay "$file" 2>&1); then
    echo "$i seed $seed: $size bytes: $result"
  else
    echo "$i seed $seed: $size bytes: $result"
    failed=$((failed + 1))
  fi
done
echo "$count battles, $((total / count)) bytes a replay on average, $failed mismatched"
[ "$failed" -eq 0 ]
