#!/usr/bin/env bash
# Builds the Debian package quendric_VERSION_ARCH.deb in build-deb/ and checks it offline:
# its fields and files, an install into a scratch root, the installed program's --version, and
# the validators of the desktop entry, the metainfo and the manual page.
#   dist/make-deb.sh            then: sudo apt install ./build-deb/quendric_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-4}"
build=build-deb

# Only what the package holds is built: no tests, no benchmarks.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUENDRIC_BUILD_BENCH=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON > /dev/null
cmake --build "$build" -j"$jobs" --target quendric quendric_tcp quendric_icons
(cd "$build" && cpack -G DEB)
deb="$(ls -t "$build"/quendric_*.deb | head -n 1)"

echo "== $deb"
dpkg-deb -I "$deb"
dpkg-deb -c "$deb"

root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
echo "== installed program"
"$root/usr/bin/quendric" --version
echo "== desktop-file-validate"
desktop-file-validate "$root"/usr/share/applications/*.desktop
echo "== appstreamcli validate"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "== man --warnings"
man --warnings -E UTF-8 -l "$root/usr/share/man/man6/quendric.6" > /dev/null
if command -v xdg-mime > /dev/null; then
  echo "== xdg-mime query default application/x-chess-pgn"
  update-mime-database "$root/usr/share/mime"
  update-desktop-database "$root/usr/share/applications"
  mkdir -p "$root/home/data" "$root/home/config"
  XDG_DATA_HOME="$root/home/data" XDG_CONFIG_HOME="$root/home/config" \
    XDG_DATA_DIRS="$root/usr/share:/usr/share" xdg-mime query default application/x-chess-pgn
fi
echo "== $deb is ready"
