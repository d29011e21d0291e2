#!/usr/bin/env bash
# Runs one Windows executable under one of the build tree's Wine prefixes.
# Usage: run.sh BUILD_DIR TIMEOUT_SECONDS [--x11] [--component DIR] [--path DIR]... EXE [ARGS...]
#   --x11        the X11 prefix on the build tree's display (the real-engine tier); without it
#                the null-driver prefix (the stand-in tier)
#   --component  the component folder the process loads the component from: passed as
#                ZORV_COMPONENT_FOLDER (a Windows path with a trailing '\')
#   --path       a folder added to the process's search path (WINEPATH)
# A watchdog ends the process (and fails the run) when it outlives TIMEOUT_SECONDS. A process
# that dies of an unhandled exception fails the run too: Wine's automatic debugger ends such a
# process with exit code 0, so the runner watches Wine's own report of it on the error output.
# A failing
# process on the X11 prefix prints the tail of CEF's log; such a process runs in a folder of
# its own, BUILD_DIR/cef-runs/NAME/, where CEF writes that log (cef_log.sh): relative paths
# among its arguments are taken from there.
set -u
here=$(cd "$(dirname "$0")" && pwd)
build=$1
limit=$2
shift 2
tier=null
component=""
winepath_extra=""
while [ $# -gt 0 ]; do
  case "$1" in
    --x11) tier=x11; shift ;;
    --component) component=$(cd "$2" && pwd) || exit 2; shift 2 ;;
    --path)
      d=$(cd "$2" && pwd) || exit 2
      winepath_extra="${winepath_extra:+$winepath_extra;}Z:${d//\//\\}"
      shift 2
      ;;
    *) break ;;
  esac
done
. "$here/env.sh" "$build" "$tier"
[ "$tier" = x11 ] && require_display
[ -n "$winepath_extra" ] && export WINEPATH="$winepath_extra"
[ -n "$component" ] && export ZORV_COMPONENT_FOLDER="Z:${component//\//\\}\\"
exe=$1
[ -f "$exe" ] && exe=$(cd "$(dirname "$exe")" && pwd)/$(basename "$exe")
shift

# CEF's log: a real-engine process runs in a folder of its own (cef_log.sh).
. "$here/cef_log.sh"
[ "$tier" = x11 ] && cef_log_enter "$exe" "$@"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
timeout --kill-after=10 "$limit" "$WINE64" "$exe" "$@" 2> >(tee "$errors" >&2)
rc=$?
wait  # for the error output's copy
if [ $rc -eq 124 ] || [ $rc -eq 137 ]; then
  echo "WATCHDOG: $(basename "$exe") still running after ${limit}s; ended it" >&2
  rc=124
elif [ $rc -eq 53 ]; then
  # STATUS_DLL_NOT_FOUND (0xC0000135): the process never ran; Wine's loader named the DLL above.
  echo "NOT STARTED: a DLL that $(basename "$exe") imports was not found (exit code 53)." \
       "A host needs the toolbox DLL, zorvtoolbox.dll, beside its executable." >&2
elif grep -q -E '^wine: Unhandled|^Unhandled exception:' "$errors"; then
  echo "CRASH: a process of $(basename "$exe") died of an unhandled exception (exit code $rc)" >&2
  [ $rc -eq 0 ] && rc=3
fi
[ $rc -ne 0 ] && [ "$tier" = x11 ] && cef_log_tail >&2
exit $rc
