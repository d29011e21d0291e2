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
stream=$(mktemp -u)
mkfifo "$stream"
trap 'rm -f "$errors" "$stream"' EXIT

# Processes other than the runner's own copy that still hold the error output's pipe: a crashed
# child of the run and Wine's debugger attached to it.
holders_of_stream() {
  local p fd
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$1" ] && continue
    for fd in "$p"/fd/*; do
      if [ "$(readlink "$fd" 2>/dev/null)" = "$stream" ]; then
        echo "${p#/proc/}"
        break
      fi
    done
  done
}

# One run of the process; its error output is copied to $errors as well.
# - A process of the run that dies of an unhandled exception is reported by Wine on that output;
#   Wine's debugger then prints its report and ends the process. A debugger that has not ended
#   it 30 s after the report began is not waited for: the run ends there, a crash.
# - The copy ends when every writer of the output has closed it. A crashed child that the
#   debugger holds on to keeps it open (and the test runner's output with it): 10 s after the
#   process ended, whatever still holds it is ended.
run_once() {
  : > "$errors"
  tee "$errors" < "$stream" >&2 &
  local copy=$!
  timeout --kill-after=10 "$limit" "$WINE64" "$exe" "$@" 2> "$stream" &
  local run=$!
  local crashed_at=""
  while kill -0 "$run" 2>/dev/null; do
    if [ -z "$crashed_at" ] && grep -q -E '^wine: Unhandled' "$errors"; then
      crashed_at=$(date +%s)
    elif [ -n "$crashed_at" ] && [ $(($(date +%s) - crashed_at)) -ge 30 ]; then
      echo "DEBUGGER: Wine's debugger had not ended the crashed process 30 s after its report; ending the run" >&2
      kill "$run" 2>/dev/null
      break
    fi
    sleep 0.2
  done
  wait "$run"
  rc=$?
  local waited=0
  while kill -0 "$copy" 2>/dev/null && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  if kill -0 "$copy" 2>/dev/null; then
    local holders
    holders=$(holders_of_stream "$copy")
    echo "LINGERING: processes of $(basename "$exe")'s run still held its error output 10 s after it ended; ending them:" $holders >&2
    [ -n "$holders" ] && kill -9 $holders 2>/dev/null
    kill "$copy" 2>/dev/null
    [ $rc -eq 0 ] && rc=3
  fi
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
  return 0
}

# The module in which the run's crash happened, by the address in Wine's report and the module
# list of its debugger's report; nothing when either is missing.
crash_module() {
  local addr a kind range info name
  addr=$(grep -m1 -oE '^wine: Unhandled .* at address [0-9A-Fa-f]+' "$errors" | grep -oE '[0-9A-Fa-f]+$')
  [ -n "$addr" ] || return 0
  a=$((16#$addr))
  grep -E '^(PE|ELF)[[:space:]]+[0-9a-f]+-[0-9a-f]+[[:space:]]' "$errors" |
    while read -r kind range info name; do
      if [ "$a" -ge $((16#${range%-*})) ] && [ "$a" -lt $((16#${range#*-})) ]; then
        echo "$name"
        break
      fi
    done
}

# A crash inside the engine's own code: in libcef, or in Wine's ntdll called from libcef, with
# no frame of any other module in the debugger's backtrace.
engine_crash() {
  local module
  module=$(crash_module)
  [ "$module" = libcef ] && return 0
  [ "$module" = ntdll ] || return 1
  grep -qE '^ +[0-9]+ 0x[0-9a-f]+ in libcef ' "$errors" || return 1
  ! grep -oE '^(=>| ) *[0-9]+ 0x[0-9a-f]+ (.* )?in [A-Za-z0-9_.]+ ' "$errors" |
    grep -oE ' in [A-Za-z0-9_.]+ $' | grep -qvE '^ in (libcef|ntdll|kernelbase|kernel32) $'
}

run_once "$@"
# On a loaded machine the engine's processes under Wine now and then fail an allocation of their
# own (CEF's log: "FATAL:memory.cc ... Out of memory") and end with a breakpoint, or the engine
# cannot start a subprocess (CEF's log: "child_process_launcher.cc ... Failed to launch child
# process") and the page never loads, or the engine crashes in its own code (at its immediate-
# crash breakpoint, or in Wine's thread pool that it calls on its shut-down). Those faults are
# the engine's and the machine's: such a run is made once more, and the second run's result
# stands, so a fault that comes back fails all the same.
engine_fault='FATAL:memory\.cc\([0-9]*\)\] Out of memory|child_process_launcher\.cc\([0-9]*\)\] Failed to launch child process'
if [ $rc -ne 0 ] && [ "$tier" = x11 ] &&
   { grep -Eq "$engine_fault" "$errors" "$cef_log_dir/debug.log" 2>/dev/null || engine_crash; }; then
  echo "RETRY: an engine process of $(basename "$exe") ran out of memory, could not be started or crashed in the engine's own code under Wine; running it once more" >&2
  cef_log_enter "$exe" "$@"
  run_once "$@"
fi
exit $rc
