#!/usr/bin/env bash
# Fails when a source file outside src/app/ includes a header of src/app/:
# the program's window composes the features, and nothing below it reaches
# back up into it (the runner, the second program, included).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
if found="$(git ls-files -co --exclude-standard -- 'src/*.cpp' 'src/*.h' |
  grep -v '^src/app/' | xargs -r grep -n '#include "app/')"; then
  echo "these files outside src/app/ include a header of src/app/:" >&2
  echo "$found" >&2
  exit 1
fi
