#!/usr/bin/env bash
# Drives the real program on an X server of its own (xvfb-run) with real key
# and mouse events (xdotool): "Ansicht" / "Sternkarte..." twice opens two
# charts, clicks on a chart and its pop-up menu, "Einstellungen..." shows
# "Darstellung der Sternkarte" and Return confirms it; the charts close on
# the close request a window manager sends, and the program ends normally.
#
# Usage: star_chart_real_program_test.sh SELNARA LUNOR_LIBRARY CATALOGUE CLOSE_REQUEST_TOOL
set -euo pipefail
source "$(dirname "$0")/x_window_helpers.sh"
program=$1 library=$2 catalogue=$3 close_request=$4
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
cp "$program" "$library" "$catalogue" "$work/"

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
wait_program_end
echo "PASS"
