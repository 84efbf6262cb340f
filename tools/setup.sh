#!/usr/bin/env bash
# Installs the Debian packages this project needs, only those that are missing.
# Usage: tools/setup.sh [run|test|debootstrap]   (default: run)
#   run  - what building and starting the calculator needs
#   test - that plus everything the full test command uses
#   debootstrap - what tools/test-in-debian.sh needs to make a root of another release
# Every name here is a package of both Debian 12 and Debian 13.
set -euo pipefail

want=${1:-run}

run_packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev libacl1-dev libattr1-dev libgmp-dev libmpfr-dev
  fonts-noto-cjk fonts-arphic-ukai fonts-arphic-uming fonts-crosextra-caladea
  qt6-translations-l10n qt6-wayland
  xvfb xauth
)
test_packages=(
  libgtest-dev libbenchmark-dev
  xdotool imagemagick xclip
  clang libclang-rt-dev clang-tidy cppcheck clang-format
  desktop-file-utils appstream dpkg-dev file lintian
  weston fonts-dejavu-core poppler-utils
  valgrind python3 locales dbus-x11 git strace
  libxtst-dev libxdamage-dev openbox
)

case $want in
  run) packages=("${run_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  debootstrap) packages=(debootstrap) ;;
  *) echo "usage: tools/setup.sh [run|test|debootstrap]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
