#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine. Extra arguments go to ctest
# (for example -R toolbox).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
jobs=$(nproc 2>/dev/null || echo 4)
build=$(cd "$build" && pwd)
# The suite's fixtures start and stop the wineservers and the display; should the run be
# interrupted or skip a clean-up, nothing of this build tree stays running after it.
trap 'bash "$root/cmake/wine/stop.sh" "$build"; bash "$root/cmake/wine/stop.sh" "$build" --x11
      bash "$root/cmake/x11/stop.sh" "$build"' EXIT
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
