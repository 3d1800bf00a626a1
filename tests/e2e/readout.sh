#!/usr/bin/env bash
# The click readout and a double click as a person uses them, on the real
# program: F2 opens a measurement of 100 points; a click into the middle of
# the plot inverts one column of the screen at the picked point; a double
# click left of the plot opens the Current axis dialog, and after its Cancel
# the plot is redrawn without the column.
# Usage: readout.sh PROGRAM WRITER CHECKER
set -euo pipefail
program="$1"
writer="$2"
checker="$3"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument readout

fail() {
  echo "FAIL: $*"
  [ -f "$work/out.log" ] && cat "$work/out.log"
  import -window root "$work/fail.ppm" 2>/dev/null && cp "$work/fail.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
  exit 1
}

wait_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}


"$writer" points.els || fail "could not write the measurement"

start_program "$program"
main="$window"

xdotool windowfocus --sync "$main"
xdotool key --clearmodifiers F2
dialog="$(window_named '^Open$')" || fail "no Open dialog"
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "points.els"
xdotool key Return
wait_gone '^Open$' || fail "the Open dialog stayed open"
for _ in $(seq 1 50); do
  [ "$(xdotool getwindowname "$main")" = "Tarnivex - [points.els]" ] && break
  sleep 0.1
done
[ "$(xdotool getwindowname "$main")" = "Tarnivex - [points.els]" ] || fail "points.els not opened"

# Each shot is taken again until the repaint it waits for shows.
read -r x y < <(shot_until before "$main" python3 "$checker" click) || fail "no frame on the screen"
xdotool mousemove --window "$main" "$x" "$y" click 1
shot_until clicked "$main" python3 "$checker" column "$work/before.ppm" || fail "readout column"

# Left of the frame, halfway down: the Current axis dialog.
xdotool mousemove --window "$main" 30 "$y" click --repeat 2 --delay 80 1
dialog="$(window_named '^Current axis$' 50)" || fail "no Current axis dialog after the double click"
xdotool windowfocus --sync "$dialog"
xdotool key Escape
wait_gone '^Current axis$' || fail "the Current axis dialog stayed open"
# The pointer goes back over the plot as it was for the first screenshot.
xdotool mousemove --window "$main" "$x" "$y"
shot_until redrawn "$main" python3 "$checker" same "$work/before.ppm" || fail "the plot after the dialog"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "open, readout column, double click into the Current axis dialog: ok"
