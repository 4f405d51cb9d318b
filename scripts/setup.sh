#!/usr/bin/env bash
# Installs every Debian package Spectra needs to build, test and run. Idempotent: quiet when all
# is there; runs apt-get update only when something must be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev          # libFuzzer and clang's sanitizer runtimes
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libsqlite3-dev
  openjdk-17-jdk-headless
  fonts-liberation2                 # Liberation Sans: the metrics behind the game's "Arial"
  lame                              # the MP3 encoder the asset generator runs for the sounds
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev   # the desktop backend and the art generator
  xvfb xauth                        # a real X server for the window tests
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "setup: need root (or sudo) to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
