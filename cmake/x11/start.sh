#!/usr/bin/env bash
# Starts the build tree's X display for the real-engine tier: an Xvfb server on a free display
# number, recorded in BUILD_DIR/x11/display with its process id in BUILD_DIR/x11/xvfb.pid
# (cmake/x11/stop.sh ends it by that id).
# Usage: start.sh BUILD_DIR [--reuse]
#   --reuse  when DISPLAY is set and answers, record that display and start no server.
set -eu
build=$(cd "$1" && pwd)
dir="$build/x11"
mkdir -p "$dir"
reuse=0
[ "${2:-}" = "--reuse" ] && reuse=1

if [ $reuse -eq 1 ] && [ -n "${DISPLAY:-}" ]; then
  if ! command -v xdpyinfo >/dev/null 2>&1 || xdpyinfo -display "$DISPLAY" >/dev/null 2>&1; then
    printf '%s\n' "$DISPLAY" > "$dir/display"
    rm -f "$dir/xvfb.pid"
    echo "display $DISPLAY (already running, not ours)"
    exit 0
  fi
  echo "DISPLAY=$DISPLAY does not answer; starting a display of our own" >&2
fi

is_our_xvfb() {
  local pid=$1
  [ -n "$pid" ] && [ -d "/proc/$pid" ] && [ "$(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)")" = Xvfb ]
}

# A server of this build tree that is still up (a run that was interrupted) serves again.
if [ -s "$dir/xvfb.pid" ] && [ -s "$dir/display" ] && is_our_xvfb "$(cat "$dir/xvfb.pid")"; then
  echo "display $(cat "$dir/display") (Xvfb $(cat "$dir/xvfb.pid"), still running)"
  exit 0
fi
rm -f "$dir/display" "$dir/xvfb.pid"

command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb not found (Debian package xvfb)" >&2; exit 2; }
# Xvfb writes the display number it took to the descriptor given with -displayfd: read it
# from a FIFO, with a deadline. The server runs in a session of its own with no descriptor of
# the caller's (CTest waits for the output pipes of a fixture to close).
fifo="$dir/displayfd.$$"
rm -f "$fifo"
mkfifo "$fifo"
exec 4<>"$fifo"
setsid Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
  3>"$fifo" 4<&- </dev/null >"$dir/xvfb.log" 2>&1 &
pid=$!
number=""
read -r -t 30 -u 4 number || true
exec 4<&-
rm -f "$fifo"
if [ -z "$number" ] || ! is_our_xvfb "$pid"; then
  kill "$pid" 2>/dev/null || true
  echo "Xvfb did not start; its log ($dir/xvfb.log):" >&2
  tail -n 20 "$dir/xvfb.log" >&2
  exit 1
fi
printf ':%s\n' "$number" > "$dir/display"
printf '%s\n' "$pid" > "$dir/xvfb.pid"
echo "display :$number (Xvfb $pid)"
