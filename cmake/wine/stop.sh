#!/usr/bin/env bash
# Stops the wineserver of this build tree's prefix (and only that one).
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh" "$1"
"$WINESERVER" -k 2>/dev/null || true
"$WINESERVER" -w 2>/dev/null || true
exit 0
