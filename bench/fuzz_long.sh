#!/usr/bin/env bash
# Runs each libFuzzer target of a build for a long time and prints, per target, the executions,
# the coverage (cov and ft of libFuzzer's last status line) and the faults found (crash, leak,
# timeout and out-of-memory inputs, kept in the work folder).
#
#   bench/fuzz_long.sh [target...]
#
# Settings from the environment:
#   FUZZ_BUILD   the build folder holding fuzz/ (default: build)
#   FUZZ_EXECS   executions per target, over all its jobs (default: 10000000)
#   FUZZ_JOBS    parallel jobs per target (default: the number of cores)
#   FUZZ_WORK    where corpora, logs and faulty inputs go (default: $FUZZ_BUILD/fuzz-long)
#   FUZZ_NICE    niceness of the runs (default: 10)
set -euo pipefail
cd "$(dirname "$0")/.."

build="${FUZZ_BUILD:-build}"
execs="${FUZZ_EXECS:-10000000}"
jobs="${FUZZ_JOBS:-$(nproc)}"
work="$(realpath -m "${FUZZ_WORK:-$build/fuzz-long}")"
niceness="${FUZZ_NICE:-10}"
manifest="$build/fuzz/targets.txt"

if [ ! -f "$manifest" ]; then
  echo "no libFuzzer targets in $build (configure with clang installed and QUENDRIC_LIBFUZZER=ON, then build quendric_fuzzers)" >&2
  exit 1
fi

wanted=("$@")
runs_per_job=$(( (execs + jobs - 1) / jobs ))
printf '%-16s %12s %8s %8s %8s\n' target executions cov ft faults
status=0
while read -r name max_len seeds; do
  [ -n "$name" ] || continue
  if [ ${#wanted[@]} -gt 0 ] && [[ ! " ${wanted[*]} " == *" $name "* ]]; then
    continue
  fi
  binary="$(realpath "$build/fuzz/$name")"
  dir="$work/$name"
  mkdir -p "$dir/corpus" "$dir/faults"
  rm -f "$dir"/fuzz-*.log
  # shellcheck disable=SC2086  # the seed folders are separate arguments
  (cd "$dir" && nice -n "$niceness" "$binary" -runs="$runs_per_job" -jobs="$jobs" -workers="$jobs" \
     -max_len="$max_len" -timeout=10 -malloc_limit_mb=256 -rss_limit_mb=2048 -print_final_stats=1 \
     -artifact_prefix="$dir/faults/" corpus $seeds < /dev/null > "$dir/fuzz.out" 2>&1) || true

  total=0 cov=0 ft=0
  for log in "$dir"/fuzz-*.log; do
    [ -f "$log" ] || continue
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    if [ -z "$n" ]; then
      # A job stopped by a fault prints no final stats: its last status line counts.
      n=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#' || true)
    fi
    total=$(( total + ${n:-0} ))
    c=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    f=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | grep -o '[0-9]*$' || true)
    [ "${c:-0}" -gt "$cov" ] && cov=${c:-0}
    [ "${f:-0}" -gt "$ft" ] && ft=${f:-0}
  done
  faults=$(find "$dir/faults" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) | wc -l)
  printf '%-16s %12d %8d %8d %8d\n' "$name" "$total" "$cov" "$ft" "$faults"
  if [ "$faults" -gt 0 ]; then
    status=1
    find "$dir/faults" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \) \
      | sed 's/^/    /'
  fi
done < "$manifest"
exit $status
