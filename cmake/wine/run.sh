#!/usr/bin/env bash
# Runs one Windows test executable under the build tree's Wine prefix.
# Usage: run.sh BUILD_DIR TIMEOUT_SECONDS [--component DIR] [--path DIR]... EXE [ARGS...]
#   --component  the component folder the process loads the component from: passed as
#                ZORV_COMPONENT_FOLDER (a Windows path with a trailing '\')
#   --path       a folder added to the process's search path (WINEPATH)
# A watchdog ends the process (and fails the run) when it outlives TIMEOUT_SECONDS.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh" "$1"
limit=$2
shift 2
winepath_extra=""
while [ $# -gt 0 ]; do
  case "$1" in
    --component)
      d=$(cd "$2" && pwd) || exit 2
      export ZORV_COMPONENT_FOLDER="Z:${d//\//\\}\\"
      shift 2
      ;;
    --path)
      d=$(cd "$2" && pwd) || exit 2
      winepath_extra="${winepath_extra:+$winepath_extra;}Z:${d//\//\\}"
      shift 2
      ;;
    *) break ;;
  esac
done
[ -n "$winepath_extra" ] && export WINEPATH="$winepath_extra"
exe=$1
shift
timeout --kill-after=10 "$limit" "$WINE64" "$exe" "$@"
rc=$?
if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
  echo "WATCHDOG: $(basename "$exe") still running after ${limit}s; ended it" >&2
  exit 124
fi
exit $rc
