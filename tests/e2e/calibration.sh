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
# y units differ: x follows the font's widest number characters).
dialog_window() {
  window_named '^Potentiostat$' 50 || fail "no calibration dialog appeared"
}
click_at() {
  local WINDOW X Y WIDTH HEIGHT SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  xdotool mousemove --window "$1" $(($2 * WIDTH / $4)) $(($3 * HEIGHT / $5)) click 1
  sleep 0.3
}
# Replaces the text of the focused field.
retype() {
  xdotool key ctrl+a
  xdotool type --delay 10 -- "$1"
}

open_menu_item() {
  xdotool windowfocus --sync "$window"
  xdotool key alt+s
  sleep 0.4
  xdotool key "$1"
}

# ---- potential: dialog 145 dialog units wide -------------------------------
open_menu_item p
dialog="$(dialog_window)"
potential_steps() {
  for round in 1 2; do
    click_at "$dialog" 25 47 145 127           # radio "Zero"
    click_at "$dialog" 30 71 145 127           # Real potential
    retype "$(millivolts)"
    xdotool key alt+e
    sleep 0.3
    click_at "$dialog" 60 47 145 127           # radio "Range"
    click_at "$dialog" 30 71 145 127
    retype "$(millivolts)"
    xdotool key alt+e
    sleep 0.3
  done
  click_at "$dialog" 25 47 145 127
}
# The +/-2.5 V range first (second in the list), then +/-1 V.
click_at "$dialog" 44 112 145 127
xdotool key Down Return
sleep 0.3
potential_steps
click_at "$dialog" 44 112 145 127
xdotool key Up Return
sleep 0.3
potential_steps
zero="$(millivolts)"
xdotool key alt+o
sleep 0.5
xdotool key alt+y
# The calibration file is written whole under another name and renamed.
for _ in $(seq 1 100); do
  [ -s kivo.cal ] && break
  sleep 0.1
done
[ -s kivo.cal ] || fail "the potential calibration wrote no kivo.cal"
awk -v z="$zero" 'BEGIN { exit !(z < 0.1 && z > -0.1) }' ||
  fail "the meter shows $zero mV at the calibrated zero"

# ---- current: dialog 128 dialog units wide ---------------------------------
open_menu_item c
dialog="$(dialog_window)"
click_at "$dialog" 39 60 128 129               # radio "Full calibration"
click_at "$dialog" 30 112 128 129              # the range list: 10 nA
xdotool key Down Down Return
sleep 0.3
xdotool key alt+e
sleep 2.5
xdotool key alt+o
sleep 0.5
xdotool key alt+y
sleep 0.8

# ---- a run across the resistor ---------------------------------------------
xdotool windowfocus --sync "$window"
xdotool key r
sleep 2.6
during="$(millivolts)"
sleep 1
xdotool key s
sleep 0.5
xdotool key F3
file_dialog "Save As" "run.els"
for _ in $(seq 1 50); do
  [ -s run.els ] && break
  sleep 0.1
done
[ -s run.els ] || fail "no data file was written"

python3 "$checker" kivo.cal run.els "$during"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "potential and current calibration on the simulated instrument: ok"
