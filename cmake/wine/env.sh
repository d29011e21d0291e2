# Shared environment of the Wine runner: sourced by setup.sh, run.sh and stop.sh.
# Usage: . env.sh BUILD_DIR
ZORV_BUILD_DIR=$(cd "$1" && pwd)
export WINEPREFIX="$ZORV_BUILD_DIR/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
export WINEARCH=win64
unset DISPLAY WAYLAND_DISPLAY

find_wine_tool() {
  local name=$1 c
  for c in "/usr/lib/wine/$name" "/usr/bin/$name" "$(command -v "$name" 2>/dev/null)"; do
    if [ -n "$c" ] && [ -x "$c" ]; then printf '%s\n' "$c"; return 0; fi
  done
  return 1
}
WINE64=$(find_wine_tool wine64) || { echo "wine64 not found" >&2; exit 2; }
WINESERVER=$(find_wine_tool wineserver64 || find_wine_tool wineserver) || { echo "wineserver not found" >&2; exit 2; }
