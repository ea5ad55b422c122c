#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and benchmarking need; packages
# already present are left alone.
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libgl-dev libqt6svg6
  libpcre2-dev libcli11-dev libpugixml-dev libgtest-dev libgmock-dev libbenchmark-dev
  libgtksourceview-5-common shared-mime-info
  php-cli perl nodejs
  python3-html5lib tidy
  desktop-file-utils dpkg-dev groff-base man-db
  xvfb xauth xdotool x11-utils
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
