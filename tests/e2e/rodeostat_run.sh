#!/usr/bin/env bash
# A measurement with the real program on the Rodeostat's modules, the device
# emulated on a pseudo-terminal: the instrument file of the start-up folder
# selects it and names the port. R runs, S stops, F3 saves; the saved
# currents must be the emulated cell's (100 mV over 200 kOhm). A second run
# loses its cable: the program stops it with a message, and the points
# recorded before stay and are saved.
# Usage: rodeostat_run.sh PROGRAM EMULATOR
set -euo pipefail
program="$1"
emulator="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"

"$emulator" --ohms 200000 --path-file "$work/port" &
device=$!
trap 'kill "$device" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 1 100); do
  [ -f "$work/port" ] && break
  sleep 0.1
done
[ -f "$work/port" ] || fail "the emulator gave no port"
printf 'instrument = rodeostat\nport = %s\n' "$(cat "$work/port")" >tarnivex-instrument.conf

# Saves the measurement under a name typed into the save dialog; the run
# journal goes once the points are saved.
save_as() {
  key F3
  file_dialog "Save As" "$1"
  wait_file "$1"
  wait_until 5 no_journal || fail "the journal stayed after saving $1"
}
no_journal() { ! ls tarnivex-*.journal >/dev/null 2>&1; }

# The points of a data file: "time current" lines.
points() {
  python3 - "$1" <<'PY'
import struct, sys
def real6(b):
    if b[0] == 0:
        return 0.0
    fraction = b[1] | b[2] << 8 | b[3] << 16 | b[4] << 24 | (b[5] & 0x7F) << 32
    return (-1.0 if b[5] & 0x80 else 1.0) * 2.0 ** (b[0] - 129) * (1 + fraction / 2.0 ** 39)
data = open(sys.argv[1], "rb").read()
for k in range(struct.unpack("<4H", data[:8])[1] - 1):
    at = 8 + 14 * k
    print(real6(data[at + 2:at + 8]), real6(data[at + 8:at + 14]))
PY
}

start_program "$program"
main="$window"

key r
wait_until 10 has_points 3 || fail "no 3 points in the run journal: $(journal_points)"
key s
save_as run.els
points run.els >"$work/run.txt"
cat "$work/run.txt"
[ "$(wc -l <"$work/run.txt")" -ge 2 ] || fail "fewer than 2 points in the run"
awk '{ if ($2 < 0.48e-6 || $2 > 0.52e-6) bad = 1 } END { exit bad }' "$work/run.txt" ||
  fail "the currents are not the emulated cell's 0.5 uA"

# The second run: the cable is pulled once the journal holds two points.
key r
wait_until 10 has_points 2 || fail "no 2 points in the run journal: $(journal_points)"
kill -USR1 "$device"
message_box() {
  xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | grep -vx "$window" | head -n 1
}
has_box() { [ -n "$(message_box)" ]; }
wait_until 5 has_box || fail "no message box after the cable was pulled"
# A picture of the box for a person to look at (TARNIVEX_E2E_SHOT), taken
# once the box has the focus.
xdotool windowfocus --sync "$(message_box)"
import -window root "$work/fault.ppm"
cp "$work/fault.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
xdotool key Return
wait_gone_count() {
  for _ in $(seq 1 50); do
    [ "$(xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | wc -l)" -le 1 ] && return 0
    sleep 0.1
  done
  return 1
}
wait_gone_count || fail "the message box stayed open"
save_as cut.els
points cut.els >"$work/cut.txt"
cat "$work/cut.txt"
[ "$(wc -l <"$work/cut.txt")" -ge 1 ] || fail "the points before the pulled cable are lost"

kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "run on the emulated Rodeostat, save, and a pulled cable: ok"
