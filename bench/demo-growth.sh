#!/usr/bin/env bash
# Resident memory over a long unattended demo, as an attract mode left running overnight: the
# release spectra command plays MATCHES seeded matches offscreen at 1024x768 and --speed 64 (the
# stored options of a fresh player), and the game's resident size is sampled every EVERY matches,
# when the match's line appears. The growth after the first sample is what the game keeps per
# match; it should stay within a few MB.
#
#   bench/demo-growth.sh [path/to/spectra] [MATCHES] [EVERY] [SEED] [SIZE]
set -euo pipefail
cd "$(dirname "$0")/.."
spectra=${1:-build/release/spectra}
matches=${2:-1000}
every=${3:-50}
seed=${4:-1}
size=${5:-1024x768}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
XDG_DATA_HOME=$data SDL_AUDIODRIVER=dummy python3 - "$spectra" "$matches" "$every" "$seed" "$size" <<'PY'
import re, subprocess, sys, time
spectra, matches, every, seed, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], sys.argv[5]

def resident(pid):
    fields = {}
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            name, _, value = line.partition(":")
            if name in ("VmRSS", "RssAnon", "RssFile"):
                fields[name] = int(value.split()[0]) / 1024
    return fields

started = time.monotonic()
# The command execs java: its pid is the game's.
game = subprocess.Popen([spectra, "--offscreen", "--size", size, "--demo", "--seed", seed,
                         "--matches", str(matches), "--speed", "64"], stdout=subprocess.PIPE, text=True)
samples = []
for line in game.stdout:
    played = re.match(r"demo: match (\d+) played", line)
    if not played or int(played.group(1)) % every != 0:
        continue
    memory = resident(game.pid)
    samples.append((int(played.group(1)), memory["VmRSS"]))
    print(f"demo-growth: after {played.group(1):>5} matches {memory['VmRSS']:7.1f} MB resident "
          f"({memory['RssAnon']:.1f} MB anonymous, {memory['RssFile']:.1f} MB of files) at "
          f"{time.monotonic() - started:.0f} s", flush=True)
if game.wait() != 0:
    sys.exit(f"demo-growth: the demo failed ({game.returncode})")
if len(samples) >= 2:
    (first, low), (last, high) = samples[0], samples[-1]
    print(f"demo-growth: {high - low:+.1f} MB from match {first} to match {last} "
          f"({(high - low) * 1024 / (last - first):+.1f} KB a match)")
PY
