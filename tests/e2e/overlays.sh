#!/usr/bin/env bash
# Overlays as a person adds them, on the real program: F2 opens a
# measurement; File, Add overlay adds two saved measurements, which show
# behind the curve in the first two overlay colours at their points with a
# legend; File, Clear overlays gives back the plot exactly as it was before.
# A restart shows the two again (the workspace file keeps them), and File,
# Export figure writes them into a PNG of the size asked for. With
# TARNIVEX_E2E_KEEP naming a folder, the screenshots are kept there.
# Usage: overlays.sh PROGRAM WRITER CHECKER READOUT_CHECKER
set -euo pipefail
program="$1"
writer="$2"
checker="$3"
readout_checker="$4"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument overlays

"$writer" points.els || fail "could not write the measurement"
mkdir runs
"$writer" runs/above.els 0.3 || fail "could not write an overlay"
"$writer" runs/below.els -0.3 || fail "could not write an overlay"

keep() {
  if [ -n "${TARNIVEX_E2E_KEEP:-}" ]; then
    cp "$work/$1.ppm" "$TARNIVEX_E2E_KEEP/$1.ppm"
  fi
}

open_points() {
  key F2
  file_dialog Open points.els
  expect_title "Tarnivex - [points.els]"
}

# File, Add overlay, and the file typed into its Open dialog.
add_overlay() {
  menu f a
  file_dialog Open "$1"
}

start_program "$program"
main="$window"
open_points
shot_until plain "$main" python3 "$checker" plain || fail "the plot before any overlay"

add_overlay runs/above.els
add_overlay "$work/run/runs/below.els"
# The folder stays: Open still starts where it did.
[ "$(xdotool getwindowname "$main")" = "Tarnivex - [points.els]" ] || fail "the title changed"
shot_until overlays "$main" python3 "$checker" shown || fail "the overlays"
keep overlays

menu f l
shot_until cleared "$main" python3 "$readout_checker" same "$work/plain.ppm" ||
  fail "the plot after Clear overlays is not the one before"

add_overlay runs/above.els
add_overlay runs/below.els
# The list is written once the second file is read, after its dialog went.
kept() { grep -qs "^overlay.2 = .*/runs/below.els$" tarnivex-workspace.conf; }
wait_until 10 kept || fail "the list is not kept"
kill "$pid"
wait "$pid" 2>/dev/null || true

start_program "$program"
main="$window"
open_points
shot_until restarted "$main" python3 "$checker" shown || fail "the overlays after a restart"

# File, Export figure: a PNG at the default size, 16 x 10 cm at 300 pixels
# per inch.
menu f e
file_dialog "Save As" figure.png
dialog="$(window_named '^Figure size$')" || fail "no Figure size dialog"
xdotool windowfocus --sync "$dialog"
xdotool key Return
wait_gone '^Figure size$' || fail "the Figure size dialog stayed open"
wait_file figure.png
python3 - figure.png <<'PY' || fail "figure.png is not a PNG of 1890 x 1181 pixels"
import struct, sys
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
assert struct.unpack(">II", data[16:24]) == (1890, 1181), struct.unpack(">II", data[16:24])
PY
if [ -n "${TARNIVEX_E2E_KEEP:-}" ]; then cp figure.png "$TARNIVEX_E2E_KEEP/figure.png"; fi
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "overlays added in their colours with a legend, cleared, kept across a restart, exported: ok"
