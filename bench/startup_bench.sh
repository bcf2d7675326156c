#!/usr/bin/env bash
# Starts quendric several times on one Xvfb display and prints the median time from just before
# fork() to the mapping of the first window, the processor time used until then, and the resident
# memory (VmRSS) one second after the start. The wall time is what counts; the processor time
# shows how much of it is the program's own work when other builds share the machine.
# Every start gets a fresh HOME, XDG folders and working folder, so that nothing one run leaves
# behind makes a later start faster or slower.
# Usage: bench/startup_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build="$(realpath "${1:-build}")"
runs="${2:-7}"
here="$(cd "$(dirname "$0")" && pwd)"
command -v xvfb-run > /dev/null || { echo "xvfb-run is not installed (scripts/install-deps.sh)"; exit 1; }

[ -f "$build/CMakeCache.txt" ] && cmake --build "$build" --target quendric -j"$(nproc)" > /dev/null
helper="$build/bench/first_map"
if [ ! -x "$helper" ] || [ "$here/first_map.c" -nt "$helper" ]; then
  mkdir -p "$build/bench"
  cc -O2 -Wall "$here/first_map.c" -lX11 -o "$helper"
fi

work="$(mktemp -d /tmp/quendric-startup-bench-XXXXXX)"
xvfb_pid=""
trap '[ -n "$xvfb_pid" ] && kill "$xvfb_pid"; rm -rf "$work"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

# One start: prints "MS CPU_MS KB", or nothing when no window was mapped.
start_one() {
  local home
  home="$(mktemp -d "$work/home-XXXXXX")"
  mkdir -p "$home/config" "$home/cache" "$home/data" "$home/runtime"
  chmod 700 "$home/runtime"
  (cd "$home" && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/runtime" "$helper" 1000 20000 "$@" 2> /dev/null) || true
  rm -rf "$home"
}

# A first start of each warms the disk caches; it is not counted.
start_one "$build/app/quendric" > /dev/null
for run in $(seq "$runs"); do
  echo "quendric $(start_one "$build/app/quendric")"
done > "$work/results"

median() { sort -g | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'; }
column_of() { awk -v p="$1" -v c="$2" '$1 == p && NF == 4 {print $c}' "$work/results"; }
[ "$(column_of quendric 2 | wc -l)" -eq "$runs" ] || { echo "quendric did not map a window in every run"; cat "$work/results"; exit 1; }
q_ms=$(column_of quendric 2 | median)
q_cpu=$(column_of quendric 3 | median)
q_min=$(column_of quendric 2 | sort -g | head -1)
q_kb=$(column_of quendric 4 | median)

echo "runs: $runs"
# Qt asks the session bus about accessibility before the window shows.
echo "session bus: ${DBUS_SESSION_BUS_ADDRESS:-none set}"
echo "quendric times (ms): $(column_of quendric 2 | tr '\n' ' ')"
printf '%-34s %10s\n' "start to first window mapped, ms" "$q_ms"
printf '%-34s %10s\n' "  fastest start, ms" "$q_min"
printf '%-34s %10s\n' "  processor time until mapped, ms" "$q_cpu"
printf '%-34s %10s\n' "resident memory after 1 s, KB" "$q_kb"
