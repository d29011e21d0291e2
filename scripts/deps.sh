#!/usr/bin/env bash
# Makes sure the build and test tools are present: installs what is missing from Debian's
# packages when run as root, otherwise prints the one command to run.
set -eu
need=()
have_cmd() { command -v "$1" >/dev/null 2>&1; }
have_cmd x86_64-w64-mingw32-g++-posix || need+=(g++-mingw-w64-x86-64-posix)
{ [ -x /usr/lib/wine/wine64 ] || have_cmd wine64; } || need+=(wine64 wine)
have_cmd cmake || need+=(cmake)
have_cmd ninja || need+=(ninja-build)
[ -f /usr/src/googletest/CMakeLists.txt ] || need+=(googletest)
[ -f /usr/include/nlohmann/json.hpp ] || need+=(nlohmann-json3-dev)
have_cmd timeout || need+=(coreutils)
have_cmd python3 || need+=(python3)
# The real engine: fetched with npm (only when npm is missing: a machine's own npm serves),
# run on an Xvfb display with host fonts for Wine's font families; screenshots of the
# display with xwd and netpbm.
have_cmd npm || need+=(npm)
have_cmd Xvfb || need+=(xvfb)
[ -f /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf ] || need+=(fonts-dejavu-core)
have_cmd xwd || need+=(x11-apps)
{ have_cmd xwdtopnm && have_cmd pnmtopng && have_cmd pamcut; } || need+=(netpbm)
have_cmd flock || need+=(util-linux)
[ ${#need[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "installing: ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
else
  echo "missing packages; run:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${need[*]}"
  exit 1
fi
