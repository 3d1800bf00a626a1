#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs every one of them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh" "$here/build-bench" -DCMAKE_BUILD_TYPE=Release -DTARNIVEX_TESTS=OFF
cd "$here/build-bench"
for b in bench/*_bench; do
  echo "== $(basename "$b")"
  xvfb-run -a -s '-screen 0 1280x1024x24' "$b" "$@"
done
