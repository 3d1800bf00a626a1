#!/usr/bin/env bash
# tarnivex-run writes the printed page with its own checked write: --pdf onto
# a full disk ends with status 1, names the file and the reason, and the PDF
# file of that name that was there keeps every byte; after a measurement run
# (whose data file is written all the same) and in a conversion alike. A
# full temporary folder does not matter: the page is made in memory, so a
# PDF file on a disk with room is whole.
# Needs the privilege to mount a small file system; status 77 (skipped)
# without it.
# Usage: runner_pdf_full_disk.sh RUNNER
set -euo pipefail
runner="$1"
work="$(mktemp -d)"
disk="$work/disk"
mkdir "$disk"
cleanup() {
  umount "$disk" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
if ! mount -t tmpfs -o size=256k,mode=0755 tarnivex-test "$disk" 2>/dev/null; then
  echo "no permission to mount a small file system: skipped"
  exit 77
fi
cd "$work"
# A simulated instrument of the test's own (a name of at most 16
# characters: a longer one is refused and the shared default used).
echo "instrument = pdf-disk-$$" >tarnivex-sim.conf
printf '%%PDF-1.4\n%% the earlier page\n%%%%EOF\n' >"$disk/run.pdf"
cp "$disk/run.pdf" earlier.pdf
# Everything that is left of the disk.
head -c 1048576 /dev/zero >"$disk/filler" 2>/dev/null || true

expected="tarnivex-run: Cannot save the PDF file \"$disk/run.pdf\": writing failed: No space left on device. Any earlier file of that name is unchanged."
# check_failed LOG ARGUMENTS...: status 1, the message, the earlier file kept.
check_failed() {
  local log="$1" status=0
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY "$runner" "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq 1 ] || fail "status $status for $*: $(cat "$log")"
  grep -qxF "$expected" "$log" || fail "no message naming the file for $*: $(cat "$log")"
  cmp -s earlier.pdf "$disk/run.pdf" || fail "the earlier PDF file changed for $*"
  [ "$(ls -A "$disk" | tr '\n' ' ')" = "filler run.pdf " ] || fail "left on the disk: $(ls -A "$disk")"
}
check_failed run.log --points 2 --out run.els --pdf "$disk/run.pdf" --quiet
[ -s run.els ] || fail "the data file of the run was not written"
check_failed convert.log --convert run.els --pdf "$disk/run.pdf" --quiet
# The temporary folder on the full disk, the PDF file on one with room.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY TMPDIR="$disk" "$runner" --convert run.els \
  --pdf whole.pdf --quiet >tmpdir.log 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "status $status with a full temporary folder: $(cat tmpdir.log)"
[ "$(tail -c 6 whole.pdf | tr -d '\n')" = "%%EOF" ] || fail "the PDF file is cut short"
pdftotext -layout whole.pdf - | grep -q "File: *run.els" ||
  fail "the page lacks its text: $(pdftotext -layout whole.pdf -)"
echo "--pdf on a full disk: reported, the earlier file kept: ok"
