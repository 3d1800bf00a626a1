# The common part of the end-to-end scripts, sourced at their start as
#   source "$(dirname "$0")/e2e_common.sh" "$@"
# It runs the script again on a virtual display of its own (keys and focus
# stay away from other tests), makes an empty working folder run/ the current
# directory, and on exit ends the program and removes the folder.

if [ -z "${TARNIVEX_E2E_INNER:-}" ]; then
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
