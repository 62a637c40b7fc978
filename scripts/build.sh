#!/usr/bin/env bash
# Configures and builds into a build folder: build.sh [FOLDER] [extra cmake args...]
# Uses ccache when the machine has it, so rebuilds of unchanged sources are quick.
# Builds with one job per core, or with CMAKE_BUILD_PARALLEL_LEVEL jobs when that is set
# (a machine with many cores and little memory).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
