#!/usr/bin/env bash
# Checks the program installs like a desktop application: the desktop entry and metadata
# validate, the Debian package holds the four files with its dependencies, and the program
# installed into a fresh prefix starts, shows its window and ends with status 0 on 退出.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
src=$1
build=$2
id=io.github.corvanel.Calculator
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "-- desktop entry and metadata"
desktop-file-validate "$src/assets/$id.desktop"
appstreamcli validate --no-net "$src/assets/$id.metainfo.xml"

echo "-- Debian package"
(cd "$build" && cpack -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
for f in ./usr/bin/corvanel \
         ./usr/share/applications/$id.desktop \
         ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/metainfo/$id.metainfo.xml; do
  grep -qx "$f" "$work/files" || fail "package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libc6 qt6-qpa-plugins; do
  grep -q "$p" <<<"$depends" || fail "Depends lacks $p"
done
for p in fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming; do
  grep -q "$p" <<<"$recommends" || fail "Recommends lacks $p"
done

echo "-- installed program"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
for f in bin/corvanel share/applications/$id.desktop share/icons/hicolor/scalable/apps/$id.svg \
         share/metainfo/$id.metainfo.xml; do
  [ -e "$work/prefix/$f" ] || fail "install lacks $f"
done
cat >"$work/smoke.sh" <<SMOKE
set -euo pipefail
. "$src/tools/window.sh"
"$work/prefix/bin/corvanel" &
pid=\$!
id=\$(wait_for_window) || { kill \$pid; exit 1; }
sleep 0.3
click_exit "\$id"
for _ in \$(seq 100); do
  kill -0 \$pid 2>/dev/null || break
  sleep 0.1
done
if kill -0 \$pid 2>/dev/null; then
  echo "the program did not end on 退出" >&2
  kill \$pid
  exit 1
fi
wait \$pid
SMOKE
xvfb-run -a -s "-screen 0 1024x768x24 -noreset" bash "$work/smoke.sh" || fail "smoke run"
echo "installed program started and ended with status 0"
