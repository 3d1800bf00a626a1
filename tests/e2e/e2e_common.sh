# The common part of the end-to-end scripts, sourced at their start as
#   source "$(dirname "$0")/e2e_common.sh" "$@"
# It runs the script again on a virtual display of its own (keys and focus
# stay away from other tests), makes an empty working folder run/ the current
# directory, and on exit ends the program and removes the folder.

# The display number comes from a high range and is claimed through the
# server's lock file (/tmp/.XN-lock, made atomically, naming the server's
# process): of two tests that pick one number at the same moment, one
# server gets it and the other tries the next number. A server started with
# -displayfd keeps no lock file and, trying the numbers from 0 up, removes
# the socket of every server it passes, so the low numbers are left to it.
# The display is used once its own server serves a client on it; the
# server does not reset when its last client goes (a program ended between
# two starts, or that first client), which would refuse the next one a
# moment.
start_display() {
  local first=$((200 + RANDOM % 700)) owner
  for number in $(seq "$first" $((first + 40))); do
    [ -e "/tmp/.X$number-lock" ] && continue
    Xvfb ":$number" -screen 0 1280x1024x24 -nolisten tcp -noreset 2>/dev/null &
    xvfb=$!
    for _ in $(seq 1 100); do
      kill -0 "$xvfb" 2>/dev/null || break
      if DISPLAY=":$number" xdpyinfo >/dev/null 2>&1; then
        owner="$(tr -d ' \n' <"/tmp/.X$number-lock" 2>/dev/null || true)"
        [ "$owner" = "$xvfb" ] && kill -0 "$xvfb" 2>/dev/null && return 0
        break
      fi
      sleep 0.1
    done
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  done
  return 1
}
if [ -z "${TARNIVEX_E2E_INNER:-}" ]; then
  export TARNIVEX_E2E_INNER=1
  if ! start_display; then
    echo "the virtual display did not start"
    exit 1
  fi
  status=0
  DISPLAY=":$number" "$0" "$@" || status=$?
  kill "$xvfb" 2>/dev/null || true
  wait "$xvfb" 2>/dev/null || true
  exit "$status"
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

# A simulated instrument of the test's own: other programs that run the
# simulated instrument at the same time do not hold its modules.
own_instrument() {
  echo "instrument = $1-$$" >tarnivex-sim.conf
}

# The id of the visible window whose title matches, waiting up to 10 s (or
# as many tenths of a second as the second argument says); fails at once
# when the program has ended.
window_named() {
  local found=""
  for _ in $(seq 1 "${2:-100}"); do
    found="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the program in the working folder and waits up to 30 s for its
# main window: sets pid and window.
start_program() {
  "$1" >"$work/out.log" 2>&1 &
  pid=$!
  window="$(window_named '^Tarnivex$' 300)" || {
    cat "$work/out.log"
    echo "no window titled Tarnivex appeared"
    exit 1
  }
}

# Says what failed, with the program's output and a screenshot of the whole
# display where TARNIVEX_E2E_SHOT names a file, and ends the test.
fail() {
  echo "FAIL: $*"
  [ -f "$work/out.log" ] && cat "$work/out.log"
  import -window root "$work/fail.ppm" 2>/dev/null && cp "$work/fail.ppm" "${TARNIVEX_E2E_SHOT:-/dev/null}" 2>/dev/null || true
  exit 1
}

# Waits up to 10 s until no visible window's title matches.
wait_gone() {
  for _ in $(seq 1 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# Files are written whole under a temporary name and then renamed, so a
# file that is there is complete.
wait_file() {
  for _ in $(seq 1 100); do
    [ -f "$1" ] && return 0
    sleep 0.1
  done
  fail "no $1 written: $(ls -A)"
}

# Waits up to 5 s for the main window's title to be the text given.
expect_title() {
  local title=""
  for _ in $(seq 1 50); do
    title="$(xdotool getwindowname "$main")"
    [ "$title" = "$1" ] && return 0
    sleep 0.1
  done
  fail "title is '$title', expected '$1'"
}

# Runs the command given every tenth of a second until it succeeds, for up
# to TIMEOUT seconds (tenths allowed); fails when it never did.
wait_until() {
  local tries
  tries="$(awk -v t="$1" 'BEGIN { print int(t * 10) }')"
  shift
  for _ in $(seq 1 "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  "$@"
}

# The number of points in the run journals of the working folder, counting
# only whole records (a record is its kind, its length, the payload and a
# checksum; a points record holds 12 bytes a point).
journal_points() {
  python3 - tarnivex-*.journal <<'PY'
import struct, sys
n = 0
for name in sys.argv[1:]:
    try:
        data = open(name, "rb").read()
    except OSError:
        continue
    at = 16
    while at + 5 <= len(data):
        kind, length = struct.unpack("<BI", data[at:at + 5])
        if at + 9 + length > len(data):
            break
        if kind == 2:
            n += length // 12
        at += 9 + length
print(n)
PY
}
# Succeeds once the run journals hold at least N points.
has_points() {
  [ "$(journal_points)" -ge "$1" ]
}

# Succeeds while a process holds the cell module of the simulated instrument
# named in tarnivex-sim.conf: a claim is an abstract socket address, with
# the owner's name in a second one beside it.
cell_claimed() {
  local instrument
  instrument="$(sed -n 's/^instrument = //p' tarnivex-sim.conf)"
  grep -qF "@tarnivex-sim/$(id -u)/$instrument/KIVO/owner/" /proc/net/unix
}

# The number of the program's visible windows (main window, dialogs, menus).
program_windows() {
  xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
# Opens the menu of the main window with Alt and the letter given, waits for
# it to be shown, and picks the item of the second letter.
menu() {
  local before
  xdotool windowfocus --sync "$main"
  before="$(program_windows)"
  xdotool key --clearmodifiers "alt+$1"
  wait_until 5 more_windows_than "$before" || fail "the menu of alt+$1 did not open"
  xdotool key "$2"
}
more_windows_than() {
  [ "$(program_windows)" -gt "$1" ]
}

# Shoots WINDOW (an id, or root) into $work/NAME.ppm until the command given,
# with the shot's path added last, succeeds, for up to 5 s: a repaint may
# still be on its way. The last shot is checked once more, to say what it
# shows (and its answer is the function's).
shot_until() {
  local name="$1" shot_of="$2"
  shift 2
  for _ in $(seq 1 25); do
    import -window "$shot_of" "$work/$name.ppm"
    "$@" "$work/$name.ppm" >/dev/null 2>&1 && break
    sleep 0.2
  done
  "$@" "$work/$name.ppm"
}

# Keys pressed on the main window.
key() {
  xdotool windowfocus --sync "$main"
  xdotool key --clearmodifiers "$@"
}

# Types a name into the file dialog that has just opened and accepts it;
# with "text" the type list is moved one entry down first.
file_dialog() {
  local caption="$1" name="$2" filter="${3:-}"
  local dialog
  dialog="$(window_named "^$caption\$")" || fail "no $caption dialog"
  xdotool windowfocus --sync "$dialog"
  xdotool type --delay 20 "$name"
  # The keys reach the dialog in order: Tab to the type list, Down in it.
  if [ "$filter" = "text" ]; then
    xdotool key Tab Down
  fi
  xdotool key Return
  wait_gone "^$caption\$" || fail "the $caption dialog stayed open"
}
