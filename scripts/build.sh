#!/usr/bin/env bash
# Configures and builds one tree with warnings as errors:
# scripts/build.sh DIR [cmake options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
cmake -S "$here" -B "$dir" -G Ninja -DTARNIVEX_WERROR=ON "$@" >/dev/null
cmake --build "$dir" --parallel "$(nproc)"
