#!/usr/bin/env bash
# Runs the hostile-part tests (an engine, a chess server and peers that flood, trickle, hang or
# die) and the engine soak, and prints their figures as a table beside the targets: the window's
# event loop is never held up longer than 50 ms (a 5 ms timer is watched throughout), memory stays
# bounded, and after 100 engine games memory is within 5% of what it was after game 10.
# The tests themselves check looser bounds (a loaded machine must not fail them); this script is
# where the 50 ms target is held against the figures.
# Usage: bench/hostile_bench.sh [BUILD_DIR]
set -euo pipefail
build="$(realpath "${1:-build}")"
cmake --build "$build" --target engine_hostile_tests ics_hostile_tests net_hostile_tests bench_soak -j"$(nproc)" > /dev/null
export QT_QPA_PLATFORM=offscreen

work="$(mktemp -d /tmp/quendric-hostile-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
status=0
for test in engine/engine_hostile_tests ics/ics_hostile_tests net/net_hostile_tests; do
  if ! "$build/tests/$test" > "$work/$(basename "$test").out" 2>&1; then
    echo "$test failed:"; tail -20 "$work/$(basename "$test").out"; status=1
  fi
done

printf '%-46s %9s %9s %12s   %s\n' "case" "stall ms" "target" "memory +kB" "within target"
# Lines look like "WHAT: [handled in N ms, ]longest stall of a 5 ms timer N ms, resident memory
# N kB before, N kB at most".
cat "$work"/*.out | grep 'longest stall of a 5 ms timer' | while IFS= read -r line; do
  what="${line%%:*}"
  stall="$(sed -E 's/.*longest stall of a 5 ms timer ([0-9]+) ms.*/\1/' <<< "$line")"
  before="$(sed -E 's/.*resident memory ([0-9]+) kB before.*/\1/' <<< "$line")"
  peak="$(sed -E 's/.*, ([0-9]+) kB at most.*/\1/' <<< "$line")"
  verdict=yes
  [ "$stall" -le 50 ] || verdict=no
  printf '%-46s %9s %9s %12s   %s\n' "$what" "$stall" "50" "$((peak - before))" "$verdict"
done

echo
"$build/bench/bench_soak"
exit $status
