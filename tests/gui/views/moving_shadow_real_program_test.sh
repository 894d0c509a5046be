#!/usr/bin/env bash
# Drives the real program on an X server of its own (xvfb-run) with real key
# and mouse events (xdotool): "Ansicht" / "Bewegter Mondschatten..." with no
# eclipse yet runs the solar eclipse search and dialog first, then the dialog
# "Lauf des Mondschattens" opens the running window; after a click on "STOP"
# it closes on the close request a window manager sends. A second window, left running, is closed through the main window:
# the first request closes the animation at its next step, the second ends
# the program normally.
#
# Usage: moving_shadow_real_program_test.sh SELNARA LUNOR_LIBRARY CLOSE_REQUEST_TOOL
set -euo pipefail
source "$(dirname "$0")/x_window_helpers.sh"
program=$1 library=$2 close_request=$3
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$library" "$work/"
# Frames every 200 ms: the run lasts about a minute, so that it is still
# running when the close requests come (at 0 ms an optimised build runs the
# whole eclipse in well under a second).
printf 'AKTZ_SHDW= 200\r\n' > "$work/selnara.ini"

shadow_name='Bewegung des Mondschattens$'
dialog_name='^Lauf des Mondschattens$'
# "Ansicht" / "Bewegter Mondschatten..." until the run's dialog is shown;
# Return confirms it.
open_shadow() {
  menu_until 158 b "$dialog_name" 1 || return 1
  xdotool key Return
  wait_windows "$shadow_name" 1
}

"$work/selnara" & pid=$!
main=$(wait_windows '^Selnara$' 1) || fail "no window Selnara"
keys_until "alt+a b" '^Suche Finsternisse$' 1 || fail "109 without an eclipse did not start the search"
xdotool key Return
wait_windows 'Sichtbarkeitsgebiets einer Sonnenfinsternis$' 1 >/dev/null || fail "no solar eclipse dialog"
xdotool key Return
wait_windows "$dialog_name" 1 >/dev/null || fail "no dialog Lauf des Mondschattens"
xdotool key Return
shadow=$(wait_windows "$shadow_name" 1) || fail "no moving-shadow window"
eval "$(xdotool getwindowgeometry --shell "$shadow")"
sleep 0.5
# "STOP" lies right of the view list and "Zurück", below the menu bar.
xdotool mousemove $((X + 340)) $((Y + 32)) click 1
sleep 0.3
"$close_request" "$shadow"
wait_count "$shadow_name" 0 || fail "the window did not close"

shadow=$(open_shadow) || fail "the second window did not open"
sleep 0.5
"$close_request" "$main"
wait_count "$shadow_name" 0 || fail "the running animation did not close at its next step"
kill -0 "$pid" 2>/dev/null || fail "the first close request ended the program"
"$close_request" "$main"
wait_program_end
echo "PASS"
