#!/usr/bin/env bash
# The one-way dependency rule, checked on includes: a folder may include only itself and the
# folders below it. The link chain catches most breaches; this catches header-only ones too.
set -euo pipefail
cd "$(dirname "$0")/.."

# folder: the folders it may include from (besides itself)
declare -A allowed=(
  [engine]=""
  [jni]="engine"
  [rules]="engine"
  [services]="rules jni engine"
  [ui]="services rules engine"
  [table]="ui services rules engine"
  [screens]="table ui services rules engine"
  [platform]="engine services"
  [app]="platform screens table ui services rules jni engine"
)
status=0
for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    target=$(sed -E 's/.*#include "([a-z]+)\/.*/\1/' <<<"$line")
    [[ $target == "$folder" ]] && continue
    [[ " ${allowed[$folder]} " == *" $target "* ]] && continue
    echo "layering: $file includes from $target/: $line" >&2
    status=1
  done < <(grep -rnE '#include "[a-z]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
exit $status
