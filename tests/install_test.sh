#!/usr/bin/env bash
# Checks the program installs and runs like a well-kept Debian desktop application:
#   - the desktop entry, the metadata and the manual pages validate;
#   - the Debian package is lintian-clean and holds its files, with its dependencies;
#   - the program installed into a fresh prefix starts under Xvfb and ends with status 0 on 退出;
#   - with no font that shows Chinese, it still starts and says which package to install;
#   - with no display, it ends with one clear line and status 1, not an abort;
#   - it runs natively on Wayland, under a headless Weston.
# Usage: install_test.sh SOURCE_DIR BUILD_DIR APP_ID
set -euo pipefail
src=$1
build=$2
id=$3
export CORVANEL_BUILD=$build # where tools/window.sh finds the window's layout
work=$(mktemp -d)
weston_pid=
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
. "$src/tools/window.sh"

echo "-- desktop entry and metadata"
desktop-file-validate "$src/assets/$id.desktop"
appstreamcli validate --no-net "$src/assets/$id.metainfo.xml"
# Each page as installed and as its source: no warning, no line wider than the 80 columns asked
# for (an ideograph takes two).
widest() {
  python3 -c 'import sys, unicodedata as u
print(max((sum(2 if u.east_asian_width(c) in "WF" else 1 for c in l) for l in sys.stdin), default=0))'
}
for page in "$src"/assets/*.1 "$src"/assets/zh_CN/*.1 "$build"/assets/*.1.gz \
            "$build"/assets/zh_CN/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  width=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | col -bx | widest)
  [ "$width" -le 80 ] || fail "$(basename "$page"): a line of $width columns"
done
echo "manual pages, English and Chinese, sources and as installed: no warnings, 80 columns"
python3 "$src/tests/man_entries.py" "$src/assets/corvanel.1" "$build/assets/zh_CN/corvanel.1.gz" ||
  fail "a menu entry of the manual page is not whole"
echo "manual pages: every menu entry whole, in English and in Chinese"

echo "-- Debian package"
(cd "$build" && cpack -B "$work/pkg" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/pkg/*.deb)
# Errors and warnings fail (as root lintian also says it would rather not run so).
status=0
lintian --tag-display-limit 0 --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || status=$?
grep -v 'root privileges' "$work/lintian" || true
[ "$status" = 0 ] || fail "lintian"
echo "lintian: no errors or warnings"
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/files"
expected=(./usr/bin/corvanel
          ./usr/bin/corvanel-cli
          ./usr/share/man/man1/corvanel-cli.1.gz
          ./usr/share/applications/$id.desktop
          ./usr/share/icons/hicolor/scalable/apps/$id.svg
          ./usr/share/metainfo/$id.metainfo.xml
          ./usr/share/man/man1/corvanel.1.gz
          ./usr/share/man/zh_CN/man1/corvanel.1.gz
          ./usr/share/man/zh_CN/man1/corvanel-cli.1.gz
          ./usr/share/doc/corvanel/copyright
          ./usr/share/doc/corvanel/changelog.gz)
for size in 16 22 24 32 48 64 128; do
  expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for f in "${expected[@]}"; do
  grep -qx "$f" "$work/files" || fail "package lacks $f"
done
depends=$(dpkg-deb -f "$deb" Depends)
recommends=$(dpkg-deb -f "$deb" Recommends)
echo "Depends: $depends"
echo "Recommends: $recommends"
for p in libqt6widgets6 libqt6gui6 libqt6core6 libqt6printsupport6 libc6 qt6-qpa-plugins \
         'fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei | fonts-arphic-uming'; do
  grep -qF "$p" <<<"$depends" || fail "Depends lacks $p"
done
for p in fonts-arphic-ukai fonts-arphic-uming fonts-crosextra-caladea qt6-wayland qt6-translations-l10n; do
  grep -q "$p" <<<"$recommends" || fail "Recommends lacks $p"
done

echo "-- installed program"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
program=$work/prefix/bin/corvanel
# man finds the Chinese pages under a Chinese locale, the English ones otherwise.
chinese=$(LANG=zh_CN.UTF-8 LC_ALL= LOCPATH="$build/tests/locales" MANPATH="$work/prefix/share/man" \
  man -w corvanel-cli)
english=$(LANG=C.UTF-8 LC_ALL= MANPATH="$work/prefix/share/man" man -w corvanel-cli)
[[ "$chinese" == */zh_CN/man1/corvanel-cli.1.gz && "$english" == */man1/corvanel-cli.1.gz &&
  "$english" != */zh_CN/* ]] || fail "man finds $chinese under zh_CN, $english under C"
echo "man finds the Chinese pages under a Chinese locale"
for f in "${expected[@]}"; do
  f=${f#./usr/}
  [ -e "$work/prefix/$f" ] || fail "install lacks $f"
done
row=$("$work/prefix/bin/corvanel-cli" --format csv 1 360 | sed -n 2p)
[ "$row" = '1,360,11.25,3.125%,1.031,11.250' ] || fail "installed corvanel-cli printed '$row'"

# Starts the installed program on a virtual X screen with the given environment, clicks 退出
# and requires status 0; what it printed on stderr is left in $work/stderr.
# What the program runs under, where set: strace, for what it makes.
wrap=()
run_and_exit() {
  cat >"$work/smoke.sh" <<SMOKE
set -euo pipefail
. "$src/tools/window.sh"
env "\$@" QT_QPA_PLATFORM=xcb ${wrap[*]} "$program" 2>"$work/stderr" &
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
  xvfb-run -a "${XVFB_SCREEN[@]}" bash "$work/smoke.sh" "$@"
}
run_and_exit LC_ALL=C.UTF-8 || fail "smoke run"
! grep -q 'Chinese' "$work/stderr" || fail "a font warning with the fonts installed: $(cat "$work/stderr")"
echo "installed program started and ended with status 0"
# With no session bus, none is started (libdbus would run dbus-launch, whose bus outlives the
# program), and nothing is written under a fresh HOME or runtime folder. The processes counted
# are only the ones this run started: each carries the run's mark in its environment, which a
# child inherits, wherever it is reparented to.
mark=CORVANEL_INSTALL_TEST_RUN=$$-$RANDOM
ours() { grep -lsz "^$mark\$" /proc/[0-9]*/environ | wc -l; }
for bus in unset empty; do
  rm -rf "$work/home" "$work/runtime"
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  if [ $bus = unset ]; then unsetting=(-u DBUS_SESSION_BUS_ADDRESS); else unsetting=(DBUS_SESSION_BUS_ADDRESS=); fi
  run_and_exit "${unsetting[@]}" "$mark" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" ||
    fail "run with the session bus $bus"
  [ "$(ours)" = 0 ] || fail "the session bus $bus: a process was left: $(grep -lsz "^$mark\$" /proc/[0-9]*/environ)"
  left=$(find "$work/home" "$work/runtime" -mindepth 1)
  [ -z "$left" ] || fail "the session bus $bus: files left under a fresh HOME: $left"
done
command -v dbus-launch >/dev/null || echo "(dbus-launch is not installed: no bus could have been started)"
echo "with the session bus unset or empty: none started, nothing written"
# With no runtime folder named, or one that is not the user's private folder, the program
# leaves nothing: every folder and file it made (as strace sees them made) is gone at its end.
mkdir -p "$work/open"
chmod 755 "$work/open"
for runtime in unset "$work/none" "$work/open"; do
  rm -rf "$work/home"
  mkdir -p "$work/home"
  if [ "$runtime" = unset ]; then naming=(-u XDG_RUNTIME_DIR); else naming=(XDG_RUNTIME_DIR="$runtime"); fi
  wrap=(strace -f -qq -o "$work/trace" -e trace=mkdir,mkdirat,openat,creat)
  run_and_exit "${naming[@]}" HOME="$work/home" || fail "run with XDG_RUNTIME_DIR $runtime"
  wrap=()
  made=$(grep -E '(mkdir|mkdirat)\(.*\) = 0$|O_CREAT.*\) = [0-9]+$' "$work/trace" |
    grep -oE '"[^"]*"' | tr -d '"' | grep -v '^/dev/' | sort -u || true)
  for path in $made; do
    [ ! -e "$path" ] || fail "XDG_RUNTIME_DIR $runtime: $path was made and left"
  done
  left=$(find "$work/home" -mindepth 1)
  [ -z "$left" ] || fail "XDG_RUNTIME_DIR $runtime: files left under a fresh HOME: $left"
  ! grep -q 'runtime' "$work/stderr" || fail "XDG_RUNTIME_DIR $runtime: $(cat "$work/stderr")"
done
echo "with no usable runtime folder: nothing made is left, and Qt does not complain"
# A locale the system lacks is read as C, and said once, as corvanel-cli says it.
run_and_exit LANG=de_DE.UTF-8 LC_NUMERIC=xx_YY.UTF-8 LOCPATH="$build/tests/locales" ||
  fail "run with a locale the system lacks"
[ "$(grep -c 'LC_NUMERIC=xx_YY.UTF-8' "$work/stderr")" = 1 ] ||
  fail "no one-line warning of the missing locale: $(cat "$work/stderr")"
echo "said once that LC_NUMERIC=xx_YY.UTF-8 is read as C"

echo "-- no font that shows Chinese"
# A font configuration that knows only the DejaVu faces (fonts-dejavu-core).
mkdir -p "$work/fontcache"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$work/fontcache</cachedir>
</fontconfig>
CONF
run_and_exit FONTCONFIG_FILE="$work/fonts.conf" || fail "the program did not run without Chinese fonts"
cat "$work/stderr"
[ "$(grep -c 'fonts-noto-cjk' "$work/stderr")" = 1 ] || fail "no one-line font warning"
echo "started without Chinese fonts, and said which package to install"

echo "-- no display"
expect_clean_failure() {
  local what=$1
  shift
  local status=0
  env "$@" "$program" 2>"$work/stderr" || status=$?
  cat "$work/stderr"
  [ "$status" = 1 ] || fail "$what: status $status, not 1"
  [ "$(wc -l <"$work/stderr")" = 1 ] || fail "$what: not one line on stderr"
  grep -q "$what" "$work/stderr" || fail "$what: the line does not name it"
}
# A display number with no server: no socket, no lock file, no abstract socket for it.
free_display() {
  local n
  for n in $(seq 90 999); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] ||
      grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix || { echo "$n"; return; }
  done
  fail "no free display number"
}
display=:$(free_display)
expect_clean_failure "$display" QT_QPA_PLATFORM=xcb DISPLAY="$display"
expect_clean_failure 'corvanel-none' QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=corvanel-none \
  XDG_RUNTIME_DIR="$work"
# The Linux framebuffer with no framebuffer device: the platform starts, with no screen.
expect_clean_failure 'linuxfb' QT_QPA_PLATFORM=linuxfb QT_QPA_FB_DEVICE=/dev/corvanel-none
echo "ended with one line and status 1"

echo "-- native Wayland, headless Weston"
runtime=$(mktemp -d -p "$work")
chmod 700 "$runtime"
XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=corvanel-test \
  --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$runtime/corvanel-test" ] && break
  sleep 0.1
done
[ -S "$runtime/corvanel-test" ] || { cat "$work/weston.log"; fail "weston did not start"; }
# The Wayland protocol log shows the window: its title set, and a buffer put on its surface.
XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=corvanel-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
  "$program" 2>"$work/wayland.log" &
pid=$!
shown=
for _ in $(seq 100); do
  # Objects are written xdg_toplevel@12 by libwayland 1.21, xdg_toplevel#12 by 1.23.
  if grep -q 'xdg_toplevel[@#][0-9]*\.set_title("Corvanel")' "$work/wayland.log" &&
     grep -q 'wl_surface[@#][0-9]*\.attach(wl_buffer[@#]' "$work/wayland.log"; then
    shown=1
    break
  fi
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
[ -n "$shown" ] || { kill $pid 2>/dev/null; tail -20 "$work/wayland.log"; fail "no window on Wayland"; }
kill -TERM $pid
status=0
wait $pid || status=$?
[ "$status" = 143 ] || fail "on Wayland the program ended with status $status, not by SIGTERM"
echo "the window came up on Wayland, and the program ended on SIGTERM"
