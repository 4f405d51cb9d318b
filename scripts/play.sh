#!/usr/bin/env bash
# Sets up, builds the release build and starts the game in a window. Arguments go to `spectra`
# (for example --size 480x320, or --help). With --web (and an optional port, default 8080) it
# builds the web page as well and serves it on 127.0.0.1, printing its address.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [[ ${1:-} == --web ]]; then
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$(nproc)"
  exec node tests/web/serve.mjs build/web/app/web "${2:-8080}"
fi
exec ./build/release/spectra "$@"
