#!/usr/bin/env bash
# The simulator in node against the native one, per turn: the same seeded run of each, taking turns
# (A B A B ...) on one core so that both see the same noise. A run's time is the one it reports for
# its matches, so that node's start-up (compiling the WebAssembly) is not counted; each figure is
# the median of the runs. Both summaries must be the same bytes, or the comparison means nothing.
#
#   bench/node-cost.sh [--runs K (default 5)] [--matches N (default 100000)] [simulator flags...]
#
# Needs the release and web builds (build/release, build/web), node and taskset.
set -euo pipefail
shopt -s inherit_errexit
cd "$(dirname "$0")/.."

runs=5
matches=100000
flags=()
while (($#)); do
    case "$1" in
        --runs) runs=${2:?--runs needs a number}; shift ;;
        --matches) matches=${2:?--matches needs a number}; shift ;;
        *) flags+=("$1") ;;
    esac
    shift
done
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "node-cost: --runs needs a whole number from 1: $runs" >&2; exit 2; }
native=build/release/tools/sim/spectra-sim
web=build/web/tools/sim/spectra-sim.js
[[ -x $native ]] || { echo "node-cost: no program at $native (build the release preset)" >&2; exit 2; }
[[ -f $web ]] || { echo "node-cost: no program at $web (build the web preset)" >&2; exit 2; }
core=$(taskset -pc $$ 2>/dev/null | sed -E 's/.*: *([0-9]+).*/\1/' || echo 0)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Nanoseconds per turn of one run: its own time of its matches over the turns its summary reports.
perTurn() {
    local name=$1
    shift
    taskset -c "$core" "$@" --matches "$matches" "${flags[@]}" --json --no-progress >"$work/$name.json" 2>"$work/$name.err"
    local seconds turns
    seconds=$(sed -nE 's/.* matches in ([0-9.]+) s on 1 worker.*/\1/p' "$work/$name.err")
    turns=$(sed -nE 's/.*"turns": ([0-9]+).*/\1/p' "$work/$name.json" | head -n 1)
    [[ -n $seconds && -n $turns ]] || { cat "$work/$name.err" >&2; exit 1; }
    awk -v s="$seconds" -v t="$turns" 'BEGIN { printf "%.1f", s * 1e9 / t }'
}

nativeSamples=() nodeSamples=()
for ((run = 0; run < runs; ++run)); do
    nativeSamples+=("$(perTurn native "$native" --jobs 1)")
    nodeSamples+=("$(perTurn node node "$web")")
    cmp -s "$work/native.json" "$work/node.json" || { echo "node-cost: the two summaries differ" >&2; exit 1; }
done
nativeNs=$(printf '%s\n' "${nativeSamples[@]}" | median)
nodeNs=$(printf '%s\n' "${nodeSamples[@]}" | median)
printf 'native %s ns a turn, node %s ns a turn: %s\n' "$nativeNs" "$nodeNs" \
    "$(awk -v a="$nodeNs" -v b="$nativeNs" 'BEGIN { printf "%.2fx", a / b }')"
