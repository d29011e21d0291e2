#!/usr/bin/env bash
# Builds everything and runs the whole test suite under Wine. Extra arguments go to ctest
# (for example -R toolbox).
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
jobs=$(nproc 2>/dev/null || echo 4)
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"
