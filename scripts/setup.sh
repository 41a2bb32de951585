#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Qorvel need.
# Idempotent: only packages that are missing are installed.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build g++ pkg-config python3 ccache lld
  # Qt 6 and the libraries the program links
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev-tools libqt6sql6-sqlite qt6-svg-dev
  qt6-multimedia-dev qt6-httpserver-dev qt6-translations-l10n qt6-qpa-plugins
  qcoro-qt6-dev nlohmann-json3-dev libsimdjson-dev qtkeychain-qt6-dev
  qt6-positioning-dev libqt6positioning6-plugins qt6-pdf-dev qt6-webengine-dev
  libphonenumber-dev libabsl-dev libprotobuf-dev libicu-dev libboost-dev libfontconfig-dev
  # fonts, icons and the country names
  fonts-noto-core fonts-noto-color-emoji fonts-material-design-icons-iconfont iso-codes
  # the emoji list the emoji panel is made from (emoji-test.txt)
  unicode-data
  # headless runs and screenshots
  xvfb xauth x11-apps imagemagick
  # who holds the memory of a long run (bench_soak --wrap heaptrack)
  heaptrack
  # the credential store and a session bus of their own for its tests
  dbus dbus-daemon gnome-keyring libsecret-1-0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
