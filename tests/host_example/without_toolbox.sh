#!/usr/bin/env bash
# A host executable copied into a folder without zorvtoolbox.dll: the loader cannot start it
# (exit code 53, STATUS_DLL_NOT_FOUND), and the run names the missing DLL on the error output.
# Usage: without_toolbox.sh BUILD_DIR HOST_EXE
set -u
build=$1
exe=$2
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
folder="$build/without-toolbox"
rm -rf "$folder"
mkdir -p "$folder"
cp "$exe" "$folder/"
errors=$(mktemp)
trap 'rm -f "$errors"; rm -rf "$folder"' EXIT
bash "$root/cmake/wine/run.sh" "$build" 60 "$folder/$(basename "$exe")" 2>"$errors" >/dev/null
rc=$?
cat "$errors" >&2
fail=0
[ $rc -eq 53 ] || { echo "FAIL: exit code $rc, not 53" >&2; fail=1; }
grep -q 'Library zorvtoolbox.dll' "$errors" || { echo "FAIL: the loader's report of the missing zorvtoolbox.dll is not on the error output" >&2; fail=1; }
exit $fail
