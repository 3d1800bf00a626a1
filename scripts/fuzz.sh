#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given
# number of seconds (default 30) from its seed corpus; fails on a crash or
# a sanitizer report.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-30}"
dir="$here/build-fuzz"
"$here/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DTARNIVEX_FUZZ=ON -DTARNIVEX_WITH_QT=OFF -DTARNIVEX_TESTS=OFF -DTARNIVEX_BENCH=OFF
shopt -s nullglob
targets=("$dir"/fuzz/*_fuzz)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets"
  exit 0
fi
pids=()
for t in "${targets[@]}"; do
  name="$(basename "$t")"
  work="$dir/run/$name"
  rm -rf "$work"
  mkdir -p "$work/corpus"
  cp "$here/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  (cd "$work" && "$t" -max_total_time="$seconds" -print_final_stats=1 corpus \
     >"$work/log" 2>&1) &
  pids+=("$!:$name")
done
status=0
for entry in "${pids[@]}"; do
  pid="${entry%%:*}"
  name="${entry#*:}"
  if wait "$pid"; then
    echo "fuzz $name: ok ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$dir/run/$name/log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz $name: FAILED"
    tail -n 60 "$dir/run/$name/log"
    status=1
  fi
done
exit $status
