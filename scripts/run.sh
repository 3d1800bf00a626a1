#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the
# simulated instrument, in the current directory.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
# A warning of the user's compiler does not keep the program from starting.
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVEX_TESTS=OFF \
  -DTARNIVEX_BENCH=OFF -DTARNIVEX_WERROR=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnivex needs a display, and there is none here (DISPLAY is not set)." >&2
  echo "On a machine without a display, run it under a virtual one:" >&2
  echo "  xvfb-run -s '-screen 0 1280x1024x24' $here/build/tarnivex" >&2
  exit 1
fi
exec "$here/build/tarnivex"
