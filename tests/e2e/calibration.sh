#!/usr/bin/env bash
# The two calibrations with the real program on the simulated instrument, as
# a person in the lab does them: the potential of the +/-1 V and +/-2.5 V
# ranges against the readings of tarnivex-meter (zero and gain steps typed
# into the dialog), the 1 uA range against the 1 Mohm reference resistor
# (load = resistor), each kept with OK and Yes. Then a run at 100 mV across
# the resistor is saved; the checker compares its currents with the meter's
# potential over the resistance, and reads kivo.cal.
# Usage: calibration.sh PROGRAM METER CHECKER
set -euo pipefail
program="$1"
meter="$2"
checker="$3"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument e2e-cal
printf 'load = resistor\nresistor = 1M\n' >>tarnivex-sim.conf

start_program "$program"
xdotool windowfocus --sync "$window"

fail() {
  import -window root "$work/fail.ppm" 2>/dev/null && cp "$work/fail.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
  cat "$work/out.log"
  echo "$1"
  exit 1
}

millivolts() { "$meter" | awk '{ print $1 }'; }

# The calibration dialog (caption "Potentiostat") and a click at a point of
# it given in dialog units of its template of width $4 and height $5 (x and
# y units differ: x follows the font's widest number characters). Keys and
# clicks on one window reach the program in the order they are sent, so a
# click waits for nothing; what the click makes the instrument put out is
# waited for on the meter.
dialog_window() {
  local found
  found="$(window_named '^Potentiostat$' 50)" || fail "no calibration dialog appeared"
  xdotool windowfocus --sync "$found"
  echo "$found"
}
click_at() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $(($2 * WIDTH / $4)) $(($3 * HEIGHT / $5)) click 1
}
# A click that opens a list: waits until its popup is shown.
click_list() {
  local before
  before="$(program_windows)"
  click_at "$@"
  wait_until 5 more_windows_than "$before" || fail "the list did not open"
}
# Keys that close the open list: waits until its popup has gone.
pick_in_list() {
  local before
  before="$(program_windows)"
  xdotool key "$@"
  wait_until 5 fewer_windows_than "$before" || fail "the list stayed open"
}
fewer_windows_than() {
  [ "$(program_windows)" -lt "$1" ]
}
# Waits until the meter reads more than LOW and less than HIGH millivolts.
meter_reads() {
  awk -v v="$(millivolts)" -v low="$1" -v high="$2" 'BEGIN { exit !(v > low && v < high) }'
}
meter_until() {
  wait_until 10 meter_reads "$1" "$2" || fail "the meter reads $(millivolts) mV, not $1 to $2"
}
# Replaces the text of the focused field.
retype() {
  xdotool key ctrl+a
  xdotool type --delay 10 -- "$1"
}

open_menu_item() {
  main="$window"
  menu s "$1"
}
# OK ends the dialog with a question whether to keep the calibration: Yes
# once the question is shown.
keep_calibration() {
  local before
  before="$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)"
  xdotool key alt+o
  question() {
    comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort) |
      head -n 1
  }
  has_question() { [ -n "$(question)" ]; }
  wait_until 15 has_question || fail "no question after OK"
  xdotool windowfocus --sync "$(question)"
  xdotool key alt+y
}

# ---- potential: dialog 145 dialog units wide -------------------------------
# The zero step puts out 0 mV (the meter reads the range's offset, a few mV),
# the gain step 800 mV per volt of the range's full scale.
open_menu_item p
dialog="$(dialog_window)"
# Execute (Alt+E) presses its button the way a person sees it pressed, and
# acts a moment later: in the first round the meter shows the corrected
# point put out. In the second the correction is too small to see, so the
# reading is entered with Return on the field, which executes at once (the
# default button).
enter_reading() {
  local reading
  reading="$(millivolts)"
  retype "$reading"
  if [ "$round" = 1 ]; then
    xdotool key alt+e
    wait_until 10 meter_moved "$reading" || fail "Execute left the meter at $reading mV"
  else
    xdotool key Return
  fi
}
meter_moved() {
  awk -v v="$(millivolts)" -v was="$1" 'BEGIN { d = v - was; exit !(d > 0.5 || d < -0.5) }'
}
potential_steps() {
  for round in 1 2; do
    click_at "$dialog" 25 47 145 127           # radio "Zero"
    meter_until -100 100
    click_at "$dialog" 30 71 145 127           # Real potential
    enter_reading
    click_at "$dialog" 60 47 145 127           # radio "Range"
    meter_until "$1" "$2"
    click_at "$dialog" 30 71 145 127
    enter_reading
  done
  click_at "$dialog" 25 47 145 127
  meter_until -100 100
}
# The +/-2.5 V range first (second in the list), then +/-1 V. The gain step
# shows on the meter that the range was taken.
click_list "$dialog" 44 112 145 127
pick_in_list Down Return
click_at "$dialog" 60 47 145 127
meter_until 1500 2500
potential_steps 1500 2500
click_list "$dialog" 44 112 145 127
pick_in_list Up Return
click_at "$dialog" 60 47 145 127
meter_until 500 1000
potential_steps 500 1000
zero="$(millivolts)"
keep_calibration
# The calibration file is written whole under another name and renamed.
wait_until 10 test -s kivo.cal || fail "the potential calibration wrote no kivo.cal"
awk -v z="$zero" 'BEGIN { exit !(z < 0.1 && z > -0.1) }' ||
  fail "the meter shows $zero mV at the calibrated zero"

# ---- current: dialog 128 dialog units wide ---------------------------------
# Execute measures for a few seconds; the keys after it wait in their queue.
open_menu_item c
dialog="$(dialog_window)"
click_at "$dialog" 39 60 128 129               # radio "Full calibration"
click_list "$dialog" 30 112 128 129            # the range list: 10 nA
pick_in_list Down Down Return
xdotool key alt+e
potential_table="$(md5sum <kivo.cal)"
keep_calibration
table_rewritten() { [ "$(md5sum <kivo.cal)" != "$potential_table" ]; }
wait_until 15 table_rewritten || fail "the current calibration did not rewrite kivo.cal"
wait_gone '^Potentiostat$' || fail "the current calibration dialog stayed open"

# ---- a run across the resistor ---------------------------------------------
# The meter is read while the run's points come (seen in its journal).
main="$window"
key r
wait_until 10 has_points 2 || fail "no 2 points in the run journal: $(journal_points)"
during="$(millivolts)"
wait_until 10 has_points 3 || fail "no 3 points in the run journal: $(journal_points)"
key s
key F3
file_dialog "Save As" "run.els"
wait_file run.els
[ -s run.els ] || fail "an empty data file was written"

python3 "$checker" kivo.cal run.els "$during"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "potential and current calibration on the simulated instrument: ok"
