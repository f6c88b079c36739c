#!/usr/bin/env bash
# Usage: tools/balance.sh [--seeds N] [--out DIR] [--jobs N] [--levels N]
# The bot plays the whole campaign (levels 1 to 90, or to --levels) once per seed
# 1..N (default 8), then every arena fight (38 bosses x ranks B, A, S, SS) with the
# progress each campaign had after levels 30, 60 and 90; writes the CSVs and
# report.html with the plots and findings into DIR (default build/balance).
# --jobs (default: the number of cores) headless processes run at once.
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=8
out=build/balance
jobs=$(nproc)
levels=90
usage() { sed -n '2,7s/^# \{0,1\}//p' "$0"; }
whole() { [[ "$2" =~ ^[1-9][0-9]{0,3}$ ]] || { echo "balance: $1 wants a whole number from 1, not '$2'" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    --seeds | --out | --jobs | --levels)
      (($# >= 2)) || { echo "balance: $1 wants a value" >&2; exit 2; }
      case "$1" in
        --seeds) whole "$1" "$2"; seeds=$2 ;;
        --jobs) whole "$1" "$2"; jobs=$2 ;;
        --levels) whole "$1" "$2"; ((10#$2 <= 90)) || { echo "balance: --levels goes up to 90" >&2; exit 2; }; levels=$2 ;;
        --out) out=$2 ;;
      esac
      shift 2
      ;;
    -h | --help) usage; exit 0 ;;
    *) echo "balance: unknown option '$1'" >&2; usage >&2; exit 2 ;;
  esac
done
points=()
for p in 30 60 90; do if ((p <= levels)); then points+=("$p"); fi; done

# The report's plots; CI does not need them, so only this tool installs them. Debian's
# own python is the one that sees Debian's matplotlib, whatever else is on the PATH.
py=python3
[[ -x /usr/bin/python3 ]] && py=/usr/bin/python3
if ! "$py" -c 'import matplotlib' 2>/dev/null; then
  echo "balance: installing python3-matplotlib" >&2
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >&2
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends python3-matplotlib </dev/null >&2
fi

STORMLEAF_TARGETS=stormleaf-balance bash tools/build.sh release >/dev/null
export BALANCE_EXE=$PWD/build/release/stormleaf-balance
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

rm -rf -- "$out"
mkdir -p -- "$out/campaign" "$out/stores" "$out/arena"
out=$(cd -- "$out" && pwd)
export BALANCE_OUT=$out BALANCE_LEVELS=$levels

# A bar on stderr while the jobs run: done / total, from what the jobs have written.
bar() {
  local label=$1 done=$2 total=$3 width=40
  local fill=$((done * width / total))
  printf '\r%-10s [%s%s] %d/%d' "$label" "$(printf '%*s' "$fill" '' | tr ' ' '#')" \
    "$(printf '%*s' $((width - fill)) '' | tr ' ' '.')" "$done" "$total" >&2
}
watch_jobs() {  # PID LABEL TOTAL COUNT-COMMAND
  local pid=$1 label=$2 total=$3 count=$4
  while kill -0 "$pid" 2>/dev/null; do
    bar "$label" "$($count)" "$total"
    sleep 0.5
  done
  bar "$label" "$($count)" "$total"
  echo >&2
}
# Levels finished over all campaigns: the level of each campaign's last line.
levels_done() {
  local n=0 f last
  for f in "$out"/campaign/seed-*.csv; do
    [[ -s "$f" ]] || continue
    last=$(tail -n 1 "$f" | cut -d, -f1)
    [[ "$last" =~ ^[0-9]+$ ]] && n=$((n + last))
  done
  echo "$n"
}
fights_done() { find "$out/arena" -name '*.csv' -size +0 | wc -l; }

campaign() {
  "$BALANCE_EXE" campaign --seed "$1" --levels "$BALANCE_LEVELS" --snapshots "$BALANCE_OUT/stores/seed-$1" \
    --out "$BALANCE_OUT/campaign/seed-$1.csv"
}
fight() {  # SEED POINT BOSS RANK
  local f="$BALANCE_OUT/arena/$1-$2-$3-$4.csv"
  "$BALANCE_EXE" arena --store "$BALANCE_OUT/stores/seed-$1/after-$2.store" --seed "$1" \
    --point "$2" --boss "$3" --rank "$4" --header >"$f.part" && mv "$f.part" "$f"
}
export -f campaign fight

start=$(date +%s%N)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'campaign {}' &
watch_jobs $! campaigns $((seeds * levels)) levels_done
wait $! || { echo "balance: a campaign failed" >&2; exit 1; }
campaigns_done=$(date +%s%N)

for ((s = 1; s <= seeds; ++s)); do
  for p in "${points[@]}"; do
    for ((b = 0; b < 38; ++b)); do
      for r in 1 2 3 4; do echo "$s $p $b $r"; done
    done
  done
done >"$out/arena-jobs.txt"
if [[ -s "$out/arena-jobs.txt" ]]; then
  xargs -P "$jobs" -L 1 bash -c 'fight "$@"' _ <"$out/arena-jobs.txt" &
  watch_jobs $! arena "$(wc -l <"$out/arena-jobs.txt")" fights_done
  wait $! || { echo "balance: an arena fight failed" >&2; exit 1; }
fi
arena_done=$(date +%s%N)

# One file each, the seed first in every campaign line.
{
  echo "seed,$(head -n 1 "$out/campaign/seed-1.csv")"
  for ((s = 1; s <= seeds; ++s)); do tail -n +2 "$out/campaign/seed-$s.csv" | sed "s/^/$s,/"; done
} >"$out/campaign.csv"
shopt -s nullglob
fights=("$out"/arena/*.csv)
{
  ((${#fights[@]} == 0)) || head -n 1 "${fights[0]}"
  for f in "${fights[@]}"; do tail -n +2 "$f"; done
} >"$out/arena.csv"

campaign_s=$(((campaigns_done - start) / 1000000000))
arena_s=$(((arena_done - campaigns_done) / 1000000000))
printf 'seeds %d\njobs %d\ncampaign_seconds %d\narena_seconds %d\n' "$seeds" "$jobs" \
  "$campaign_s" "$arena_s" >"$out/timing.txt"
"$py" tools/balance_report.py "$out"
printf 'balance: %d campaigns in %d s, %d arena fights in %d s (%d jobs); report: %s\n' \
  "$seeds" "$campaign_s" "$(wc -l <"$out/arena-jobs.txt")" "$arena_s" "$jobs" \
  "$out/report.html" >&2
