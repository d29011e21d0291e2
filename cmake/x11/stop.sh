#!/usr/bin/env bash
# Ends the Xvfb server that cmake/x11/start.sh started for this build tree, by its process id
# (and only that one). A display that was only recorded (start.sh --reuse) is left alone.
# Usage: stop.sh BUILD_DIR
set -u
build=$(cd "$1" && pwd)
dir="$build/x11"
pid=$(cat "$dir/xvfb.pid" 2>/dev/null || true)
rm -f "$dir/display"
if [ -n "$pid" ] && [ -d "/proc/$pid" ] && [ "$(basename "$(readlink "/proc/$pid/exe" 2>/dev/null)")" = Xvfb ]; then
  kill -TERM "$pid" 2>/dev/null || true
  # Not our child: wait for it to be gone, with a deadline.
  for _ in $(seq 100); do
    [ -d "/proc/$pid" ] || break
    sleep 0.1
  done
  if [ -d "/proc/$pid" ]; then
    kill -KILL "$pid" 2>/dev/null || true
    echo "Xvfb $pid did not end on TERM; killed" >&2
  fi
fi
rm -f "$dir/xvfb.pid"
exit 0
