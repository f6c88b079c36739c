#!/usr/bin/env bash
# Usage: tools/balance.sh [--seeds N] [--strategy NAME|all] [--hours H] [--reels N]
#                         [--attempts N] [--levels N] [--jobs N] [--out DIR]
# The bot plays the campaign (levels 1 to 90, or to --levels) once per seed 1..N
# (default 8) with each strategy asked for (campaign, reels, grind, generous, or all
# four; default campaign) until the last level is won or --hours of play (default 40)
# are counted; then every arena fight (38 bosses x ranks B, A, S, SS) with the progress
# after levels 30, 60 and 90 of the first strategy whose campaigns got there. Writes the
# CSVs and report.html, with the plots and findings, into DIR (default build/balance).
# --jobs (default: the number of cores) games play at once, on threads of one process
# per strategy. --reels: reels watched after each loss by the reels strategy (default 20).
# --attempts: a level is given up after that many battles and the next is played.
# --stall-hours: a campaign stops once it cleared no new level in that much play (default 6).
set -euo pipefail
cd "$(dirname "$0")/.."

seeds=8
out=build/balance
jobs=$(nproc)
levels=90
hours=40
reels=20
stall=6
strategies=(campaign)
attempts=()
usage() { sed -n '2,13s/^# \{0,1\}//p' "$0"; }
whole() { [[ "$2" =~ ^[1-9][0-9]{0,3}$ ]] || { echo "balance: $1 wants a whole number from 1, not '$2'" >&2; exit 2; }; }
while (($#)); do
  case "$1" in
    --seeds | --out | --jobs | --levels | --strategy | --hours | --reels | --attempts | --stall-hours)
      (($# >= 2)) || { echo "balance: $1 wants a value" >&2; exit 2; }
      case "$1" in
        --seeds) whole "$1" "$2"; seeds=$2 ;;
        --jobs) whole "$1" "$2"; jobs=$2 ;;
        --attempts) whole "$1" "$2"; attempts=(--attempts "$2") ;;
        --levels) whole "$1" "$2"; ((10#$2 <= 90)) || { echo "balance: --levels goes up to 90" >&2; exit 2; }; levels=$2 ;;
        --hours) [[ "$2" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "balance: --hours wants a number, not '$2'" >&2; exit 2; }; hours=$2 ;;
        --stall-hours) [[ "$2" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "balance: --stall-hours wants a number, not '$2'" >&2; exit 2; }; stall=$2 ;;
        --reels) [[ "$2" =~ ^[0-9]{1,4}$ ]] || { echo "balance: --reels wants a whole number, not '$2'" >&2; exit 2; }; reels=$2 ;;
        --strategy)
          case "$2" in
            all) strategies=(campaign reels grind generous) ;;
            campaign | reels | grind | generous) strategies=("$2") ;;
            *) echo "balance: unknown strategy '$2' (campaign, reels, grind, generous or all)" >&2; exit 2 ;;
          esac ;;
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
at=$(IFS=,; echo "${points[*]:-}")
stalls=()
[[ "$stall" =~ ^0*(\.0*)?$ ]] || stalls=(--stall-hours "$stall")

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
exe=$PWD/build/release/stormleaf-balance

rm -rf -- "$out"
mkdir -p -- "$out/stores"
out=$(cd -- "$out" && pwd)
# The sweep takes its snapshot folders as a list, as in PATH.
[[ "$out" != *:* ]] || { echo "balance: the --out folder's path may not hold a ':'" >&2; exit 2; }

# Every strategy's campaigns at once, the cores shared out between them.
per=$(((jobs + ${#strategies[@]} - 1) / ${#strategies[@]}))
start=$(date +%s%N)
pids=()
for s in "${strategies[@]}"; do
  snap=()
  [[ -n "$at" ]] && snap=(--snapshots "$out/stores/$s" --snapshot-at "$at")
  "$exe" campaign --seeds "1-$seeds" --jobs "$per" --strategy "$s" --levels "$levels" \
    --hours "$hours" "${stalls[@]}" --reels "$reels" "${attempts[@]}" "${snap[@]}" --out "$out/campaign-$s.csv" \
    2> >(sed -u "s/^/$s: /" >&2) &
  pids+=($!)
done
for p in "${pids[@]}"; do wait "$p" || { echo "balance: a campaign failed" >&2; exit 1; }; done
campaigns_done=$(date +%s%N)

{
  head -n 1 "$out/campaign-${strategies[0]}.csv"
  for s in "${strategies[@]}"; do tail -n +2 "$out/campaign-$s.csv"; done
} >"$out/campaign.csv"

# Each level's fights on the first strategy (in the order asked) whose campaigns got past it.
if [[ -n "$at" ]]; then
  from=$(IFS=:; echo "${strategies[*]/#/$out/stores/}")
  "$exe" sweep --snapshots "$from" --seeds "1-$seeds" --snapshot-at "$at" \
    --jobs "$jobs" --out "$out/arena.csv"
else
  echo "balance: no arena fights: --levels $levels stops before level 30, the first whose progress fights" >&2
fi
arena_done=$(date +%s%N)

campaign_s=$(((campaigns_done - start) / 1000000000))
arena_s=$(((arena_done - campaigns_done) / 1000000000))
printf 'seeds %d\njobs %d\ncampaign_seconds %d\narena_seconds %d\nstrategies %s\nhours %s\nreels %s\nstall_hours %s\nlevels %d\npoints %s\n' \
  "$seeds" "$jobs" "$campaign_s" "$arena_s" "${strategies[*]}" "$hours" "$reels" "$stall" \
  "$levels" "${points[*]:-}" >"$out/timing.txt"
"$py" tools/balance_report.py "$out"
fights=0
[[ -f "$out/arena.csv" ]] && fights=$(($(wc -l <"$out/arena.csv") - 1))
printf 'balance: %d campaigns x %d strategies in %d s, %d arena fights in %d s (%d jobs); report: %s\n' \
  "$seeds" "${#strategies[@]}" "$campaign_s" "$fights" "$arena_s" "$jobs" \
  "$out/report.html" >&2
