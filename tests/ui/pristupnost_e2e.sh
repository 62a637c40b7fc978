#!/usr/bin/env bash
# The program as a screen reader sees it: Xvfb, a window manager, the accessibility bus
# of at-spi2-core inside its own D-Bus session, the tree read with pyatspi while keys are
# pressed (pristupnost_e2e.py). Skips (exit 77) when a tool is missing; stops by itself
# within two minutes and ends everything it started.
# Usage: pristupnost_e2e.sh VITROLAN_EXE [SCREENSHOT_FOLDER]
set -u
exe=$1
snimky=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
launcher=/usr/libexec/at-spi-bus-launcher

for tool in Xvfb dbus-run-session xdotool openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing"; exit 77; }
done
[ -x "$launcher" ] || { echo "SKIP: at-spi2-core is missing"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is missing"; exit 77; }

work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1366x800x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
cleanup() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(cat "$work/display")
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
export XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Everything below runs in a D-Bus session of its own, ended with it.
timeout -k 5 110 dbus-run-session -- bash -c '
  "$0" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  "$1" >"$HOME/vitrolan.log" 2>&1 &
  app=$!
  /usr/bin/python3 "${E2E_SCRIPT:-$2/pristupnost_e2e.py}"
  rc=$?
  [ -n "$3" ] && import -window root "$3/pristupnost_e2e.png" 2>/dev/null
  kill $app $wm $bus 2>/dev/null
  wait $app 2>/dev/null
  exit $rc
' "$launcher" "$exe" "$here" "$snimky" 2>&1 | grep -v "Failed to set fd limit"
exit "${PIPESTATUS[0]}"
