#!/usr/bin/env bash
# Installs every Debian package Spectra needs to build, test and run. Idempotent: quiet when all
# is there; runs apt-get update only when something must be installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  dpkg-dev file                     # dpkg-shlibdeps and file: the Debian package's library dependencies
  clang libclang-rt-14-dev          # libFuzzer and clang's sanitizer runtimes
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libsqlite3-dev
  openjdk-17-jdk-headless
  fonts-liberation2                 # Liberation Sans: the metrics behind the game's "Arial"
  lame                              # the MP3 encoder the asset generator runs for the sounds
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev   # the desktop backend and the art generator
  xvfb xauth libxtst-dev            # a real X server for the window tests, and real clicks in it
  locales                           # a decimal-comma locale for the locale-independence tests
  python3 python3-matplotlib        # the simulator's balance report draws its charts with matplotlib
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$p")
done
have_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
[[ ${#missing[@]} -eq 0 ]] && have_comma_locale && exit 0

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; return; fi
  command -v sudo >/dev/null || { echo "setup: need root (or sudo) for: $*" >&2; exit 1; }
  sudo "$@"
}
export DEBIAN_FRONTEND=noninteractive
if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  as_root apt-get update -qq
  as_root apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if ! have_comma_locale; then
  echo "setup: generating the de_DE.UTF-8 locale"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
