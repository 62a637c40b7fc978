#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang into build-fuzz and runs each for a
# bounded time, two at a time, from the seed corpora in fuzz/korpus/:
#   fuzz.sh [SECONDS_PER_TARGET [TARGET...]]      (default 60 s, every target)
# A crash, undefined behaviour, a leak, a hang of 10 s or memory beyond 2 GB fails the
# run; the input that did it is kept as build-fuzz/nalezy/<target>-crash-... and the
# target's log is shown. New inputs found go to build-fuzz/korpus/, not the repository.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
dir="$root/build-fuzz"

launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVTLN_FUZZ=ON -DVTLN_BUILD_TESTS=OFF \
  -DVTLN_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" --target fuzz_all -j "$(nproc)"

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for k in "$root"/fuzz/korpus/*/; do targets+=("$(basename "$k")"); done
fi

mkdir -p "$dir/nalezy" "$dir/logy"
export HOME="$dir/home"  # nothing of the user's own
mkdir -p "$HOME"
# The targets write their inputs to files; in memory, saving (which syncs) costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp"

run() {
  local t="$1"
  mkdir -p "$dir/korpus/$t"
  "$dir/bin/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$dir/nalezy/$t-" \
    "$dir/korpus/$t" "$root/fuzz/korpus/$t" >"$dir/logy/$t.log" 2>&1
}

failed=()
pids=()
names=()
finish() {
  local pid="$1" name="$2"
  if wait "$pid"; then
    echo "fuzz $name: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$dir/logy/$name.log" | tail -1)"
  else
    echo "fuzz $name: FAILED"
    tail -n 60 "$dir/logy/$name.log"
    failed+=("$name")
  fi
}
for t in "${targets[@]}"; do
  run "$t" &
  pids+=($!)
  names+=("$t")
  if [ ${#pids[@]} -ge 2 ]; then
    finish "${pids[0]}" "${names[0]}"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for i in "${!pids[@]}"; do finish "${pids[$i]}" "${names[$i]}"; done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]}"
  exit 1
fi
