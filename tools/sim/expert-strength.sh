#!/usr/bin/env bash
# The expert computer's strength: seeded simulator runs of the expert in the human seat against
# hard computers, at two players (the expert should win 65% of the matches or more) and at four
# (35% or more, against three), to 250 points, with the default options, with draw and play, with
# twister cards off and with house rules. One line per run: the expert's match wins and win rate
# with its 95% interval, and each run's --json summary kept in the output folder (for
# balance_report.py or `spectra-sim merge`).
#
#   tools/sim/expert-strength.sh [--matches N (default 10000)] [--jobs J (default every core)]
#                                [--build DIR (default build/release)] [--out DIR (default expert-strength)]
#                                [--house-rules LIST (default stacking,draw-to-play)]
#                                [--runs LIST (default plain,draw-and-play,twister-off,house-rules)]
#                                [--players LIST (default 2,4)]
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/../.."

matches=10000
jobs=$(nproc)
build=build/release
out=expert-strength
house=stacking,draw-to-play
only=plain,draw-and-play,twister-off,house-rules
counts=2,4
while (($#)); do
    case "$1" in
        --matches) matches=${2:?--matches needs a number}; shift ;;
        --jobs) jobs=${2:?--jobs needs a number}; shift ;;
        --build) build=${2:?--build needs a folder}; shift ;;
        --out) out=${2:?--out needs a folder}; shift ;;
        --house-rules) house=${2:?--house-rules needs a list}; shift ;;
        --runs) only=${2:?--runs needs a list}; shift ;;
        --players) counts=${2:?--players needs a list}; shift ;;
        *) echo "expert-strength: unknown argument $1" >&2; exit 2 ;;
    esac
    shift
done
sim=$build/tools/sim/spectra-sim
[[ -x $sim ]] || { echo "expert-strength: no simulator at $sim (build the release preset)" >&2; exit 2; }
mkdir -p "$out"

runs=(
    "plain|"
    "draw-and-play|--draw-mode play"
    "twister-off|--twister off"
    "house-rules|--house-rules $house"
)
printf '%-16s %-8s %8s %8s  %-24s %s\n' run players matches won "win rate [95%]" target
for players in ${counts//,/ }; do
    target=$([[ $players == 2 ]] && echo 65 || echo 35)
    for run in "${runs[@]}"; do
        name=${run%%|*}
        flags=${run#*|}
        [[ ,$only, == *,$name,* ]] || continue
        summary=$out/$name-$players.json
        # shellcheck disable=SC2086  # the flags are words
        "$sim" --json --no-progress --jobs "$jobs" --matches "$matches" --players "$players" \
            --human expert --complexity hard $flags >"$summary"
        python3 - "$summary" "$name" "$players" "$target" <<'EOF'
import json, sys
summary, name, players, target = sys.argv[1:]
with open(summary, encoding="utf-8") as f:
    expert = next(s for s in json.load(f)["seats"] if s["seat"] == 0)
rate = f'{100 * expert["win_rate"]:.1f}% [{100 * expert["win_rate_low"]:.1f}, {100 * expert["win_rate_high"]:.1f}]'
print(f'{name:<16} {players:<8} {expert["matches"]:>8} {expert["match_wins"]:>8}  {rate:<24} {target}%')
EOF
    done
done
