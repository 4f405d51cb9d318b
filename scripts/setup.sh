#!/usr/bin/env bash
# Installs the Debian packages Spectra needs. With no argument: everything to build, test and run
# it, and the browser tests' one npm package. With --play: only what building and playing the
# game needs; --play-web adds what the web page needs to be built and served. Idempotent: quiet
# when all is there; runs apt-get update only when something must be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-test}
case $mode in
  test | --play | --play-web) ;;
  *) echo "usage: scripts/setup.sh [--play | --play-web]" >&2; exit 2 ;;
esac

packages=(
  build-essential cmake ninja-build pkg-config
  libpugixml-dev libsqlite3-dev
  openjdk-17-jdk-headless
  fonts-liberation2                 # Liberation Sans: the metrics behind the game's "Arial"
  lame                              # the MP3 encoder the asset generator runs for the sounds
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev   # the desktop backend and the art generator
  libboost-dev                      # Boost.Asio and Boost.Beast (header-only): the match server and its bot
)
if [[ $mode != --play ]]; then
  packages+=(emscripten)            # the web page: the game compiled to WebAssembly (3.1.6)
  # node serves the page and runs the browser tests: Debian's, unless a node is already there.
  command -v node >/dev/null || packages+=(nodejs)
fi
if [[ $mode == test ]]; then
  packages+=(
    git
    dpkg-dev file                   # dpkg-shlibdeps and file: the Debian package's library dependencies
    lintian                         # judges the Debian package
    clang libclang-rt-14-dev        # libFuzzer and clang's sanitizer runtimes
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth libxtst-dev          # a real X server for the window tests, and real clicks in it
    locales                         # a decimal-comma locale for the locale-independence tests
    python3 python3-matplotlib      # the simulator's balance report draws its charts with matplotlib
    chromium-headless-shell         # the web page's browser tests
    redis-server                    # the room directory that several match servers share, for its test
  )
  # npm for the browser tests' puppeteer-core: Debian's, unless a node from elsewhere brought its
  # own (Debian's npm would not install beside it).
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [[ $status == installed ]] || missing+=("$p")
done
have_comma_locale() { locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; }
# puppeteer-core at the version package-lock.json pins, from the npm registry.
# npm writes its record of an install last, so one newer than the lock file is a whole install of it.
web_tests_ready() { [[ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]]; }
# Playing needs neither the locale nor the browser tests.
tests_ready() { [[ $mode != test ]] || { have_comma_locale && web_tests_ready; }; }
[[ ${#missing[@]} -eq 0 ]] && tests_ready && exit 0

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
[[ $mode == test ]] || exit 0
if ! have_comma_locale; then
  echo "setup: generating the de_DE.UTF-8 locale"
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
if ! web_tests_ready; then
  echo "setup: installing the browser tests' puppeteer-core (npm ci)"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
