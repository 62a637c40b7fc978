#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: once as built for use,
# once under AddressSanitizer and UndefinedBehaviorSanitizer; then runs every fuzz
# target for VTLN_FUZZ_SECONDS (default 60) seconds.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/setup.sh" test
jobs="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "== build and test"
bash "$root/scripts/build.sh" "$root/build" -DVTLN_BUILD_TESTS=ON -DVTLN_BUILD_BENCH=ON
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== build and test with AddressSanitizer + UndefinedBehaviorSanitizer"
bash "$root/scripts/build.sh" "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DVTLN_SANITIZE=ON -DVTLN_BUILD_BENCH=OFF
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

echo "== fuzz every reader for a bounded time (clang, libFuzzer)"
bash "$root/scripts/fuzz.sh" "${VTLN_FUZZ_SECONDS:-60}"
