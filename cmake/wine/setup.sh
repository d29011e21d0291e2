#!/usr/bin/env bash
# Makes the private Wine prefix of a build tree on first use (null graphics driver, so real
# windows exist without a display), starts the one persistent wineserver of that prefix and
# warms it up, so that tests run against a settled prefix.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh" "$1"

if [ ! -f "$WINEPREFIX/.zorv-ready" ]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w
  "$WINE64" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  "$WINE64" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
  "$WINESERVER" -w
  touch "$WINEPREFIX/.zorv-ready"
fi

# One wineserver for the whole run; stop.sh ends it. One that is already running for this
# prefix (a demo or a test started by hand) serves the run as well.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true
# The first process after a server start brings up the desktop process; run it here, not in a test.
"$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
echo "wine prefix ready: $WINEPREFIX"
