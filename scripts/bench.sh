#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs every one of them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh" "$here/build-bench" -DCMAKE_BUILD_TYPE=Release -DTARNIVEX_TESTS=OFF
cd "$here/build-bench"
for b in bench/*_bench; do
  name="$(basename "$b")"
  if [ "$name" = plot_bench ]; then
    # The plot as the user sees it on X11 (under Xvfb), and offscreen.
    for qpa in xcb offscreen; do
      echo "== $name ($qpa)"
      QT_QPA_PLATFORM=$qpa xvfb-run -a -s '-screen 0 1280x1024x24' "$b" "$@"
    done
    continue
  fi
  echo "== $name"
  xvfb-run -a -s '-screen 0 1280x1024x24' "$b" "$@"
done
