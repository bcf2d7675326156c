#!/usr/bin/env bash
# Runs `quendric --convert` to PGN on a collection of random games under valgrind's callgrind and
# prints the program's own functions with the largest inclusive cost (instructions of the
# function and everything it calls), and those with the largest cost of their own. perf would do
# where the machine's counters can be read; callgrind works everywhere and repeats exactly.
# Usage: bench/convert_profile.sh [BUILD_DIR] [GAMES] [TOP]
set -euo pipefail
src="$(realpath "$(dirname "$0")/..")"
build="$(realpath "${1:-build}")"
games="${2:-3000}"
top="${3:-20}"
command -v valgrind > /dev/null || { echo "valgrind is not installed"; exit 1; }
cmake --build "$build" --target quendric make_collection -j"$(nproc)" > /dev/null

work="$(mktemp -d /tmp/quendric-convert-profile-XXXXXX)"
trap 'rm -rf "$work"' EXIT
"$build/bench/make_collection" "$work/games.pgn" "$games" 128
mkdir "$work/out"
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" \
  "$build/app/quendric" --convert "$work/games.pgn" "$work/out/g.pgn" > /dev/null 2> "$work/valgrind.log" \
  || { cat "$work/valgrind.log"; exit 1; }

# One line a function of the program, the largest figure first, from the table of functions;
# inlined copies (the same name from a header) and argument lists are left out. Run from the
# work folder: in the source tree callgrind_annotate shortens the file names.
own_functions() {
  (cd "$work" && callgrind_annotate --auto=no "$@" callgrind.out > annotated.txt 2> /dev/null)
  awk -v src="$src/" -v top="$top" '
    /file:function/ { table = 1; next }
    table && /^$/ { exit }
    table && match($0, /\( *[0-9.]+%\) +/) {
      share = substr($0, RSTART, RLENGTH); sub(/ +$/, "", share)
      name = substr($0, RSTART + RLENGTH)
      if (index(name, src) != 1) next
      sub(/^[^:]*:/, "", name); sub(/ \[.*$/, "", name)
      gsub(/\(anonymous namespace\)::/, "", name); sub(/\(.*$/, "", name)
      if (name !~ /^quendric::/ || seen[name]++) next
      printf "  %9s  %s\n", share, name
      if (++shown == top) exit
    }' "$work/annotated.txt"
}
echo "quendric --convert to PGN of $games games of 128 half-moves: $(grep -o 'refs: *[0-9,]*' "$work/valgrind.log" | tr -s ' ') instructions"
echo "largest inclusive cost:"
own_functions --inclusive=yes
echo "largest cost of their own:"
own_functions
