#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it with the
# simulated instrument in the data folder ~/Tarnivex (made when missing), as
# the desktop menu does, so its settings and files stay out of the clone.
# Arguments go to the program: scripts/run.sh FILE opens FILE.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup-deps.sh"
"$here/scripts/build.sh" "$here/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIVEX_TESTS=OFF -DTARNIVEX_BENCH=OFF
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tarnivex needs a display, and there is none here (DISPLAY is not set)." >&2
  echo "On a machine without a display, run it under a virtual one:" >&2
  echo "  xvfb-run -s '-screen 0 1280x1024x24' $here/build/tarnivex --data-folder" >&2
  exit 1
fi
exec "$here/build/tarnivex" --data-folder "$@"
