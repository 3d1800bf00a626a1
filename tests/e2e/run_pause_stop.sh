#!/usr/bin/env bash
# A measurement with the real program on the simulated instrument, driven by
# its keys as a person would: R starts a run, P pauses it (the electrodes go
# off), R resumes, S stops; then F3 saves it under a name typed into the save
# dialog. The checker reads the data file: the points, their times once per
# period with the pause left out, and the simulated cell's currents. A
# screenshot during the run must show the live curve.
# Usage: run_pause_stop.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument e2e-run

start_program "$program"
xdotool windowfocus --sync "$window"

# The default period is 1 s: three points, a pause of 2 s, two more points.
xdotool key r
sleep 3.4
import -window "$window" "$work/during.ppm"
xdotool key p
sleep 2
xdotool key r
sleep 2.4
xdotool key s
sleep 0.5

# Save: the measurement is untitled, so the save dialog asks for a name.
xdotool key F3
dialog=""
for _ in $(seq 1 50); do
  dialog="$(xdotool search --onlyvisible --name '.' 2>/dev/null | while read -r w; do
    name="$(xdotool getwindowname "$w" 2>/dev/null || true)"
    case "$name" in Tarnivex|"Tarnivex - "*|"") ;; *) echo "$w" ;; esac
  done | head -n 1)"
  [ -n "$dialog" ] && break
  sleep 0.1
done
[ -n "$dialog" ] || { echo "no save dialog appeared"; exit 1; }
sleep 0.5
xdotool type --delay 20 "run.els"
xdotool key Return
for _ in $(seq 1 50); do
  [ -s run.els ] && break
  sleep 0.1
done
[ -s run.els ] || { cat "$work/out.log"; echo "no data file was written"; exit 1; }
sleep 0.5

python3 "$checker" run.els "$work/during.ppm"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run, pause, resume, stop and save: ok"
