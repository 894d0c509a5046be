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
