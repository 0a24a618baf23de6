#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pakuma
# need. Does nothing when all of them are already there.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-translations-l10n libgif-dev libjpeg62-turbo-dev libpng-dev
  liblcms2-dev libgs-common libwebp-dev libtiff-dev
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-dev
  xvfb xauth fonts-liberation
  dbus-daemon at-spi2-core python3-pyatspi
  desktop-file-utils appstream man-db dpkg-dev file lintian
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
