#!/usr/bin/env bash
# Installs the game into a staging tree (DESTDIR) and plays it from there with the source tree out
# of reach: the installed program must find its own content (PREFIX/share/dichroma), check its data,
# replay a shipped level's solution, draw a level, and carry a valid desktop entry and metainfo.
#
#   check-install.sh BUILD_DIR SOURCE_DIR
#
# The staging tree is a fresh temporary folder outside both (the build folder may lie inside the
# source tree, which is hidden), removed at the end.
# The source tree is hidden by mounting an empty folder over it in a private mount namespace
# (unshare; as a normal user with a user namespace). Where the kernel refuses that, the test still
# checks that the installed program reports the installed content folder, and says so.
set -euo pipefail
build=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/dichroma-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/stage
data=$work/data
mkdir -p "$data"

DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log"
bin=$stage/usr/games/dichroma
share=$stage/usr/share
test -x "$bin" || { echo "no installed program at $bin"; exit 1; }

# The installed tree holds what a desktop needs.
for f in applications/org.dichroma.Dichroma.desktop metainfo/org.dichroma.Dichroma.metainfo.xml \
         icons/hicolor/48x48/apps/dichroma.png icons/hicolor/256x256/apps/dichroma.png \
         icons/hicolor/scalable/apps/dichroma.svg man/man6/dichroma.6.gz \
         doc/dichroma/copyright doc/dichroma/changelog.gz dichroma/GameStaticData.json; do
  test -f "$share/$f" || { echo "missing from the installed tree: share/$f"; exit 1; }
done
desktop-file-validate "$share/applications/org.dichroma.Dichroma.desktop"
appstreamcli validate --no-net "$share/metainfo/org.dichroma.Dichroma.metainfo.xml"

# The commands run inside the namespace: everything they read comes from the stage.
cat >"$work/play.sh" <<PLAY
set -euo pipefail
export ASAN_OPTIONS=detect_leaks=0
"$bin" --version | tee "$work/version.txt"
grep -qx "content: $share/dichroma" "$work/version.txt" || { echo "the installed program does not use its own content"; exit 1; }
"$bin" --data-dir "$data" data check
"$bin" simulate LevelT-0-0 --inputs "$share/dichroma/levels/LevelT-0-0.inputs" --json >"$work/run.json"
grep -q '"finished":true' "$work/run.json" || { echo "the shipped solution did not finish:"; cat "$work/run.json"; exit 1; }
SDL_VIDEODRIVER=offscreen "$bin" --data-dir "$data" screenshot --level Level-0-2 --frames 30 --size 320x180 --out "$work/shot.png"
test -s "$work/shot.png"
PLAY

hide="mount -t tmpfs none '$source' && bash '$work/play.sh'"
if [ "$(id -u)" -eq 0 ] && unshare --mount true 2>/dev/null; then
  unshare --mount bash -c "$hide"
elif unshare --mount --map-root-user true 2>/dev/null; then
  unshare --mount --map-root-user bash -c "$hide"
else
  echo "note: no private mount namespace here; the source tree stays visible (content folder still checked)"
  bash "$work/play.sh"
fi
echo "install: ok"
