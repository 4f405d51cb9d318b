#!/usr/bin/env bash
# Checks the layering, sets up, builds and runs every check: the sanitized debug build with all
# tests, the release build with the benchmarks compiled and its Debian package judged by lintian,
# the web page with its browser tests, and a short bounded fuzzing run. Fails on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

# First, as it takes a second: a wrong include should not wait for two builds.
./scripts/check-layers.sh
./scripts/setup.sh
jobs=$(nproc)

cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs"
ctest --preset debug -j "$jobs"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
# The package to ship, as Debian would judge it: no error and no warning.
rm -f build/release/spectra_*.deb
cpack --preset release >/dev/null
lintian --fail-on error,warning build/release/spectra_*.deb

# The web page and the simulator for node, on the assets the release build generated; then the
# page in headless Chromium and the node simulator against the native one.
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
node --test tests/web/

./scripts/fuzz.sh "${SPECTRA_FUZZ_SECONDS:-60}"
echo "all checks passed"
