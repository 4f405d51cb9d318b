#!/usr/bin/env bash
# The match server under load on loopback, bounded in time: builds the release server and load
# generator, starts one server, plays ROOMS rooms of two bots at once for SECONDS seconds
# (defaults: 1000 and 60), and prints moves a second, the latency from a move to its report, the
# server's memory per room and the refusals and desyncs (none, or the run fails).
# Usage: scripts/load.sh [ROOMS] [SECONDS] [PACE_MS]   (PACE_MS: each bot's pause before a move)
set -euo pipefail
cd "$(dirname "$0")/.."
rooms=${1:-1000}
seconds=${2:-60}
pace=${3:-0}

cmake --preset release >/dev/null
cmake --build --preset release -j "${SPECTRA_JOBS:-4}" --target spectra-server spectra-load >/dev/null

# Two sockets a room, and the load generator's own: past the usual limit of 1024 descriptors.
ulimit -n "$(( rooms * 4 + 256 ))" 2>/dev/null || ulimit -n "$(ulimit -Hn)"
out=$(mktemp)
# The bots move as fast as the server answers them: the rate limit is for people, not for this.
build/release/tools/server/spectra-server --port 0 --rate 10000 >"$out" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do [[ -s $out ]] && break; sleep 0.05; done
address=$(head -1 "$out")
build/release/tools/load/spectra-load --server "$address" --rooms "$rooms" --seconds "$seconds" --pace "$pace" \
  --server-pid "$server"
