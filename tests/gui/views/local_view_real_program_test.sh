#!/usr/bin/env bash
# Drives the real program on an X server of its own (xvfb-run) with real key
# and mouse events (xdotool): a lunar eclipse through "Bearbeiten" /
# "Mondfinsternis...", then "Ansicht" / "Ansicht der Finsternis..." opens the
# view "Verlauf einer Mondfinsternis" running; a click on "STOP" and one on
# "Einzelschritt", and the stopped view closes on the close request a window
# manager sends. A second view, left running, closes on the request too (at
# its next tick), and the program ends normally.
#
# Usage: local_view_real_program_test.sh SELNARA LUNOR_LIBRARY CLOSE_REQUEST_TOOL
set -euo pipefail
source "$(dirname "$0")/x_window_helpers.sh"
program=$1 library=$2 close_request=$3
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$library" "$work/"

view_name='^Verlauf einer Mondfinsternis$'
# "Ansicht" / "Ansicht der Finsternis..." until the $1-th view is open.
open_view() {
  menu_until 158 a "$view_name" "$1" || return 1
  xdotool search --onlyvisible --name "$view_name" | tail -1
}

"$work/selnara" & pid=$!
main=$(wait_windows '^Selnara$' 1) || fail "no window Selnara"
keys_until "alt+b m" '^Suche Finsternisse$' 1 || fail "no search dialog"
xdotool key Return
wait_windows '^Sichtbarkeitsgebiet einer Mondfinsternis$' 1 >/dev/null || fail "no lunar eclipse dialog"
xdotool key Return
wait_count '^Sichtbarkeitsgebiet einer Mondfinsternis$' 0 || fail "Return did not confirm the dialog"

view=$(open_view 1) || fail "Ansicht / Ansicht der Finsternis... opened no lunar view"
eval "$(xdotool getwindowgeometry --shell "$view")"
# "STOP" (x 110 ... 219) and "Einzelschritt" (x 0 ... 109) below the menu bar.
sleep 0.5
xdotool mousemove $((X + 164)) $((Y + 29)) click 1
sleep 0.3
xdotool mousemove $((X + 55)) $((Y + 29)) click 1
sleep 0.3
"$close_request" "$view"
wait_count "$view_name" 0 || fail "the stopped view did not close"

view=$(open_view 1) || fail "the second view did not open"
sleep 0.5
"$close_request" "$view"
wait_count "$view_name" 0 || fail "the running view did not close at its next tick"

kill -0 "$pid" 2>/dev/null || fail "the program ended with its views"
"$close_request" "$main"
wait_program_end
echo "PASS"
