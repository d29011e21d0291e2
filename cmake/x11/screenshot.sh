#!/usr/bin/env bash
# Writes a PNG of the build tree's X display (the whole screen, or a rectangle of it).
# Usage: screenshot.sh BUILD_DIR OUT.png [WIDTHxHEIGHT+X+Y]
# Uses xwd (Debian x11-apps) and netpbm.
set -eu -o pipefail
build=$(cd "$1" && pwd)
out=$2
geometry=${3:-}
display=$(cat "$build/x11/display" 2>/dev/null || true)
[ -n "$display" ] || { echo "no display recorded in $build/x11/display (cmake/x11/start.sh)" >&2; exit 2; }
cut=(cat)
if [ -n "$geometry" ]; then
  if [[ ! "$geometry" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]]; then
    echo "geometry '$geometry' is not WIDTHxHEIGHT+X+Y" >&2
    exit 2
  fi
  cut=(pamcut -left "${BASH_REMATCH[3]}" -top "${BASH_REMATCH[4]}"
       -width "${BASH_REMATCH[1]}" -height "${BASH_REMATCH[2]}")
fi
tmp="$out.tmp.$$"
xwd -root -silent -display "$display" | xwdtopnm 2>/dev/null | "${cut[@]}" | pnmtopng > "$tmp"
mv "$tmp" "$out"
