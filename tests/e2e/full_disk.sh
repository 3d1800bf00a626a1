#!/usr/bin/env bash
# A run journal on a disk that fills, on a small file system of its own
# (tmpfs of 64 KiB; the test is skipped where it cannot be mounted, e.g. not
# as root).
#
# The window program: the disk is full when R starts a run at a period of
# 1 s, so the journal's first write fails and a warning box opens. It stays
# open 3 s with the disk still full, then room comes back; the run must go
# on behind the box a point every second, and the journal catch up with the
# run while the box is still open. The program is then killed, as in a
# crash: its journal holds every point, one period apart.
#
# tarnivex-run: on a full disk it names the data file it could not write and
# says that none of the points are in a journal; when room came back during
# the run and went again before the save, that the journal holds them all.
# Usage: full_disk.sh PROGRAM RUNNER CHECKER
set -euo pipefail
program="$1"
runner="$2"
checker="$3"

source "$(dirname "$0")/e2e_common.sh" "$@"

mkdir disk
if ! mount -t tmpfs -o size=64k tmpfs disk 2>"$work/mount.log"; then
  echo "skipped: a small file system cannot be mounted here: $(cat "$work/mount.log")"
  exit 77
fi
unmount() {
  cd "$work"
  umount "$work/run/disk" 2>/dev/null || true
  cleanup
}
trap unmount EXIT
cd disk
own_instrument e2e-disk
fill() { dd if=/dev/zero of=filler bs=1k 2>/dev/null || true; }

# ---- The window program ----
start_program "$program"
main="$window"
fill
key r
started=$(date +%s.%N)
box=""
for _ in $(seq 1 100); do
  box="$(xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | grep -vx "$window" |
    head -n 1 || true)"
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no warning about the journal: $(ls -la)"
# The whole periods since R, less the one that may be on its way.
periods_since_r() {
  python3 -c "import sys, time; print(int(time.time() - float(sys.argv[1])) - 1)" "$started"
}
caught_up() { has_points "$(periods_since_r)"; }
# Three periods on the full disk with the box open: the part the test is about.
sleep 3
rm filler
wait_until 10 caught_up || fail "the journal did not catch up: $(journal_points) points"
xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | grep -qx "$box" ||
  fail "the warning box closed by itself"
xdotool windowfocus --sync "$box"
xdotool key Return
wait_gone_box() {
  for _ in $(seq 1 50); do
    xdotool search --onlyvisible --name '^Tarnivex$' 2>/dev/null | grep -qvx "$window" || return 0
    sleep 0.1
  done
  return 1
}
wait_gone_box || fail "the warning box stayed open"
# Two more points after the box, then S; the journal is written a moment
# after each point, so the kill waits for the points up to S.
after_box=$(($(journal_points) + 2))
wait_until 10 has_points "$after_box" || fail "no points after the box: $(journal_points)"
key s
stopped=$(date +%s.%N)
before_s="$(python3 -c "import sys; print(int(float(sys.argv[2]) - float(sys.argv[1])) - 1)" \
  "$started" "$stopped")"
wait_until 5 has_points "$before_s" || fail "the journal lacks points before S: $(journal_points)"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=""
journal="$(ls tarnivex-*.journal)"
# A point at every whole second from R to S: the box held none of them up.
seconds="$(python3 -c "import sys; print(int(float(sys.argv[2]) - float(sys.argv[1])))" \
  "$started" "$stopped")"
python3 "$checker" "$journal" $((seconds - 1)) $((seconds + 1)) ||
  fail "the journal after the box: $(ls -la)"
rm "$journal"

# ---- tarnivex-run ----
headless() { env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" "$@"; }
fill
status=0
headless --points 3 --out run.els --quiet 2>"$work/none.log" || status=$?
[ "$status" -eq 1 ] || fail "status $status on a full disk: $(cat "$work/none.log")"
grep -q "^tarnivex-run: The run journal .*/tarnivex-.*\.journal cannot be written: No space left on device\. It holds none of its points yet; " \
  "$work/none.log" || fail "the journal's failure: $(cat "$work/none.log")"
grep -qx "tarnivex-run: Cannot write. Full disk." "$work/none.log" ||
  fail "the save's failure: $(cat "$work/none.log")"
grep -q "^tarnivex-run: The measurement file \".*/disk/run.els\" could not be written\.$" \
  "$work/none.log" || fail "the data file not named: $(cat "$work/none.log")"
grep -qx "tarnivex-run: None of the 3 points could be written to the run journal either." \
  "$work/none.log" || fail "where the points are: $(cat "$work/none.log")"
ls tarnivex-*.journal run.els 2>/dev/null && fail "files left on the full disk: $(ls -A)"

# Room comes back during the run, and is gone again when it ends.
headless --seconds 7 --out run.els --quiet 2>"$work/back.log" &
held=$!
# Two periods on the full disk, then room until the journal holds them.
sleep 2.5
rm filler
wait_until 10 has_points 2 || fail "the runner's journal did not catch up: $(journal_points)"
fill
status=0
wait "$held" || status=$?
[ "$status" -eq 1 ] || fail "status $status with room gone again: $(cat "$work/back.log")"
journal="$(ls tarnivex-*.journal)"
grep -q "^tarnivex-run: The measurement file \".*/disk/run.els\" could not be written\.$" \
  "$work/back.log" || fail "the data file not named: $(cat "$work/back.log")"
points="$(sed -n "s|^tarnivex-run: The run journal \".*/$journal\" holds all \([0-9]*\) points; tarnivex started in its folder offers them back\.$|\1|p" "$work/back.log")"
[ -n "$points" ] || fail "where the points are: $(cat "$work/back.log")"
python3 "$checker" "$journal" "$points" || fail "the journal of the run: $(cat "$work/back.log")"
echo "journal on a full disk: ok"
