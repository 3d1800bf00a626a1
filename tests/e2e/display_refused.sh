#!/usr/bin/env bash
# The program given a display it cannot open (an X display nobody serves, a
# DISPLAY that names none, a platform that cannot start) ends at once with
# status 1 and one line on standard error that says so, not with Qt's abort.
# Usage: display_refused.sh PROGRAM
set -euo pipefail
program="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$work"

# A display number no X server serves: no socket of that name, in the file
# system or abstract.
number=9000
while [ -e "/tmp/.X11-unix/X$number" ] || grep -q "/tmp/.X11-unix/X$number\$" /proc/net/unix; do
  number=$((number + 1))
done

failed=0
check() {
  local what="$1" expected="$2"
  shift 2
  local status=0
  env -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM "$@" "$program" \
    >"$work/out.log" 2>"$work/err.log" </dev/null || status=$?
  local lines
  lines="$(wc -l <"$work/err.log")"
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF "$expected" "$work/err.log"; then
    echo "FAIL: $what: status $status, $lines lines on standard error, expected 1 and one line with '$expected':"
    cat "$work/err.log"
    failed=1
  fi
}

check "no X server" "Tarnivex cannot open the display \":$number\": no X server there accepts a connection" \
  DISPLAY=":$number"
check "xcb named" "Tarnivex cannot open the display \":$number\": no X server there accepts a connection" \
  DISPLAY=":$number" QT_QPA_PLATFORM=xcb
check "no display in DISPLAY" "Tarnivex cannot open the display \"no display\": DISPLAY does not name a display" \
  DISPLAY="no display"
# A platform Qt itself fails to start: Qt's reason in the one line.
check "a platform that cannot start" "Tarnivex cannot open a display: " \
  DISPLAY=":$number" QT_QPA_PLATFORM=no-such-platform
[ -z "$(ls -A "$work" | grep -v -x -E 'out.log|err.log')" ] || { echo "FAIL: files left: $(ls -A "$work")"; failed=1; }
[ "$failed" -eq 0 ] && echo "display refused with status 1 and one line: ok"
exit "$failed"
