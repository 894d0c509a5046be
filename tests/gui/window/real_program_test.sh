#!/usr/bin/env bash
# Drives the real program on an X server of its own (xvfb-run) with real key
# events (xdotool): started from another working directory, it shows the main
# window "Selnara", opens the about box through its access keys, ends on the
# close request a window manager sends, and leaves selnara.ini in its own
# directory. Then a start with a missing lunar library: the message, and the
# program ends with status 1 without writing selnara.ini.
#
# Usage: real_program_test.sh SELNARA LUNOR_LIBRARY CLOSE_REQUEST_TOOL
set -euo pipefail
if [ -z "${SELNARA_UNDER_XVFB:-}" ]; then
  export SELNARA_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
program=$1 library=$2 close_request=$3
export QT_QPA_PLATFORM=xcb
work=$(mktemp -d)
trap 'kill "${pid:-0}" 2>/dev/null || true; rm -rf "$work"' EXIT
mkdir "$work/program" "$work/elsewhere"
cp "$program" "$library" "$work/program/"
cd "$work/elsewhere"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until a visible window of that name exists and prints its id.
wait_window() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
wait_exit() {
  for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid" && status=0 || status=$?; return 0; }
    sleep 0.1
  done
  return 1
}

"$work/program/selnara" & pid=$!
main=$(wait_window '^Selnara$') || fail "no window Selnara"
# A window that has just appeared may still be finishing its start on a
# loaded machine, and keys sent then are lost: the keys are sent again until
# the about box shows.
about=
for _ in $(seq 20); do
  xdotool windowfocus --sync "$main"
  xdotool key alt+question s
  for _ in $(seq 20); do
    about=$(xdotool search --onlyvisible --name '^Über Selnara$' 2>/dev/null | head -1) || true
    [ -n "$about" ] && break 2
    sleep 0.1
  done
  xdotool key Escape
done
[ -n "$about" ] || fail "the access keys did not open the about box"
xdotool key Return
wait_gone '^Über Selnara$' || fail "Return did not close the about box"
"$close_request" "$main"
wait_exit || fail "the close request did not end the program"
[ "$status" -eq 0 ] || fail "exit status $status after the close request"
[ -f "$work/program/selnara.ini" ] || fail "selnara.ini was not written into the program's directory"
[ ! -e "$work/elsewhere/selnara.ini" ] || fail "selnara.ini was written into the working directory"
grep -q '^Window_XSize=' "$work/program/selnara.ini" || fail "selnara.ini holds no window geometry"

printf 'MoonDLL=fehlt.dll\r\nSUCH_JAHRE= 50\r\n' > "$work/program/selnara.ini"
cp "$work/program/selnara.ini" "$work/before.ini"
"$work/program/selnara" & pid=$!
wait_window '^Error Loading DLL !$' >/dev/null || fail "no message about the missing library"
xdotool key Return
wait_exit || fail "the program did not end after the message"
[ "$status" -eq 1 ] || fail "exit status $status without the lunar library"
cmp -s "$work/before.ini" "$work/program/selnara.ini" || fail "selnara.ini was changed by the failed start"
xdotool search --onlyvisible --name '^Selnara$' >/dev/null 2>&1 && fail "the main window was shown"
echo "PASS"
