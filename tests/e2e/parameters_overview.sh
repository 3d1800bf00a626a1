#!/usr/bin/env bash
# The measurement parameters overview on the real program: M opens it, the
# damping becomes 99.5 and the period 0.05, OK applies them, and File, Config
# write stores them. The checker reads the settings file byte by byte: the
# damping rounded to 100 and the period raised to 0.055 s. A screenshot of
# the open dialog must show it.
# Usage: parameters_overview.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"
own_instrument overview

fail() {
  echo "FAIL: $*"
  [ -f "$work/out.log" ] && cat "$work/out.log"
  exit 1
}

start_program "$program"
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers m
dialog="$(window_named '^Measurement parameters$')" || fail "no Measurement parameters dialog"
shot_until dialog root python3 "$checker" dialog || fail "the dialog on the screen"

# The focus starts in Time min; five fields on is the damping, then the
# period. Enter presses OK.
xdotool windowfocus --sync "$dialog"
xdotool key Tab Tab Tab Tab Tab ctrl+a
xdotool type --delay 20 "99.5"
xdotool key Tab ctrl+a
xdotool type --delay 20 "0.05"
xdotool key Return
for _ in $(seq 1 50); do
  xdotool search --onlyvisible --name '^Measurement parameters$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Measurement parameters$' >/dev/null 2>&1 &&
  fail "the dialog stayed open"

main="$window"
menu f c
for _ in $(seq 1 50); do
  [ -f tarnivex.ini ] && break
  sleep 0.1
done
[ -f tarnivex.ini ] || fail "no tarnivex.ini written: $(ls -A)"

python3 "$checker" settings tarnivex.ini || fail "settings file"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "parameters overview and config write: ok"
