#!/usr/bin/env bash
# Builds everything and runs the demo: the host loads the component and drives a web area.
# Extra arguments go to the demo host (for example a URL to load).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
bash "$root/cmake/wine/setup.sh" "$build" >/dev/null
rc=0
bash "$root/cmake/wine/run.sh" "$build" 300 --component "$build/component-standin" \
  "$build/host/host.exe" --demo "$@" || rc=$?
bash "$root/cmake/wine/stop.sh" "$build"
exit $rc
