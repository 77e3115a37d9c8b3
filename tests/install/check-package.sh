#!/usr/bin/env bash
# Builds the .deb with CPack, checks it with lintian (no errors), checks its dependencies were
# computed from the binary, and installs and removes it in a private dpkg root (nothing on the
# machine is touched).
#
#   check-package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$1 work=$2
for tool in cpack lintian dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (scripts/install-deps installs it)"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log") ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/dichroma_*.deb)
echo "package: $deb"
dpkg-deb --info "$deb" | sed -n '/Package:/,$p'

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libsdl2 libbox2d libopenal1 libepoxy0 libfreetype6 libharfbuzz0b fonts-dejavu-core; do
  case "$depends" in *"$lib"*) ;; *) echo "Depends lacks $lib: $depends"; exit 1 ;; esac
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
left=$(find "$root" -path "$root/var" -prune -o -type f -print | head -5)
[ -z "$left" ] || { echo "files left after removal:"; echo "$left"; exit 1; }
echo "package: ok"
