#!/usr/bin/env bash
# Installs what Quendric needs to build, run and test on Debian 12, skipping what is there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev
  xvfb xauth fonts-dejavu-core
  pgn-extract
  clang libclang-rt-14-dev
  imagemagick x11-utils xdotool time libx11-dev
  stockfish fairymax gnuchess phalanx hoichess sjeng
  polyglot gnuchess-book
  libfathom-dev libgaviotatb-dev gaviotatb
  libsqlite3-dev zlib1g-dev libzstd-dev scid
  qt6-multimedia-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  desktop-file-utils appstream xdg-utils man-db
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

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
