#!/usr/bin/env bash
# Runs the test command in a fresh, minimal root of a Debian release, as a new user's machine
# would have it: nothing installed but the release's minimal base, the work tree cloned in, and
# tools/test.sh (or the command given) run there as root.
#
#   tools/test-in-debian.sh RELEASE [COMMAND...]     e.g. tools/test-in-debian.sh trixie
#
# The minimal root is made once with debootstrap and kept as a tarball
# ($CORVANEL_ROOTS, default /var/cache/corvanel-roots/RELEASE.tar); later runs only unpack it.
# The packages the test command installs are downloaded once too: the root's package cache is
# the host folder $CORVANEL_ROOTS/RELEASE-archives. Everything mounted is unmounted and the
# unpacked root removed when the script ends, however it ends (CORVANEL_KEEP_ROOT=1 keeps the
# root, for a look inside after a failure).
#
# The clone carries what is committed and what is not yet, as the developer has it. Needs root
# (or sudo), debootstrap (installed when missing) and a Debian mirror.
set -euo pipefail
cd "$(dirname "$0")/.."

release=${1:?usage: tools/test-in-debian.sh RELEASE [COMMAND...]}
shift
command=("$@")
[ ${#command[@]} -eq 0 ] && command=(tools/test.sh)

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "test-in-debian: needs root or sudo" >&2; exit 1; }
  exec sudo --preserve-env=CORVANEL_ROOTS,CORVANEL_KEEP_ROOT "$0" "$release" "${command[@]}"
fi

roots=${CORVANEL_ROOTS:-/var/cache/corvanel-roots}
tarball=$roots/$release.tar
archives=$roots/$release-archives
mkdir -p "$roots" "$archives/partial"

root=$(mktemp -d /var/tmp/corvanel-"$release"-XXXXXX)
mounted=()
finish() {
  local status=$?
  # Innermost first, and lazily, so that a process still holding a mount cannot keep the others.
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -l "${mounted[i]}" 2>/dev/null || true
  done
  if [ "${CORVANEL_KEEP_ROOT:-}" = 1 ]; then
    echo "test-in-debian: the root is kept in $root"
  elif ! findmnt -rn -o TARGET | grep -q "^$root/"; then
    rm -rf --one-file-system "$root"
  else
    echo "test-in-debian: $root still has mounts; not removed" >&2
  fi
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT TERM

make_root() {
  command -v debootstrap >/dev/null || tools/setup.sh debootstrap
  echo "== Making a minimal $release root (once; kept as $tarball)"
  local fresh
  fresh=$(mktemp -d /var/tmp/corvanel-"$release"-base-XXXXXX)
  chmod 755 "$fresh" # the root folder of the system, which every user reads
  if ! debootstrap --variant=minbase "$release" "$fresh" >"$fresh.log" 2>&1; then
    tail -20 "$fresh.log" >&2
    rm -rf --one-file-system "$fresh" "$fresh.log"
    echo "test-in-debian: debootstrap $release failed" >&2
    return 1
  fi
  rm -f "$fresh.log"
  tar -C "$fresh" --numeric-owner -cf "$tarball.new" .
  mv "$tarball.new" "$tarball"
  rm -rf --one-file-system "$fresh"
}

bind() { # bind FROM TO [mount options]
  mkdir -p "$2"
  mount --bind "$1" "$2"
  mounted+=("$2")
}

[ -s "$tarball" ] || make_root
echo "== Unpacking the $release root into $root"
tar -C "$root" --numeric-owner -xf "$tarball"
chmod 755 "$root"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

# The work tree, committed and not, as a clean clone.
clone=$root/work/corvanel
git clone --quiet --no-hardlinks "$PWD" "$clone"
git diff HEAD --binary | (cd "$clone" && git apply --whitespace=nowarn --allow-empty)
git ls-files --others --exclude-standard -z | while IFS= read -r -d '' f; do
  mkdir -p "$clone/$(dirname "$f")"
  cp -a "$f" "$clone/$f"
done

bind /proc "$root/proc"
bind /sys "$root/sys"
bind /dev "$root/dev"
bind /dev/pts "$root/dev/pts"
mkdir -p "$root/dev/shm" "$root/run"
mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm" && mounted+=("$root/dev/shm")
mount -t tmpfs -o mode=755 tmpfs "$root/run" && mounted+=("$root/run")
bind "$archives" "$root/var/cache/apt/archives"

echo "== ${command[*]} in Debian $release"
chroot "$root" /usr/bin/env -i HOME=/root TERM="${TERM:-dumb}" LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  bash -c 'cd /work/corvanel && exec "$@"' bash "${command[@]}"
