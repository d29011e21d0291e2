# Shared environment of the Wine runner: sourced by setup.sh, run.sh and stop.sh.
# Usage: . env.sh BUILD_DIR [null|x11]
#
# A build tree has two private prefixes, each with a wineserver of its own:
#   null  wineprefix/      null graphics driver: real windows without a display (stand-in tier)
#   x11   wineprefix-x11/  X11 driver on the build tree's display (x11/display, written by
#                          cmake/x11/start.sh), host fonts for Wine's families (real-engine tier)
ZORV_BUILD_DIR=$(cd "$1" && pwd)
ZORV_WINE_TIER=${2:-null}
# Wine's own messages stay off, except the loader's errors: a DLL that an executable imports and
# that is not found is then named on the error output ("err:module:import_dll Library X (which
# is needed by ...) not found") instead of the process ending silently with exit code 53.
export WINEDEBUG=-all,err+module
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEARCH=win64
unset WAYLAND_DISPLAY
case "$ZORV_WINE_TIER" in
  null)
    export WINEPREFIX="$ZORV_BUILD_DIR/wineprefix"
    unset DISPLAY
    ;;
  x11)
    export WINEPREFIX="$ZORV_BUILD_DIR/wineprefix-x11"
    ZORV_DISPLAY_FILE="$ZORV_BUILD_DIR/x11/display"
    # The display of the X11 prefix is the one the build tree's display start recorded; a
    # stop (which needs no display) works without it.
    if [ -s "$ZORV_DISPLAY_FILE" ]; then
      DISPLAY=$(cat "$ZORV_DISPLAY_FILE")
      export DISPLAY
    else
      unset DISPLAY
    fi
    ;;
  *)
    echo "env.sh: unknown tier '$ZORV_WINE_TIER' (null or x11)" >&2
    exit 2
    ;;
esac

find_wine_tool() {
  local name=$1 c
  for c in "/usr/lib/wine/$name" "/usr/bin/$name" "$(command -v "$name" 2>/dev/null)"; do
    if [ -n "$c" ] && [ -x "$c" ]; then printf '%s\n' "$c"; return 0; fi
  done
  return 1
}
WINE64=$(find_wine_tool wine64) || { echo "wine64 not found" >&2; exit 2; }
WINESERVER=$(find_wine_tool wineserver64 || find_wine_tool wineserver) || { echo "wineserver not found" >&2; exit 2; }

# The X11 tier cannot run without its display.
require_display() {
  if [ -z "${DISPLAY:-}" ]; then
    echo "no display for the X11 prefix: start one with cmake/x11/start.sh $ZORV_BUILD_DIR" >&2
    exit 2
  fi
}
