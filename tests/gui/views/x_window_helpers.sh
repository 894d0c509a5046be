# Shared by the scripts that drive the real program with xdotool: sourced,
# it runs the script again on an X server of its own (xvfb-run) unless it
# already runs there, and offers waiting for windows by name.

if [ -z "${SELNARA_UNDER_XVFB:-}" ]; then
  export SELNARA_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb

fail() { echo "FAIL: $*" >&2; exit 1; }
# Waits until at least $2 visible windows of name $1 exist; prints the last.
wait_windows() {
  local ids
  for _ in $(seq 300); do
    ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || true
    if [ "$(printf '%s\n' "$ids" | grep -c .)" -ge "$2" ]; then
      printf '%s\n' "$ids" | tail -1
      return 0
    fi
    sleep 0.1
  done
  return 1
}
count_windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -c . || true; }
# Waits until exactly $2 visible windows of name $1 exist.
wait_count() {
  for _ in $(seq 300); do
    [ "$(count_windows "$1")" -eq "$2" ] && return 0
    sleep 0.1
  done
  return 1
}
# Sends the keys $1 to the window $main until at least $3 windows of name $2 are
# shown: a window that has just appeared may still be finishing its start
# (on a loaded machine), and keys sent then are lost.
keys_until() {
  local keys=$1 name=$2 count=$3
  for _ in $(seq 20); do
    xdotool windowfocus --sync "$main"
    xdotool key $keys
    for _ in $(seq 20); do
      [ "$(count_windows "$name")" -ge "$count" ] && return 0
      sleep 0.1
    done
    xdotool key Escape
  done
  return 1
}
# Opens the menu whose title lies $1 pixels right of the main window's left
# edge by a click on it (after a dialog the access keys may not reach the
# window without a window manager), presses the access key $2 of an entry and
# waits until at least $4 windows of name $3 are shown; tries again while the
# command is greyed (the window busy composing its map).
menu_until() {
  local offset=$1 key=$2 name=$3 count=$4
  for _ in $(seq 10); do
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + offset)) $((Y + 8)) click 1
    sleep 0.7
    xdotool key "$key"
    for _ in $(seq 20); do
      [ "$(count_windows "$name")" -ge "$count" ] && return 0
      sleep 0.1
    done
    xdotool key Escape
  done
  return 1
}
# Waits until the program of $pid has ended and fails unless its exit status
# is 0.
wait_program_end() {
  local status
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" && status=0 || status=$?
  [ "$status" -eq 0 ] || fail "exit status $status"
}
