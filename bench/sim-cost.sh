#!/usr/bin/env bash
# The simulator's cost per turn on fixed seeded runs, held against the compact program that plays the
# same rules on small integers (bench/compact/). Instructions are counted by callgrind, which does
# not swing with the machine's load: a run of N matches less a run of one match (start-up, the data
# check and the settings store), divided by the turns between the two. Times are per turn on one
# core, the simulator and the compact program taking turns (A B A B ...) so that both see the same
# noise; each figure is the median of the runs.
#
#   bench/sim-cost.sh [build folder, default build/release] [--runs K (default 5)] [--no-time]
#
# Needs valgrind; timing needs taskset. The simulator plays on one worker (--jobs 1): valgrind
# follows only the process it started, and one core is what is timed.
set -euo pipefail
shopt -s inherit_errexit  # a program that fails inside $(...) stops the script
cd "$(dirname "$0")/.."

build=build/release
timing=1
runs=5
while (($#)); do
    case "$1" in
        --no-time) timing=0 ;;
        --runs) runs=${2:?--runs needs a number}; shift ;;
        *) build=$1 ;;
    esac
    shift
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "sim-cost: --runs needs a whole number from 1: $runs" >&2; exit 2; }
sim=$build/tools/sim/spectra-sim
compact=$build/bench/spectra-compact
for program in "$sim" "$compact"; do
    [[ -x $program ]] || { echo "sim-cost: no program at $program (build the release preset)" >&2; exit 2; }
done
command -v valgrind >/dev/null || { echo "sim-cost: valgrind is needed" >&2; exit 2; }
core=$(taskset -pc $$ 2>/dev/null | sed -E 's/.*: *([0-9]+).*/\1/' || echo 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The first figure of a field: the run's own totals come before any per-combination ones.
field() { sed -nE "s/.*\"$1\": ([0-9.]+).*/\1/p" "$2" | head -n 1; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "-" || b == "-" || b == 0) print "-"; else printf "%.1fx", a / b }'; }

# The instructions and turns of one run of a program with its flags, into $instructions and $turns.
count() {
    valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$@" >"$work/cg.json" 2>"$work/cg.err" ||
        { cat "$work/cg.err" >&2; exit 1; }
    instructions=$(sed -nE 's/^(summary|totals): ([0-9]+)/\2/p' "$work/cg.out" | head -n 1)
    turns=$(field turns "$work/cg.json")
    [[ -n $instructions && -n $turns ]] || { echo "sim-cost: no count from $*" >&2; exit 1; }
}

# Instructions per turn past start-up: N matches less one. The N matches' summary stays in $2.
perTurn() {
    local program=$1 summary=$2 matches=$4
    shift 4
    count "$program" --matches "$matches" "$@"
    local whole=$instructions wholeTurns=$turns
    cp "$work/cg.json" "$summary"
    count "$program" --matches 1 "$@"
    awk -v i="$whole" -v j="$instructions" -v t="$wholeTurns" -v u="$turns" 'BEGIN { printf "%.0f", (i - j) / (t - u) }'
}

simNs() {  # the simulator's own time of its matches, over the turns its summary reports
    taskset -c "$core" "$sim" "$@" --jobs 1 --json --no-progress >"$work/sim.json" 2>"$work/t.err"
    local seconds
    seconds=$(sed -nE 's/.* matches in ([0-9.]+) s on 1 worker.*/\1/p' "$work/t.err")
    awk -v s="$seconds" -v t="$(field turns "$work/sim.json")" 'BEGIN { printf "%.1f", s * 1e9 / t }'
}

compactNs() {
    taskset -c "$core" "$compact" "$@" >"$work/compact.json"
    field ns_per_turn "$work/compact.json"
}

# The yardstick is fair only while both play the same game: their matches' shape, side by side.
shape() {
    awk -v m="$(field matches "$1")" -v r="$(field rounds "$1")" -v t="$(field turns "$1")" \
        'BEGIN { printf "%.2f rounds a match, %.1f turns a round", r / m, t / r }'
}

# name | matches counted | the simulator's flags | the compact program's flags, or "-" where it has
# no such game (it plays the default options only)
plays=(
    "4 players|200|--seed 1|--seed 1"
    "2 players|200|--seed 1 --players 2|--seed 1 --players 2"
    "all options|576|--seed 1 --all-options|-"
)
# A timed run plays ten times the matches counted, the compact program twenty times that again, so
# that each lasts long enough to time.
printf '%-12s %-7s %12s %9s %7s %10s %9s %7s\n' run checks "sim instr" compact ratio "sim ns" compact ratio
for play in "${plays[@]}"; do
    IFS='|' read -r name matches simFlags compactFlags <<<"$play"
    read -r -a simArgs <<<"$simFlags"
    compactInstr=-
    compactArgs=()
    if [[ $compactFlags != - ]]; then
        read -r -a compactArgs <<<"$compactFlags"
        compactInstr=$(perTurn "$compact" "$work/compact.json" --matches "$matches" "${compactArgs[@]}")
    fi
    for checks in on off; do
        extra=()
        [[ $checks == off ]] && extra=(--no-checks)
        simInstr=$(perTurn "$sim" "$work/sim.json" --matches "$matches" "${simArgs[@]}" "${extra[@]}" --jobs 1 --json --no-progress)

        simTime=- compactTime=-
        if [[ $timing == 1 ]]; then
            simSamples=() compactSamples=()
            for ((run = 0; run < runs; ++run)); do
                sample=$(simNs --matches $((matches * 10)) "${simArgs[@]}" "${extra[@]}")
                simSamples+=("$sample")
                if [[ $compactFlags != - ]]; then
                    sample=$(compactNs --matches $((matches * 200)) "${compactArgs[@]}")
                    compactSamples+=("$sample")
                fi
            done
            simTime=$(printf '%s\n' "${simSamples[@]}" | median)
            ((${#compactSamples[@]})) && compactTime=$(printf '%s\n' "${compactSamples[@]}" | median)
        fi
        printf '%-12s %-7s %12s %9s %7s %10s %9s %7s\n' "$name" "$checks" "$simInstr" "$compactInstr" \
            "$(ratio "$simInstr" "$compactInstr")" "$simTime" "$compactTime" "$(ratio "$simTime" "$compactTime")"
    done
    if [[ $compactFlags != - ]]; then
        printf '  same game: the simulator %s; the compact program %s\n' "$(shape "$work/sim.json")" \
            "$(shape "$work/compact.json")"
    fi
done
