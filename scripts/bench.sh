#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs every one of them.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh" "$here/build-bench" -DCMAKE_BUILD_TYPE=Release -DTARNIVEX_TESTS=OFF
cd "$here/build-bench"
on_display() { xvfb-run -a -s '-screen 0 1280x1024x24' "$@"; }
for b in bench/*_bench; do
  name="$(basename "$b")"
  case "$name" in
    plot_bench)
      # The plot as the user sees it on X11 (under Xvfb), and offscreen.
      for qpa in xcb offscreen; do
        echo "== $name ($qpa)"
        QT_QPA_PLATFORM=$qpa on_display "$b" "$@"
      done
      ;;
    engine_bench)
      # The ticks on the X11 window too; the real run once, offscreen.
      echo "== $name (xcb)"
      QT_QPA_PLATFORM=xcb on_display "$b" --benchmark_filter=Tick "$@"
      echo "== $name (offscreen)"
      QT_QPA_PLATFORM=offscreen on_display "$b" "$@"
      ;;
    *)
      echo "== $name"
      on_display "$b" "$@"
      ;;
  esac
done
