#!/usr/bin/env bash
# The one-way dependency rule, checked on includes: a unit may include only itself and the units
# below it. The link chain catches most breaches; this catches header-only ones too.
set -euo pipefail
cd "$(dirname "$0")/.."

# unit: the units it may include from (besides itself). A file belongs to the longest unit path
# that holds it, and so does an include ("engine/core/Log.h" is engine/core, not engine).
declare -A allowed=(
  [engine/core]=""
  [engine]="engine/core"
  [jni]="engine/core"
  [rules]="engine/core"
  [services]="rules jni engine engine/core"
  [ui]="services rules jni engine engine/core"
  [table]="ui services rules jni engine engine/core"
  [screens]="table ui services rules jni engine engine/core"
  [drive]="screens table ui services rules jni engine engine/core"
  [services/web]="services rules engine engine/core"
  [platform/shared]="engine engine/core"
  [platform/sdl]="platform/shared services rules jni engine engine/core"
  [platform/web]="platform/shared services rules engine engine/core"
  [app]="platform/sdl platform/shared drive screens table ui services rules jni engine engine/core"
  [app/web]="platform/web platform/shared drive screens table ui services rules engine engine/core"
  [tools/sim]="services rules jni engine engine/core"
  [net]="rules engine/core"
  [tools/server]="net rules engine/core"
  [tools/bot]="net rules engine/core"
  [tools/load]="net rules engine/core"
  [tools/assetgen]="tools/assetgen/sound engine/core"
  [tools/assetgen/sound]="engine/core"
  [bench]="tests/support tools/sim platform/sdl platform/shared drive screens table ui services rules jni engine engine/core"
  [fuzz]="net platform/sdl platform/shared services rules jni engine engine/core"
)

# Headers that include nothing of ours, so that a program outside their folder's link chain may
# read them without linking it; each with the units that may. The asset generator draws the very
# sheets the device profile loads.
declare -A standalone=(
  [services/SpriteSheetNames.h]="tools/assetgen"
)

# unit_of PATH: the longest unit that PATH lies in, or nothing.
unit_of() {
  local path=$1 best="" unit
  for unit in "${!allowed[@]}" tests/support tests; do
    if [[ $path == "$unit"/* && ${#unit} -gt ${#best} ]]; then best=$unit; fi
  done
  printf '%s' "$best"
}

status=0
for header in "${!standalone[@]}"; do
  while IFS= read -r line; do
    echo "layering: $header must include nothing of ours: $line" >&2
    status=1
  done < <(grep -nE '#include "' "$header" || true)
done

for folder in "${!allowed[@]}"; do
  [[ -d $folder ]] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    [[ $(unit_of "$file") == "$folder" ]] || continue   # checked as its own, deeper unit
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    target=$(unit_of "$included")
    [[ -z $target || $target == "$folder" ]] && continue
    [[ " ${allowed[$folder]} " == *" $target "* ]] && continue
    [[ " ${standalone[$included]:-} " == *" $folder "* ]] && continue
    echo "layering: $file includes from $target/: ${line#*:}" >&2
    status=1
  done < <(grep -rnE '#include "[a-z]+/' "$folder" --include='*.h' --include='*.cpp' || true)
done
# No include circle inside the game's own folders either (the engine's node and its action manager
# know each other by design). A unit is a header with the sources named after it (QVUILGameLayer.h,
# QVUILGameLayer.cpp, QVUILGameLayerPlayFlow.cpp): a class spread over several sources is one unit.
declare -A unit=() includes=() state=()
for folder in ui table screens drive; do
  [[ -d $folder ]] || continue
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [[ -f $file ]] || continue
    stem=${file%.*}
    best=""
    if [[ ! -f $stem.h ]]; then  # a source of the longest header its name begins with
      for header in "$folder"/*.h; do
        header=${header%.h}
        [[ $stem == "$header"* && ${#header} -gt ${#best} ]] && best=$header
      done
    fi
    unit[$file]=${best:-$stem}
  done
  while IFS= read -r line; do
    [[ $line =~ ^([^:]+):[0-9]+:#include\ \"([^\"]+)\" ]] || continue
    from=${unit[${BASH_REMATCH[1]}]:-} to=${unit[${BASH_REMATCH[2]}]:-}
    [[ -n $from && -n $to && $from != "$to" ]] && includes[$from]+=" $to"
  done < <(grep -nE '#include "' "$folder"/*.h "$folder"/*.cpp 2>/dev/null || true)
done
path=()
visit() {  # depth first: a unit met again on the way down closes a circle
  local at=$1 next
  state[$at]=open
  path+=("$at")
  for next in ${includes[$at]:-}; do
    if [[ ${state[$next]:-} == open ]]; then
      echo "layering: include circle: ${path[*]} $next" >&2
      status=1
    elif [[ -z ${state[$next]:-} ]]; then
      visit "$next"
    fi
  done
  unset 'path[${#path[@]}-1]'
  state[$at]=done
}
for at in "${!includes[@]}"; do
  [[ -z ${state[$at]:-} ]] && visit "$at"
done
exit $status
