#!/usr/bin/env bash
# Builds the .deb with CPack, checks it with lintian (no errors), checks its dependencies were
# computed from the binary, and installs and removes it in a private dpkg root (nothing on the
# machine is touched).
#
#   check-package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
for tool in cpack lintian dpkg-deb dpkg-shlibdeps objdump; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps installs it)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/dichroma_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

# Every library the packaged binary links must come from a package named in Depends (computed by
# dpkg-shlibdeps, not listed by hand), and the font package it draws with must be there too.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
ldconfig -p >"$work/ldcache.txt"   # read from a file: an early-exiting reader of a pipe fails the pipeline
for soname in $(objdump -p "$unpacked/usr/games/dichroma" | awk '/NEEDED/ {print $2}'); do
  # The test build ships its own two libraries in a private folder of the package.
  [ -z "$(find "$unpacked/usr/lib" -name "$soname" 2>/dev/null)" ] || continue
  path=$(awk -v n="$soname" '$1 == n && !found {print $NF; found = 1}' "$work/ldcache.txt")
  [ -n "$path" ] || { echo "cannot find $soname on this machine"; exit 1; }
  pkg=$( (dpkg -S "$(readlink -f "$path")" 2>/dev/null || dpkg -S "$path" 2>/dev/null || true) | sed -n '1s/:.*//p')
  [ -n "$pkg" ] || { echo "no package owns $path ($soname)"; exit 1; }
  case ", $depends" in *", $pkg"*) ;; *) echo "Depends lacks $pkg (for $soname): $depends"; exit 1 ;; esac
done
for font in fonts-dejavu-core fonts-noto-core fonts-noto-cjk; do
  case "$depends" in *"$font"*) ;; *) echo "Depends lacks $font: $depends"; exit 1 ;; esac
done

# lintian: errors fail the test; warnings are printed for the record.
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" | tee "$work/lintian.txt"

# Install and remove in a private root: the files land, and removal leaves none behind.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/tmp"
: >"$root/var/lib/dpkg/status"
: >"$root/var/lib/dpkg/available"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null -i "$deb" >"$work/dpkg-install.log" 2>&1 ||
  { cat "$work/dpkg-install.log"; exit 1; }
test -x "$root/usr/games/dichroma" || { echo "dpkg installed no program"; exit 1; }
test -f "$root/usr/share/applications/org.dichroma.Dichroma.desktop"
dpkg --root="$root" --force-depends --force-not-root --log=/dev/null --purge dichroma >"$work/dpkg-remove.log" 2>&1 ||
  { cat "$work/dpkg-remove.log"; exit 1; }
left=$(find "$root" -path "$root/var" -prune -o -type f -print | sed -n "1,5p")
[ -z "$left" ] || { echo "files left after removal:"; echo "$left"; exit 1; }
echo "package: ok"
