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
# The run journal shows the points as they come; the pause is held 2 s on
# purpose, since the file must leave it out of the point times.
main="$window"
xdotool key r
wait_until 10 has_points 3 || fail "no 3 points in the run journal: $(journal_points)"
import -window "$window" "$work/during.ppm"
xdotool key p
sleep 2
xdotool key r
wait_until 10 has_points 5 || fail "no 5 points in the run journal: $(journal_points)"
xdotool key s

# Save: the measurement is untitled, so the save dialog asks for a name.
key F3
file_dialog "Save As" "run.els"
wait_file run.els
[ -s run.els ] || fail "an empty data file was written"

python3 "$checker" run.els "$work/during.ppm"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run, pause, resume, stop and save: ok"
