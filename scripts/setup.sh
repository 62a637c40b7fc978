#!/usr/bin/env bash
# Installs the Debian packages a task needs:
#   setup.sh [build] [test] [package] [xvfb] [screenshots]
#   build    compiling the program, the command-line tool and the server, and what the
#            built program loads to run (the default)
#   test     the test libraries, the fuzzing compiler, a PostgreSQL server for the
#            server's tests, Tellico's DTD and xmllint for the Tellico export, the
#            virtual X server and the desktop and packaging checkers
#   package  building the Debian packages (scripts/package.sh)
#   xvfb     a virtual X server, for starting the program on a machine without a display
#   screenshots  a virtual X server, a window manager and the tools that drive the
#            program and take pictures of it (packaging/screenshots.sh)
# Starting the program needs "build" only: no database service is installed for it.
# Safe to run again: it installs only what is missing.
set -euo pipefail

build=(
  build-essential cmake ninja-build pkg-config ccache gzip
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6opengl6-dev libgl-dev
  qt6-svg-dev libqt6svg6 qt6-charts-dev
  libcurl4-openssl-dev libjpeg62-turbo-dev libsodium-dev libzip-dev
  libsqlite3-dev libpq-dev libicu-dev
  fonts-liberation2 qt6-translations-l10n
)
test=(
  clang-format clang-14 libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  postgresql python3 python3-jsonschema poppler-utils
  tellico-data libxml2-utils
  chromium chromium-driver python3-selenium
  xvfb xauth
  desktop-file-utils appstream shared-mime-info xdg-utils libglib2.0-bin man-db file
  dpkg-dev lintian devscripts systemd
  at-spi2-core dbus python3-pyatspi xdotool openbox orca speech-dispatcher
)
package=(dpkg-dev file)
xvfb=(xvfb xauth)
screenshots=(xvfb xauth x11-utils openbox xdotool imagemagick qt6-gtk-platformtheme adwaita-qt6)

[ $# -gt 0 ] || set -- build
packages=()
for profile in "$@"; do
  case "$profile" in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${build[@]}" "${test[@]}") ;;
    package) packages+=("${build[@]}" "${package[@]}") ;;
    xvfb) packages+=("${xvfb[@]}") ;;
    screenshots) packages+=("${screenshots[@]}") ;;
    *) echo "usage: $0 [build] [test] [package] [xvfb] [screenshots]" >&2; exit 2 ;;
  esac
done

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
