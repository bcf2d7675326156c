#!/usr/bin/env bash
# Takes the screenshot the metainfo shows, dist/screenshots/main-window.png, of the program in
# a virtual X display (Xvfb) with a short game open. Needs xvfb, xdotool and imagemagick.
#   dist/take-screenshot.sh [PROGRAM]      (build/app/quendric unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
program="$(realpath "${1:-build/app/quendric}")"
out="$PWD/dist/screenshots/main-window.png"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat > "$scratch/game.pgn" <<'PGN'
[Event "Casual game"]
[Site "?"]
[Date "2027.01.05"]
[Round "-"]
[White "White"]
[Black "Black"]
[Result "*"]

1. e4 e5 2. Nf3 Nc6 3. Bc4 Bc5 4. c3 Nf6 5. d4 exd4 6. cxd4 Bb4+ 7. Nc3 Nxe4 *
PGN
# The program's own settings and recovery files stay in the scratch folder.
export XDG_CONFIG_HOME="$scratch/config" XDG_STATE_HOME="$scratch/state" QT_QPA_PLATFORM=xcb
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  "$1" "$2" & pid=$!
  window="$(xdotool search --sync --onlyvisible --name Quendric | head -n 1)"
  # The window paints after it is mapped; give it a moment to settle.
  sleep 2
  import -window "$window" "$3"
  kill "$pid"
' _ "$program" "$scratch/game.pgn" "$out"
echo "wrote $out"
