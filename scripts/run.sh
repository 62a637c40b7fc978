#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. A new build folder is set up
# without the tests and benchmarks (scripts/test.sh adds them).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then headless=1; fi
if [ "$headless" -eq 1 ]; then
  bash "$root/scripts/setup.sh" build xvfb
else
  bash "$root/scripts/setup.sh" build
fi
options=()
[ -f "$root/build/CMakeCache.txt" ] || options=(-DVTLN_BUILD_TESTS=OFF -DVTLN_BUILD_BENCH=OFF)
bash "$root/scripts/build.sh" "$root/build" "${options[@]}"
if [ "$headless" -eq 1 ]; then
  echo "No display found: starting on a virtual X server (xvfb-run)."
  exec xvfb-run -a "$root/build/bin/vitrolan" "$@"
fi
exec "$root/build/bin/vitrolan" "$@"
