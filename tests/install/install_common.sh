# The checks an installed tree must pass wherever it came from (cmake
# --install, the Debian package), sourced after e2e_common.sh.

app_id=org.tarnivex.Tarnivex
icon_sizes=(16 22 24 32 48 64 128 256)

# The files of an installed tree, relative to its prefix.
installed_files() {
  echo bin/tarnivex
  echo bin/tarnivex-meter
  echo bin/tarnivex-run
  for library in timers kivo dac adc tarnivex_sim tarnivex_run_qt; do
    echo "lib/tarnivex/modules/lib$library.so"
  done
  for library in timers kivo dac adc tarnivex_rodeostat; do
    echo "lib/tarnivex/modules/rodeostat/lib$library.so"
  done
  echo "share/applications/$app_id.desktop"
  echo "share/metainfo/$app_id.metainfo.xml"
  echo "share/mime/packages/$app_id.xml"
  for size in "${icon_sizes[@]}"; do
    echo "share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  done
  echo "share/icons/hicolor/scalable/apps/$app_id.svg"
  echo share/man/man1/tarnivex.1.gz
  echo share/man/man1/tarnivex-run.1.gz
  echo share/man/man1/tarnivex-meter.1.gz
  echo share/doc/tarnivex/copyright
  echo share/doc/tarnivex/changelog.gz
}

# Every file of the tree under PREFIX is there; the desktop entry and the
# metainfo pass their validators; the icons have their sizes and are drawn
# at them; the MIME database made from the tree's MIME types gives "*.els"
# and "*.$el" to the types the desktop entry opens.
check_tree() {
  local prefix="$1" file report
  while read -r file; do
    [ -f "$prefix/$file" ] || fail "$file is not in the installed tree"
  done < <(installed_files)

  report="$(desktop-file-validate "$prefix/share/applications/$app_id.desktop" 2>&1)" ||
    fail "desktop-file-validate: $report"
  [ -z "$report" ] || fail "desktop-file-validate: $report"
  report="$(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1)" ||
    fail "appstreamcli validate: $report"

  for size in "${icon_sizes[@]}"; do
    python3 - "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" "$size" <<'PY' ||
import struct, sys
data = open(sys.argv[1], "rb").read(24)
size = int(sys.argv[2])
sys.exit(0 if data[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", data[16:24]) == (size, size) else 1)
PY
      fail "the ${size}x${size} icon is not a PNG of that size"
  done
  # The large icons are drawn at their size, not blown up from 32 pixels:
  # one made of blocks of 32 pixels' worth would survive a round trip
  # through 32 x 32 unchanged.
  local icon changed
  for size in 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
    convert "$icon" -scale 32x32 -scale "${size}x${size}" "$work/round-trip.png"
    changed="$(compare -metric AE "$icon" "$work/round-trip.png" null: 2>&1 || true)"
    [[ "$changed" =~ ^[0-9]+$ ]] && [ "$changed" -gt $((size * size / 50)) ] ||
      fail "the ${size}x${size} icon looks scaled up from 32 pixels ($changed pixels differ)"
  done

  rm -rf "$work/mime"
  mkdir -p "$work/mime"
  cp -r "$prefix/share/mime/packages" "$work/mime/"
  update-mime-database "$work/mime" || fail "update-mime-database refused the MIME types"
  local types
  types="$(grep '^MimeType=' "$prefix/share/applications/$app_id.desktop")"
  for glob in 'application/x-tarnivex-measurement:\*\.els' 'application/x-tarnivex-setup:\*\.\$el'; do
    grep -q ":${glob}\$" "$work/mime/globs2" || fail "no glob $glob in the MIME database"
    [[ "$types" == *"${glob%%:*};"* ]] || fail "the desktop entry does not open ${glob%%:*}"
  done
}

# The program at PROGRAM, started in the current folder, which is not the
# tree's: --help and --version work without a display, an unknown option is
# refused with status 2, and a run of a few seconds on the simulated
# instrument is saved through F3 as run.els with its points.
check_program() {
  local program="$1" out status size
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>&1)" || fail "--version: $out"
  [[ "$out" =~ ^Tarnivex\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$out'"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --help 2>&1)" || fail "--help: $out"
  [[ "$out" == "Usage: tarnivex [options] [file]"*--directory*--data-folder* ]] ||
    fail "--help printed '$out'"
  status=0
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" --no-such-option 2>&1)" || status=$?
  [ "$status" -eq 2 ] && [[ "$out" == *'unknown option "--no-such-option".'* ]] ||
    fail "an unknown option gave status $status and '$out'"

  start_program "$program"
  main="$window"
  key r
  wait_until 10 has_points 3 || fail "no 3 points in the run journal: $(journal_points)"
  key s
  key F3
  file_dialog "Save As" "run.els"
  wait_file run.els
  # A data file of N points is 763 + 14 N bytes.
  size="$(stat -c %s run.els)"
  [ $(((size - 763) % 14)) -eq 0 ] && [ $(((size - 763) / 14)) -ge 2 ] ||
    fail "run.els of $size bytes holds no run of a few points"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# The runner at RUNNER, started without a display in the current folder,
# which is not the tree's: it links no library of the window system, finds
# the tree's modules and measures two points into a data file (763 + 14 N
# bytes), and converts that into a PDF file through the tree's own
# window-system library.
check_runner() {
  local runner="$1" out size
  out="$(ldd "$runner" | grep -E 'lib(Qt6|icu|fontconfig|X11|xcb|GL|EGL)' || true)"
  [ -z "$out" ] || fail "tarnivex-run links the window system: $out"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$runner" --points 2 --out runner.els --quiet 2>&1)" ||
    fail "tarnivex-run: $out"
  size="$(stat -c %s runner.els)"
  [ "$size" -eq $((763 + 2 * 14)) ] || fail "runner.els of $size bytes does not hold 2 points"
  out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$runner" --convert runner.els --pdf runner.pdf --quiet 2>&1)" ||
    fail "tarnivex-run --pdf: $out"
  pdftotext runner.pdf - | grep -qx "runner.els" || fail "runner.pdf lacks its text: $(pdftotext runner.pdf -)"
  rm runner.els runner.pdf
}

# The meter at METER, in a tree whose manual pages are under PREFIX: --help
# prints its options on standard output with status 0, --version its
# version, an unknown option is refused with status 2, and its manual page
# lists both options.
check_meter() {
  local meter="$1" prefix="$2" out status
  out="$("$meter" --help 2>"$work/meter.err")" || fail "tarnivex-meter --help: status $?"
  [ ! -s "$work/meter.err" ] || fail "tarnivex-meter --help wrote to standard error: $(cat "$work/meter.err")"
  [[ "$out" == "Usage: tarnivex-meter [--watch] [INSTRUMENT]"*--help*--version* ]] ||
    fail "tarnivex-meter --help printed '$out'"
  out="$("$meter" --version 2>&1)" || fail "tarnivex-meter --version: $out"
  [[ "$out" =~ ^tarnivex-meter\ \(Tarnivex\)\ [0-9]+\.[0-9]+$ ]] || fail "tarnivex-meter --version printed '$out'"
  status=0
  out="$("$meter" --no-such-option 2>&1)" || status=$?
  [ "$status" -eq 2 ] && [[ "$out" == *"unknown option '--no-such-option'"* ]] ||
    fail "tarnivex-meter with an unknown option gave status $status and '$out'"
  out="$(zcat "$prefix/share/man/man1/tarnivex-meter.1.gz")"
  [[ "$out" == *'\-\-help'* && "$out" == *'\-\-version'* ]] ||
    fail "the manual page of tarnivex-meter does not list --help and --version"
}
