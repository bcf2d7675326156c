#!/usr/bin/env bash
# Converts a collection of 10,000 games (1.28 million half-moves) to FEN with
# `quendric --convert`, and the same file to EPD with pgn-extract -Wepd in the same run, several
# times each, alternately. Prints the median times, the ratio, and quendric's peak memory
# against the file's size.
# Usage: bench/convert_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="${1:-build}"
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

ours=(); theirs=(); peak=0
for run in $(seq "$runs"); do
  rm -rf "$work/out" && mkdir "$work/out"
  /usr/bin/time -f "%e %M" -o "$work/time" "$build/app/quendric" --convert "$work/games.pgn" "$work/out/g.fen" > /dev/null
  read -r seconds kb < "$work/time"
  ours+=("$seconds"); [ "$kb" -gt "$peak" ] && peak=$kb
  [ "$(ls "$work/out" | wc -l)" -eq "$games" ] || { echo "quendric wrote $(ls "$work/out" | wc -l) files, not $games"; exit 1; }
  /usr/bin/time -f "%e %M" -o "$work/time" "$pgn_extract" -s -Wepd "$work/games.pgn" -o "$work/out.epd" 2> /dev/null
  read -r seconds kb < "$work/time"
  theirs+=("$seconds")
done
median() { printf '%s\n' "$@" | sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
q=$(median "${ours[@]}"); p=$(median "${theirs[@]}")
half_total=$(( games * half_moves ))
echo "collection: $games games, $half_total half-moves, $size_kb KB"
echo "quendric --convert to FEN:  median ${q} s ($(awk -v h=$half_total -v s="$q" 'BEGIN {printf "%.0f", h / s}') half-moves/s)"
echo "pgn-extract -Wepd:          median ${p} s ($(awk -v h=$half_total -v s="$p" 'BEGIN {printf "%.0f", h / s}') half-moves/s)"
echo "ratio quendric/pgn-extract: $(awk -v a="$q" -v b="$p" 'BEGIN {printf "%.2f", a / b}')x   (target: at most 0.50x)"
echo "quendric peak memory:       $peak KB = $(awk -v a=$peak -v b=$size_kb 'BEGIN {printf "%.2f", a / b}')x the file   (target: under 3x)"
base=$(/usr/bin/time -f "%M" "$build/app/quendric" --help 2>&1 > /dev/null | tail -1)
echo "  of which the program without work (quendric --help): $base KB"
