#!/usr/bin/env bash
# Starts the real program in an empty directory on a virtual display of its
# own, checks its window (title, frame and zero line on a screenshot), then
# ends it through File, Exit and checks that it left nothing behind.
# Usage: start_and_exit.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"

start_program "$program"

title="$(xdotool getwindowname "$window")"
[ "$title" = "Tarnivex" ] || { echo "title is '$title'"; exit 1; }

# The first paint may still be on its way: the window is shot again until
# it shows the frame and zero line, for up to 10 s.
for _ in $(seq 1 50); do
  import -window "$window" "$work/shot.ppm"
  python3 "$checker" "$work/shot.ppm" >/dev/null 2>&1 && break
  sleep 0.2
done
cp "$work/shot.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
python3 "$checker" "$work/shot.ppm"

# File, Exit through the keyboard, as a person would.
main="$window"
menu f x
for _ in $(seq 1 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program is still running after File, Exit"
  exit 1
fi
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || { cat "$work/out.log"; echo "exit code $status"; exit 1; }

left="$(ls -A "$work/run")"
[ -z "$left" ] || { echo "the program left files behind: $left"; exit 1; }
echo "window, frame, zero line and exit: ok"
