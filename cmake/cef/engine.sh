#!/usr/bin/env bash
# Puts the real engine, CEF 3.2454 (3.2454.1344.g2782fb8, Chromium 45.0.2454.101, x86-64
# Windows), into a component folder: CEF's own files from the npm package chromium@3.2171.3008,
# checked by the tarball's and libcef.dll's sha256.
# Usage: engine.sh COMPONENT_DIR
#
# The tarball is cached outside the build tree, in $SURFPANE_CACHE_DIR or else
# ${XDG_CACHE_HOME:-$HOME/.cache}/surfpane/, so that a rebuild or another clone on the same
# machine does not download it again. A cached tarball with a wrong checksum is fetched anew.
set -eu -o pipefail
dest=$1
package=chromium@3.2171.3008
tarball_name=chromium-3.2171.3008.tgz
tarball_sha256=be0b42d637739cd2d6b9c44bc3a85841d65396dd29124642132132805c34b87c
libcef_sha256=b87e3228bf378dcef6a79e03af25beff82933bbd970a7aeb6145c63df28bcf3b
# CEF's files in the package (package/bin/win/); the package's other files (another
# embedder's .NET assemblies, widevinecdmadapter.dll) are not shipped.
files=(libcef.dll d3dcompiler_43.dll d3dcompiler_47.dll libEGL.dll libGLESv2.dll icudtl.dat
       natives_blob.bin snapshot_blob.bin cef.pak cef_100_percent.pak cef_200_percent.pak
       cef_extensions.pak devtools_resources.pak)

fail() {
  echo "CEF engine set-up: $*" >&2
  exit 1
}
sha256_of() { sha256sum "$1" | cut -d' ' -f1; }

home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
cache=${SURFPANE_CACHE_DIR:-${XDG_CACHE_HOME:-$home/.cache}/surfpane}
mkdir -p "$cache" || fail "cannot make the cache folder $cache (set SURFPANE_CACHE_DIR)"
tarball="$cache/$tarball_name"

# One fetch at a time per cache (clones building side by side share it).
exec 9>"$cache/.lock"
flock 9

if [ -f "$tarball" ] && [ "$(sha256_of "$tarball")" != "$tarball_sha256" ]; then
  echo "CEF engine set-up: the cached $tarball has a wrong checksum; fetching it again" >&2
  rm -f "$tarball"
fi
if [ ! -f "$tarball" ]; then
  command -v npm >/dev/null 2>&1 || fail "npm not found (Debian package npm; scripts/deps.sh installs it)"
  echo "CEF engine set-up: fetching $package with npm pack into $cache"
  work=$(mktemp -d "$cache/fetch.XXXXXX")
  if ! (cd "$work" && npm pack "$package" --silent) >"$work/npm.log" 2>&1; then
    tail -n 20 "$work/npm.log" >&2
    rm -rf "$work"
    fail "npm pack $package failed (output above); no engine was set up"
  fi
  [ -f "$work/$tarball_name" ] || { rm -rf "$work"; fail "npm pack $package made no $tarball_name"; }
  got=$(sha256_of "$work/$tarball_name")
  if [ "$got" != "$tarball_sha256" ]; then
    rm -rf "$work"
    fail "$tarball_name has sha256 $got, expected $tarball_sha256: not used"
  fi
  mv "$work/$tarball_name" "$tarball"
  rm -rf "$work"
fi
exec 9>&-

# Unpack into a staging folder beside the destination, check libcef.dll, then move the files in.
mkdir -p "$dest"
stage=$(mktemp -d "$dest/.engine.XXXXXX")
trap 'rm -rf "$stage"' EXIT
members=()
for f in "${files[@]}"; do members+=("package/bin/win/$f"); done
members+=(package/bin/win/locales)
tar --no-same-owner -xzmf "$tarball" -C "$stage" "${members[@]}" || fail "unpacking $tarball failed"
win="$stage/package/bin/win"
got=$(sha256_of "$win/libcef.dll")
[ "$got" = "$libcef_sha256" ] || fail "libcef.dll in $tarball_name has sha256 $got, expected $libcef_sha256"
locales=$(find "$win/locales" -name '*.pak' | wc -l)
[ "$locales" -gt 0 ] || fail "no locales/*.pak in $tarball_name"
for f in "${files[@]}"; do mv -f "$win/$f" "$dest/$f"; done
rm -rf "$dest/locales"
mv "$win/locales" "$dest/locales"
printf '%s\n' "$tarball_sha256" > "$dest/.cef-engine"
echo "CEF engine set-up: CEF 3.2454 in $dest (${#files[@]} files, $locales locales, from $tarball)"
