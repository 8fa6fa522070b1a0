#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: packages already present are skipped.
set -euo pipefail
packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-charts-dev libqt6charts6-dev libqt6opengl6-dev libqt6svg6-dev libgl-dev libxkbcommon-dev
  libsqlite3-dev libxlsxwriter-dev libxxhash-dev libtbb-dev
  fonts-noto-cjk
  qt6-translations-l10n
  xvfb xauth
  unzip
  python3
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update
  $sudo_cmd apt-get install -y --no-install-recommends "${missing[@]}"
fi
