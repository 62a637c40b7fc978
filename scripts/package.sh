#!/usr/bin/env bash
# Builds the Debian package in a release build folder:
#   package.sh [FOLDER]   (default build-deb)
# and prints the package's path. Install it with `sudo apt install ./vitrolan_*.deb`,
# remove it with `sudo apt remove vitrolan`.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build-deb}"
bash "$root/scripts/build.sh" "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DVTLN_BUILD_TESTS=OFF -DVTLN_BUILD_BENCH=OFF
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/vitrolan_*.deb
