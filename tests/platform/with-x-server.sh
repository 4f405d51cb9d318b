#!/usr/bin/env bash
# Runs a test program with an X display: the one in DISPLAY when it answers, otherwise a private
# Xvfb started here and stopped afterwards. Exits 77 (a skip for CTest) only when no X server can
# be had at all; a program that fails with a display fails the test.
set -uo pipefail

display_answers() { [[ -n ${DISPLAY:-} ]] && command -v xdpyinfo >/dev/null && xdpyinfo >/dev/null 2>&1; }

if ! display_answers; then
  if ! command -v Xvfb >/dev/null; then
    echo "with-x-server: no X display and no Xvfb (scripts/setup.sh installs it): skipped" >&2
    exit 77
  fi
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -displayfd: Xvfb picks a free display number and writes it when it is ready for clients.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
  xvfb=$!
  trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$fifo"' EXIT
  number=$(timeout 20 head -n1 "$fifo")
  if [[ -z $number ]]; then
    echo "with-x-server: Xvfb did not start: skipped" >&2
    exit 77
  fi
  export DISPLAY=":$number"
fi
unset SDL_VIDEODRIVER
"$@"
