#!/usr/bin/env bash
# Converts a collection of 10,000 games (1.28 million half-moves) with `quendric --convert`, and
# the same file with pgn-extract in the same run, several times each, alternately:
#   to FEN, one file per game, beside pgn-extract -Wepd (one file of positions);
#   to PGN, one file per game, beside pgn-extract -#1 (one game per file, 1.pgn, 2.pgn, ... in
#   the folder it runs in).
# Prints the median times, the ratios beside their goals, and quendric's peak memory against
# the file's size.
# Usage: bench/convert_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="$(realpath "${1:-build}")"
runs="${2:-3}"
pgn_extract="$(command -v pgn-extract || echo /usr/games/pgn-extract)"
[ -x "$pgn_extract" ] || { echo "pgn-extract is not installed"; exit 1; }
cmake --build "$build" --target quendric make_collection -j"$(nproc)" > /dev/null

work="$(mktemp -d /tmp/quendric-convert-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
games=10000
half_moves=128
"$build/bench/make_collection" "$work/games.pgn" "$games" "$half_moves"
size_kb=$(( $(stat -c %s "$work/games.pgn") / 1024 ))

# Runs a command with a fresh, empty output folder as its working directory; appends its
# seconds to the array named by $1 and leaves its peak memory in $kb. The folder must then hold
# one file per game.
kb=0
timed() {
  local -n times=$1; shift
  rm -rf "$work/out" && mkdir "$work/out"
  (cd "$work/out" && /usr/bin/time -f "%e %M" -o "$work/time" "$@" > /dev/null 2>&1) \
    || { echo "failed: $*"; exit 1; }
  local seconds
  read -r seconds kb < "$work/time"
  times+=("$seconds")
}
files_written() {
  local written
  written=$(find "$work/out" -type f | wc -l)
  [ "$written" -eq "$games" ] || { echo "$1 wrote $written files, not $games"; exit 1; }
}

fen_ours=(); fen_theirs=(); pgn_ours=(); pgn_theirs=(); fen_peak=0; pgn_peak=0
for run in $(seq "$runs"); do
  timed fen_ours "$build/app/quendric" --convert "$work/games.pgn" "$work/out/g.fen"
  files_written "quendric --convert to FEN"; [ "$kb" -gt "$fen_peak" ] && fen_peak=$kb
  timed fen_theirs "$pgn_extract" -s -Wepd "$work/games.pgn" -o "$work/out/all.epd"
  timed pgn_ours "$build/app/quendric" --convert "$work/games.pgn" "$work/out/g.pgn"
  files_written "quendric --convert to PGN"; [ "$kb" -gt "$pgn_peak" ] && pgn_peak=$kb
  timed pgn_theirs "$pgn_extract" -s -#1 "$work/games.pgn"
  files_written "pgn-extract -#1"
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
half_total=$(( games * half_moves ))
rate() { awk -v h=$half_total -v s="$1" 'BEGIN {printf "%.0f", h / s}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
q=$(median "${fen_ours[@]}"); p=$(median "${fen_theirs[@]}")
qp=$(median "${pgn_ours[@]}"); pp=$(median "${pgn_theirs[@]}")
echo "collection: $games games, $half_total half-moves, $size_kb KB; median of $runs runs"
echo "quendric --convert to FEN:  ${q} s ($(rate "$q") half-moves/s)"
echo "pgn-extract -Wepd:          ${p} s ($(rate "$p") half-moves/s)"
echo "ratio quendric/pgn-extract: $(ratio "$q" "$p")x   (goal: at most 0.50x)"
echo "quendric --convert to PGN:  ${qp} s ($(rate "$qp") half-moves/s)"
echo "pgn-extract -#1:            ${pp} s ($(rate "$pp") half-moves/s)"
echo "ratio quendric/pgn-extract: $(ratio "$qp" "$pp")x   (goal: at most 0.50x)"
for format in FEN PGN; do
  peak_name="${format,,}_peak"; peak=${!peak_name}
  echo "quendric peak memory, $format: $peak KB = $(ratio "$peak" "$size_kb")x the file   (goal: under 3x)"
done
base=$(/usr/bin/time -f "%M" "$build/app/quendric" --help 2>&1 > /dev/null | tail -1)
echo "  of which the program without work (quendric --help): $base KB"
