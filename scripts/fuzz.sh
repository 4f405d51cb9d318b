#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time (seconds, default 60,
# shared between the targets), starting from fuzz/seeds/<name>/ and using fuzz/<name>.dict when
# present. Any crash, leak or sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

mapfile -t fuzzers < <(find build/fuzz/fuzz -maxdepth 1 -type f -name 'fuzz_*' -perm -u+x | sort)
[[ ${#fuzzers[@]} -gt 0 ]] || { echo "fuzz: no targets built" >&2; exit 1; }
each=$(( seconds / ${#fuzzers[@]} )); (( each > 0 )) || each=1
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  corpus=build/fuzz/corpus/$name
  mkdir -p "$corpus"
  inputs=("$corpus")
  [[ -d fuzz/seeds/${name#fuzz_} ]] && inputs+=("fuzz/seeds/${name#fuzz_}")
  options=()
  [[ -f fuzz/${name#fuzz_}.dict ]] && options+=("-dict=fuzz/${name#fuzz_}.dict")
  echo "fuzz: $name for ${each}s"
  "$fuzzer" -max_total_time="$each" -print_final_stats=1 "${options[@]}" "${inputs[@]}" >"build/fuzz/$name.log" 2>&1 \
    || { tail -40 "build/fuzz/$name.log" >&2; exit 1; }
  grep -E '^#[0-9]+.*DONE' "build/fuzz/$name.log" | tail -1 || true
done
