#!/usr/bin/env bash
# The long monkey soak on the sanitized debug build: SEEDS seeds of MINUTES game minutes each
# (default 200 x 30, which is 100 simulated hours), every seed's figures and a total at the end.
# Usage: scripts/monkey-soak.sh [SEEDS] [MINUTES]
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-200}
minutes=${2:-30}
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$(nproc)" --target test_soak
log=$(mktemp)
status=0
SPECTRA_MONKEY_SEEDS=$seeds SPECTRA_MONKEY_MINUTES=$minutes build/debug/tests/soak/test_soak >"$log" 2>&1 || status=$?
grep -E '^monkey|FAILED|Failure' "$log" || true
awk -v minutes="$minutes" '/^monkey seed/ { n++; touches += $7; moves += $9; matches += $(NF-2) }
  END { printf "monkey: %d seeds, %.1f simulated hours, %d touches, %d real moves, %d matches finished\n",
        n, n * minutes / 60, touches, moves, matches }' "$log"
rm -f "$log"
exit "$status"
