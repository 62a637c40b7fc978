#!/usr/bin/env bash
# Started where no window system answers, the program says so in Czech and ends with
# 2, rather than aborting: with no display named, and with one that does not exist.
#   no_display.sh VITROLAN
set -euo pipefail
program="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
message="vitrolan: Program potřebuje grafické prostředí, ale nemůže se k žádnému připojit (proměnná DISPLAY nebo WAYLAND_DISPLAY)."

for display in "" "/nonexistent/socket:7"; do
  set +e
  if [ -z "$display" ]; then
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$tmp" XDG_RUNTIME_DIR="$tmp" \
      timeout 30 "$program" 2>"$tmp/err.txt"
  else
    env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" HOME="$tmp" \
      XDG_RUNTIME_DIR="$tmp" timeout 30 "$program" 2>"$tmp/err.txt"
  fi
  rc=$?
  set -e
  [ "$rc" -eq 2 ] || { cat "$tmp/err.txt"; fail "ended with $rc (display ${display:-unset})"; }
  [ "$(tail -n 1 "$tmp/err.txt")" = "$message" ] ||
    fail "message (display ${display:-unset}): $(cat "$tmp/err.txt")"
done
echo "without a display: the Czech message and 2"
