#!/usr/bin/env bash
# The simulator's cost per turn on fixed seeded runs: instructions counted by callgrind over the
# matches alone (start-up and the settings store left out), which do not swing with the machine's
# load, and microseconds, the median of five runs pinned to one core.
#
#   bench/sim-cost.sh [path/to/spectra-sim] [--no-time]
#
# Needs valgrind; timing needs taskset. The hardware counter is not readable on every machine,
# so instructions are counted by simulation.
set -euo pipefail
cd "$(dirname "$0")/.."

sim=build/release/tools/sim/spectra-sim
timing=1
for arg in "$@"; do
    case "$arg" in
        --no-time) timing=0 ;;
        *) sim=$arg ;;
    esac
done
[[ -x "$sim" ]] || { echo "sim-cost: no simulator at $sim (build the release preset)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "sim-cost: valgrind is needed" >&2; exit 2; }
core=$(taskset -pc $$ 2>/dev/null | sed -E 's/.*: *([0-9]+).*/\1/' || echo 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

field() { sed -nE "s/.*\"$1\": ([0-9.]+).*/\1/p" "$2" | head -n 1; }

# name, then the simulator's flags
runs=(
    "4 players|--matches 200 --seed 1"
    "2 players|--matches 200 --seed 1 --players 2"
    "all options|--matches 576 --seed 1 --all-options"
)

printf '%-13s %-9s %14s %12s\n' "run" "checks" "instr/turn" "us/turn"
for run in "${runs[@]}"; do
    name=${run%%|*}
    read -r -a flags <<<"${run#*|}"
    for checks in on off; do
        extra=()
        [[ $checks == off ]] && extra=(--no-checks)
        valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" \
            --toggle-collect='sim::HeadlessTable::playMatch*' \
            "$sim" "${flags[@]}" "${extra[@]}" --json --no-progress >"$work/cg.json" 2>"$work/cg.err"
        turns=$(field turns "$work/cg.json")
        instructions=$(sed -nE 's/^summary: ([0-9]+)/\1/p' "$work/cg.out")
        perturn=$(awk -v i="$instructions" -v t="$turns" 'BEGIN { printf "%.0f", i / t }')

        us="-"
        if [[ $timing == 1 ]]; then
            samples=()
            for _ in 1 2 3 4 5; do
                # Ten times the matches, so that a run lasts long enough to time.
                timed=("${flags[@]}")
                timed[1]=$((timed[1] * 10))
                taskset -c "$core" "$sim" "${timed[@]}" "${extra[@]}" --json --no-progress >"$work/t.json"
                samples+=("$(field us_per_turn "$work/t.json")")
            done
            us=$(printf '%s\n' "${samples[@]}" | sort -g | sed -n 3p)
        fi
        printf '%-13s %-9s %14s %12s\n' "$name" "$checks" "$perturn" "$us"
    done
done
