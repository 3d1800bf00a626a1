#!/usr/bin/env bash
# Starts the real program in an empty directory on a virtual display of its
# own, checks its window (title, frame and zero line on a screenshot), then
# ends it through File, Exit and checks that it left nothing behind.
# Usage: start_and_exit.sh PROGRAM CHECKER
set -euo pipefail
program="$1"
checker="$2"

if [ -z "${TARNIVEX_E2E_INNER:-}" ]; then
  # A display of our own keeps keys and focus away from other tests.
  export TARNIVEX_E2E_INNER=1
  exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$@"
fi

work="$(mktemp -d)"
cleanup() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/run"
cd "$work/run"

"$program" >"$work/out.log" 2>&1 &
pid=$!

window=""
for _ in $(seq 1 100); do
  window="$(xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | head -n 1 || true)"
  [ -n "$window" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/out.log"; echo "the program ended early"; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { echo "no window titled Tarnivex appeared"; exit 1; }

title="$(xdotool getwindowname "$window")"
[ "$title" = "Tarnivex" ] || { echo "title is '$title'"; exit 1; }

sleep 1  # let the first paint finish
import -window "$window" "$work/shot.ppm"
cp "$work/shot.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
python3 "$checker" "$work/shot.ppm"

# File, Exit through the keyboard, as a person would.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key x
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
