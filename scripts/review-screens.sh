#!/usr/bin/env bash
# Pictures of the real screens for review, in the smallest and largest family and the two between:
# `spectra --offscreen --screen NAME` opens each as a player would and pictures it once settled.
# They land in build/<preset>/review/ (the assets folder holds only what the generator writes).
# Usage: scripts/review-screens.sh [PRESET]   (default: release; the preset must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
out=build/$preset/review
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
mkdir -p "$out"
for size in 480x320 960x640 1024x768 2048x1536; do
  for screen in menu credits options comfort house-rules stats tips table pause-menu colour-choice score-board; do
    # A fresh store for each: the same stored options, and so the same picture, every time.
    rm -rf "$data/spectra"
    XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy "build/$preset/spectra" --offscreen --size "$size" \
      --screen "$screen" --screenshot "$out/${screen}_$size.png" 2>/dev/null
  done
done
echo "review-screens: $(ls "$out" | wc -l) pictures in $out"
