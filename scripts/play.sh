#!/usr/bin/env bash
# Sets up and builds only what playing needs (no tests, no benchmarks: scripts/test.sh builds
# those) and starts the game in a window. Arguments go to `spectra` (for example --size 480x320,
# or --help). With --web (and an optional port, default 8080) it builds the web page instead and
# serves it on 127.0.0.1, printing its address.
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ ${1:-} == --web ]]; then
  ./scripts/setup.sh --play-web
  cmake --preset play >/dev/null
  cmake --build --preset play -j "$(nproc)"
  cmake --preset play-web >/dev/null
  cmake --build --preset play-web -j "$(nproc)"
  exec node tests/web/serve.mjs build/play-web/app/web "${2:-8080}"
fi
./scripts/setup.sh --play
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)"
exec ./build/play/spectra "$@"
