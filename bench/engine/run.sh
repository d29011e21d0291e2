#!/usr/bin/env bash
# The component beside a bare embedder of our own on the same real engine (CEF 3.2454 of
# build/component/, its ChildRunner.exe, the demo pages as file URLs), on the X11 prefix and the
# build tree's display: both run RUNS times in turn (bare, component, bare, ...), after one
# warm-up run of each that is not counted. Prints the medians of the time from process start to
# the first page's load end and of a second navigation's time (a same-folder page), and the
# ratios component/bare (of the medians, and the median of the run-by-run ratios).
# Usage: bench/engine/run.sh [RUNS]   (default 7; BUILD_DIR as for the other scripts;
#        BARE_INTERVAL_MS: the bare embedder's longest wait between passes, default 10)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${BUILD_DIR:-$root/build}
runs=${1:-7}
interval=${BARE_INTERVAL_MS:-10}
bash "$root/scripts/build.sh" >/dev/null
build=$(cd "$build" && pwd)
wine="$root/cmake/wine"
x11="$root/cmake/x11"
bash "$x11/start.sh" "$build" --reuse >/dev/null
trap 'bash "$wine/stop.sh" "$build" --x11; bash "$x11/stop.sh" "$build"' EXIT
bash "$wine/setup.sh" "$build" --x11 >/dev/null

pages="file:///Z:${build}/host/demo_pages"
first="$pages/index.html"
second="$pages/second.html"
out=$(mktemp -d)

# run NAME EXE [ARGS...]: one run; appends "first second" to $out/NAME.
run() {
  local name=$1 exe=$2 line
  shift 2
  line=$(bash "$wine/run.sh" "$build" 120 --x11 --component "$build/component" "$build/host/$exe" \
           "$first" "$second" "$@" 2>/dev/null | grep '^first_load_end_ms=' || true)
  if [[ ! "$line" =~ first_load_end_ms=([0-9.]+)\ second_navigation_ms=([0-9.]+) ]]; then
    echo "$exe did not report its load ends" >&2
    exit 1
  fi
  echo "${BASH_REMATCH[1]} ${BASH_REMATCH[2]}" >> "$out/$name"
}

run warmup bare_embedder.exe --interval "$interval"
run warmup component_embedder.exe
rm -f "$out/warmup"
for _ in $(seq "$runs"); do
  run bare bare_embedder.exe --interval "$interval"
  run component component_embedder.exe
done

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_of() { awk -v c="$2" '{ print $c }' "$out/$1"; }
ratios() { paste -d' ' <(column_of component "$1") <(column_of bare "$1") | awk '{ print $1 / $2 }'; }

echo "CEF 3.2454, $runs runs each in turn after a warm-up; bare embedder passes at least every ${interval} ms,"
echo "the component's pump every 33 ms"
printf '%-34s %12s %12s %16s %16s\n' "median (ms)" "bare" "component" "ratio of medians" "median of ratios"
for c in 1 2; do
  label=$([ $c = 1 ] && echo "process start to first load end" || echo "second navigation")
  b=$(column_of bare $c | median)
  k=$(column_of component $c | median)
  r=$(awk -v k="$k" -v b="$b" 'BEGIN { printf "%.2f", k / b }')
  m=$(ratios $c | median)
  printf '%-34s %12.1f %12.1f %16s %16.2f\n' "$label" "$b" "$k" "$r" "$m"
done
echo "runs (first, second): bare $(paste -sd';' "$out/bare")"
echo "                      component $(paste -sd';' "$out/component")"
rm -rf "$out"
