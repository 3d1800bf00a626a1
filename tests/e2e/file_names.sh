#!/usr/bin/env bash
# File names are the bytes the system gives: the real program opens a
# measurement named on its command line whose name is not UTF-8 and titles
# it with the name decoded (a stray byte as U+FFFD), starts in exactly the
# folder --directory names, and opens "-dash.els" after "--", while
# "tarnivex -dash.els" is refused with status 2 and a hint, making nothing.
# Usage: file_names.sh PROGRAM WRITE_MEASUREMENT
set -euo pipefail
program="$1"
writer="$2"

source "$(dirname "$0")/e2e_common.sh" "$@"

# ---- An option never swallows a file name ----
"$writer" ./-dash.els
status=0
"$program" -dash.els >"$work/dash.log" 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "tarnivex -dash.els: status $status: $(cat "$work/dash.log")"
grep -qx 'tarnivex: A file whose name starts with "-" goes after "--": tarnivex -- -dash.els' \
  "$work/dash.log" || fail "no hint to use --: $(cat "$work/dash.log")"
[ "$(ls -A)" = "-dash.els" ] || fail "tarnivex -dash.els made something: $(ls -A)"

# Opens a window on the given arguments, checks its title and ends it
# through File, Exit.
open_and_exit() {
  local title="$1"
  shift
  "$program" "$@" >"$work/out.log" 2>&1 &
  pid=$!
  main="$(window_named '^Tarnivex - \[' 300)" || fail "no window titled with a file for $*"
  expect_title "$title"
  menu f x
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "exit status $status for $*"
}

open_and_exit "Tarnivex - [-dash.els]" -- -dash.els

# ---- A name that is not UTF-8, and a start-up folder that is not either ----
name=$'Messung_\xe4\xff.els'
"$writer" "$name"
mkdir elsewhere
(cd elsewhere && open_and_exit $'Tarnivex - [Messung_\xef\xbf\xbd\xef\xbf\xbd.els]' \
  --directory $'dir_\xe4' "../$name")
[ -d $'elsewhere/dir_\xe4' ] || fail "no folder dir_\\xe4: $(ls -A elsewhere | od -c | head)"
[ "$(ls -A elsewhere | wc -l)" -eq 1 ] || fail "another folder was made: $(ls -A elsewhere | od -c)"
echo "command line names as bytes, titles decoded, -dash.els refused: ok"
