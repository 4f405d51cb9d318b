#!/usr/bin/env bash
# Sets up, builds the release build and starts the game in a window. Arguments go to `spectra`
# (for example --size 480x320, or --help).
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
exec ./build/release/spectra "$@"
