#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite twice: once as
# built normally, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

export QT_QPA_PLATFORM=offscreen
jobs="$(nproc)"

echo "== normal build"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== AddressSanitizer and UndefinedBehaviorSanitizer build"
# The libFuzzer targets carry their own sanitizers: they are built and run in the normal build only.
# The benchmarks are built there too; under the sanitizers they would only cost build time.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DQUENDRIC_SANITIZE=ON -DQUENDRIC_LIBFUZZER=OFF \
  -DQUENDRIC_BUILD_BENCH=OFF > /dev/null
cmake --build build-asan -j"$jobs"
# Qt and fontconfig keep process-lifetime allocations that LeakSanitizer reports at exit.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 600

echo "== all tests passed"
