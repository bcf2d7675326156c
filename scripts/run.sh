#!/usr/bin/env bash
# Installs what is missing, builds Quendric and starts it. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build --target quendric -j"$(nproc)"
exec ./build/app/quendric "$@"
