#!/usr/bin/env bash
# tarnivex-run on the Rodeostat's modules, the device emulated on a
# pseudo-terminal whose both ends the emulator keeps open, as socat does:
# a short run works; a port another program has locked with flock refuses
# the run with "System not ready" and the reason on standard error; and a
# run killed with SIGKILL leaves nothing behind, so the next run gets the
# port at once.
# Usage: rodeostat_headless.sh RUNNER EMULATOR
set -euo pipefail
runner="$1"
emulator="$2"

work="$(mktemp -d)"
device=""
locker=""
killed=""
cleanup() {
  for p in $device $locker $killed; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
mkdir "$work/run"
cd "$work/run"

"$emulator" --path-file "$work/port" &
device=$!
for _ in $(seq 1 100); do
  [ -f "$work/port" ] && break
  sleep 0.1
done
[ -f "$work/port" ] || fail "the emulator gave no port"
port="$(cat "$work/port")"
printf 'instrument = rodeostat\nport = %s\n' "$port" >tarnivex-instrument.conf

headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --quiet "$@"
}

# A run on the emulated device.
headless --seconds 1.5 --out first.els 2>"$work/first.log" || fail "first run: $(cat "$work/first.log")"
[ -s first.els ] || fail "the first run wrote no data file"

# Another program locks the port as serial programs do, and keeps it open
# and locked while it runs: flock(1) takes the lock on the shell's
# descriptor, and the shell becomes "sleep".
( exec 9<>"$port"; flock -n 9; exec sleep 30 ) &
locker=$!
for _ in $(seq 1 50); do
  grep -q "FLOCK" /proc/locks && [ "$(cat /proc/$locker/comm 2>/dev/null)" = sleep ] && break
  sleep 0.1
done
status=0
headless --seconds 1 --out held.els 2>"$work/held.log" || status=$?
[ "$status" -eq 1 ] || fail "status $status with the port locked: $(cat "$work/held.log")"
grep -qx "tarnivex-run: ADC module not ready: port held by sleep (pid $locker)" "$work/held.log" ||
  fail "no reason for the refusal: $(cat "$work/held.log")"
grep -qx "tarnivex-run: System not ready" "$work/held.log" ||
  fail "no message for the refusal: $(cat "$work/held.log")"
[ -e held.els ] && fail "a refused run wrote its data file"
kill "$locker"
wait "$locker" 2>/dev/null || true
locker=""

# A run killed outright: its claim goes with it.
env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" --quiet --seconds 60 --out killed.els \
  2>"$work/killed.log" &
killed=$!
for _ in $(seq 1 100); do
  grep -q "FLOCK.* $killed " /proc/locks && break
  sleep 0.1
done
grep -q "FLOCK.* $killed " /proc/locks || fail "the run never claimed the port: $(cat "$work/killed.log")"
kill -KILL "$killed"
wait "$killed" 2>/dev/null || true
killed=""
headless --seconds 1 --out after.els 2>"$work/after.log" ||
  fail "the run after a killed one: $(cat "$work/after.log")"
[ -s after.els ] || fail "the run after a killed one wrote no data file"
echo "tarnivex-run on the emulated Rodeostat: a run, a locked port, a killed run: ok"
