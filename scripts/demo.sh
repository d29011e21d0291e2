#!/usr/bin/env bash
# Builds everything and runs the demo: the host loads the component and drives a web area.
# Extra arguments go to the demo host (for example a URL to load).
#
# The engine is chosen by the component folder the host loads the component from:
#   ZORV_ENGINE=real (the default)  component/ (CEF 3.2454), the X11 prefix on $DISPLAY, or on
#       an Xvfb display of the build tree when DISPLAY is not set; the demo writes a PNG of the
#       host window, once the welcome page shows in it, to $ZORV_DEMO_SCREENSHOT (default
#       BUILD_DIR/demo-screenshot.png)
#   ZORV_ENGINE=standin             component-standin/ (the simulated engine), the null-driver
#       prefix: a quick run without a display, pages or pixels
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
engine=${ZORV_ENGINE:-real}
bash "$root/scripts/build.sh"
build=$(cd "$build" && pwd)
wine="$root/cmake/wine"
x11="$root/cmake/x11"
rc=0
case "$engine" in
  standin)
    bash "$wine/setup.sh" "$build" >/dev/null
    trap 'bash "$wine/stop.sh" "$build"' EXIT
    bash "$wine/run.sh" "$build" 300 --component "$build/component-standin" \
      "$build/host/host.exe" --demo "$@" || rc=$?
    ;;
  real)
    shot=${ZORV_DEMO_SCREENSHOT:-$build/demo-screenshot.png}
    case "$shot" in /*) ;; *) shot="$PWD/$shot" ;; esac
    bash "$x11/start.sh" "$build" --reuse
    trap 'bash "$wine/stop.sh" "$build" --x11; bash "$x11/stop.sh" "$build"' EXIT
    bash "$wine/setup.sh" "$build" --x11 >/dev/null
    bash "$wine/run.sh" "$build" 300 --x11 --component "$build/component" \
      "$build/host/host.exe" --screenshot "Z:${shot//\//\\}" --demo "$@" || rc=$?
    ;;
  *)
    echo "ZORV_ENGINE must be standin or real, not '$engine'" >&2
    exit 2
    ;;
esac
exit $rc
