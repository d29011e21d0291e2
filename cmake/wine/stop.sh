#!/usr/bin/env bash
# Stops the wineserver of one of this build tree's prefixes (and only that one), which ends
# every process of that prefix, the desktop keeper among them.
# Usage: stop.sh BUILD_DIR [--x11]
set -u
here=$(cd "$(dirname "$0")" && pwd)
tier=null
[ "${2:-}" = "--x11" ] && tier=x11
. "$here/env.sh" "$1" "$tier"
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
rm -f "$ZORV_BUILD_DIR/wine-$tier/keeper.pid"
exit 0
