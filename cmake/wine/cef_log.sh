# CEF's log for the runner (sourced by run.sh).
#
# CEF 3.2454 writes its log, debug.log, into the current folder of the process when the
# embedder sets no log file (the component sets none), and its subprocesses, started in the
# same folder, append to the same file (measured under Wine). So each process on the X11
# prefix runs in a folder of its own, BUILD_DIR/cef-runs/NAME/ (NAME: the executable's name
# and a short hash of its arguments), with the previous run's log removed first; when the
# process fails, the runner prints the tail of that log.
cef_log_dir=""
cef_log_enter() {
  local exe=$1 name
  shift
  name=$(basename "$exe" .exe)
  [ $# -gt 0 ] && name="$name.$(printf '%s\n' "$@" | md5sum | cut -c1-8)"
  cef_log_dir="$ZORV_BUILD_DIR/cef-runs/$name"
  mkdir -p "$cef_log_dir"
  rm -f "$cef_log_dir/debug.log"
  cd "$cef_log_dir"
}
cef_log_tail() {
  local log="$cef_log_dir/debug.log"
  if [ -s "$log" ]; then
    echo "---- CEF log $log (last 40 lines):"
    tail -n 40 "$log"
    echo "----"
  else
    echo "---- no CEF log at $log"
  fi
}
