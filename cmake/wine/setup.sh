#!/usr/bin/env bash
# Makes a private Wine prefix of a build tree on first use, starts the one persistent
# wineserver of that prefix and the process that keeps its desktop up, so that tests run
# against a settled prefix whose desktop stays up for the whole run (stop.sh ends both).
# Usage: setup.sh BUILD_DIR [--x11]
#   (default)  wineprefix/: null graphics driver, so real windows exist without a display
#   --x11      wineprefix-x11/: the X11 driver on the build tree's display (cmake/x11/start.sh
#              first), Wine's font families mapped to host fonts, unmanaged windows
set -eu
here=$(cd "$(dirname "$0")" && pwd)
tier=null
[ "${2:-}" = "--x11" ] && tier=x11
. "$here/env.sh" "$1" "$tier"
[ "$tier" = x11 ] && require_display
started=$(date +%s%N)

# The prefix's settings, as a registry file: applied once, and again whenever they change.
settings="$ZORV_BUILD_DIR/wine-settings-$tier.reg"
{
  printf 'REGEDIT4\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]\n"ShowCrashDialog"=dword:00000000\n\n'
  if [ "$tier" = null ]; then
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Graphics"="null"\n\n'
  else
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Drivers]\n"Graphics"="x11"\n\n'
    # No window manager on Xvfb: without this, hiding or destroying a shown top-level window
    # waits about 2 s for a window manager's answer.
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]\n"Managed"="N"\n\n'
    # Wine's builtin fonts crash CEF's renderer as soon as a page shows text: the Windows
    # families map to host fonts (Debian fonts-dejavu-core).
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n'
    printf '"Times New Roman"="DejaVu Serif"\n'
    for family in "Arial" "Tahoma" "Segoe UI" "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
      printf '"%s"="DejaVu Sans"\n' "$family"
    done
    printf '"Courier New"="DejaVu Sans Mono"\n\n'
  fi
} > "$settings.new"

if [ ! -f "$WINEPREFIX/.zorv-ready" ]; then
  echo "making the $tier prefix $WINEPREFIX (first use; takes a while)"
  rm -rf "$WINEPREFIX"
  mkdir -p "$WINEPREFIX"
  "$WINE64" wineboot -i </dev/null >/dev/null 2>&1 || true
  "$WINESERVER" -w
  rm -f "$WINEPREFIX/.zorv-settings.reg"
  touch "$WINEPREFIX/.zorv-ready"
fi
if ! cmp -s "$settings.new" "$WINEPREFIX/.zorv-settings.reg"; then
  "$WINE64" regedit /S "$(printf 'Z:%s' "${settings//\//\\}.new")" </dev/null >/dev/null 2>&1
  "$WINESERVER" -w
  cp "$settings.new" "$WINEPREFIX/.zorv-settings.reg"
fi
rm -f "$settings.new"

# One wineserver for the whole run; stop.sh ends it. One that is already running for this
# prefix (a demo or a test started by hand) serves the run as well.
"$WINESERVER" -p </dev/null >/dev/null 2>&1 || true

# The desktop keeper: the first process after a server start brings up the desktop, and the
# keeper holds it until stop.sh ends the server. It says "ready" on its output (a FIFO read
# here with a deadline) once it has a message-only window.
keeper="$ZORV_BUILD_DIR/tools/desktop_keeper.exe"
state="$ZORV_BUILD_DIR/wine-$tier"
mkdir -p "$state"
if [ -s "$state/keeper.pid" ] && [ -d "/proc/$(cat "$state/keeper.pid")" ] &&
   grep -qa desktop_keeper "/proc/$(cat "$state/keeper.pid")/cmdline" 2>/dev/null; then
  echo "desktop keeper still running (pid $(cat "$state/keeper.pid"))"
elif [ -x "$keeper" ]; then
  fifo="$state/keeper.fifo"
  rm -f "$fifo"
  mkfifo "$fifo"
  exec 4<>"$fifo"
  setsid "$WINE64" "$keeper" </dev/null >"$fifo" 2>"$state/keeper.log" 4<&- &
  echo $! > "$state/keeper.pid"
  line=""
  read -r -t 60 -u 4 line || true
  line=${line%$'\r'}
  exec 4<&-
  rm -f "$fifo"
  if [ "$line" != ready ]; then
    echo "the desktop keeper did not start: ${line:-no answer within 60 s}" >&2
    tail -n 20 "$state/keeper.log" >&2
    exit 1
  fi
else
  echo "warning: $keeper is not built; the desktop may close between test processes" >&2
  "$WINE64" cmd /c exit </dev/null >/dev/null 2>&1 || true
fi
elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
echo "wine prefix ready: $WINEPREFIX ($tier${DISPLAY:+ on display $DISPLAY}, ${elapsed} ms)"
