#!/usr/bin/env bash
# Drives the real program on an X server of its own (xvfb-run) with real key
# and mouse events (xdotool): "Ansicht" / "Sternkarte..." twice opens two
# charts, clicks on a chart and its pop-up menu, "Einstellungen..." shows
# "Darstellung der Sternkarte" and Return confirms it; the charts close on
# the close request a window manager sends, and the program ends normally.
#
# Usage: star_chart_real_program_test.sh SELNARA LUNOR_LIBRARY CATALOGUE CLOSE_REQUEST_TOOL
set -euo pipefail
if [ -z "${SELNARA_UNDER_XVFB:-}" ]; then
  export SELNARA_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program=$1 library=$2 catalogue=$3 close_request=$4
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$library" "$catalogue" "$work/"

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
# Sends the keys to the main window until at least $2 windows of name $1 are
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

"$work/selnara" & pid=$!
main=$(wait_windows '^Selnara$' 1) || fail "no window Selnara"
keys_until "alt+a s" '^Sternkarte$' 1 || fail "Ansicht / Sternkarte... opened no chart"
keys_until "alt+a s" '^Sternkarte$' 2 || fail "a second chart did not open"
chart=$(wait_windows '^Sternkarte$' 2) || fail "the second chart is gone"

xdotool windowfocus --sync "$chart"
eval "$(xdotool getwindowgeometry --shell "$chart")"
xdotool mousemove $((X + 300)) $((Y + 300)) click 1
xdotool mousemove $((X + 320)) $((Y + 280)) click 3
sleep 0.5
xdotool key Escape
xdotool windowfocus --sync "$chart"
xdotool key alt+d e
wait_windows '^Darstellung der Sternkarte$' 1 >/dev/null || fail "no settings dialog"
xdotool key Return
for _ in $(seq 300); do
  [ "$(count_windows '^Darstellung der Sternkarte$')" -eq 0 ] && break
  sleep 0.1
done
[ "$(count_windows '^Darstellung der Sternkarte$')" -eq 0 ] || fail "Return did not confirm the dialog"

for id in $(xdotool search --onlyvisible --name '^Sternkarte$'); do "$close_request" "$id"; done
for _ in $(seq 300); do
  [ "$(count_windows '^Sternkarte$')" -eq 0 ] && break
  sleep 0.1
done
[ "$(count_windows '^Sternkarte$')" -eq 0 ] || fail "the charts did not close"
kill -0 "$pid" 2>/dev/null || fail "the program ended with its charts"
"$close_request" "$main"
for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
wait "$pid" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "PASS"
