#!/usr/bin/env bash
# Installs the package made by dist/make-deb.sh with apt into a fresh Debian 12 made by
# debootstrap, and runs the checks there: --version, the desktop entry, the metainfo, the
# manual page and the program that PGN, FEN and EPD files open in. Needs root, debootstrap and
# the Debian mirror.
#   dist/check-deb-in-bookworm.sh [FOLDER]     (a new folder under /tmp unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
deb="$(ls -t build-deb/quendric_*.deb | head -n 1)"
root="${1:-$(mktemp -d /tmp/quendric-bookworm.XXXXXX)}"
[ -x "$root/bin/bash" ] || debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
cp "$deb" "$root/tmp/quendric.deb"
in_root() { chroot "$root" /usr/bin/env DEBIAN_FRONTEND=noninteractive HOME=/root bash -c "$1"; }
in_root 'apt-get update -q && apt-get install -y -q /tmp/quendric.deb'
# What a desktop has beside the program, to check it with.
in_root 'apt-get install -y -q --no-install-recommends xdg-utils desktop-file-utils appstream man-db'
in_root 'quendric --version'
in_root 'desktop-file-validate /usr/share/applications/org.quendric.Quendric.desktop'
in_root 'appstreamcli validate --no-net /usr/share/metainfo/org.quendric.Quendric.metainfo.xml'
in_root 'man --warnings -l /usr/share/man/man6/quendric.6 > /dev/null'
for type in application/x-chess-pgn application/x-chess-fen application/x-chess-epd; do
  answer="$(in_root "xdg-mime query default $type")"
  echo "$type: $answer"
  [ "$answer" = org.quendric.Quendric.desktop ]
done
echo "== the package installs and checks out in $root"
