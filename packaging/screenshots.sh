#!/usr/bin/env bash
# Takes the AppStream screenshots of the metainfo from the real program on a virtual
# X server with a window manager and writes them to packaging/screenshots/:
#   screenshots.sh [BUILD_DIR [DISPLAY_NUMBER]]   (default build, 99)
# hlavni-okno.png: the main window over the whole 1366 x 768 screen with a generated
# collection; zaznam.png: the same with the record dialog of the first record open.
# The program runs with a data folder of its own; the user's data is not touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
display=":${2:-99}"
out="$root/packaging/screenshots"
bash "$root/scripts/setup.sh" build screenshots

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[$i]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "screenshots.sh: $*" >&2; exit 1; }

Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >"$tmp/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the X server on $display did not start"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

export HOME="$tmp/home" LANG=cs_CZ.UTF-8 XDG_CURRENT_DESKTOP=openbox
mkdir -p "$HOME"
"$build/bin/vitrolan-cli" generate "$tmp/sbirka.dtb" --records 120 --seed 5 --covers >/dev/null
"$build/bin/vitrolan" "$tmp/sbirka.dtb" >"$tmp/vitrolan.log" 2>&1 &
pids+=($!)

window() {
  for _ in $(seq 100); do
    local id
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)"
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  fail "no window \"$1\""
}
shot() {
  sleep 1.5  # the list's covers and the preview are painted after the window shows
  import -window root "$out/$1"
  echo "$out/$1"
}

mkdir -p "$out"
main="$(window 'Vitrolan 1.11 \[admin\]')"
# The frame's title bar takes 24 pixels of the screen's 768.
xdotool windowmove "$main" 0 0 windowsize "$main" 1366 744
shot hlavni-okno.png
# "Upravit záznam / Detail" in the side panel opens the selected (first) record.
xdotool mousemove --window "$main" 75 176 click 1
window 'Upravit Audio' >/dev/null
shot zaznam.png
