#!/usr/bin/env bash
# A second look at the layers the build enforces: fails when a source file
# of src/ includes a header of a folder above its own, of a folder beside it
# (app/ and runner/ never include each other), or any header by a path that
# climbs out of its folder. The order, lowest first, is the one of
# src/CMakeLists.txt; a folder sees itself and everything before it.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"

order=(platform values resources devices model analysis files journal display hardware calibration
  printing engine)
declare -A sees
below="platform"
for layer in "${order[@]}"; do
  case "$layer" in
    # values/ and resources/ stand side by side on platform/.
    values | resources) sees[$layer]="platform $layer" ;;
    *)
      below="$below $layer"
      [ "$layer" = devices ] && below="$below values resources"
      sees[$layer]="$below"
      ;;
  esac
done
sees[app]="${sees[engine]} app"
sees[runner]="${sees[engine]} runner"
sees[platform/qt]="platform platform/qt"
sees[devices/sim]="${sees[devices]} devices/sim"
sees[devices/rodeostat]="${sees[devices]} devices/rodeostat"

# The folder of a file or an included header: its first component, or its
# first two where that is a layer of its own.
folder_of() {
  case "$1" in
    platform/qt/*) echo platform/qt ;;
    devices/sim/*) echo devices/sim ;;
    devices/rodeostat/*) echo devices/rodeostat ;;
    */*) echo "${1%%/*}" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  own="$(folder_of "${file#src/}")"
  allowed=" ${sees[$own]:-} "
  # The window program's main() composes the Qt layer with its own layer,
  # as the runner's window-system library does with the runner's.
  case "$file" in src/app/main.cpp | src/runner/window_system_module.cpp) allowed="$allowed platform/qt " ;; esac
  while IFS=: read -r line header; do
    [ -n "$header" ] || continue
    case "$header" in
      ../* | */../*)
        echo "$file:$line: includes \"$header\" by a path out of its folder" >&2
        status=1
        continue
        ;;
    esac
    target="$(folder_of "$header")"
    [ -n "$target" ] || continue
    if [[ "$allowed" != *" $target "* ]]; then
      echo "$file:$line: $own/ includes \"$header\" of $target/, a layer above or beside it" >&2
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p;t;s/.*//p' "$file" |
    awk '$0 != "" {print NR ":" $0}')
done < <(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h')
exit $status
