#!/usr/bin/env bash
# Peak memory of a whole demo match with the Java VM: the release spectra command plays one
# seeded match offscreen at 1024x768 (the stored options of a fresh player) from the menu's quick
# play back to the menu; the peak resident size of the process and its children is printed.
#
#   bench/demo-memory.sh [path/to/spectra] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
spectra=${1:-build/release/spectra}
seed=${2:-1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy python3 - "$spectra" "$seed" <<'PY'
import resource, subprocess, sys, time
spectra, seed = sys.argv[1], sys.argv[2]
started = time.monotonic()
run = subprocess.run([spectra, "--offscreen", "--size", "1024x768", "--demo", "--seed", seed,
                      "--matches", "1", "--speed", "4"], capture_output=True, text=True)
elapsed = time.monotonic() - started
if run.returncode != 0:
    sys.exit(f"demo-memory: the demo failed ({run.returncode}):\n{run.stdout}{run.stderr}")
peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
print(run.stdout.strip())
print(f"demo-memory: a whole demo match with the JVM peaked at {peak:.0f} MB resident ({elapsed:.0f} s)")
PY
