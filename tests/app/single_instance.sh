#!/usr/bin/env bash
# A second start of the program brings the first forward and ends with code 0,
# without touching any file; the first keeps running.
set -euo pipefail
exe="$1"
home="$(mktemp -d)"
trap 'kill "$first" 2>/dev/null || true; wait "$first" 2>/dev/null || true; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=offscreen
# Each run gets its own user tag, so the test never meets a real running program.
export USER="vitrolan-test-$$"
"$exe" >/dev/null 2>&1 &
first=$!
for _ in $(seq 1 50); do
  [ -d "$home/.local/share/Halvorsk/Vitrolan 1/Users/vtln1_admin" ] && break
  sleep 0.1
done
sleep 0.5
before="$(find "$home" -type f | sort | xargs -r md5sum)"
set +e
timeout 10 "$exe" >/dev/null 2>&1
rc=$?
set -e
[ "$rc" -eq 0 ] || { echo "second start ended with $rc"; exit 1; }
kill -0 "$first" || { echo "the first instance is gone"; exit 1; }
after="$(find "$home" -type f | sort | xargs -r md5sum)"
[ "$before" = "$after" ] || { echo "the second start changed files"; exit 1; }
echo "second start ended with 0; first instance still running"
